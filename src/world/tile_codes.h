// The tile codes of the map that the game's rules test by number. A tile
// code is also the number of the sprite that shows the tile.
#pragma once

#include <cstdint>

namespace jex::world {

constexpr uint8_t kTileEmpty = 0;
// Solid walls: nothing walks, falls or flies through them.
constexpr uint8_t kTileWallFirst = 1;
constexpr uint8_t kTileWallLast = 8;
// Tiles from here on are not walls.
constexpr uint8_t kTileFirstOpen = 9;
// Tile codes with an effect on touch.
constexpr uint8_t kTileHealth = 9;
constexpr uint8_t kTileInvincibility = 10;
constexpr uint8_t kTileHazardFirst = 11;
constexpr uint8_t kTileHazardLast = 13;
constexpr uint8_t kTileLevelEnd = 21;
// Treasures, by what they are worth.
constexpr uint8_t kTileTreasure25 = 22;
constexpr uint8_t kTileTreasure50 = 23;
constexpr uint8_t kTileTreasure75 = 24;
constexpr uint8_t kTileTreasure100 = 25;
constexpr uint8_t kTileTreasure125 = 26;
constexpr uint8_t kTileTreasure150 = 27;
constexpr uint8_t kTileTreasure300 = 125;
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
// The block a switch puts down (and takes away again); no blast breaks it.
constexpr uint8_t kTileSwitchBlock = 8;
// Breakable blocks: the first by bullets, dropped shots and bolts; the
// others by bolts only and by grenades only.
constexpr uint8_t kTileBlockAnyShot = 14;
constexpr uint8_t kTileBlockLightning = 80;
constexpr uint8_t kTileBlockGrenade = 81;
constexpr uint8_t kTileLedge = 15;  // stops a fall, not a walk or a rise
// Left in the map where a jumper or a falling rock spawns.
constexpr uint8_t kTileJumperNest = 56;
constexpr uint8_t kTileRockHook = 148;

// Monster start tiles: a monster's kind is the code of the tile it starts
// from. Two runs of codes, and single codes above them.
constexpr uint8_t kTileTurret = 16;
constexpr uint8_t kTileMonsterRunFirst = 28;  // the guardian to the walking bomb
constexpr uint8_t kTileMonsterRunLast = 55;
constexpr uint8_t kTileMonsterRun2First = 57;  // the jumper to the leaper
constexpr uint8_t kTileMonsterRun2Last = 78;
constexpr uint8_t kTileSpring = 116;
constexpr uint8_t kTileBoltClimber = 121;
constexpr uint8_t kTileGunClimber = 123;
constexpr uint8_t kTileBurstTurret = 138;
constexpr uint8_t kTilePulsingHazard = 142;
constexpr uint8_t kTileFallingRock = 147;
constexpr uint8_t kTileLift = 157;
constexpr uint8_t kTileSpikedWalker = 166;


// Whether a monster starts from the tile.
bool IsMonsterTile(uint8_t code);

}  // namespace jex::world
