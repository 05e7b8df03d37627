// Projectiles: the hero's and the monsters' shots. The table
// (Game.Screen.Projectiles, Game.Screen.ProjectileCount) and the hero's shot count and fire
// cooldown live in the game state; this module launches shots, moves them on
// every frame, blasts breakable blocks and finds what they hit.
#pragma once

#include <cstdint>

#include "game/records.h"

namespace jex::creatures {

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

// The picture of a shot: for bullets and dropped shots the one of its
// direction (left, right, falling), then the grenade's and the bolt's; 0
// (none) for a kind that does not exist.
int16_t ProjectileSprite(const game::Projectile& p);
// Every live projectile's sprite by exclusive-or: a second call removes them.
void DrawProjectiles();
// What a monster's shot of that kind takes from the hero's health (0 for a
// kind that does not exist).
int16_t ShotDamageToHero(game::ShotKind kind);

// Launches a shot with its sound and draws it; counts the hero's shots and
// sets the fire cooldown. A full table (51 shots) makes nothing.
void FireProjectile(int16_t x, int16_t y, game::ShotKind kind, game::ShotDirection direction, bool hostile);
// One update of a shot: false when it has ended (it is then no longer drawn).
bool UpdateProjectile(game::Projectile& p);
// Every shot once; a finished one is replaced by the last of the table,
// which is then updated in the same pass.
void ProjectilePass();
// A shot at (x, y) against the monsters filed in the bucket of (x, y): true
// when one of them took it. At most one monster per call.
bool HitMonsters(int16_t x, int16_t y, game::ShotDirection direction, int16_t sprite, game::ShotKind kind);
// Blasts the block in view cell (column, row) and the breakable blocks joined
// to it, and clears the cells around them except blast-proof ones.
void DestroyTiles(int16_t column, int16_t row);

}  // namespace jex::creatures
