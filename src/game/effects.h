// The effect animations: short runs of sprites drawn by exclusive-or over
// the playfield (bursts, rising and falling sparkles), each with its sound.
#pragma once

#include <array>
#include <cstdint>

namespace jex::game {

// Bursts (an explosion, and a longer one for the hero's death), sparkles
// that rise or fall with a monster's waking and sleeping sounds, and a quiet
// puff.
enum class EffectKind : uint8_t { Burst, LongBurst, Rise, Fall, Quiet };

// The most animations that run at once.
constexpr int kMaxEffects = 61;

struct Effect {
    uint8_t Fresh = 0;  // added and not yet drawn
    int16_t X = 0;
    int16_t Y = 0;
    int16_t Frame = 0;  // the sprite shown now
    int16_t End = 0;    // the first sprite after the last frame
};

struct EffectTable {
    std::array<Effect, kMaxEffects> Effects{};
    int16_t EffectCount = 0;
};

extern EffectTable Effects;

void AddEffect(EffectKind kind, int16_t x, int16_t y);
void AnimateEffects();
void ClearEffects();
int EffectCount();

}  // namespace jex::game
