#include "game/effects.h"

#include <iterator>

#include "graphics/drawing.h"
#include "graphics/sprite_numbers.h"
#include "sound/sound_effects.h"

namespace jex::game {

EffectTable Effects;

namespace {

struct EffectKindInfo {
    int16_t First;
    int16_t End;
    int Sound;  // kSoundNone for none
};

// In the order of EffectKind.
constexpr EffectKindInfo kEffectKinds[] = {
    {graphics::kSpriteBurstFirst, graphics::kSpriteBurstEnd, sound::kSoundExplosion},
    {graphics::kSpriteLongBurstFirst, graphics::kSpriteLongBurstEnd, sound::kSoundExplosion},
    {graphics::kSpriteSparkleFirst, graphics::kSpriteSparkleEnd, sound::kSoundMonsterWakes},
    {graphics::kSpriteSparkleFirst, graphics::kSpriteSparkleEnd, sound::kSoundMonsterSleeps},
    {graphics::kSpritePuffFirst, graphics::kSpritePuffEnd, sound::kSoundNone},
};
static_assert(std::size(kEffectKinds) == static_cast<std::size_t>(EffectKind::Quiet) + 1);

}  // namespace

void AddEffect(EffectKind kind, int16_t x, int16_t y) {
    // A kind made from a number outside the list draws nothing.
    if (static_cast<std::size_t>(kind) >= std::size(kEffectKinds)) return;
    const EffectKindInfo& info = kEffectKinds[static_cast<std::size_t>(kind)];
    // The sound starts even when the table is full.
    if (info.Sound != sound::kSoundNone) sound::PlayEffect(info.Sound);
    if (kind == EffectKind::Quiet) {
        if (x < 0) x = 0;
        if (y < 0) y = 0;
    }
    if (Effects.EffectCount >= kMaxEffects) return;
    Effects.Effects[Effects.EffectCount] = Effect{1, x, y, info.First, info.End};
    ++Effects.EffectCount;
}

void AnimateEffects() {
    int i = 0;
    while (i < Effects.EffectCount) {
        Effect& e = Effects.Effects[i];
        if (e.Fresh == 0) {
            graphics::DrawSprite(e.X, e.Y, e.Frame, graphics::kDrawXor);
            ++e.Frame;
        }
        e.Fresh = 0;
        if (e.Frame < e.End) {
            graphics::DrawSprite(e.X, e.Y, e.Frame, graphics::kDrawXor);
            ++i;
            continue;
        }
        // Over: the last slot takes its place and is looked at next.
        e = Effects.Effects[Effects.EffectCount - 1];
        // i stays, so the moved entry gets its turn in this pass; the order of the table is not
        // kept.
        --Effects.EffectCount;
    }
}

// Forgets the entries without erasing their frames, so the caller has to redraw the screen.
void ClearEffects() { Effects.EffectCount = 0; }

int EffectCount() { return Effects.EffectCount; }

}  // namespace jex::game
