// Pixels, boxes, lines and StoredImages on the DrawTarget, to the pixel of
// the CGA picture: even lines in the first bank, odd lines at 0x2000, four
// pixels a byte with the leftmost in the top two bits.
#include "graphics/cga_draw.h"

#include <cstring>

#include "graphics/back_buffer.h"
#include "graphics/colours.h"
#include "platform/machine.h"

namespace jex::graphics {

namespace {

// The next line below: toggle the bank, and move on a line when leaving an
// odd one.
inline int NextLine(int offset) {
    return offset >= kOddBankOffset ? offset - kOddBankOffset + kBytesPerLine : offset + kOddBankOffset;
}

// Makes no bounds check, so callers test the coordinates first. Pixel x = 5 is the second in its
// byte: shift 4, bits 5 and 4.
inline void Plot(uint8_t* t, int x, int y, int colour) {
    int shift = 6 - 2 * (x & 3);
    uint8_t& b = t[PixelOffset(x, y)];
    b = static_cast<uint8_t>((b & ~(3 << shift)) | ((colour & 3) << shift));
}

// Stored-row index of picture row r: the even rows first, then the odd ones.
inline int StoredRow(int r, int h) { return (r & 1) ? (h + 1) / 2 + r / 2 : r / 2; }

inline uint16_t ImageWidth(const uint8_t* image) { return static_cast<uint16_t>(image[0] | image[1] << 8); }
inline uint16_t ImageHeight(const uint8_t* image) { return static_cast<uint16_t>(image[2] | image[3] << 8); }
// Leaves at least one zero byte after the pixels of copy 0, room for the up to three pixels that
// the shifted copies push right.
inline int RowBytes(int w) { return w / 4 + 2; }

}  // namespace

uint8_t* DrawTarget() { return BackBuffer.Target ? BackBuffer.Target : platform::Video().data(); }
void SetDrawTarget(uint8_t* target) { BackBuffer.Target = target; }

// The named cases come before the AND because 8 AND 3 would be 0, the background, and 5 and 9
// would both fold to 1.
int16_t MapColourToCga(int16_t colour) {
    switch (colour) {
        case kLightBlue: return 3;
        case kMagenta: return 2;
        case kLightMagenta: return 1;
        case kDarkGrey: return 2;
        default: return static_cast<int16_t>(colour & 3);
    }
}

void SetPixel(int16_t x, int16_t y, int16_t colour) {
    if (OffScreen(x, y)) return;
    Plot(DrawTarget(), x, y, colour);
}

uint8_t GetPixel(int16_t x, int16_t y) {
    if (OffScreen(x, y)) return 0;
    return (DrawTarget()[PixelOffset(x, y)] >> (6 - 2 * (x & 3))) & 3;
}

void FillBoxCga(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    // A box with a corner off screen is dropped whole, not cut to the edge.
    if (OffScreen(x1, y1) || OffScreen(x2, y2)) return;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    uint8_t* t = DrawTarget();
    uint8_t f = ColourByte(colour);
    uint8_t left = LeftEdgeMask[x1 & 3];
    uint8_t right = RightEdgeMask[x2 & 3];
    // Counts the whole bytes between the two edge bytes. From x = 2 to 9 it is 1; from x = 1 to 2
    // both ends share a byte, it is -1, and the masks combine to 0x3C.
    int middle = (x2 >> 2) - (x1 >> 2) - 1;
    if (middle < 0) left &= right;
    int offset = PixelOffset(x1, y1);
    for (int y = y1; y <= y2; ++y, offset = NextLine(offset)) {
        uint8_t* b = t + offset;
        b[0] = static_cast<uint8_t>((b[0] & ~left) | (f & left));
        if (middle < 0) continue;
        std::memset(b + 1, f, static_cast<std::size_t>(middle));
        b[middle + 1] = static_cast<uint8_t>((b[middle + 1] & ~right) | (f & right));
    }
}

void DrawLineCga(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    if (OffScreen(x1, y1) || OffScreen(x2, y2)) return;
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    uint8_t* t = DrawTarget();
    int dx = x2 - x1;
    int dy = y2 > y1 ? y2 - y1 : y1 - y2;
    int sy = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
    int x = x1, y = y1;
    Plot(t, x, y, colour);
    // Steps along the longer axis and lets e decide when the other moves. For dx = 5 and dy = 2, e
    // starts at -3 and y moves at the second and fourth steps. Equal lengths take the else branch,
    // and a single point is finished by the Plot above.
    if (dx > dy) {
        int e = -((dx + 1) / 2);  // floor(-dx / 2)
        for (int i = 0; i < dx; ++i) {
            ++x;
            e += dy;
            if (e >= 0) {
                y += sy;
                e -= dx;
            }
            Plot(t, x, y, colour);
        }
    } else {
        int e = -((dy + 1) / 2);
        for (int i = 0; i < dy; ++i) {
            e += dx;
            y += sy;
            if (e >= 0) {
                e -= dy;
                ++x;
            }
            Plot(t, x, y, colour);
        }
    }
}

// A 16 x 16 image takes 6 bytes a row: 6 x 4 copies x 16 rows + 4 header bytes = 388.
uint32_t ImageSize(uint16_t w, uint16_t h) { return static_cast<uint32_t>(RowBytes(w)) * 4u * h + 4u; }

void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* image) {
    if (OffScreen(x1, y1) || OffScreen(x2, y2)) return;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    int w = x2 - x1 + 1;
    int h = y2 - y1 + 1;
    // Clears the padding too: the shifted copies and XorImage rely on bits outside the picture
    // being zero.
    std::memset(image, 0, ImageSize(static_cast<uint16_t>(w), static_cast<uint16_t>(h)));
    image[0] = static_cast<uint8_t>(w);
    image[1] = static_cast<uint8_t>(w >> 8);
    image[2] = static_cast<uint8_t>(h);
    image[3] = static_cast<uint8_t>(h >> 8);
    const uint8_t* t = DrawTarget();
    int t4 = RowBytes(w);
    int bytes = (w + 3) / 4;
    int shift = 2 * (x1 & 3);
    uint8_t* copy0 = image + 4;
    for (int r = 0; r < h; ++r) {
        const uint8_t* line = t + PixelOffset(x1, y1 + r);
        uint8_t* row = copy0 + StoredRow(r, h) * t4;
        for (int k = 0; k < bytes; ++k) {
            // The pixel after the line's last byte reads from the byte that
            // follows it in the bank; its bits are masked off or shifted out.
            unsigned joined = static_cast<unsigned>(line[k] << 8 | line[k + 1]);
            // Moves pixel x1 to the top of the row's first byte, so copy 0 starts on a byte
            // boundary wherever the capture began.
            row[k] = static_cast<uint8_t>((joined << shift) >> 8);
        }
        // For a width of 18, w & 3 is 2 and the mask 0xF0 keeps the last two pixels, dropping
        // neighbours from the screen.
        if (w & 3) row[bytes - 1] &= RightEdgeMask[(w & 3) - 1];
    }
    // Copies 1 to 3: copy 0 as one stream shifted right by 2j bits.
    std::size_t stream = static_cast<std::size_t>(t4) * h;
    // Bits pushed out of one byte enter the next: with j = 1, 0x03 leaves 0x00 and carries 0xC0.
    // The zero byte ending each row of copy 0 keeps a carry from reaching the next row.
    for (int j = 1; j < 4; ++j) {
        uint8_t* copy = copy0 + j * stream;
        unsigned carry = 0;
        for (std::size_t i = 0; i < stream; ++i) {
            unsigned v = copy0[i];
            copy[i] = static_cast<uint8_t>(carry | (v >> (2 * j)));
            carry = (v << (8 - 2 * j)) & 0xFF;
        }
    }
}

