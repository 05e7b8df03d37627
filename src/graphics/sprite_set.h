// The sprite set "gdata.cga": equal-sized sprites numbered from 1, each kept
// as a StoredImage and a SpriteBox, and the reading of the file's records.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jex::graphics {

// The most sprites the tables hold.
constexpr int kMaxSprites = 200;
// A 10 x 10 sprite's box in bytes (four 16-bit values).
constexpr int kSpriteBoxBytes = 8;
// The byte that opens a run-length record.
constexpr uint8_t kRunLengthMarker = 0xFF;
// What the file reader gives past the end of the data.
constexpr uint8_t kPastEndByte = 10;

struct SpriteBox {
    int16_t Right = 0;
    int16_t Left = 0;
    int16_t Bottom = 0;
    int16_t Top = 0;
};

struct SpriteSetState {
    bool Loaded = false;
    // Set once the CGA mode was set; the loader does nothing without it.
    bool SpriteMode = false;
    uint16_t Count = 0;
    uint16_t Width = 0;
    uint16_t Height = 0;
    std::array<std::vector<uint8_t>, kMaxSprites + 1> Images;  // [1..Count]
    std::array<uint16_t, kMaxSprites + 1> Sizes{};
    std::array<SpriteBox, kMaxSprites + 1> Boxes{};
};

extern SpriteSetState Sprites;

// The sprite module's start-up step: nothing loaded, sprite mode off.
void InitSpriteSets();
void LoadSpriteSet(std::string_view fileName);
void FreeSpriteSet();
uint16_t SpriteCount();
// Leaves the out-values alone when no set is loaded.
void SpriteSize(uint16_t& width, uint16_t& height);
uint16_t SpriteMemorySize(uint16_t width, uint16_t height);

// ---- The file's records, shared with jextool -----------------------------

// Bytes of a sprite file read from the start; past the end every byte reads
// as 10, as the game's buffered reader gives.
class SpriteFileReader {
public:
    explicit SpriteFileReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    uint8_t Next() { return position_ < bytes_.size() ? bytes_[position_++] : (++position_, kPastEndByte); }
    uint8_t Peek() const { return position_ < bytes_.size() ? bytes_[position_] : kPastEndByte; }
    std::size_t Position() const { return position_; }

private:
    std::vector<uint8_t> bytes_;
    std::size_t position_ = 0;
};

// Reads one record (plain or run-length) of width x height pixels into
// pixels, the raw bytes row by row.
void ReadSpriteRecord(SpriteFileReader& in, int width, int height, std::vector<uint8_t>& pixels);
// The box rule of the loader over raw pixel bytes.
SpriteBox ComputeSpriteBox(const std::vector<uint8_t>& pixels, int width, int height);
// The shorter of the two record forms for the pixels (plain when equal).
std::vector<uint8_t> EncodeSpriteRecord(const std::vector<uint8_t>& pixels);

// The whole file decoded: header and each sprite's raw pixel bytes.
struct SpriteFileContents {
    int Count = 0;
    int Width = 0;
    int Height = 0;
    std::vector<std::vector<uint8_t>> Pixels;
};
// Reads a sprite file's bytes; raises a runtime error naming fileName for a
// file the game cannot use (more than 200 sprites, a size that is no picture).
SpriteFileContents DecodeSpriteFile(const std::vector<uint8_t>& bytes, const std::string& fileName);
std::vector<uint8_t> EncodeSpriteFile(const SpriteFileContents& contents);

}  // namespace jex::graphics
