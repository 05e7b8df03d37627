// Monsters: spawning from tiles, removal back into tiles, the monster pass
// with each monster's update, contact with the hero and shots meeting them.
// The table (Game.Screen.Monsters, Game.Screen.MonsterCount) lives in the game state; the
// kinds' own behaviours are in monster_kinds.h.
#pragma once

#include <cstdint>

#include "game/records.h"
#include "graphics/sprite_numbers.h"

namespace jex::creatures {

// Hit points of a freshly spawned monster of that kind, scaled by the
// difficulty (5 Easy: halved; 3 Medium; 1 Hard: plus half; -3 InSaNe: doubled).
int16_t SpawnHitPoints(uint8_t kind, int16_t difficulty);
// Fills record number MonsterCount from the view cell (column, row), which
// the caller has checked holds a monster code; the caller counts it.
void SpawnMonster(int16_t column, int16_t row);
// Writes a living monster (or any, when respawning is on) back as its tile.
void RemoveMonster(game::Monster& monster);
// Every record back into the map, in table order; the table is emptied.
void RemoveAllMonsters();

// The hero's sprite for the contact test is Hero.Frame + 106, also while the
// hero flies and shows other sprites.
constexpr int16_t kContactHeroSprite = graphics::kSpriteHeroBase;
constexpr int16_t kContactDamage = 5;
constexpr int16_t kBombDamage = 30;
// Closer than this wakes a monster, farther sends it to sleep.
constexpr uint16_t kWakeDistance = 100;
constexpr uint16_t kSleepDistance = 200;

// Every second frame: the buckets emptied, every monster updated in table
// order, the awake ones filed, contact with the hero, the effects animated.
void MonsterPass();
// One monster's update: waking and sleeping, the kind's behaviour, walking,
// frame, firing, death, effects and the redraw by exclusive-or.
void UpdateMonster(game::Monster& monster);
// Contact of the hero's sprite at (heroX, heroY) with the monster.
bool MonsterTouchesHero(int16_t heroX, int16_t heroY, int16_t heroSprite, const game::Monster& monster);
// A kill scores 5 times this: 1 on Easy, 2 on Medium, 3 on Hard and InSaNe.
int16_t ScoreMultiplier(int16_t difficulty);

// The distance between two points: the rounded-down square root (one more
// just below some perfect squares), or on an 8086-class processor the
// three-valued estimate: 90 near, 120 middling, 220 far.
uint16_t Distance(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
uint16_t CoarseDistance(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Whichever of the two the processor found at start-up calls for.
uint16_t HeroDistance(int16_t x, int16_t y);
uint16_t IntSqrt16(uint16_t n);
uint32_t IntSqrt32(uint32_t n);

// A shot of the hero at (x, y) meets the monster: true when the shot is used
// up. Called by the projectile pass for the monsters filed in the shot's
// bucket.
bool ShotHitsMonster(int16_t x, int16_t y, game::ShotDirection direction, int16_t shotSprite,
                     game::ShotKind shotKind, game::Monster& monster);
// Whether two pictures of a cell each overlap: |x1 - x2| and |y1 - y2| both
// less than kCellPixels.
bool BoxesOverlap(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

}  // namespace jex::creatures
