// Projectiles: the hero's and the monsters' shots. The table
// (Game.Screen.Projectiles, Game.Screen.ProjectileCount) and the hero's shot count and fire
// cooldown live in the game state; this module launches shots, moves them on
// every frame, blasts breakable blocks and finds what they hit.
#pragma once

#include <cstdint>

#include "game/records.h"

namespace jex::creatures {

// Shot kinds.
constexpr uint8_t kShotBullet = 0;
constexpr uint8_t kShotDropped = 1;
constexpr uint8_t kShotGrenade = 2;
constexpr uint8_t kShotLightning = 3;
// Directions of flight.
constexpr uint8_t kShotLeft = 0;
constexpr uint8_t kShotRight = 1;
constexpr uint8_t kShotDown = 2;
constexpr uint8_t kShotRollLeft = 3;
constexpr uint8_t kShotRollRight = 4;

// Every shot starts with this fuse; only rolling ones burn it, and a grenade
// goes off when it is spent.
constexpr int16_t kShotFuse = 40;
// Frames the hero waits after a shot before a bullet or bolt may follow.
constexpr int16_t kHeroShotCooldown = 3;
// Pixels per update: flying and falling shots, rolling ones.
constexpr int16_t kShotStep = 5;
constexpr int16_t kRollStep = 2;
// The last positions a flying or falling shot may reach.
constexpr int16_t kShotRightmostX = 300;
constexpr int16_t kShotLowestY = 150;

// The picture of a shot: 47 + direction for bullets and dropped shots (47
// left, 48 right, 49 falling), 49 for a grenade, 50 for a bolt, 0 (none) for
// any other kind.
int16_t ProjectileSprite(const game::Projectile& p);
// Every live projectile's sprite by exclusive-or: a second call removes them.
void DrawProjectiles();
// What a monster's shot of that kind takes from the hero's health (0 for a
// kind that does not exist).
int16_t ShotDamageToHero(uint8_t kind);

// Launches a shot with its sound and draws it; counts the hero's shots and
// sets the fire cooldown. Kind 0 bullet, 1 dropped shot, 2 grenade, 3
// lightning bolt; direction 0 left, 1 right, 2 down, 3 rolls left, 4 rolls
// right. A full table (51 shots) makes nothing.
void FireProjectile(int16_t x, int16_t y, uint8_t kind, uint8_t direction, bool hostile);
// One update of a shot: false when it has ended (it is then no longer drawn).
bool UpdateProjectile(game::Projectile& p);
// Every shot once; a finished one is replaced by the last of the table,
// which is then updated in the same pass.
void ProjectilePass();
// A shot at (x, y) against the monsters filed in the bucket of (x, y): true
// when one of them took it. At most one monster per call.
bool HitMonsters(int16_t x, int16_t y, uint8_t direction, int16_t sprite, uint8_t kind);
// Blasts the block in view cell (column, row) and the breakable blocks joined
// to it, and clears the cells around them except blast-proof ones.
void DestroyTiles(int16_t column, int16_t row);

}  // namespace jex::creatures
