// Every tile's picture as the game draws it: the sprite of the same number,
// drawn opaque by the game's own DrawSprite on a headless screen and read
// back in the screen's four colours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jex::editor {

constexpr int kTileCodes = 256;

struct TilePictures {
    int Width = 10;  // the sprite set's sprite size
    int Height = 10;
    int Count = 0;  // sprites in the set; codes past it are drawn black
    // Tiles[code]: Width x Height colours 0xRRGGBB, row by row.
    std::vector<std::vector<uint32_t>> Tiles;
};

// The pictures of codes 0 to 255 from a sprite file ("gdata.cga"); code 0
// and codes without a sprite are black. A file the game cannot read raises
// its runtime error.
TilePictures DrawTilePictures(const std::string& spriteFile);

}  // namespace jex::editor
