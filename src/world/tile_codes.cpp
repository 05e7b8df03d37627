/*
 * Decides whether a map code starts a monster: the turret's own code first, then two inclusive
 * runs, then eight codes on their own.
 */
#include "world/tile_codes.h"

namespace jex::world {

bool IsMonsterTile(uint8_t code) {
    if (code == kTileTurret) return true;
    // Code 56, the nest, falls between the runs and gives false.
    if (code >= kTileMonsterRunFirst && code <= kTileMonsterRunLast) return true;
    if (code >= kTileMonsterRun2First && code <= kTileMonsterRun2Last) return true;
    switch (code) {
        case kTileSpring:
        case kTileBoltClimber:
        case kTileGunClimber:
        case kTileBurstTurret:
        case kTilePulsingHazard:
        case kTileFallingRock:
        case kTileLift:
        case kTileSpikedWalker: return true;
        default: return false;
    }
}

}  // namespace jex::world
