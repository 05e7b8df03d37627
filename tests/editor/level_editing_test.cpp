// The editor's use of the game's code: the page's level bytes, the files it
// opens and saves (as jextool builds and writes them), the checker's reports
// placed where the designer must look, and the palette.
#include "editor/level_editing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/files.h"
#include "platform/runtime.h"
#include "support/game_run.h"
#include "world/episode.h"
#include "world/level_map.h"

using namespace jex::editor;
using namespace jex::platform;
using namespace jex::world;

namespace {

// Every test starts from the same game state, since the editor calls run on the game's own level
// map and episode code. Add a test with TEST_F on this class, so that it gets that setup.
class LevelEditing : public ::testing::Test {
protected:
    // Keep the heap reset first: after the two inits it would act on a heap they could already be
    // using.
    void SetUp() override {
        ResetHeap();
        InitLevelMap();
        InitEpisode();
    }
};

// One band over a floor of walls with the end at column 20 of row 14; the
// hero starts at column 2.
std::string Source(const std::string& extraRow14 = "", const std::string& links = "") {
    std::string s = "bands 1\nband 0\n";
    for (int row = 0; row < 16; ++row) {
        std::string line(121, row == 15 ? '1' : '.');
        if (row == 14) line[20] = 'E';
        // Despite its name, extraRow14 goes into every row from 2 to 14, its first character at
        // column 5; "1" therefore makes a wall that tall. Spaces leave the cell as it was.
        // Character 15 lands on the end's column 20, and more than 116 characters would run past
        // the 121-wide line.
        for (std::size_t i = 0; i < extraRow14.size() && row < 15; ++i) {
            if (extraRow14[i] != ' ' && row >= 2) line[5 + i] = extraRow14[i];
        }
        s += line + "\n";
    }
    return s + "links\n0 0 1 0 -> 2 14 1 0\n" + links;
}

TEST_F(LevelEditing, ThePagesBytesHoldTheLevelWholeAndRefuseWhatIsNoLevel) {
    LevelSource level = ParseLevelSource(Source("", "30 5 1 0 -> 0 5 2 0\n"), "a.lvl");
    std::vector<uint8_t> bytes = LevelBytes(level);
    // Two count bytes, 2057 for the one band and 16 for two links of eight bytes each; the start
    // link counts as one of the two.
    ASSERT_EQ(bytes.size(), 2u + 2057u + 16u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 2);
    LevelSource back = LevelFromBytes(bytes);
    EXPECT_EQ(WriteLevelSource(back), WriteLevelSource(level));

    // Each damaged case but the empty one copies the good bytes and alters one thing, so the
    // counts in front no longer agree with the bytes that follow.
    struct Case {
        const char* Name;
        std::vector<uint8_t> Bytes;
    } cases[] = {
        {"empty", {}},
        {"three bands",
         [&] {
             auto b = bytes;
             b[0] = 3;
             return b;
         }()},
        {"a link short",
         [&] {
             auto b = bytes;
             b.pop_back();
             return b;
         }()},
        {"too many links",
         [&] {
             auto b = bytes;
             b[1] = 132;
             return b;
         }()},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(LevelFromBytes(c.Bytes), RuntimeError) << c.Name;
    }
}

TEST_F(LevelEditing, OpensASourceOrAMapAndSavesWhatJextoolWrites) {
    ScratchDir dir(false);
    std::string source = Source("", "10 14 2 0 -> 5 14 1 0\n");
    dir.Write("mine.lvl", source);
    // The tool's own map and text are the expected values below, so a failed run must stop the
    // test here.
    ASSERT_EQ(RunTool(dir, {"map", "build", "mine.lvl", "-o", "mine.map"}).ExitCode, 0);
    RunResult written = RunTool(dir, {"map", "source", "mine.map"});
    ASSERT_EQ(written.ExitCode, 0);

    LevelSource fromSource = ReadLevelFile((dir / "mine.lvl").string());
    LevelSource fromMap = ReadLevelFile((dir / "mine.map").string());
    std::vector<uint8_t> map = MapFileBytes(fromSource, (dir / "scratch.map").string());
    EXPECT_EQ(std::string(map.begin(), map.end()), dir.Read("mine.map"));
    // The path passed to MapFileBytes is used only in passing: no file may be left there.
    EXPECT_FALSE(dir.Exists("scratch.map"));
    EXPECT_EQ(LevelSourceText(fromMap), written.Output);

    // A source under another name is still read as one.
    dir.Write("mine.txt", source);
    EXPECT_EQ(LevelBytes(ReadLevelFile((dir / "mine.txt").string())), LevelBytes(fromSource));
    // A broken source says where.
    dir.Write("broken.lvl", "bands 3\n");
    // A plain EXPECT_THROW could not look at the report, which must name both the file and the
    // line.
    try {
        ReadLevelFile((dir / "broken.lvl").string());
        FAIL() << "a broken source was read";
    } catch (const RuntimeError& e) {
        EXPECT_NE(e.Report().find("broken.lvl"), std::string::npos) << e.Report();
        EXPECT_NE(e.Report().find("line 1"), std::string::npos) << e.Report();
    }
}

// The place comes from the positions in the text, and from the level where the text has none. A
// report that a link changes a border cell points at that cell, column 0 of screen 3, not at the
// link. Band 5 is not in this one-band level, so that report falls back to the whole level. "By
// walking" names no position, so the level's end cell, column 20 of row 14, is used.
TEST_F(LevelEditing, EachReportPointsWhereTheDesignerMustLook) {
    LevelSource level = ParseLevelSource(Source(), "a.lvl");
    struct Case {
        std::string Text;
        ReportPlace Place;
        MapPosition Where;
    } cases[] = {
        {"link 2 from column 5 row 3 screen 1 band 0 leads to column 40 row 3 screen 1 band 0, outside the level",
         ReportPlace::Cell,
         {5, 3, 1, 0}},
        {"the link from column 10 row 14 screen 2 band 0 changes column 0 row 4 screen 3 band 0, a border column "
         "it "
         "shares with screen 2 of band 0",
         ReportPlace::Cell,
         {0, 4, 3, 0}},
        {"the block that only lightning breaks at column 7 row 12 screen 2 band 0 stands on every way to the end, "
         "and no lightning-bolt supply can be reached before it",
         ReportPlace::Cell,
         {7, 12, 2, 0}},
        {"screen 3 of band 0 has no way out: the hero can get there", ReportPlace::Screen, {0, 0, 3, 0}},
        {"screen 2 of band 5 has no way out", ReportPlace::Level, {}},
        {"no end-of-level tile can be reached from the start point by walking", ReportPlace::Cell, {20, 14, 1, 0}},
        {"no end-of-level tile (21): the level cannot be finished", ReportPlace::Level, {}},
    };
    for (const Case& c : cases) {
        CheckReport r = PlaceReport(c.Text, level);
        EXPECT_EQ(r.Place, c.Place) << c.Text;
        EXPECT_EQ(r.Where, c.Where) << c.Text;
    }
}

TEST_F(LevelEditing, TheCheckerReportsAnEndOutOfReachAtTheEndAndFallsSilentWhenTheWayIsOpen) {
    // A wall of eleven cells between the start and the end: too high to jump.
    // The hero is shut in too: the start's screen has no way out.
    std::vector<CheckReport> walled = CheckLevel(ParseLevelSource(Source("1"), "walled.lvl"));
    // Fatal on a wrong count, because both reports are indexed below; their order is checked too.
    ASSERT_EQ(walled.size(), 2u) << ReportsJson(walled);
    EXPECT_NE(walled[0].Text.find("can be reached"), std::string::npos) << walled[0].Text;
    EXPECT_EQ(walled[0].Place, ReportPlace::Cell);
    EXPECT_EQ(walled[0].Where, (MapPosition{20, 14, 1, 0}));
    EXPECT_EQ(walled[1].Place, ReportPlace::Screen);
    EXPECT_EQ(walled[1].Where, (MapPosition{0, 0, 1, 0}));
    EXPECT_TRUE(CheckLevel(ParseLevelSource(Source(), "open.lvl")).empty());
    // Searching back from position 0 can match only at the very start, so this tests a prefix,
    // including the order of the keys.
    EXPECT_EQ(
        ReportsJson(walled).rfind("[{\"band\":0,\"column\":20,\"place\":\"cell\",\"row\":14,\"screen\":1,", 0), 0u)
        << ReportsJson(walled);
}

TEST_F(LevelEditing, ThePaletteNamesEveryPlaceableCodeAndLeavesOutMonsterFrames) {
    std::vector<PaletteEntry> palette = Palette(169);
    // Gives the palette's end when a code is absent, which is how the absences below are checked.
    auto find = [&](int code) {
        return std::find_if(palette.begin(), palette.end(), [&](const PaletteEntry& p) { return p.Code == code; });
    };
    ASSERT_NE(find(30), palette.end());
    EXPECT_EQ(find(30)->Name, "walker");
    EXPECT_TRUE(find(30)->Monster);
    EXPECT_EQ(find(21)->Name, "end of the level");
    EXPECT_FALSE(find(21)->Monster);
    EXPECT_EQ(find(38)->Name, "dropper");
    EXPECT_EQ(find(161)->Name, "used checkpoint");
    // 29 and 31 lie on either side of the walker's 30, so a monster's one placeable code cannot be
    // told by a range.
    for (int frame : {29, 31, 44, 58, 72}) EXPECT_EQ(find(frame), palette.end()) << frame;
    EXPECT_EQ(palette.back().Code, 169);
    EXPECT_EQ(find(170), palette.end());
}

}  // namespace

namespace {

// The example must match the editor's output byte for byte, so a hand edit that leaves the level
// the same can still fail. After a change to how the text is written, save the example again.
TEST_F(LevelEditing, TheDesignersExampleIsCleanAndStillAsTheEditorSavedIt) {
    const std::string file = std::string(JEX_SOURCE_DIR) + "/docs/editor/example.lvl";
    LevelSource example = ReadLevelFile(file);
    EXPECT_EQ(ReportsJson(CheckLevel(example)), "[]");
    std::vector<uint8_t> saved = ReadWholeFile(file, 1u << 20);
    EXPECT_EQ(LevelSourceText(example), std::string(saved.begin(), saved.end()));
}

}  // namespace
