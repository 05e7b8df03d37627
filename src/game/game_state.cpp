/*
 * Holds the one game state that the code shares, with a few operations on it. The pack and unpack
 * functions use the same byte offsets for the hero's fields, so a change to one needs the same
 * change to the other. Scoring, damage and drawing work directly on the shared state.
 */
#include "game/game_state.h"

#include "graphics/drawing.h"
#include "graphics/sprite_numbers.h"
#include "sound/sound_effects.h"

namespace jex::game {

GameState Game;

namespace {

// Frames after a hurt in which the hero cannot be hurt again.
constexpr int16_t kDamageCooldownFrames = 5;

// Low byte first on any host: -2 is stored as FE FF, and Get16 turns that back into -2.
void Put16(uint8_t* p, int16_t v) {
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

int16_t Get16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::array<uint8_t, world::kHeroRecordBytes> PackHeroRecord(const GameState& g) {
    std::array<uint8_t, world::kHeroRecordBytes> b{};
    Put16(&b[0], g.HeroX);
    Put16(&b[2], g.HeroY);
    // Unsigned, so a score that has wrapped below zero keeps its bits through the shifts.
    uint32_t score = static_cast<uint32_t>(g.Score);
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(score >> (8 * i));
    Put16(&b[8], g.Invincibility);
    Put16(&b[10], g.Health);
    Put16(&b[12], g.Lives);
    Put16(&b[14], g.HealthBottles);
    Put16(&b[16], g.Grenades);
    Put16(&b[18], g.LightningBolts);
    Put16(&b[20], g.Keys);
    b[22] = g.Flying;
    return b;
}

void UnpackHeroRecord(const uint8_t* b, GameState& g) {
    g.HeroX = Get16(&b[0]);
    g.HeroY = Get16(&b[2]);
    uint32_t score = 0;
    for (int i = 0; i < 4; ++i) score |= static_cast<uint32_t>(b[4 + i]) << (8 * i);
    g.Score = static_cast<int32_t>(score);
    g.Invincibility = Get16(&b[8]);
    g.Health = Get16(&b[10]);
    g.Lives = Get16(&b[12]);
    g.HealthBottles = Get16(&b[14]);
    g.Grenades = Get16(&b[16]);
    g.LightningBolts = Get16(&b[18]);
    g.Keys = Get16(&b[20]);
    g.Flying = b[22];
}

void AddScore(int32_t points) {
    Game.Score = static_cast<int32_t>(static_cast<uint32_t>(Game.Score) + static_cast<uint32_t>(points));
}

void HurtHero(int16_t amount) {
    // A hit during the cooldown costs nothing and makes no sound. Health has no floor here: 3 less
    // 10 leaves -7.
    if (Game.DamageCooldown > 0) return;
    sound::PlayEffect(sound::kSoundHurt);
    Game.Health = static_cast<int16_t>(Game.Health - amount);
    Game.DamageCooldown = kDamageCooldownFrames;
}

void DrawHero() {
    // Erasing needs the same position, frame and Flying flag as the draw, so remove the sprite
    // before changing them.
    int16_t sprite = Game.Flying ? static_cast<int16_t>(graphics::kSpriteFlyingHero + (Game.HeroFrame % 2))
                                 : static_cast<int16_t>(graphics::kSpriteHeroBase + Game.HeroFrame);
    graphics::DrawSprite(Game.HeroX, Game.HeroY, sprite, graphics::kDrawXor);
}

}  // namespace jex::game
