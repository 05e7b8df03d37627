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

// What flies: the hero's bullet, a monster's dropped shot, a grenade, a
// lightning bolt.
enum class ShotKind : uint8_t { Bullet, Dropped, Grenade, Lightning };
// Which way it flies: along the row, straight down, or rolling along the
// floor as a grenade does.
enum class ShotDirection : uint8_t { Left, Right, Down, RollLeft, RollRight };

struct Projectile {
    int16_t X = 0;
    int16_t Y = 0;
    ShotDirection Direction = ShotDirection::Left;
    ShotKind Kind = ShotKind::Bullet;
    uint8_t Hostile = 0;
    int16_t Fuse = 0;
};

}  // namespace jex::game
