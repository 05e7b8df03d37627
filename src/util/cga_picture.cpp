/*
 * Unpacks interleaved two-bit pixels into 32-bit ones: a table built once splits each byte into
 * four colour numbers, the row function looks these up in the caller's colours, and the
 * whole-picture functions go through it.
 */
#include "util/cga_picture.h"

#include <cstring>

namespace jex::util {

namespace {

// One CGA byte becomes four pixels through a 256-entry table.
struct ByteTable {
    std::array<std::array<uint8_t, 4>, 256> Pixels{};
    ByteTable() {
        // Byte 0x1B, bits 00 01 10 11, gives the colour numbers 0, 1, 2, 3 from left to right.
        for (int b = 0; b < 256; ++b)
            for (int i = 0; i < 4; ++i) Pixels[b][i] = static_cast<uint8_t>((b >> (6 - 2 * i)) & 3);
    }
};
const ByteTable Table;

}  // namespace

void CgaPictureToPixels(const uint8_t* picture, const std::array<uint32_t, 4>& colours, uint32_t* out) {
    CgaRowsToPixels(picture, colours, 0, kCgaHeight - 1, out);
}

void CgaRowsToPixels(const uint8_t* picture, const std::array<uint32_t, 4>& colours, int first, int last,
                     uint32_t* out) {
    for (int y = first < 0 ? 0 : first; y <= last && y < kCgaHeight; ++y) {
        const uint8_t* line = picture + (y & 1) * 0x2000 + (y >> 1) * 80;
        uint32_t* row = out + y * kCgaWidth;
        for (int x = 0; x < 80; ++x) {
            const auto& p = Table.Pixels[line[x]];
            row[4 * x] = colours[p[0]];
            row[4 * x + 1] = colours[p[1]];
            row[4 * x + 2] = colours[p[2]];
            row[4 * x + 3] = colours[p[3]];
        }
    }
}

std::vector<uint32_t> CgaPictureToRgb(const uint8_t* picture) {
    std::vector<uint32_t> rgb(kCgaWidth * kCgaHeight);
    CgaPictureToPixels(picture, kCgaPalette, rgb.data());
    return rgb;
}

}  // namespace jex::util
