// The save and load screens: nine slots, each a map file and a data file
// ("save1.map" and "save1.dat" for slot 1), written and read through the
// saved-game functions of the world.
#pragma once

#include <string>

namespace jex::frontend {

// The label of a slot whose ".dat" file cannot be read.
constexpr const char* kUnreadableSlotLabel = "unreadable";
// The text that names a slot on screen: the first line of its ".dat" file,
// "empty" when the slot has none, "unreadable" when it cannot be read.
std::string SlotLabel(int slot);
// The label as it goes into the ".dat" file: cut to 50 characters, without
// the line ends that the text entry lets through (they would end the line
// early and shift the episode line of the file).
std::string StoredSlotLabel(const std::string& typed);

// Lists all nine slots; Enter asks for a label and saves the game into the
// chosen one. Shows nothing when no game runs and no level was just
// finished.
void SaveGameScreen();
// Lists the slots that exist; Enter loads the chosen one. Shows nothing when
// there is none.
void LoadGameScreen();

}  // namespace jex::frontend
