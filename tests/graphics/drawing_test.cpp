// Sprites on the screen and the overlap test.
#include <gtest/gtest.h>

#include "graphics_fixture.h"

using namespace jex::graphics;
using namespace jex::platform;

namespace {

using Drawing = GraphicsTest;

TEST_F(Drawing, SpritesDrawOpaqueOrByExclusiveOrAndNothingElse) {
    LoadSprites(PatternSpriteFile(3));
    Noise();
    VideoMemory before = Video();
    DrawSprite(33, 21, 2, kDrawXor);
    EXPECT_NE(Video(), before);
    DrawSprite(33, 21, 2, kDrawXor);
    EXPECT_EQ(Video(), before);
    for (auto [sprite, mode] : {std::pair{2, 2}, {2, -1}, {0, 0}, {4, 0}, {-1, 1}}) {
        DrawSprite(33, 21, static_cast<int16_t>(sprite), static_cast<int16_t>(mode));
        EXPECT_EQ(Video(), before) << "sprite " << sprite << " mode " << mode;
    }
    DrawSprite(33, 21, 3, kDrawOpaque);
    std::vector<uint8_t> want = PatternSprite(3, 10, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            ASSERT_EQ(GetPixel(static_cast<int16_t>(33 + x), static_cast<int16_t>(21 + y)), want[y * 10 + x]);
        }
    }
}

TEST_F(Drawing, WithoutASpriteSetNothingIsDrawnAndNothingOverlaps) {
    VideoMemory before = Video();
    DrawSprite(0, 0, 1, kDrawOpaque);
    EXPECT_EQ(Video(), before);
    EXPECT_FALSE(SpritesOverlap(0, 0, 1, 0, 0, 1));
}

TEST_F(Drawing, SpritesTouchWhenTheirBoxesMeet) {
    // Sprite 1: a block in columns 2..7, rows 1..8 (box 7, 1, 8, 0).
    // Sprite 2: a single pixel at column 0, row 0 (box 0, -1, 0, -1).
    SpriteFileContents c{2, 10, 10, {}};
    std::vector<uint8_t> block(100, 0), dot(100, 0);
    for (int y = 1; y <= 8; ++y) {
        for (int x = 2; x <= 7; ++x) block[y * 10 + x] = 3;
    }
    dot[0] = 1;
    c.Pixels = {block, dot};
    LoadSprites(EncodeSpriteFile(c));
    // With sprite 1 at (100, 100) they touch exactly for the dot at x
    // 101..108 and y 100..109: the block's pixels are x 102..107, y 101..108,
    // and the boxes reach one pixel beyond them on every side.
    struct Case {
        int16_t X2, Y2;
        bool Touch;
    } cases[] = {
        {101, 100, true},  {108, 109, true}, {104, 104, true},  {100, 104, false},
        {109, 104, false}, {104, 99, false}, {104, 110, false}, {0, 0, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(SpritesOverlap(100, 100, 1, k.X2, k.Y2, 2), k.Touch) << k.X2 << "," << k.Y2;
    }
    EXPECT_FALSE(SpritesOverlap(100, 100, 1, 100, 100, 3));  // no such sprite
}

}  // namespace
