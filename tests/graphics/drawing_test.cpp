// Sprites on the screen, the overlap test, the effect animations and the
// playfield.
#include <gtest/gtest.h>

#include "game/effects.h"
#include "game/playfield.h"
#include "graphics_fixture.h"
#include "world/level_map.h"
#include "world/tile_codes.h"

using namespace jex::game;
using namespace jex::graphics;
using namespace jex::platform;
using namespace jex::world;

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

TEST_F(Drawing, ABurstShowsItsFiveFramesOnFiveCallsAndIsGoneOnTheSixth) {
    LoadSprites(PatternSpriteFile(135));
    ClearEffects();
    AddEffect(EffectRise, 50, 60);
    EXPECT_EQ(EffectCount(), 1);
    AddEffect(EffectBurst, 20, 30);
    EXPECT_EQ(EffectCount(), 2);
    Video().fill(0);
    std::vector<uint8_t> shown(100);
    for (int16_t frame = 102; frame <= 106; ++frame) {
        AnimateEffects();
        for (int i = 0; i < 100; ++i)
            shown[i] = GetPixel(static_cast<int16_t>(20 + i % 10), static_cast<int16_t>(30 + i / 10));
        EXPECT_EQ(shown, PatternSprite(frame, 10, 10)) << "frame " << frame;
    }
    // The rise (4 frames) was over on the fifth call; the burst goes now.
    EXPECT_EQ(EffectCount(), 1);
    AnimateEffects();
    EXPECT_EQ(EffectCount(), 0);
    for (uint8_t b : Video()) ASSERT_EQ(b, 0);  // every frame erased by drawing it again
}

TEST_F(Drawing, TheEffectTableHoldsSixtyOneAndAQuietPuffStaysOnScreen) {
    LoadSprites(PatternSpriteFile(135));
    ClearEffects();
    for (int i = 0; i < 70; ++i) AddEffect(EffectLongBurst, 0, 0);
    EXPECT_EQ(EffectCount(), kMaxEffects);
    ClearEffects();
    AddEffect(EffectQuiet, -5, -1);
    AddEffect(EffectFall, -5, -1);
    EXPECT_EQ(Effects.Effects[0].X, 0);
    EXPECT_EQ(Effects.Effects[0].Y, 0);
    EXPECT_EQ(Effects.Effects[0].Frame, 111);
    EXPECT_EQ(Effects.Effects[0].End, 116);
    EXPECT_EQ(Effects.Effects[1].X, -5);
    EXPECT_EQ(Effects.Effects[1].Frame, 98);
}

TEST_F(Drawing, ThePlayfieldIsTheViewsTilesInsideABevelledFrame) {
    InitLevelMap();
    LoadSprites(PatternSpriteFile(3));
    SetViewTile(0, 0, kTileWallFirst);
    SetViewTile(30, 15, 3);
    SetViewTile(5, 5, 0);
    Noise();
    DrawPlayfield();
    std::vector<uint8_t> one = PatternSprite(1, 10, 10), three = PatternSprite(3, 10, 10);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(GetPixel(static_cast<int16_t>(i % 10), static_cast<int16_t>(i / 10)), one[i]);
        ASSERT_EQ(GetPixel(static_cast<int16_t>(300 + i % 10), static_cast<int16_t>(150 + i / 10)), three[i]);
    }
    EXPECT_EQ(GetPixel(55, 55), 0);
    // The frame: light grey twice, then magenta, on the right and at the bottom.
    EXPECT_EQ(GetPixel(311, 20), 3);
    EXPECT_EQ(GetPixel(312, 20), 3);
    EXPECT_EQ(GetPixel(313, 20), 2);
    EXPECT_EQ(GetPixel(20, 160), 3);
    EXPECT_EQ(GetPixel(20, 162), 2);
    EXPECT_EQ(GetPixel(310, 100), 0);
    // Outside the frame the picture stays.
    Noise();
    std::vector<uint8_t> before = Pixels();
    DrawPlayfield();
    std::vector<uint8_t> after = Pixels();
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (x <= 313 && y <= 162) continue;
            ASSERT_EQ(after[y * 320 + x], before[y * 320 + x]) << x << "," << y;
        }
    }
}

}  // namespace
