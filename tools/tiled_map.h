// A level as a Tiled map: the whole level one picture tall (16 rows a
// band), one tile layer per band ("band 0", "band 1", ...), a tileset of the
// game's sprites whose tile ids are the tile codes, and the links as objects
// of the layer "links", each drawn as an arrow from its key to its target.
//
// Tile id 0 is drawn as no tile (code 0, empty); the 17th byte row of a
// band, which no screen shows, rides along as the layer's property "row 16".
// A link object keeps its exact positions as the properties "key" and
// "target" ("column row screen band"); an end dragged to another cell in
// Tiled takes that cell (on a shared border column, the left screen's side).
#pragma once

#include <string>
#include <string_view>

#include "world/level_source.h"

struct TiledTileset {
    std::string Image;  // the picture's file name, beside the map
    int TileWidth = 10;
    int TileHeight = 10;
    int Columns = 16;  // tiles a row in the picture
};

constexpr int kTiledTileCount = 256;  // every code a byte can hold

// The map as a .tmx file (XML); TiledMapJson as a .tmj file (JSON).
std::string TiledMapXml(const jex::world::LevelSource& level, const TiledTileset& tileset);
std::string TiledMapJson(const jex::world::LevelSource& level, const TiledTileset& tileset);

// Reads a .tmx or a .tmj (told apart by their first character); a map that
// does not describe a level raises a runtime error naming the file and what
// is wrong with it.
jex::world::LevelSource ReadTiledMap(std::string_view text, const std::string& fileName);
