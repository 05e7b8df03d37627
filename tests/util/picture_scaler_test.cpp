// Where the picture goes in a window for each way of scaling, and the one
// pass that scales only the box that changed.
#include <gtest/gtest.h>

#include <algorithm>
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
    OutputRect all = scaler.Render(picture.data(), PictureBox::Whole(), out.data(), 960);
    EXPECT_EQ(all, (OutputRect{0, 0, 960, 720}));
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

TEST(PictureScaler, RendersOnlyThePixelsAChangedBoxShowsIn) {
    PictureScaler scaler;
    scaler.SetLayout(LayoutPicture(1280, 1024, PictureScaling::Sharp));
    std::vector<uint32_t> out(1280 * 1024);
    std::vector<uint32_t> picture = Numbered();
    scaler.Render(picture.data(), PictureBox::Whole(), out.data(), 1280);
    std::fill(out.begin(), out.end(), 0x12345678);
    OutputRect part = scaler.Render(picture.data(), PictureBox{100, 100, 40, 43}, out.data(), 1280);
    // Line 100 of 200 lies at 4.8 rows each from row 32 (the top margin):
    // about rows 512..517, with a blended one either side at most; columns
    // 40..43 are 160..175 at four across.
    EXPECT_GE(part.Y, 32 + 480 - 1);
    EXPECT_LE(part.Y + part.H, 32 + 486 + 1);
    EXPECT_EQ(part.X, 160);
    EXPECT_EQ(part.W, 16);
    for (int r = 0; r < 1024; ++r) {
        for (int x : {159, 160, 175, 176}) {
            bool inside = r >= part.Y && r < part.Y + part.H && x >= part.X && x < part.X + part.W;
            EXPECT_EQ(out[r * 1280 + x] == 0x12345678u, !inside) << r << ", " << x;
        }
    }
}

// However the picture changes, a box rendered over the picture before it
// gives the very pixels of a whole render of the new one: the blended rows
// and columns at the box's edges take their other half from the picture as
// it is.
TEST(PictureScaler, AChangedBoxRenderedOverTheLastPictureEqualsAWholeRender) {
    const struct {
        int W, H;
        PictureScaling Scaling;
    } kLayouts[] = {
        {960, 720, PictureScaling::Sharp},   {1280, 1024, PictureScaling::Sharp},
        {300, 240, PictureScaling::Sharp},   {1920, 1080, PictureScaling::Smooth},
        {1000, 700, PictureScaling::Smooth}, {1920, 1080, PictureScaling::Integer},
    };
    const PictureBox kBoxes[] = {
        {140, 149, 100, 123},  // a sprite
        {0, 0, 0, 3},          // the top-left corner
        {199, 199, 316, 319},  // the bottom-right corner
        {57, 57, 0, 319},      // one whole line
        {0, 199, 200, 200},    // one column
    };
    for (const auto& l : kLayouts) {
        for (const PictureBox& box : kBoxes) {
            PictureScaler partial, whole;
            partial.SetLayout(LayoutPicture(l.W, l.H, l.Scaling));
            whole.SetLayout(LayoutPicture(l.W, l.H, l.Scaling));
            std::vector<uint32_t> picture = Numbered();
            std::vector<uint32_t> a(static_cast<std::size_t>(l.W) * l.H), b(a.size());
            partial.Render(picture.data(), PictureBox::Whole(), a.data(), static_cast<std::size_t>(l.W));
            for (int y = box.Top; y <= box.Bottom; ++y)
                for (int x = box.Left; x <= box.Right; ++x) picture[y * kCgaWidth + x] ^= 0x00FFFFFFu;
            partial.Render(picture.data(), box, a.data(), static_cast<std::size_t>(l.W));
            whole.Render(picture.data(), PictureBox::Whole(), b.data(), static_cast<std::size_t>(l.W));
            EXPECT_TRUE(a == b) << l.W << " x " << l.H << ", lines " << box.Top << ".." << box.Bottom;
        }
    }
}

TEST(PictureScaler, TheFirstRenderAfterALayoutIsWholeWhateverTheBox) {
    PictureScaler scaler;
    scaler.SetLayout(LayoutPicture(960, 720, PictureScaling::Sharp));
    std::vector<uint32_t> out(960 * 720);
    std::vector<uint32_t> picture = Numbered();
    EXPECT_EQ(scaler.Render(picture.data(), PictureBox{10, 10, 0, 3}, out.data(), 960),
              (OutputRect{0, 0, 960, 720}));
    EXPECT_TRUE(scaler.Render(picture.data(), PictureBox{}, out.data(), 960).Empty());
}

TEST(PictureScaler, IntegerNeverBlends) {
    PictureScaler scaler;
    scaler.SetLayout(LayoutPicture(1600, 1200, PictureScaling::Integer));
    std::vector<uint32_t> out(1600 * 1200);
    std::vector<uint32_t> picture = Numbered();
    scaler.Render(picture.data(), PictureBox::Whole(), out.data(), 1600);
    for (int r = 0; r < 1200; r += 7)
        for (int x = 0; x < 1600; x += 13) EXPECT_EQ(out[r * 1600 + x], picture[(r / 6) * kCgaWidth + x / 5]);
}

TEST(PictureScaler, ReplicatesABoxForARendererToStretch) {
    std::vector<uint32_t> picture = Numbered();
    std::vector<uint32_t> out(640 * 600);
    PictureScaler::Replicate(picture.data(), 2, 3, PictureBox::Whole(), out.data(), 640);
    for (int r = 0; r < 600; r += 5)
        for (int x = 0; x < 640; x += 3) EXPECT_EQ(out[r * 640 + x], picture[(r / 3) * kCgaWidth + x / 2]);
    // A box lands at the buffer's start, its own width a row.
    std::vector<uint32_t> part(8 * 2 * 3 * 4, 0);
    PictureScaler::Replicate(picture.data(), 2, 3, PictureBox{50, 53, 100, 107}, part.data(), 16);
    for (int r = 0; r < 12; ++r)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(part[r * 16 + x], picture[(50 + r / 3) * kCgaWidth + 100 + x / 2]);
}

}  // namespace
