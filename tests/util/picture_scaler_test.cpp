// Where the picture goes in a window for each way of scaling, and the one
// pass that scales only the rows that changed.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "util/cga_picture.h"
#include "util/picture_scaler.h"

using namespace jex::util;

namespace {

TEST(PictureLayout, PlacesThePictureForEachWayOfScaling) {
    const struct {
        int W, H;
        PictureScaling Scaling;
        PictureLayout Want;
    } kCases[] = {
        // Today's look: whole multiples of 320 × 240, centred.
        {960, 720, PictureScaling::Sharp, {0, 0, 960, 720, 3, 3}},
        {1280, 1024, PictureScaling::Sharp, {0, 32, 1280, 960, 4, 4}},
        {1920, 1080, PictureScaling::Sharp, {320, 60, 1280, 960, 4, 4}},
        // Below one multiple: the largest 4:3, blended from the picture.
        {300, 240, PictureScaling::Sharp, {0, 7, 300, 225, 1, 1}},
        {1920, 1080, PictureScaling::Smooth, {240, 0, 1440, 1080, 1, 1}},
        // Whole multiples only: 5 × 6 where it fits, square pixels else.
        {1920, 1200, PictureScaling::Integer, {160, 0, 1600, 1200, 5, 6}},
        {1920, 1080, PictureScaling::Integer, {160, 40, 1600, 1000, 5, 5}},
        {3840, 2400, PictureScaling::Integer, {320, 0, 3200, 2400, 10, 12}},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(LayoutPicture(c.W, c.H, c.Scaling), c.Want) << c.W << " x " << c.H;
    }
}

// A picture with every source row and column told apart: the line in red,
// its evenness in green (0 or 255), the column in blue.
std::vector<uint32_t> Numbered() {
    std::vector<uint32_t> p(kCgaWidth * kCgaHeight);
    for (int y = 0; y < kCgaHeight; ++y)
        for (int x = 0; x < kCgaWidth; ++x)
            p[y * kCgaWidth + x] = 0xFF000000u | (y << 16) | ((y & 1) ? 0xFF00u : 0) | (x & 0xFF);
    return p;
}

TEST(PictureScaler, SharpBlendsOnlyTheRowsWhereTwoLinesMeet) {
    PictureScaler scaler;
    scaler.SetLayout(LayoutPicture(960, 720, PictureScaling::Sharp));
    std::vector<uint32_t> out(960 * 720);
    std::vector<uint32_t> picture = Numbered();
    RowSpan all = scaler.Render(picture.data(), 0, kCgaHeight - 1, out.data(), 960);
    EXPECT_EQ(all.First, 0);
    EXPECT_EQ(all.Last, 720);
    // Columns are whole copies; a row is one line or a blend of two
    // neighbours, and every line shows.
    std::set<uint32_t> whole;
    int blended = 0;
    for (int r = 0; r < 720; ++r) {
        const uint32_t* row = &out[r * 960];
        for (int x = 0; x < 960; ++x) EXPECT_EQ(row[x] & 0xFF, (x / 3) & 0xFF);
        uint32_t green = (row[0] >> 8) & 0xFF;
        if (green == 0 || green == 0xFF) {
            whole.insert((row[0] >> 16) & 0xFF);
        } else {
            ++blended;
        }
    }
    EXPECT_EQ(whole.size(), 200u);
    // About one row at each of the 200 meetings of two lines.
    EXPECT_GT(blended, 100);
    EXPECT_LT(blended, 720 / 3);
}

TEST(PictureScaler, RendersOnlyTheRowsAChangedLineShowsIn) {
    PictureScaler scaler;
    scaler.SetLayout(LayoutPicture(1280, 1024, PictureScaling::Sharp));
    std::vector<uint32_t> out(1280 * 1024, 0x12345678);
    std::vector<uint32_t> picture = Numbered();
    RowSpan span = scaler.Render(picture.data(), 100, 100, out.data(), 1280);
    // Line 100 of 200 lies at 4.8 rows each from row 32 (the top margin):
    // about rows 512..517, with a blended one either side at most.
    EXPECT_GE(span.First, 32 + 480 - 1);
    EXPECT_LE(span.Last, 32 + 486 + 1);
    for (int r = 0; r < 1024; ++r) {
        bool inside = r >= span.First && r < span.Last;
        EXPECT_EQ(out[r * 1280 + 640] == 0x12345678u, !inside) << r;
    }
}

TEST(PictureScaler, IntegerNeverBlends) {
    PictureScaler scaler;
    scaler.SetLayout(LayoutPicture(1600, 1200, PictureScaling::Integer));
    std::vector<uint32_t> out(1600 * 1200);
    std::vector<uint32_t> picture = Numbered();
    scaler.Render(picture.data(), 0, kCgaHeight - 1, out.data(), 1600);
    for (int r = 0; r < 1200; r += 7)
        for (int x = 0; x < 1600; x += 13) EXPECT_EQ(out[r * 1600 + x], picture[(r / 6) * kCgaWidth + x / 5]);
}

TEST(PictureScaler, ReplicatesRowsForARendererToStretch) {
    std::vector<uint32_t> picture = Numbered();
    std::vector<uint32_t> out(640 * 600);
    PictureScaler::Replicate(picture.data(), 2, 3, 0, kCgaHeight - 1, out.data(), 640);
    for (int r = 0; r < 600; r += 5)
        for (int x = 0; x < 640; x += 3) EXPECT_EQ(out[r * 640 + x], picture[(r / 3) * kCgaWidth + x / 2]);
}

}  // namespace
