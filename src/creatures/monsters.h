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
