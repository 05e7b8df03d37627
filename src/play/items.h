// Items, switches and tile effects: what touching each tile code does, and
// the switch mechanism that toggles blocks through the link table.
#pragma once

#include <cstdint>

#include "world/level_map.h"
#include "world/tile_codes.h"

namespace jex::play {

constexpr int16_t kHazardDamage = 10;
constexpr int16_t kMaxHealthBottles = 40;
constexpr int16_t kBottlesPerLife = 20;
constexpr int16_t kMaxLives = 10;
constexpr int16_t kInvincibilityTime = 150;

// The key of the level's start point; a checkpoint re-points its link.
constexpr world::MapPosition kStartPointKey{0, 0, 1, 0};

// Touches the two tiles of the hero's touch columns (kHeroTouchLeft and
// kHeroTouchRight) in the row of its top (the second from where the first
// touch left the hero); they may be the same tile.
void TouchTiles();
// Applies the effect of the tile at that cell of the current screen.
void TouchTile(int16_t column, int16_t row);

}  // namespace jex::play
