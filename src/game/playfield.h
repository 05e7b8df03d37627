// The playfield drawn from the map: the current screen's tiles in their
// frame at the top left of the display.
#pragma once

namespace jex::game {

// Clears the playfield, draws its bevelled frame and every tile of the
// current screen opaquely.
void DrawPlayfield();

}  // namespace jex::game
