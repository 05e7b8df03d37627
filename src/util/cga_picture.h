// The CGA picture (16384 bytes, even lines then odd lines at 0x2000, four
// pixels a byte, leftmost in the top bits) as RGB pixels in palette 2.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace jex::util {

constexpr int kCgaWidth = 320;
constexpr int kCgaHeight = 200;
// Black, cyan, magenta, light grey.
constexpr std::array<uint32_t, 4> kCgaPalette{0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA};

// 320 × 200 pixels, 0xRRGGBB.
std::vector<uint32_t> CgaPictureToRgb(const uint8_t* picture);
// The same into a caller's buffer of 64000 pixels with any pixel value per
// colour (a window texture's own format).
void CgaPictureToPixels(const uint8_t* picture, const std::array<uint32_t, 4>& colours, uint32_t* out);
// Only lines first..last (0..199) into the same 64000-pixel buffer.
void CgaRowsToPixels(const uint8_t* picture, const std::array<uint32_t, 4>& colours, int first, int last,
                     uint32_t* out);

// A box of the picture's pixels: lines Top..Bottom, columns Left..Right,
// both inclusive.
struct PictureBox {
    int Top = 0, Bottom = -1;
    int Left = 0, Right = -1;
    bool Empty() const { return Bottom < Top || Right < Left; }
    bool operator==(const PictureBox&) const = default;
    static constexpr PictureBox Whole() { return {0, kCgaHeight - 1, 0, kCgaWidth - 1}; }
};

// The smallest box holding every pixel in which two pictures in CGA layout
// differ, in whole bytes (four pixels) across; empty when they are the same.
PictureBox CgaChangedBox(const uint8_t* now, const uint8_t* before);

}  // namespace jex::util
