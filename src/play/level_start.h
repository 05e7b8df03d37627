// Level start and screen changes: loading a level and placing the hero at its
// start point, building the view of a screen from the map.
#pragma once

#include <cstdint>
#include <string_view>

namespace jex::play {

// The start point is the link keyed column 0, row 0, screen column 1, band 0.
constexpr uint8_t kStartKeyScreenColumn = 1;

// Loads prefix + fileName and places the hero at the start point; draws
// nothing.
void LoadLevel(std::string_view prefix, std::string_view fileName);
// Makes that screen the view and sets it up: display cleared, shots gone,
// monsters made from the screen's tiles, the playfield drawn. Does not draw
// the hero.
void EnterScreen(int16_t screenColumn, int16_t band);

}  // namespace jex::play
