// jextool map: build a ".map" file from its level source, write the source
// back, dump the file's contents as numbers, render the whole level as a
// picture. Every subcommand goes through the game's own map reader and writer.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/sprite_pictures.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "tools/commands.h"
#include "tools/tool_args.h"
#include "tools/tool_screen.h"
#include "tools/world_tool_support.h"
#include "util/cga_picture.h"
#include "util/png_file.h"
#include "world/level_map.h"
#include "world/level_source.h"
#include "world/map_file.h"
#include "world/tile_codes.h"

using namespace jex::editor;
using namespace jex::platform;
using namespace jex::util;
using namespace jex::world;

namespace {

constexpr const char* kUsage =
    "usage: jextool map build SRC -o FILE.map      level source to map file\n"
    "       jextool map source FILE.map [-o SRC]   map file back to its level source\n"
    "       jextool map dump FILE.map              bands, rows of codes and links as numbers\n"
    "       jextool map render FILE.map [--sprites gdata.cga] -o FILE.png\n"
    "                                              the whole level as one picture\n"
    "       jextool map legend                     the default legend of level sources\n"
    "       jextool map to-tiled FILE.map [--sprites gdata.cga] -o FILE.tmx|FILE.tmj\n"
    "                                              a Tiled map, and its tileset picture beside it\n"
    "       jextool map from-tiled FILE.tmx|FILE.tmj -o FILE.map\n"
    "                                              a Tiled map (saved by Tiled) back to a map file\n"
    "\n"
    "A level source: 'bands N' (1, 4, 8 or 12), any 'legend CHAR CODE' lines, then per band\n"
    "'band B' and 16 rows of 121 characters (map columns 0..120; screen s shows columns\n"
    "(s-1)*30 to (s-1)*30+30) and, if wanted, the 17th byte row; then 'links' and one\n"
    "link a line: 'column row screen band -> column row screen band'. The link keyed\n"
    "0 0 1 0 is the start point. Lines starting with '#' between bands are comments.\n";

// The level travels through the shared Map: the source is parsed, put into Map, and SaveMap writes
// Map to the file. Parsing comes first, so a source that is refused with an exception changes
// neither Map nor the output file.
int Build(const Args& args) {
    ToolArgs words(args, {kOutputOption});
    const Args& files = words.Positional();
    std::string out = words.Value("-o");
    if (files.size() != 1 || out.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    LevelSource level = ParseLevelSource(ReadText(files[0]), files[0]);
    PutLevelSourceInMap(level);
    SaveMap(out);
    return 0;
}

// The way back: LoadMap fills the shared Map and LevelSourceFromMap takes the level out of it. -o
// may be left out.
int Source(const Args& args) {
    ToolArgs words(args, {kOutputOption});
    const Args& files = words.Positional();
    if (files.size() != 1) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    LoadMap(files[0]);
    WriteText(words.Value("-o"), WriteLevelSource(LevelSourceFromMap()));
    return 0;
}

// Prints what LoadMap left in Map as plain numbers, one text line for each row of a band and one
// for each link. The text is complete before any of it is written.
int Dump(const Args& args) {
    Args files = ToolArgs(args, {}).Positional();
    if (files.size() != 1) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    LoadMap(files[0]);
    std::string out;
    out += "bands " + std::to_string(Map.BandCount) + "\n";
    out += std::string("tall ") + (Map.TallLevel ? "1" : "0") + "\n";
    for (int b = 0; b < Map.BandCount; ++b) {
        const Band& band = *Map.Bands[b];
        // Bytes lie column after column in a band, but the text goes row by row, so the loops run
        // across the storage order. With 17 bytes a column, column 2 of row 3 is byte 2 * 17 + 3 =
        // 37. All kColumnBytes rows are printed, including the one below the screen's rows that
        // Render leaves out.
        for (int row = 0; row < kColumnBytes; ++row) {
            for (int column = 0; column < kBandColumns; ++column) {
                if (column) out += ' ';
                out += std::to_string(band[column * kColumnBytes + row]);
            }
            out += '\n';
        }
    }
    out += "links " + std::to_string(Map.LinkCount) + "\n";
    for (int i = 0; i < Map.LinkCount; ++i) {
        const Link& l = Map.Links[i];
        // The order is the one of a link line in a level source: column, row, screen, band of the
        // key, then the same four of the target.
        const uint8_t bytes[8] = {l.Key.Column,    l.Key.Row,    l.Key.ScreenColumn,    l.Key.Band,
                                  l.Target.Column, l.Target.Row, l.Target.ScreenColumn, l.Target.Band};
        for (int k = 0; k < 8; ++k) out += (k ? " " : "") + std::to_string(bytes[k]);
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

// ---- Rendering -------------------------------------------------------------------

int g_cell = 16;             // pixels per tile in the picture: 16 for squares, the sprite size with sprites
constexpr int kBandGap = 6;  // between bands
constexpr uint32_t kGridColour = 0x303030;
constexpr uint32_t kScreenEdgeColour = 0x00AAAA;
constexpr uint32_t kArrowColour = 0xFFFF55;

// Colours are 0xRRGGBB, row by row. Whoever makes a Picture must give Pixels its Width * Height
// entries before the first Put, which checks against the sides and not against the vector.
struct Picture {
    int Width;
    int Height;
    std::vector<uint32_t> Pixels;
    // Points outside the picture are dropped, so lines, arrow heads and rings may run over the
    // border without clipping of their own.
    void Put(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < Width && y < Height) Pixels[static_cast<std::size_t>(y) * Width + x] = c;
    }
    // Bresenham's line for all directions, both ends included; dy is kept negative so that one
    // error term serves both axes. From (0,0) to (4,2) dx = 4, dy = -2 and err starts at 2; the
    // points are (0,0), (1,1), (2,1), (3,2), (4,2). Equal ends give a single point.
    void Line(int x1, int y1, int x2, int y2, uint32_t c) {
        int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
        int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1, err = dx + dy;
        for (;;) {
            Put(x1, y1, c);
            if (x1 == x2 && y1 == y2) break;
            // Taken once for both tests, so that the step in x doesn't influence the decision
            // about y; when both hold the step is diagonal.
            int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x1 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y1 += sy;
            }
        }
    }
};

// Digits of 3 x 5 pixels, one row of three bits each.
// clang-format off
constexpr std::array<std::array<uint8_t, 5>, 10> kDigits = {{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};
// clang-format on

uint32_t TileColour(uint8_t code) {
    if (code == kTileEmpty) return 0x000000;
    if (code <= kTileWallLast) return 0x707070;
    if (code == kTileLedge) return 0x8B5A2B;
    if (code == kTileLevelEnd) return 0x00AA00;
    if ((code >= kTileTreasure25 && code <= kTileTreasure150) || code == kTileTreasure300) return 0xAA8800;
    if (code >= kTileHazardFirst && code <= kTileHazardLast) return 0xAA0000;
    if (code == kTileBlockAnyShot || code == kTileBlockLightning || code == kTileBlockGrenade) return 0x555599;
    if (IsMonsterTile(code)) return 0xAA00AA;
    return 0x0055AA;  // items and the rest
}

// Digits are 3 pixels wide with 1 between them, and the number is centred in the cell. In a cell
// of 16, "128" is 3 * 4 - 1 = 11 wide and starts 2 pixels in and 5 down.
void DrawCode(Picture& p, int x, int y, uint8_t code) {
    std::string digits = std::to_string(code);
    int width = static_cast<int>(digits.size()) * 4 - 1;
    int left = x + (g_cell - width) / 2;
    int top = y + (g_cell - 5) / 2;
    for (std::size_t d = 0; d < digits.size(); ++d) {
        const auto& glyph = kDigits[digits[d] - '0'];
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 3; ++c) {
                // Bit 4 is the left pixel, 2 the middle and 1 the right, so a row of 5 sets the
                // two outer ones.
                if (glyph[r] & (4 >> c)) p.Put(left + static_cast<int>(d) * 4 + c, top + r, 0xFFFFFF);
            }
        }
    }
}

// The gap is counted after each band: with 16 rows of 16 pixels, band 1 starts at 262. Called with
// the number of bands it gives the picture's height plus one gap, which Render takes off again.
int BandTop(int band) { return band * (kScreenTileRows * g_cell + kBandGap); }

// Screens count from 1 and begin 30 columns apart. With cells of 16, column 5 of screen 2 is map
// column 35, so x = 35 * 16 + 8 = 568; row 3 of band 0 gives y = 56.
void CellCentre(const MapPosition& pos, int& x, int& y) {
    x = ((pos.ScreenColumn - 1) * 30 + pos.Column) * g_cell + g_cell / 2;
    y = BandTop(pos.Band) + pos.Row * g_cell + g_cell / 2;
}

// The head is two strokes of 7 pixels going back from the target, 0.45 radians to either side of
// the shaft. For an arrow pointing right they end 6 pixels to the left of the tip and 3 above or
// below it.
void Arrow(Picture& p, int x1, int y1, int x2, int y2) {
    p.Line(x1, y1, x2, y2, kArrowColour);
    double angle = std::atan2(y2 - y1, x2 - x1);
    for (double side : {-0.45, 0.45}) {
        int hx = x2 - static_cast<int>(std::lround(7 * std::cos(angle + side)));
        int hy = y2 - static_cast<int>(std::lround(7 * std::sin(angle + side)));
        p.Line(x2, y2, hx, hy, kArrowColour);
    }
    // A link onto itself (or its own cell) gets a ring to be seen.
    if (x1 == x2 && y1 == y2) {
        // 32 steps of 0.196 come to 6.27 radians, just about a full turn, at a radius of 5 pixels.
        for (int a = 0; a < 32; ++a) {
            p.Put(x1 + static_cast<int>(5 * std::cos(a * 0.196)), y1 + static_cast<int>(5 * std::sin(a * 0.196)),
                  kArrowColour);
        }
    }
}

// Each tile's picture as the game draws it, in squares of g_cell: tiles[code]
// is g_cell x g_cell colours, row by row.
std::vector<std::vector<uint32_t>> SpritePictures(const std::string& spriteFile) {
    TilePictures drawn = DrawTilePictures(spriteFile);
    // The longer side makes the cell square, and from here on the whole picture is measured with
    // it.
    g_cell = std::max(drawn.Width, drawn.Height);
    std::vector<std::vector<uint32_t>> tiles(kTileCodes);
    for (int code = 0; code < kTileCodes; ++code) {
        // The cell is filled first, because a tile picture that isn't square covers only its upper
        // left part. Rows are drawn.Width apart in the source and g_cell in the target, so they
        // can't be copied as one block.
        tiles[code].assign(static_cast<std::size_t>(g_cell) * g_cell, kCgaPalette[0]);
        for (int y = 0; y < drawn.Height; ++y) {
            for (int x = 0; x < drawn.Width; ++x) {
                tiles[code][static_cast<std::size_t>(y) * g_cell + x] =
                    drawn.Tiles[code][static_cast<std::size_t>(y * drawn.Width + x)];
            }
        }
    }
    return tiles;
}

// Paints in layers: the tiles of each band, its screen edges, and after all bands the links.
int Render(const Args& args) {
    ToolArgs words(args, {kOutputOption, {{"--sprites"}}});
    const Args& files = words.Positional();
    std::string out = words.Value("-o");
    if (files.size() != 1 || out.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    LoadMap(files[0]);
    std::string spriteFile = words.Value("--sprites");
    std::vector<std::vector<uint32_t>> sprites;
    // Must come before the Picture below, whose size depends on the g_cell set in there.
    if (!spriteFile.empty()) sprites = SpritePictures(spriteFile);
    int bands = Map.BandCount;
    Picture p{kBandColumns * g_cell, BandTop(bands) - kBandGap, {}};
    // This grey stays visible only in the gaps, since the cells cover the bands completely.
    p.Pixels.assign(static_cast<std::size_t>(p.Width) * p.Height, 0x181818);
    for (int b = 0; b < bands; ++b) {
        const Band& band = *Map.Bands[b];
        for (int column = 0; column < kBandColumns; ++column) {
            for (int row = 0; row < kScreenTileRows; ++row) {
                uint8_t code = band[column * kColumnBytes + row];
                int x = column * g_cell, y = BandTop(b) + row * g_cell;
                if (!sprites.empty()) {
                    for (int yy = 0; yy < g_cell; ++yy) {
                        for (int xx = 0; xx < g_cell; ++xx) {
                            p.Put(x + xx, y + yy, sprites[code][static_cast<std::size_t>(yy) * g_cell + xx]);
                        }
                    }
                    // With sprites a cell has neither grid lines nor a number.
                    continue;
                }
                uint32_t colour = TileColour(code);
                for (int yy = 0; yy < g_cell; ++yy) {
                    for (int xx = 0; xx < g_cell; ++xx) {
                        // Only the left and top sides are drawn; the next cell's lines close the
                        // other two, so lines stay one pixel wide.
                        bool edge = xx == 0 || yy == 0;
                        p.Put(x + xx, y + yy, edge ? kGridColour : colour);
                    }
                }
                if (code) DrawCode(p, x, y, code);
            }
        }
        // Screen edges: the shared border columns 0, 30, 60, 90 and 120.
        for (int s = 0; s <= kScreensPerBand; ++s) {
            int x = s * 30 * g_cell + g_cell / 2;
            for (int y = BandTop(b); y < BandTop(b) + kScreenTileRows * g_cell; ++y)
                p.Put(x, y, kScreenEdgeColour);
        }
    }
    // Done after the last band, because a link can lead to another band, whose tiles would
    // otherwise paint over the arrow.
    for (int i = 0; i < Map.LinkCount; ++i) {
        int x1, y1, x2, y2;
        CellCentre(Map.Links[i].Key, x1, y1);
        CellCentre(Map.Links[i].Target, x2, y2);
        Arrow(p, x1, y1, x2, y2);
    }
    if (!WritePng(out, p.Width, p.Height, p.Pixels)) {
        RaiseRuntimeError(kWriteFault, out, "cannot write the picture");
    }
    return 0;
}

}  // namespace

// Help is answered before the world modules are started; the subcommands all run after it.
// Exceptions are left to main.
int MapCommand(const Args& args) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::fputs(kUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    StartWorldModules();
    Args rest(args.begin() + 1, args.end());
    if (args[0] == "build") return Build(rest);
    if (args[0] == "source") return Source(rest);
    if (args[0] == "dump") return Dump(rest);
    if (args[0] == "render") return Render(rest);
    if (args[0] == "to-tiled") return MapToTiled(rest);
    if (args[0] == "from-tiled") return MapFromTiled(rest);
    // Needs no file: it lists the built-in characters, each with its tile code and name.
    if (args[0] == "legend") {
        for (const LegendEntry& e : DefaultLegend()) std::printf("%c %3d %s\n", e.Character, e.Code, e.Name);
        return 0;
    }
    std::fprintf(stderr, "jextool map: unknown subcommand '%s'\n", args[0].c_str());
    std::fputs(kUsage, stderr);
    return 2;
}
