// The effect animations: their frames, their table and where they stand.
#include <gtest/gtest.h>

#include "game/effects.h"
#include "graphics/graphics_fixture.h"

using namespace jex::game;
using namespace jex::graphics;
using namespace jex::platform;

namespace {

using EffectAnimations = GraphicsTest;

TEST_F(EffectAnimations, ABurstShowsItsFiveFramesOnFiveCallsAndIsGoneOnTheSixth) {
    LoadSprites(PatternSpriteFile(135));
    ClearEffects();
    // The rise covers x 50 to 59 and y 60 to 69, clear of the burst's square at (20, 30), so
    // neither disturbs the other's pixels.
    AddEffect(EffectKind::Rise, 50, 60);
    EXPECT_EQ(EffectCount(), 1);
    AddEffect(EffectKind::Burst, 20, 30);
    EXPECT_EQ(EffectCount(), 2);
    Video().fill(0);
    std::vector<uint8_t> shown(100);
    for (int16_t frame = 102; frame <= 106; ++frame) {
        // Each call must take the previous frame away before the next shows. With frame 102 left
        // under 103, the exclusive or would mix the two and the comparison would fail.
        AnimateEffects();
        for (int i = 0; i < 100; ++i)
            shown[i] = GetPixel(static_cast<int16_t>(20 + i % 10), static_cast<int16_t>(30 + i / 10));
        EXPECT_EQ(shown, PatternSprite(frame, 10, 10)) << "frame " << frame;
    }
    // The rise (4 frames) was over on the fifth call; the burst goes now.
    EXPECT_EQ(EffectCount(), 1);
    // The sixth call has no new frame to show; it only erases 106 and drops the entry.
    AnimateEffects();
    EXPECT_EQ(EffectCount(), 0);
    for (uint8_t b : Video()) ASSERT_EQ(b, 0);  // every frame erased by drawing it again
}

TEST_F(EffectAnimations, TheEffectTableHoldsSixtyOneAndAQuietPuffStaysOnScreen) {
    LoadSprites(PatternSpriteFile(135));
    ClearEffects();
    // Seventy are asked for and the count stops at the table's limit, so adding to a full table is
    // harmless to the count.
    for (int i = 0; i < 70; ++i) AddEffect(EffectKind::LongBurst, 0, 0);
    EXPECT_EQ(EffectCount(), kMaxEffects);
    ClearEffects();
    // Both are added at (-5, -1), but only the quiet puff is moved to (0, 0); the fall keeps its
    // negative x.
    AddEffect(EffectKind::Quiet, -5, -1);
    AddEffect(EffectKind::Fall, -5, -1);
    EXPECT_EQ(Effects.Effects[0].X, 0);
    EXPECT_EQ(Effects.Effects[0].Y, 0);
    EXPECT_EQ(Effects.Effects[0].Frame, 111);
    EXPECT_EQ(Effects.Effects[0].End, 116);
    EXPECT_EQ(Effects.Effects[1].X, -5);
    EXPECT_EQ(Effects.Effects[1].Frame, 98);
}

}  // namespace
