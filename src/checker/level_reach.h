// Where the hero could go in the level now held by the level map: a search
// over whole cells by the hero's own moves (walking, falling, jumping, a
// spring's jump, riding a lift, flying between the flying tiles, passing to
// the neighbouring screen or band, the teleports). It errs on the side of
// reach, so that what it finds out of reach is so in the game: a cell that a
// switch or a lock might open is open (and might be a floor too), a jump
// steers freely, and the hero fits any gap of one cell.
//
// Blocks are opened by what breaks them. A block any shot breaks opens (the
// hero's bullets never run out); a block only lightning or only grenades
// break opens once a supply of that ammunition has been reached and the
// block is within a shot's line from where the hero can stand. The search
// is run twice more for the supplies: once for the player who keeps every
// bolt and grenade for the blocks, once for the player who has spent the
// supplies of one kind elsewhere.
#pragma once

#include <cstdint>
#include <vector>

#include "world/level_map.h"

namespace jex::checker {

struct ScreenPlace {
    int ScreenColumn = 1;  // 1..4
    int Band = 0;
};

enum class Ammunition { Lightning, Grenades };

// A block that only one kind of ammunition breaks, on every way to the end.
struct AmmunitionGate {
    Ammunition Kind = Ammunition::Lightning;
    world::MapPosition Block;  // one block of its group, on the screen where the hero meets it
    // false: no supply of its ammunition can be reached before it; true:
    // there is, but a player who spends it elsewhere is left before the
    // block with no way on.
    bool SupplyBefore = false;
};

struct LevelReach {
    // By any means, every block counted as broken.
    bool EndReached = false;
    int ScreensReached = 0;
    int Screens = 0;
    // Screens the hero can get to but neither leave nor finish the level on.
    std::vector<ScreenPlace> Traps;
    // The end is within reach only through these blocks.
    std::vector<AmmunitionGate> Gates;
};

LevelReach SearchLevelReach();

}  // namespace jex::checker
