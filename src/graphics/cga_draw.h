// The low-level drawing of the CGA 320 x 200 four-colour picture: pixel
// addresses, the edge masks, single pixels, boxes, and the StoredImage that
// pictures and sprites are kept in, with its four pre-shifted copies.
#pragma once

#include <cstddef>
#include <cstdint>

namespace jex::graphics {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kBytesPerLine = 80;
// Odd lines live in the second bank of the picture.
constexpr int kOddBankOffset = 0x2000;
constexpr int kPictureBytes = 16384;

// The pixels from position p to the end of a byte, and from its start to p.
constexpr uint8_t LeftEdgeMask[4] = {0xFF, 0x3F, 0x0F, 0x03};
constexpr uint8_t RightEdgeMask[4] = {0xC0, 0xF0, 0xFC, 0xFF};

// Where drawing goes: the screen, or the back buffer (see back_buffer.h).
uint8_t* DrawTarget();
void SetDrawTarget(uint8_t* target);

// Byte offset of the start of line y (0..199).
constexpr int LineOffset(int y) { return (y & 1) * kOddBankOffset + (y >> 1) * kBytesPerLine; }
// Byte offset of the byte that holds pixel (x, y).
constexpr int PixelOffset(int x, int y) { return LineOffset(y) + (x >> 2); }
// The colour n in all four pixels of a byte.
constexpr uint8_t ColourByte(int n) { return static_cast<uint8_t>((n & 3) * 0x55); }

// True when x (read unsigned) is above 319 or y above 199: a negative
// coordinate is a very large unsigned one.
constexpr bool OffScreen(int16_t x, int16_t y) {
    return static_cast<uint16_t>(x) > kScreenWidth - 1 || static_cast<uint16_t>(y) > kScreenHeight - 1;
}

// The sixteen colour numbers of the callers onto the four CGA colours:
// 9 -> 3, 5 -> 2, 13 -> 1, 8 -> 2, everything else (value AND 3).
int16_t MapColourToCga(int16_t colour);

void SetPixel(int16_t x, int16_t y, int16_t colour);
// The pixel's colour 0..3 (0 off screen); for tests and tools.
uint8_t GetPixel(int16_t x, int16_t y);
// A filled box with the 2-bit colour as given (no colour mapping).
void FillBoxCga(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
// A line with the 2-bit colour as given.
void DrawLineCga(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);

// ((w div 4) + 2) x 4 x h + 4 bytes: a 16-bit size in the original; larger
// pictures than the screen never occur.
uint32_t ImageSize(uint16_t w, uint16_t h);
// Captures the rectangle between the corners (in either order) into image,
// which holds ImageSize bytes; nothing when a corner is off screen.
void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* image);
// Opaque and exclusive-or drawing of a StoredImage, cut at the right and
// bottom edges; nothing when (x, y) is off screen.
void PutImage(int16_t x, int16_t y, const uint8_t* image);
void XorImage(int16_t x, int16_t y, const uint8_t* image);

void FillBytes(uint8_t* destination, uint8_t value, std::size_t count);
void MoveBytes(const uint8_t* source, uint8_t* destination, std::size_t count);

}  // namespace jex::graphics
