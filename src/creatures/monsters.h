// Monsters: spawning from tiles, removal back into tiles, the monster pass.
// The table (Game.Monsters, Game.MonsterCount) lives in the game state.
#pragma once

#include <cstdint>

#include "creatures/records.h"

// Tiles left in the map where a jumper or a falling rock spawns.
constexpr uint8_t kJumperNestTile = 56;
constexpr uint8_t kRockHookTile = 148;
constexpr uint8_t kGuardianKind = 28;

// Hit points of a freshly spawned monster of that kind, scaled by the
// difficulty (5 Easy: halved; 3 Medium; 1 Hard: plus half; -3 InSaNe: doubled).
int16_t SpawnHitPoints(uint8_t kind, int16_t difficulty);
// Fills record number MonsterCount from the view cell (column, row), which
// the caller has checked holds a monster code; the caller counts it.
void SpawnMonster(int16_t column, int16_t row);
// Writes a living monster (or any, when respawning is on) back as its tile.
void RemoveMonster(Monster& monster);
// Every record back into the map, in table order; the table is emptied.
void RemoveAllMonsters();

// Stand-in: the monsters' updates come with the monster kinds.
void MonsterPass();

// A shot of the hero at (x, y) meets the monster: true when the shot is used
// up. Called by the projectile pass for the monsters filed in the shot's
// bucket.
bool ShotHitsMonster(int16_t x, int16_t y, uint8_t direction, int16_t shotSprite,
                     uint8_t shotKind, Monster& monster);
// |x1 - x2| < 10 and |y1 - y2| < 10.
bool BoxesOverlap(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
