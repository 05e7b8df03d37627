// The tile codes of the map that the game's rules test by number. A tile
// code is also the number of the sprite that shows the tile.
#pragma once

#include <cstdint>

namespace jex::world {

constexpr uint8_t kTileEmpty = 0;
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


// The monster start tiles: 16, 28..55, 57..78, 116, 121, 123, 138, 142, 147,
// 157 and 166.
bool IsMonsterTile(uint8_t code);

}  // namespace jex::world
