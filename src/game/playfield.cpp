#include "game/playfield.h"

#include <cstdint>

#include "graphics/drawing.h"
#include "world/level_map.h"
#include "world/tile_codes.h"

namespace jex::game {

namespace {

// The playfield: 31 x 16 cells at the top left.
constexpr int kPlayfieldColumns = 31;
constexpr int kPlayfieldRows = 16;

}  // namespace

void DrawPlayfield() {
    graphics::FillBox(0, 0, 310, 160, 0);
    // The bevelled frame on the right and the bottom, outside in.
    graphics::FillBox(0, 160, 312, 161, 15);
    graphics::FillBox(311, 0, 312, 161, 15);
    graphics::FillBox(0, 161, 313, 162, 7);
    graphics::FillBox(312, 0, 313, 162, 7);
    graphics::FillBox(0, 162, 313, 162, 8);
    graphics::FillBox(313, 0, 313, 162, 8);
    for (int16_t i = 0; i < kPlayfieldRows; ++i) {
        for (int16_t j = 0; j < kPlayfieldColumns; ++j) {
            uint8_t tile = world::GetViewTile(j, i);
            if (tile != world::kTileEmpty) {
                graphics::DrawSprite(world::CellToPixel(j), world::CellToPixel(i), tile, graphics::kDrawOpaque);
            }
        }
    }
}

}  // namespace jex::game
