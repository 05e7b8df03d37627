// Items, switches and tile effects: what touching each tile code does, and
// the switch mechanism that toggles blocks through the link table.
#pragma once

#include <cstdint>

#include "world/level_map.h"

// Tile codes with an effect on touch.
constexpr uint8_t kTileHealth = 9;
constexpr uint8_t kTileInvincibility = 10;
constexpr uint8_t kTileHazardFirst = 11;
constexpr uint8_t kTileHazardLast = 13;
constexpr uint8_t kTileLevelEnd = 21;
constexpr uint8_t kTileLightningSupply = 82;
constexpr uint8_t kTileGrenadeSupply = 83;
constexpr uint8_t kTileTeleport = 84;
constexpr uint8_t kTileSwitch = 85;
constexpr uint8_t kTileSwitchUsed = 86;
constexpr uint8_t kTileStartFlying = 149;
constexpr uint8_t kTileStopFlying = 150;
constexpr uint8_t kTileKey1 = 151;
constexpr uint8_t kTileKey2 = 152;
constexpr uint8_t kTileLock1 = 153;
constexpr uint8_t kTileLock2 = 154;
constexpr uint8_t kTileLock1Open = 155;
constexpr uint8_t kTileLock2Open = 156;
constexpr uint8_t kTileCheckpoint = 160;
constexpr uint8_t kTileCheckpointUsed = 161;
// The block a switch puts down (and takes away again).
constexpr uint8_t kTileSwitchBlock = 8;

constexpr int16_t kHazardDamage = 10;
constexpr int16_t kMaxHealthBottles = 40;
constexpr int16_t kBottlesPerLife = 20;
constexpr int16_t kMaxLives = 10;
constexpr int16_t kInvincibilityTime = 150;

// The key of the level's start point; a checkpoint re-points its link.
constexpr MapPosition kStartPointKey{0, 0, 1, 0};

// Touches the two tiles under the hero's feet columns, (HeroX + 3) div 10 and
// (HeroX + 6) div 10 of row HeroY div 10 (the second from where the first
// touch left the hero); they may be the same tile.
void TouchTiles();
// Applies the effect of the tile at that cell of the current screen.
void TouchTile(int16_t column, int16_t row);
// Follows the link of the key and toggles its target between empty and the
// switch block; a chain is worked from its far end back, and stops at a key
// it has already followed.
void TriggerLink(const MapPosition& key);
