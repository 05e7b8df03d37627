// A saved game's slot: "saveN.map", the level map as it now stands, and
// "saveN.dat", the description, the episode, the position in it and the
// hero's 23-byte record. The save and load screens call these.
#pragma once

#include <string>
#include <string_view>

constexpr int kSaveSlots = 9;
constexpr int kSlotDescriptionLength = 50;

// "save1.map", "save1.dat", ...
std::string SlotFileName(int slot, std::string_view extension);
bool SlotExists(int slot);
// Puts the screen's monsters back on the map, then writes both files whole
// under temporary names and only then renames them over the old ones: a
// failure on the way leaves the old slot as it was. The caller marks the
// screen for rebuilding.
void SaveGameSlot(int slot, std::string_view description);
// Loads the slot: the map, the episode's lists, the levels remaining, the
// screen column and band and the hero record; clears LevelDone. Returns the
// description (cut to 50). A slot saved from a custom level has no episode
// name; it loads with no episode lists.
std::string LoadGameSlot(int slot);
