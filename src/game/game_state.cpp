/*
 * Keeps the one game state, turns the hero into a byte record and back, and applies score, damage
 * and drawing to him. Packing and unpacking use the same offsets, so a field moved in one must
 * move in the other. DamageCooldown and Frame are not in the record, so unpacking leaves them as
 * they were.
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

// Low byte first: 300 becomes 44, 1, and -2 becomes 254, 255, which Get16 joins to 65534 and casts
// back to -2.
void Put16(uint8_t* p, int16_t v) {
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

int16_t Get16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::array<uint8_t, world::kHeroRecordBytes> PackHeroRecord(const HeroState& hero) {
    std::array<uint8_t, world::kHeroRecordBytes> b{};
    Put16(&b[0], hero.X);
    Put16(&b[2], hero.Y);
    uint32_t score = static_cast<uint32_t>(hero.Score);
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(score >> (8 * i));
    Put16(&b[8], hero.Invincibility);
    Put16(&b[10], hero.Health);
    Put16(&b[12], hero.Lives);
    Put16(&b[14], hero.HealthBottles);
    Put16(&b[16], hero.Grenades);
    Put16(&b[18], hero.LightningBolts);
    Put16(&b[20], hero.Keys);
    b[22] = hero.Flying;
    return b;
}

// The caller must supply at least 23 bytes, offsets 0 to 22.
void UnpackHeroRecord(const uint8_t* b, HeroState& hero) {
    hero.X = Get16(&b[0]);
    hero.Y = Get16(&b[2]);
    uint32_t score = 0;
    for (int i = 0; i < 4; ++i) score |= static_cast<uint32_t>(b[4 + i]) << (8 * i);
    hero.Score = static_cast<int32_t>(score);
    hero.Invincibility = Get16(&b[8]);
    hero.Health = Get16(&b[10]);
    hero.Lives = Get16(&b[12]);
    hero.HealthBottles = Get16(&b[14]);
    hero.Grenades = Get16(&b[16]);
    hero.LightningBolts = Get16(&b[18]);
    hero.Keys = Get16(&b[20]);
    hero.Flying = b[22];
}

void AddScore(int32_t points) {
    // Added as unsigned, so a sum past the 32-bit range wraps instead of being undefined signed
    // overflow.
    Game.Hero.Score = static_cast<int32_t>(static_cast<uint32_t>(Game.Hero.Score) + static_cast<uint32_t>(points));
}

void HurtHero(int16_t amount) {
    // During the cooldown a hurt costs no health, makes no sound and does not restart the count.
    if (Game.Hero.DamageCooldown > 0) return;
    sound::PlayEffect(sound::kSoundHurt);
    Game.Hero.Health = static_cast<int16_t>(Game.Hero.Health - amount);
    Game.Hero.DamageCooldown = kDamageCooldownFrames;
}

// A second call with position, Frame and Flying unchanged takes the hero away again, so erase him
// before changing them.
void DrawHero() {
    int16_t sprite = Game.Hero.Flying ? static_cast<int16_t>(graphics::kSpriteFlyingHero + (Game.Hero.Frame % 2))
                                      : static_cast<int16_t>(graphics::kSpriteHeroBase + Game.Hero.Frame);
    graphics::DrawSprite(Game.Hero.X, Game.Hero.Y, sprite, graphics::kDrawXor);
}

}  // namespace jex::game
