// The 320 × 200 picture scaled into a window: where it goes for each way of
// scaling, and the scaling itself done row by row, so that a frame in which
// a few rows changed costs only those rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "util/cga_picture.h"

namespace jex::util {

enum class PictureScaling {
    // Whole multiples of the pixels, then the height stretched by 1.2 with
    // the rows where two lines meet blended: today's look, the default.
    Sharp,
    // One smooth stretch of the whole picture to the largest 4:3 that fits.
    Smooth,
    // Whole multiples only: exact 4:3 at 5 × 6 where the screen allows,
    // square pixels otherwise. No row or column is ever blended.
    Integer,
};

// Where the picture goes in an output of a given size, and the whole
// multiples it is first made (a virtual picture of 320·FactorX × 200·FactorY
// pixels, each a block of one source pixel) before it is stretched to W × H
// with linear filtering.
struct PictureLayout {
    int X = 0, Y = 0, W = 0, H = 0;
    int FactorX = 1, FactorY = 1;
    bool operator==(const PictureLayout&) const = default;
};

PictureLayout LayoutPicture(int outputWidth, int outputHeight, PictureScaling scaling);

// A rectangle of the output, in its own coordinates.
struct OutputRect {
    int X = 0, Y = 0, W = 0, H = 0;
    bool Empty() const { return W <= 0 || H <= 0; }
    bool operator==(const OutputRect&) const = default;
};

// Scales 320 × 200 pixels of 32 bits (any order of four 8-bit channels) to
// a layout in one pass: each output pixel blends at most two columns of at
// most two source rows, with the weights linear filtering of the virtual
// picture gives.
class PictureScaler {
public:
    void SetLayout(const PictureLayout& layout);
    const PictureLayout& Layout() const { return layout_; }

    // The pixels of box changed in picture (320 × 200): writes every output
    // pixel that shows any of them into out (pitch in pixels, the output's
    // own origin) and returns where they are. The first render after
    // SetLayout writes the whole picture, whatever the box: the pixels it
    // blends with must be there first.
    OutputRect Render(const uint32_t* picture, const PictureBox& box, uint32_t* out, std::size_t pitch);

    // The pixels of box replicated FactorX × FactorY times (for a texture of
    // the virtual picture's size that the renderer stretches) into out, whose
    // first pixel is the box's top-left corner.
    static void Replicate(const uint32_t* picture, int fx, int fy, const PictureBox& box, uint32_t* out,
                          std::size_t pitch);

private:
    struct Tap {
        uint16_t A = 0, B = 0;  // source pixels blended
        uint16_t WeightB = 0;   // of B, out of 256
    };
    // The output pixels along one side that look at a source pixel: [First, End).
    struct Span {
        int First = 0, End = 0;
    };
    static std::vector<Tap> Taps(int sourceSize, int factor, int outputSize);
    static std::vector<Span> Spans(const std::vector<Tap>& taps, int sourceSize);
    static Span Touched(const std::vector<Span>& spans, int lo, int hi);

    PictureLayout layout_;
    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
    std::vector<Span> columnSpans_;
    std::vector<Span> rowSpans_;
    std::vector<uint32_t> wide_;  // each source row already scaled across
    bool fresh_ = true;           // nothing rendered since SetLayout
};

// Blends two pixels channel by channel: weightB out of 256 of b.
inline uint32_t BlendPixels(uint32_t a, uint32_t b, uint32_t weightB) {
    const uint32_t weightA = 256 - weightB;
    uint32_t rb = ((a & 0x00FF00FFu) * weightA + (b & 0x00FF00FFu) * weightB + 0x00800080u) >> 8;
    uint32_t ag = (((a >> 8) & 0x00FF00FFu) * weightA + ((b >> 8) & 0x00FF00FFu) * weightB + 0x00800080u) >> 8;
    return (rb & 0x00FF00FFu) | ((ag & 0x00FF00FFu) << 8);
}

}  // namespace jex::util
