// Spatial buckets: two levels of halving the playfield, refilled on every
// monster pass and asked by every shot of the hero.
#include "creatures/buckets.h"

#include <cstdlib>

namespace jex::creatures {

BucketTable Buckets;

namespace {

// Indexed by quadrant number, so quadrant 1 (top right) splits at (225, 37).
constexpr std::array<int16_t, kQuadrants> kSubCentreX = {75, 225, 75, 225};
constexpr std::array<int16_t, kQuadrants> kSubCentreY = {37, 37, 112, 112};

void AddToBucket(int quadrant, int sub, uint8_t index) {
    Bucket& b = Buckets.Buckets[quadrant][sub];
    if (b.Count >= kBucketCapacity) return;  // a full bucket drops the newcomer
    b.Indices[b.Count] = index;
    ++b.Count;
}

bool NearLine(int16_t line, int16_t v) { return std::abs(static_cast<int>(line) - v) < kFiledBoxSize; }

int16_t Beyond(int16_t v) { return static_cast<int16_t>(v + kFiledBoxSize); }

// The second level: the box's corners against the sub-centre of quadrant q.
// Each extra corner is compared with the first corner's bucket only.
void FileIntoQuadrant(int q, int16_t x, int16_t y, uint8_t index) {
    const int16_t sx = Buckets.SubCentreX[q];
    const int16_t sy = Buckets.SubCentreY[q];
    const int s = QuadrantOf(sx, sy, x, y);
    AddToBucket(q, s, index);
    const bool nearX = NearLine(sx, x);
    const bool nearY = NearLine(sy, y);
    if (nearX) {
        int s2 = QuadrantOf(sx, sy, Beyond(x), y);
        if (s2 != s) AddToBucket(q, s2, index);
    }
    if (nearY) {
        int s3 = QuadrantOf(sx, sy, x, Beyond(y));
        if (s3 != s) AddToBucket(q, s3, index);
    }
    // In quadrant 0 a box at (70, 40) starts in bucket 2; its right corner (80, 40) and this one
    // (80, 50) both give 3, so bucket 3 spends two places on it.
    if (nearX && nearY) {
        int s4 = QuadrantOf(sx, sy, Beyond(x), Beyond(y));
        if (s4 != s) AddToBucket(q, s4, index);
    }
}

}  // namespace

// Must run before filing or lookup: with sub-centres left at zero, every non-negative point would
// fall in sub-quadrant 3.
void InitBuckets() {
    Buckets = BucketTable{};
    Buckets.SubCentreX = kSubCentreX;
    Buckets.SubCentreY = kSubCentreY;
}

// Old indices stay in place, so readers must stop at Count.
void ClearBuckets() {
    for (auto& quadrant : Buckets.Buckets) {
        for (Bucket& b : quadrant) b.Count = 0;
    }
}

int QuadrantOf(int16_t cx, int16_t cy, int16_t x, int16_t y) { return (x >= cx ? 1 : 0) + (y >= cy ? 2 : 0); }

// Neighbouring quadrants get the box's own x and y, not the shifted corner. A box at (145, 20)
// goes to bucket [0][1] and, being left of 225, to [1][0], the one adjoining the line.
void FileObject(int16_t x, int16_t y, uint8_t index) {
    const int q = QuadrantOf(kBucketCentreX, kBucketCentreY, x, y);
    FileIntoQuadrant(q, x, y, index);
    const bool nearX = NearLine(kBucketCentreX, x);
    const bool nearY = NearLine(kBucketCentreY, y);
    if (nearX) {
        int q2 = QuadrantOf(kBucketCentreX, kBucketCentreY, Beyond(x), y);
        if (q2 != q) FileIntoQuadrant(q2, x, y, index);
    }
    if (nearY) {
        int q3 = QuadrantOf(kBucketCentreX, kBucketCentreY, x, Beyond(y));
        if (q3 != q) FileIntoQuadrant(q3, x, y, index);
    }
    if (nearX && nearY) {
        int q4 = QuadrantOf(kBucketCentreX, kBucketCentreY, Beyond(x), Beyond(y));
        if (q4 != q) FileIntoQuadrant(q4, x, y, index);
    }
}

// Uses the same centres and tie rule as filing, so a point on a line belongs to the right or lower
// side. Points off the playfield still get an edge bucket. The reference is into the shared table,
// so the next clearing or filing changes what it shows.
const Bucket& BucketAt(int16_t x, int16_t y) {
    const int q = QuadrantOf(kBucketCentreX, kBucketCentreY, x, y);
    const int s = QuadrantOf(Buckets.SubCentreX[q], Buckets.SubCentreY[q], x, y);
    return Buckets.Buckets[q][s];
}

}  // namespace jex::creatures
