// The level sequence: stepping from level to level of the episode, and the
// custom level of the command line.
#pragma once

#include <string_view>

namespace jex::play {

// The "-c" option: loads that map as a level of its own (no levels remain).
void LoadCustomLevel(std::string_view fileName);
// Loads the next level's map, places the hero at its start, clears LevelDone.
void AdvanceLevel();

}  // namespace jex::play
