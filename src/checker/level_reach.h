// Where the hero could go in the level now held by the level map: a search
// over whole cells by the hero's own moves (walking, falling, jumping, a
// spring's jump, riding a lift, flying between the flying tiles, passing to
// the neighbouring screen or band, the teleports). It errs on the side of
// reach, so that what it finds out of reach is so in the game: a cell that a
// switch, a lock or a blast might open is open (and might be a floor too), a
// jump steers freely, and the hero fits any gap of one cell.
#pragma once

#include <cstdint>
#include <vector>

namespace jex::checker {

struct ScreenPlace {
    int ScreenColumn = 1;  // 1..4
    int Band = 0;
};

struct LevelReach {
    bool EndReached = false;
    int ScreensReached = 0;
    int Screens = 0;
    // Screens the hero can get to but neither leave nor finish the level on.
    std::vector<ScreenPlace> Traps;
};

LevelReach SearchLevelReach();

}  // namespace jex::checker
