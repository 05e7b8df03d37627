// Spatial buckets: awake monsters filed by where they stand on the screen,
// so that a shot asks only the monsters near it. The playfield is halved at
// (150, 75) into four quadrants and each quadrant again at its own centre,
// which gives 16 buckets of up to 20 monster numbers.
#pragma once

#include <array>
#include <cstdint>

namespace jex::creatures {

// The first-level dividing lines.
constexpr int16_t kBucketCentreX = 150;
constexpr int16_t kBucketCentreY = 75;
// The most monster numbers one bucket keeps; more are dropped.
constexpr int kBucketCapacity = 20;
constexpr int kQuadrants = 4;
// A box within this many pixels (less than) of a line is filed on both sides.
constexpr int16_t kFiledBoxSize = 10;

struct Bucket {
    std::array<uint8_t, kBucketCapacity> Indices{};  // positions in Game.Screen.Monsters, in filing order
    uint8_t Count = 0;
};

struct BucketTable {
    // Buckets[quadrant][sub-quadrant].
    std::array<std::array<Bucket, kQuadrants>, kQuadrants> Buckets{};
    // The centre of each quadrant, where it is split again.
    std::array<int16_t, kQuadrants> SubCentreX{};
    std::array<int16_t, kQuadrants> SubCentreY{};
};

extern BucketTable Buckets;

// Start-up step: the four sub-centres; every bucket empty.
void InitBuckets();
// Every bucket empty (the start of every monster pass).
void ClearBuckets();
// Files monster number index into every bucket its 10 × 10 box reaches.
// A box near both lines of a level that crosses only one of them is added
// twice to the same bucket, as the original did: a lookup then finds the same
// monster twice, which gives the same answer twice.
void FileObject(int16_t x, int16_t y, uint8_t index);
// The bucket that holds the point (x, y).
const Bucket& BucketAt(int16_t x, int16_t y);
// (1 if x >= cx) + (2 if y >= cy): 0 top-left, 1 top-right, 2 bottom-left,
// 3 bottom-right. The one rule of both levels.
int QuadrantOf(int16_t cx, int16_t cy, int16_t x, int16_t y);

}  // namespace jex::creatures
