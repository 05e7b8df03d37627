// The state of a game in progress, which play, the creatures and the front
// end all read: the hero and its stored bytes, the screen's tables, what
// play tells the main loop; and the shared operations on it.
#pragma once

#include <array>
#include <cstdint>

#include "game/records.h"
#include "world/saved_game.h"

namespace jex::game {

// The hero. The first eleven fields are the hero record a saved game stores
// (23 bytes); the rest is how the hero moves and fights from frame to frame.
struct HeroState {
    int16_t X = 0;
    int16_t Y = 0;
    int32_t Score = 0;
    int16_t Invincibility = 0;
    int16_t Health = 100;
    int16_t Lives = 3;
    int16_t HealthBottles = 0;
    int16_t Grenades = 0;
    int16_t LightningBolts = 0;
    int16_t Keys = 0;
    uint8_t Flying = 0;

    int16_t Frame = 1;
    int16_t JumpCounter = 0;
    int16_t FacingRight = 0;
    bool Walking = false;
    bool Airborne = false;
    uint8_t GravityPause = 0;
    int16_t DamageCooldown = 0;
    int16_t FireCooldown = 0;
    int16_t Bullets = 0;
    bool LightningSelected = false;
};

// The tables of the current screen: its monsters and the shots in flight.
struct ScreenTables {
    std::array<Monster, kMaxMonsters> Monsters{};
    int16_t MonsterCount = 0;
    std::array<Projectile, kMaxProjectiles> Projectiles{};
    int16_t ProjectileCount = 0;
    bool BossPresent = false;
    int16_t TrackedMonsterSprite = 0;
    int16_t TrackedMonsterHealth = 0;
};

struct GameState {
    HeroState Hero;
    ScreenTables Screen;

    // What play tells the main loop, and the longest wait between frames
    // (the hardware screen and the exit report show it).
    bool MenuRequested = false;
    bool QuitRequested = false;
    bool LevelDone = false;
    uint16_t MaxIdleCycles = 0;
};

extern GameState Game;

// The hero record as stored: 23 bytes, little-endian, field by field.
std::array<uint8_t, world::kHeroRecordBytes> PackHeroRecord(const HeroState& hero);
void UnpackHeroRecord(const uint8_t* bytes, HeroState& hero);

// Points onto the score. The score wraps past 2^31 - 1 to negative values as
// the DOS game's 32-bit integer did, with no undefined behaviour.
void AddScore(int32_t points);

// Damage to the hero, unless it was hurt within the last few frames.
void HurtHero(int16_t amount);
// The hero's sprite at (Hero.X, Hero.Y) by exclusive-or: a second call removes it.
void DrawHero();

}  // namespace jex::game
