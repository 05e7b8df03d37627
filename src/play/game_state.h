// The state of a game in progress and the frame loop that plays it.
#pragma once

#include <array>
#include <cstdint>

#include "creatures/records.h"

constexpr int kHeroRecordBytes = 23;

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
std::array<uint8_t, kHeroRecordBytes> PackHeroRecord(const GameState& g);
void UnpackHeroRecord(const uint8_t* bytes, GameState& g);

// Start-up step: every field to its start value, the random generator seeded
// from the clock, the joystick's present position taken as its centre.
void InitGamePlay();
void FrameTick();
// Whether the latest FrameTick ran a frame (the shell yields when not).
bool FrameRan();
void ResyncFrameTimer();
uint8_t WaitKey();
void HurtHero(int16_t amount);
