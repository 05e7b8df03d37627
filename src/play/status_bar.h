// The status bar under the playfield, redrawn where its values changed.
#pragma once

#include <cstdint>

namespace jex::play {

// Draws the parts of the bar whose values differ from what it shows.
void UpdateStatusBar();

// Forgets what the bar shows, so the next update draws every part of it
// (after the playfield was redrawn or a box covered the bar).
void ForceStatusRedraw();

// The colour number of the health label and value: by health, or while
// invincible by the invincibility left.
int16_t HealthColour(int16_t health, int16_t invincibility);

}  // namespace jex::play
