// jextool map to-tiled and map from-tiled, run as a designer runs them: a
// level goes to a Tiled map and back byte for byte, an arrow moved in Tiled
// moves its link, and a Tiled map that is no level is refused by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_run.h"

namespace {

// The tool runs inside a scratch folder, so files outside it are named by full paths built from
// directories set at compile time.
const std::string kFixture = std::string(JEX_SOURCE_DIR) + "/tests/tools/fixtures/tiled_corners.lvl";
const std::string kSprites = std::string(JEX_GAME_DIR) + "/gdata.cga";

// A Tiled map of a small one-band level: a floor, a wall, the start and a
// teleport's link.
std::string SmallLevel() {
    // One band is 16 rows of 121 tiles. Row 15 is solid, and the two marked tiles stand on it in
    // row 14.
    std::string s = "bands 1\nband 0\n";
    for (int row = 0; row < 16; ++row) {
        std::string line(121, row == 15 ? '1' : '.');
        if (row == 14) line[20] = 'E';
        if (row == 14) line[40] = 'T';
        s += line + "\n";
    }
    // A link's end is column, row, screen and band. Screens are 30 columns apart, so column 10 of
    // screen 2 is map column 30 + 10 = 40, where the T stands.
    return s + "links\n0 0 1 0 -> 2 14 1 0\n10 14 2 0 -> 5 14 1 0\n";
}

// A failed ASSERT returns only from this helper: the failure is recorded, but the calling test
// runs on. ASSERT also requires the function to return void.
void Tool(const ScratchDir& dir, const std::vector<std::string>& args) {
    RunResult r = RunTool(dir, args);
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
}

// Changes the first occurrence only. A missing pattern is reported as a failure, because the test
// would otherwise go on with an unchanged map and prove nothing. It is an EXPECT since a function
// that returns a value cannot use ASSERT.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "no \"" << from << "\" in the map";
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(TiledCommand, ALevelComesBackByteForByteFromBothOfTiledsFormats) {
    ScratchDir dir(false);
    Tool(dir, {"map", "build", kFixture, "-o", "corners.map"});
    for (const char* format : {"tmx", "tmj"}) {
        std::string tiled = std::string("corners.") + format;
        // The sprites are named explicitly because this folder has no game data.
        Tool(dir, {"map", "to-tiled", "corners.map", "--sprites", kSprites, "-o", tiled});
        Tool(dir, {"map", "from-tiled", tiled, "-o", "back.map"});
        EXPECT_EQ(dir.Read("back.map"), dir.Read("corners.map")) << format;
    }
    // The picture of the tiles is named after the map, not after the format, so both conversions
    // refer to the same file name.
    EXPECT_TRUE(dir.Exists("corners-tiles.png"));
    // Four bands stacked: one layer each, the map 64 rows tall.
    std::string tmx = dir.Read("corners.tmx");
    // Each layer spans the whole map, 4 x 16 = 64 rows, although a band fills only 16 of them.
    EXPECT_NE(tmx.find("name=\"band 3\" width=\"121\" height=\"64\""), std::string::npos);
    EXPECT_NE(tmx.find("<image source=\"corners-tiles.png\" width=\"160\" height=\"160\"/>"), std::string::npos);
}

TEST(TiledCommand, FindsTheGamesSpritesBesideTheMapsEpisodeFolder) {
    ScratchDir dir(true);
    // No --sprites here: the tool must find the file by itself, starting from the map's folder, so
    // the game's data is copied in.
    Tool(dir, {"map", "to-tiled", "vaults/road.map", "-o", "road.tmx"});
    Tool(dir, {"map", "from-tiled", "road.tmx", "-o", "road.map"});
    EXPECT_EQ(dir.Read("road.map"), dir.Read("vaults/road.map"));
}

TEST(TiledCommand, AnArrowMovedInTiledMovesItsLinkAndAnUntouchedOneKeepsItsExactEnds) {
    ScratchDir dir(false);
    dir.Write("small.lvl", SmallLevel());
    Tool(dir, {"map", "build", "small.lvl", "-o", "small.map"});
    Tool(dir, {"map", "to-tiled", "small.map", "--sprites", kSprites, "-o", "small.tmx"});
    std::string tmx = dir.Read("small.tmx");
    // The teleport's arrow starts at map column 40 (column 10 of screen 2)
    // and ends at column 5; its end dragged 25 cells on and 2 up: to map
    // column 30, the border column, taken as screen 1's side.
    ASSERT_NE(tmx.find("<polyline points=\"0,0 -350,0\"/>"), std::string::npos) << tmx;
    // A tile is 10 pixels wide, so the original -350 is 35 columns, from 40 to 5. The new end is
    // deliberately off the grid: -101.5 pixels must still come out as column 30, and -20 turns row
    // 14 into 12.
    dir.Write("moved.tmx",
              Replace(tmx, "<polyline points=\"0,0 -350,0\"/>", "<polyline points=\"0,0 -101.5,-20\"/>"));
    Tool(dir, {"map", "from-tiled", "moved.tmx", "-o", "moved.map"});
    RunResult dump = RunTool(dir, {"map", "dump", "moved.map"});
    ASSERT_EQ(dump.ExitCode, 0) << dump.Output;
    // The moved link has its new end, while the first link, whose arrow was not touched, keeps its
    // numbers exactly.
    EXPECT_NE(dump.Output.find("links 2\n0 0 1 0 2 14 1 0\n10 14 2 0 30 12 1 0\n"), std::string::npos)
        << dump.Output;
    // Without its properties the arrow alone says where the link goes.
    std::string bare = Replace(tmx, "<property name=\"key\" value=\"10 14 2 0\"/>", "");
    bare = Replace(bare, "<property name=\"target\" value=\"5 14 1 0\"/>", "");
    dir.Write("bare.tmx", bare);
    Tool(dir, {"map", "from-tiled", "bare.tmx", "-o", "bare.map"});
    // Map columns 40 and 5 are not borders between screens, so each can be read in one way only
    // and the arrow is enough to restore the same bytes.
    EXPECT_EQ(dir.Read("bare.map"), dir.Read("small.map"));
}

TEST(TiledCommand, RefusesATiledMapThatIsNoLevelSayingWhatIsWrong) {
    ScratchDir dir(false);
    dir.Write("small.lvl", SmallLevel());
    Tool(dir, {"map", "build", "small.lvl", "-o", "small.map"});
    Tool(dir, {"map", "to-tiled", "small.map", "--sprites", kSprites, "-o", "small.tmx"});
    std::string tmx = dir.Read("small.tmx");
    // The start of the first layer's data, whose first cell is empty. Replacing that cell gives
    // the bad tiles: 2147483650 is 2 with the top bit set, which Tiled uses for a horizontal flip.
    // Dropping the cell leaves 16 x 121 - 1 = 1935 tiles.
    const std::string firstRow = "<data encoding=\"csv\">\n0,";
    // Each case spoils one thing in a map that is otherwise good, so the expected message can only
    // come from that change.
    struct Case {
        const char* Name;
        std::string Text;
        const char* Says;
    } cases[] = {
        {"wide", Replace(tmx, "width=\"121\" height=\"16\" tilewidth", "width=\"120\" height=\"16\" tilewidth"),
         "120 tiles wide; a level is 121"},
        {"two band layers", Replace(tmx, "name=\"band 0\"", "name=\"band 1\""), "no tile layer \"band 0\""},
        {"a stray layer", Replace(tmx, "name=\"band 0\"", "name=\"Tile Layer 1\""),
         "tile layer \"Tile Layer 1\" is not a band"},
        {"flipped", Replace(tmx, firstRow, "<data encoding=\"csv\">\n2147483650,"), "flipped or rotated tile"},
        {"foreign tile", Replace(tmx, firstRow, "<data encoding=\"csv\">\n300,"), "tile id 300"},
        {"compressed", Replace(tmx, "<data encoding=\"csv\">", "<data encoding=\"base64\" compression=\"zlib\">"),
         "compressed (zlib)"},
        {"short data", Replace(tmx, firstRow, "<data encoding=\"csv\">\n"), "holds 1935 tiles"},
        {"bad position", Replace(tmx, "value=\"10 14 2 0\"", "value=\"10 14 two 0\""), "not a whole number"},
        {"wrong band count", Replace(tmx, "type=\"int\" value=\"1\"", "type=\"int\" value=\"4\""),
         "property \"bands\" says 4"},
        {"broken XML", Replace(tmx, "</objectgroup>", ""), "</map> closes <objectgroup>"},
        {"not a map", "<tileset name=\"x\"/>", "not a Tiled map"},
        {"JSON of no map", "{\"type\": \"tileset\"}", "not a Tiled map"},
        {"infinite", Replace(tmx, "infinite=\"0\"", "infinite=\"1\""), "infinite"},
    };
    // Each text is saved under the same .tmx name, the JSON one too.
    for (const Case& c : cases) {
        dir.Write("bad.tmx", c.Text);
        RunResult r = RunTool(dir, {"map", "from-tiled", "bad.tmx", "-o", "bad.map"});
        EXPECT_EQ(r.ExitCode, 1) << c.Name << ": " << r.Output;
        EXPECT_NE(r.Output.find("bad.tmx"), std::string::npos) << c.Name << ": " << r.Output;
        EXPECT_NE(r.Output.find(c.Says), std::string::npos) << c.Name << ": " << r.Output;
        // The cases share one folder, so a map written by one of them would also fail the later
        // ones.
        EXPECT_FALSE(dir.Exists("bad.map")) << c.Name;
    }
}

TEST(TiledCommand, ATileDrawnInTheWrongBandsLayerIsRefusedNotLost) {
    ScratchDir dir(false);
    // The level is built in a lambda called on the spot: four bands of empty rows, each with a
    // floor in its last row.
    dir.Write("tall.lvl", [] {
        std::string s = "bands 4\n";
        for (int b = 0; b < 4; ++b) {
            s += "band " + std::to_string(b) + "\n";
            for (int row = 0; row < 16; ++row) s += std::string(121, row == 15 ? '1' : '.') + "\n";
        }
        return s + "links\n0 0 1 0 -> 2 14 1 0\n";
    }());
    Tool(dir, {"map", "build", "tall.lvl", "-o", "tall.map"});
    Tool(dir, {"map", "to-tiled", "tall.map", "--sprites", kSprites, "-o", "tall.tmj"});
    std::string tmj = dir.Read("tall.tmj");
    // Band 0's layer: its first entry of band 1's rows (row 16) given a wall.
    std::size_t data = tmj.find("\"data\"");
    ASSERT_NE(data, std::string::npos);
    std::size_t at = data;
    // Each step goes to the next separator and then to the digit after it, so an entry of several
    // digits counts once. The first step finds the opening bracket and entry 0; after 16 x 121 + 1
    // = 1937 steps the position is at entry 1936, row 16, column 0.
    for (int i = 0; i < 16 * 121 + 1; ++i) at = tmj.find_first_of("0123456789", tmj.find_first_of(",[", at) + 1);
    // Replacing a single character is enough because an empty cell is written as one digit, 0.
    tmj.replace(at, 1, "2");
    dir.Write("stray.tmj", tmj);
    RunResult r = RunTool(dir, {"map", "from-tiled", "stray.tmj", "-o", "stray.map"});
    EXPECT_EQ(r.ExitCode, 1) << r.Output;
    // The message must give the place in the whole map: y 16 is the first row of band 1. Dropping
    // the tile quietly would lose the designer's work.
    EXPECT_NE(r.Output.find("layer \"band 0\" has a tile at x 0, y 16, in the rows of band 1"), std::string::npos)
        << r.Output;
}

}  // namespace
