// The records of the things that live on a screen: monsters and flying shots.
// Both live in fixed tables of 51 inside the game state.
#pragma once

#include <cstdint>

namespace jex::game {

constexpr int kMaxMonsters = 51;
constexpr int kMaxProjectiles = 51;

struct Monster {
    int16_t X = 0;
    int16_t Y = 0;
    int16_t Column = 0;
    int16_t Row = 0;
    int16_t HitPoints = 0;
    int16_t State = 0;
    uint8_t Cooldown = 0;
    uint8_t Kind = 0;
    uint8_t Frame = 0;
    uint8_t FacingRight = 0;
    uint8_t Awake = 0;
};

struct Projectile {
    int16_t X = 0;
    int16_t Y = 0;
    uint8_t Direction = 0;  // 0 left, 1 right, 2 down, 3 rolls left, 4 rolls right
    uint8_t Kind = 0;       // 0 bullet, 1 dropped shot, 2 grenade, 3 lightning bolt
    uint8_t Hostile = 0;
    int16_t Fuse = 0;
};

}  // namespace jex::game
