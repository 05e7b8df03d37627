// Saving the game in progress to a slot and loading it back. The save and
// load screens call these.
#pragma once

#include <string>
#include <string_view>

#include "world/saved_game.h"

namespace jex::play {

// Puts the screen's monsters back on the map, then writes the slot. The
// caller marks the screen for rebuilding.
void SaveGameSlot(int slot, std::string_view description);
// Loads the slot, once its ".dat" passed the checks of ReadSlotRecord
// (SlotRefused, with nothing changed, when it did not): the map, the
// episode's lists, the levels remaining, the screen column and band and the
// hero record; clears LevelDone. Returns the description (cut to 50). A slot
// saved from a custom level has no episode name; it loads with no episode
// lists.
std::string LoadGameSlot(int slot);

}  // namespace jex::play