void PutImage(int16_t x, int16_t y, const uint8_t* image) {
    if (OffScreen(x, y)) return;
    int w = ImageWidth(image), h = ImageHeight(image);
    int wc = w < kScreenWidth - x ? w : kScreenWidth - x;
    int hc = h < kScreenHeight - y ? h : kScreenHeight - y;
    // A zeroed header gives a size of 0 x 0 and ends here.
    if (wc <= 0 || hc <= 0) return;
    int t4 = RowBytes(w);
    // Copy x & 3 is already shifted to the pixel's place in its byte, so rows go to the target
    // without shifting.
    const uint8_t* copy = image + 4 + (x & 3) * t4 * h;
    int first = x >> 2;
    int last = (x + wc - 1) >> 2;
    int n = last - first + 1;
    uint8_t left = LeftEdgeMask[x & 3];
    uint8_t right = RightEdgeMask[(x + wc - 1) & 3];
    uint8_t* t = DrawTarget();
    int offset = PixelOffset(x, y);
    for (int r = 0; r < hc; ++r, offset = NextLine(offset)) {
        // Takes the full h, not the cut hc, because the odd rows are stored after all the even
        // ones of the whole image.
        const uint8_t* row = copy + StoredRow(r, h) * t4;
        uint8_t* b = t + offset;
        if (n == 1) {
            // Both edges fall in one byte, so only pixels inside both masks may change. At x = 318
            // with width 16, two pixels remain and m is 0x0F.
            uint8_t m = left & right;
            b[0] = static_cast<uint8_t>((b[0] & ~m) | (row[0] & m));
            continue;
        }
        b[0] = static_cast<uint8_t>((b[0] & ~left) | (row[0] & left));
        for (int i = 1; i < n - 1; ++i) b[i] = row[i];  // a sprite's few middle bytes
        b[n - 1] = static_cast<uint8_t>((b[n - 1] & ~right) | (row[n - 1] & right));
    }
}

void XorImage(int16_t x, int16_t y, const uint8_t* image) {
    if (OffScreen(x, y)) return;
    int w = ImageWidth(image), h = ImageHeight(image);
    int wc = w < kScreenWidth - x ? w : kScreenWidth - x;
    int hc = h < kScreenHeight - y ? h : kScreenHeight - y;
    if (wc <= 0 || hc <= 0) return;
    int t4 = RowBytes(w);
    const uint8_t* copy = image + 4 + (x & 3) * t4 * h;
    int first = x >> 2;
    int n = ((x & 3) + wc) / 4 + 1;
    // At x = 318 with width 16, n comes out as 2 but only byte 79 is left on the line; a second
    // would spill into another line.
    if (n > kBytesPerLine - first) n = kBytesPerLine - first;
    if (n > t4) n = t4;
    uint8_t* t = DrawTarget();
    int offset = PixelOffset(x, y);
    for (int r = 0; r < hc; ++r, offset = NextLine(offset)) {
        const uint8_t* row = copy + StoredRow(r, h) * t4;
        uint8_t* b = t + offset;
        // Needs no edge masks: the padding bits are zero, and exclusive-or with zero leaves the
        // target as it was.
        for (int i = 0; i < n; ++i) b[i] ^= row[i];
    }
}

void FillBytes(uint8_t* destination, uint8_t value, std::size_t count) { std::memset(destination, value, count); }

// The source comes first, unlike in memmove, and the two ranges may overlap.
void MoveBytes(const uint8_t* source, uint8_t* destination, std::size_t count) {
    std::memmove(destination, source, count);
}

}  // namespace jex::graphics
