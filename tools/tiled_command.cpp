// jextool map to-tiled and map from-tiled: a level as a map for the Tiled
// editor (with a tileset picture of the game's sprites beside it) and back.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/sprite_pictures.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "tools/commands.h"
#include "tools/tiled_map.h"
#include "tools/tool_args.h"
#include "tools/tool_screen.h"
#include "util/png_file.h"
#include "world/level_source.h"
#include "world/map_file.h"

using namespace jex::editor;
using namespace jex::platform;
using namespace jex::util;
using namespace jex::world;

namespace fs = std::filesystem;

namespace {

// Serves both as the name to look for and as the file named in the error when the search fails.
constexpr const char* kSpriteFile = "gdata.cga";
// Added to the map's stem, so "level.tmx" gets the picture "level-tiles.png".
constexpr const char* kTilesetSuffix = "-tiles.png";

void Usage() {
    std::fputs(
        "usage: jextool map to-tiled FILE.map [--sprites gdata.cga] -o FILE.tmx|FILE.tmj\n"
        "       jextool map from-tiled FILE.tmx|FILE.tmj -o FILE.map\n",
        stderr);
}

// The length is compared first so that the unsigned subtraction cannot wrap.
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The sprite file named, else the game's beside the map's episode folder,
// beside the map, or in the current folder.
std::string FindSprites(const std::string& given, const std::string& mapFile) {
    // A name given by --sprites is not checked here, and no other place is tried in its stead.
    if (!given.empty()) return given;
    fs::path folder = PathOf(mapFile).parent_path();
    // For "game/ep1/level.map" the order is game/ep1/gdata.cga, game/gdata.cga, then gdata.cga in
    // the current folder. For a bare "level.map" all three come to the last one.
    for (const fs::path& p : {folder / kSpriteFile, folder.parent_path() / kSpriteFile, fs::path(kSpriteFile)}) {
        // With the error code a folder that cannot be looked into counts as no match, and the
        // search goes on instead of throwing.
        std::error_code ec;
        if (!p.empty() && fs::is_regular_file(p, ec)) return NameOf(p);
    }
    RaiseRuntimeError(kFileNotFound, kSpriteFile,
                      "the tileset is drawn from the game's sprites: none beside " + mapFile +
                          " nor here; name the file with --sprites");
}

// The tileset picture: every code's sprite, columns of them row by row.
void WriteTileset(const std::string& file, const TilePictures& sprites, const TiledTileset& ts) {
    // Rounded up to whole rows. ImageRows in tiled_map.cpp uses the same sum for the height stated
    // in the map, so the two must change together.
    int rows = (kTiledTileCount + ts.Columns - 1) / ts.Columns;
    int width = ts.Columns * ts.TileWidth, height = rows * ts.TileHeight;
    std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (int code = 0; code < kTiledTileCount; ++code) {
        // With 16 columns, code 35 would go to column 3, row 2. Cells left over in the last row
        // stay 0.
        int left = code % ts.Columns * ts.TileWidth, top = code / ts.Columns * ts.TileHeight;
        for (int y = 0; y < sprites.Height; ++y) {
            for (int x = 0; x < sprites.Width; ++x) {
                pixels[static_cast<std::size_t>((top + y) * width + left + x)] =
                    sprites.Tiles[code][static_cast<std::size_t>(y * sprites.Width + x)];
            }
        }
    }
    if (!WritePng(file, width, height, pixels))
        RaiseRuntimeError(kWriteFault, file, "cannot write the tileset picture");
}

}  // namespace

int MapToTiled(const Args& args) {
    ToolArgs words(args, {kOutputOption, {{"--sprites"}}});
    const Args& files = words.Positional();
    std::string out = words.Value("-o");
    // The ending of the output alone picks the format, and ".json" is taken as JSON too.
    bool json = EndsWith(out, ".tmj") || EndsWith(out, ".json");
    if (files.size() != 1 || out.empty() || (!json && !EndsWith(out, ".tmx"))) {
        Usage();
        return 2;
    }
    LoadMap(files[0]);
    // Reads the map that LoadMap has just put in shared state, so nothing may load another in
    // between.
    LevelSource level = LevelSourceFromMap();
    TilePictures sprites = DrawTilePictures(FindSprites(words.Value("--sprites"), files[0]));
    fs::path outPath = PathOf(out);
    // The map names the picture without a folder, which is why the picture is written to the map's
    // own folder below.
    std::string image = NameOf(outPath.stem()) + kTilesetSuffix;
    // Columns is not given and keeps its default; WriteTileset and the map writers all read it
    // from this one record.
    TiledTileset ts{image, sprites.Width, sprites.Height};
    // The picture is written first, so if that fails no map is left that refers to it.
    WriteTileset(NameOf(outPath.parent_path() / PathOf(image)), sprites, ts);
    WriteText(out, json ? TiledMapJson(level, ts) : TiledMapXml(level, ts));
    return 0;
}

int MapFromTiled(const Args& args) {
    ToolArgs words(args, {kOutputOption});
    const Args& files = words.Positional();
    std::string out = words.Value("-o");
    if (files.size() != 1 || out.empty()) {
        Usage();
        return 2;
    }
    // The format is found from the text itself, not from the file's ending. A map that does not
    // fit a level fails here, before the shared map is changed and before the output is touched.
    LevelSource level = ReadTiledMap(ReadText(files[0]), files[0]);
    PutLevelSourceInMap(level);
    SaveMap(out);
    return 0;
}
