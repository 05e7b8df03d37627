/*
 * Unpacks the two-bit pixels of an interleaved CGA picture into 32-bit colours and finds the area
 * in which two such pictures differ. The conversions all end in CgaRowsToPixels, which turns bytes
 * into pixels through a table filled once during static initialisation. CgaLine holds the line
 * layout for conversion and comparison alike.
 */
#include "util/cga_picture.h"

#include <algorithm>
#include <cstring>

namespace jex::util {

namespace {

// One CGA byte becomes four pixels through a 256-entry table.
struct ByteTable {
    std::array<std::array<uint8_t, 4>, 256> Pixels{};
    ByteTable() {
        // Shifts of 6, 4, 2 and 0 take the pixels from left to right: 0x1B, binary 00 01 10 11,
        // gives 0, 1, 2, 3.
        for (int b = 0; b < 256; ++b)
            for (int i = 0; i < 4; ++i) Pixels[b][i] = static_cast<uint8_t>((b >> (6 - 2 * i)) & 3);
    }
};
const ByteTable Table;

constexpr int kLineBytes = kCgaWidth / 4;
constexpr int kOddLines = 0x2000;
constexpr int kPixelsPerByte = 4;

const uint8_t* CgaLine(const uint8_t* picture, int y) {
    return picture + (y & 1) * kOddLines + (y >> 1) * kLineBytes;
}

}  // namespace

void CgaPictureToPixels(const uint8_t* picture, const std::array<uint32_t, 4>& colours, uint32_t* out) {
    CgaRowsToPixels(picture, colours, 0, kCgaHeight - 1, out);
}

void CgaRowsToPixels(const uint8_t* picture, const std::array<uint32_t, 4>& colours, int first, int last,
                     uint32_t* out) {
    for (int y = first < 0 ? 0 : first; y <= last && y < kCgaHeight; ++y) {
        const uint8_t* line = CgaLine(picture, y);
        uint32_t* row = out + y * kCgaWidth;
        for (int x = 0; x < kLineBytes; ++x) {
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

PictureBox CgaChangedBox(const uint8_t* now, const uint8_t* before) {
    // Starts inside out, so the first difference sets all four sides; a Bottom still at -1 means
    // no line differed.
    PictureBox box{kCgaHeight, -1, kLineBytes, -1};  // in bytes across until the end
    for (int y = 0; y < kCgaHeight; ++y) {
        const uint8_t* a = CgaLine(now, y);
        const uint8_t* b = CgaLine(before, y);
        // This also guards the two scans below, which have no bound of their own and stop because
        // some byte differs.
        if (std::memcmp(a, b, kLineBytes) == 0) continue;
        int left = 0, right = kLineBytes - 1;
        while (a[left] == b[left]) ++left;
        while (a[right] == b[right]) --right;
        box.Top = std::min(box.Top, y);
        box.Bottom = y;
        box.Left = std::min(box.Left, left);
        box.Right = std::max(box.Right, right);
    }
    if (box.Bottom < 0) return {};
    box.Left *= kPixelsPerByte;
    // The last pixel of the byte: bytes 2 to 3 become columns 8 to 15.
    box.Right = box.Right * kPixelsPerByte + kPixelsPerByte - 1;
    return box;
}

}  // namespace jex::util
