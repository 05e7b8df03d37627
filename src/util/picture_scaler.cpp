// The taps follow what linear filtering samples: output pixel i looks at
// (i + 0.5) · t / m - 0.5 of the virtual picture of t pixels, clamped at the
// edges, with the fraction kept to 8 bits as the renderers keep it.
#include "util/picture_scaler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "util/cga_picture.h"

namespace jex::util {

namespace {

// The CRT showed 320 × 200 as 4:3, 320 × 240 square pixels.
constexpr int kShownHeight = 240;
// Exact 4:3 with whole multiples: 1600 × 1200 from 5 × 6.
constexpr int kExactFactorX = 5;
constexpr int kExactFactorY = 6;
constexpr int kWeightOne = 256;

// Splits the spare space evenly; an odd pixel left over goes to the right or the bottom.
PictureLayout Centred(int w, int h, int dw, int dh, int fx, int fy) {
    return PictureLayout{(w - dw) / 2, (h - dh) / 2, dw, dh, fx, fy};
}

// The largest 4:3 that fits, blended both ways from the picture itself.
PictureLayout Fitted(int w, int h) {
    // The width is limited by whichever side is tighter, and the height follows from it: 1000 ×
    // 1000 gives 1000 × 750. The lower limit of 1 keeps both sizes positive in a tiny output.
    int dw = std::max(1, std::min(w, h * 4 / 3));
    int dh = std::max(1, dw * 3 / 4);
    return Centred(w, h, dw, dh, 1, 1);
}

}  // namespace

PictureLayout LayoutPicture(int w, int h, PictureScaling scaling) {
    switch (scaling) {
        case PictureScaling::Sharp: {
            // The vertical factor stays k although the shown height is 240 · k: at 1920 × 1080, k
            // is 4, and 800 virtual lines are stretched to 960.
            int k = std::min(w / kCgaWidth, h / kShownHeight);
            if (k < 1) return Fitted(w, h);
            return Centred(w, h, kCgaWidth * k, kShownHeight * k, k, k);
        }
        case PictureScaling::Smooth: return Fitted(w, h);
        case PictureScaling::Integer: {
            // Exact 4:3 needs at least 1600 × 1200. At 1920 × 1080 n is 0, so k becomes 5 and the
            // picture 1600 × 1000 with square pixels.
            int n = std::min(w / (kCgaWidth * kExactFactorX), h / (kCgaHeight * kExactFactorY));
            if (n >= 1) {
                int fx = kExactFactorX * n, fy = kExactFactorY * n;
                return Centred(w, h, kCgaWidth * fx, kCgaHeight * fy, fx, fy);
            }
            int k = std::min(w / kCgaWidth, h / kCgaHeight);
            if (k < 1) return Fitted(w, h);
            return Centred(w, h, kCgaWidth * k, kCgaHeight * k, k, k);
        }
    }
    return Fitted(w, h);
}

std::vector<PictureScaler::Tap> PictureScaler::Taps(int sourceSize, int factor, int outputSize) {
    std::vector<Tap> taps(static_cast<std::size_t>(std::max(0, outputSize)));
    const int virtualSize = sourceSize * factor;
    for (int i = 0; i < outputSize; ++i) {
        double v = (i + 0.5) * virtualSize / outputSize - 0.5;
        v = std::clamp(v, 0.0, static_cast<double>(virtualSize - 1));
        int v0 = static_cast<int>(std::floor(v));
        int weight = static_cast<int>(std::lround((v - v0) * kWeightOne));
        int v1 = std::min(v0 + 1, virtualSize - 1);
        // A fraction such as 0.999 rounds up to the full 256, which means the next pixel alone;
        // moving on to it keeps weights below 256.
        if (weight == kWeightOne) {
            v0 = v1;
            weight = 0;
        }
        Tap& t = taps[static_cast<std::size_t>(i)];
        t.A = static_cast<uint16_t>(v0 / factor);
        t.B = static_cast<uint16_t>(v1 / factor);
        // Two virtual pixels of the same source block have the same colour, so a weight of 0 lets
        // Render copy instead of blend.
        t.WeightB = static_cast<uint16_t>(t.A == t.B ? 0 : weight);
    }
    return taps;
}

void PictureScaler::SetLayout(const PictureLayout& layout) {
    layout_ = layout;
    columns_ = Taps(kCgaWidth, layout.FactorX, layout.W);
    rows_ = Taps(kCgaHeight, layout.FactorY, layout.H);
    // The spans are the taps turned round, so the taps must be built first.
    columnSpans_ = Spans(columns_, kCgaWidth);
    rowSpans_ = Spans(rows_, kCgaHeight);
    // The buffer is blank again after this, so fresh_ has to make the next Render fill all of it.
    wide_.assign(static_cast<std::size_t>(kCgaHeight) * static_cast<std::size_t>(layout.W), 0);
    fresh_ = true;
}

std::vector<PictureScaler::Span> PictureScaler::Spans(const std::vector<Tap>& taps, int sourceSize) {
    // A span starts inside out, First past the last output and End at 0, so an unused source pixel
    // leaves the minimum and maximum in Touched unchanged.
    std::vector<Span> spans(static_cast<std::size_t>(sourceSize), Span{static_cast<int>(taps.size()), 0});
    auto reach = [&](int source, int output) {
        Span& s = spans[static_cast<std::size_t>(source)];
        s.First = std::min(s.First, output);
        s.End = std::max(s.End, output + 1);
    };
    for (int i = 0; i < static_cast<int>(taps.size()); ++i) {
        const Tap& t = taps[static_cast<std::size_t>(i)];
        reach(t.A, i);
        // With a weight of 0, B does not show in this output pixel, and a change in it needs no
        // redraw here.
        if (t.WeightB) reach(t.B, i);
    }
    return spans;
}

PictureScaler::Span PictureScaler::Touched(const std::vector<Span>& spans, int lo, int hi) {
    // One run, as the taps only ever move forward; a source pixel that no
    // output looks at (a picture shrunk) adds nothing.
    Span all{std::numeric_limits<int>::max(), 0};
    for (int s = lo; s <= hi; ++s) {
        all.First = std::min(all.First, spans[static_cast<std::size_t>(s)].First);
        all.End = std::max(all.End, spans[static_cast<std::size_t>(s)].End);
    }
    return all;
}

OutputRect PictureScaler::Render(const uint32_t* picture, const PictureBox& changed, uint32_t* out,
                                 std::size_t pitch) {
    PictureBox box = fresh_ ? PictureBox::Whole() : changed;
    box.Top = std::max(box.Top, 0);
    box.Bottom = std::min(box.Bottom, kCgaHeight - 1);
    box.Left = std::max(box.Left, 0);
    box.Right = std::min(box.Right, kCgaWidth - 1);
    if (box.Empty() || layout_.W <= 0 || layout_.H <= 0) return {};
    // Cleared after the check above, so a render into a layout without area leaves the full redraw
    // still due.
    fresh_ = false;
    const std::size_t w = static_cast<std::size_t>(layout_.W);
    const auto [x0, x1] = Touched(columnSpans_, box.Left, box.Right);
    const auto [r0, r1] = Touched(rowSpans_, box.Top, box.Bottom);
    if (x1 <= x0 || r1 <= r0) return {};
    // First pass: the changed source rows are scaled across into wide_, which keeps the other rows
    // from earlier renders. A change left out of the box would therefore stay stale there.
    for (int y = box.Top; y <= box.Bottom; ++y) {
        const uint32_t* src = picture + static_cast<std::size_t>(y) * kCgaWidth;
        uint32_t* wide = wide_.data() + static_cast<std::size_t>(y) * w;
        for (int x = x0; x < x1; ++x) {
            const Tap& t = columns_[static_cast<std::size_t>(x)];
            wide[x] = t.WeightB ? BlendPixels(src[t.A], src[t.B], t.WeightB) : src[t.A];
        }
    }
    // Second pass: output rows are blended from wide_. If just source row 1 changed, an output row
    // between rows 0 and 1 still finds row 0 there, already scaled.
    for (int r = r0; r < r1; ++r) {
        const Tap& t = rows_[static_cast<std::size_t>(r)];
        uint32_t* dst = out + static_cast<std::size_t>(layout_.Y + r) * pitch + layout_.X;
        const uint32_t* a = wide_.data() + t.A * w;
        if (!t.WeightB) {
            std::copy(a + x0, a + x1, dst + x0);
            continue;
        }
        const uint32_t* b = wide_.data() + t.B * w;
        for (int x = x0; x < x1; ++x) dst[x] = BlendPixels(a[x], b[x], t.WeightB);
    }
    return {layout_.X + x0, layout_.Y + r0, x1 - x0, r1 - r0};
}

void PictureScaler::Replicate(const uint32_t* picture, int fx, int fy, const PictureBox& box, uint32_t* out,
                              std::size_t pitch) {
    const int left = std::max(box.Left, 0), right = std::min(box.Right, kCgaWidth - 1);
    const int top = std::max(box.Top, 0), bottom = std::min(box.Bottom, kCgaHeight - 1);
    // Needed before the width is computed, as a negative count would wrap to a huge size. An empty
    // range of rows simply skips the loop.
    if (right < left) return;
    const std::size_t width = static_cast<std::size_t>(right - left + 1) * static_cast<std::size_t>(fx);
    for (int y = top; y <= bottom; ++y) {
        const uint32_t* src = picture + static_cast<std::size_t>(y) * kCgaWidth;
        uint32_t* row = out + static_cast<std::size_t>(y - top) * static_cast<std::size_t>(fy) * pitch;
        // Widens one source row into the first output row of its block; the line below copies that
        // row fy - 1 times. With left 10 and fx 4, source column 12 starts at output column 8.
        for (int x = left; x <= right; ++x) std::fill_n(row + (x - left) * fx, fx, src[x]);
        for (int r = 1; r < fy; ++r) std::copy(row, row + width, row + static_cast<std::size_t>(r) * pitch);
    }
}

}  // namespace jex::util
