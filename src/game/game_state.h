// The state of a game in progress, which play, the creatures and the front
// end all read: the hero record and its stored bytes, the frame loop's
// flags, the screen's tables; and the shared operations on it.
#pragma once

#include <array>
#include <cstdint>

#include "game/records.h"
#include "world/saved_game.h"

namespace jex::game {

struct GameState {
    // HeroRecord: the first 23 bytes, stored whole in a saved game.
    int16_t HeroX = 0;
    int16_t HeroY = 0;
    int32_t Score = 0;
    int16_t Invincibility = 0;
    int16_t Health = 100;
    int16_t Lives = 3;
    int16_t HealthBottles = 0;
    int16_t Grenades = 0;
    int16_t LightningBolts = 0;
    int16_t Keys = 0;
    uint8_t Flying = 0;

    // Frame loop and main-loop flags.
    bool MenuRequested = false;
    bool QuitRequested = false;
    bool LevelDone = false;
    uint16_t LastTick = 0;
    uint16_t NextFrameTick = 0;
    uint16_t IdleCycles = 0;
    uint16_t MaxIdleCycles = 0;
    bool HalfRateToggle = false;
    bool QuarterRateToggle = false;

    // Hero movement and combat.
    int16_t HeroFrame = 1;
    int16_t JumpCounter = 0;
    int16_t FacingRight = 0;
    bool Walking = false;
    bool Airborne = false;
    bool WalkToggle = false;
    uint8_t GravityPause = 0;
    int16_t DamageCooldown = 0;
    int16_t FireCooldown = 0;
    int16_t HeroBullets = 0;
    bool LightningSelected = false;

    // Tables of the current screen.
    std::array<Monster, kMaxMonsters> Monsters{};
    int16_t MonsterCount = 0;
    std::array<Projectile, kMaxProjectiles> Projectiles{};
    int16_t ProjectileCount = 0;
    bool BossPresent = false;
    int16_t TrackedMonsterSprite = 0;
    int16_t TrackedMonsterHealth = 0;
};

extern GameState Game;

// The hero record as stored: 23 bytes, little-endian, field by field.
std::array<uint8_t, world::kHeroRecordBytes> PackHeroRecord(const GameState& g);
void UnpackHeroRecord(const uint8_t* bytes, GameState& g);

// Points onto the score. The score wraps past 2^31 - 1 to negative values as
// the DOS game's 32-bit integer did, with no undefined behaviour.
void AddScore(int32_t points);

// Damage to the hero, unless it was hurt within the last few frames.
void HurtHero(int16_t amount);
// The hero's sprite at (HeroX, HeroY) by exclusive-or: a second call removes it.
void DrawHero();

}  // namespace jex::game
