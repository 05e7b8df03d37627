/*
 * Checks how an episode folder becomes a list of levels and a set of story pages, and which names
 * are refused on the way. Most tests write a small "ep" folder, call LoadEpisode and read the
 * result from the shared Episode record; stepping through levels also goes through AdvanceLevel
 * and Game. Levels count from 1, story pages from 0. Since that record is global, several tests
 * load twice or preset a field to show that a load replaces what was there.
 */
#include "world/episode.h"

#include <fstream>

#include "play/level_sequence.h"
#include "world/huffman_file.h"
#include "world/world_fixture.h"

using namespace jex::game;
using namespace jex::platform;
using namespace jex::play;
using namespace jex::world;

namespace {

using EpisodeTest = WorldTest;

// Gives the text of a level list, a title line and then a map name line for each level: Pairs(1)
// is "Title 1" and "map1".
std::string Pairs(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "Title " + std::to_string(i) + "\r\nmap" + std::to_string(i) + "\r\n";
    return s;
}

// Writes one flat band followed by a zero byte. The name is opened relative to the current folder,
// which must therefore be the one the fixture's Write uses.
void WriteFlatMap(WorldTest& t, const std::string& name) {
    (void)t;
    std::vector<uint8_t> f = FlatRunLengthBand(0);
    f.push_back(0);
    std::string s(f.begin(), f.end());
    std::ofstream(name, std::ios::binary) << s;
}

// The marker line tells a page that does not exist from one that exists with no lines, which gives
// an empty list.
std::vector<std::string> PageLines(int n) {
    StoryPage page;
    if (!GetStoryPage(n, page)) return {"<no page>"};
    return std::vector<std::string>(page.Lines.begin(), page.Lines.begin() + page.LineCount);
}

TEST_F(EpisodeTest, StepsThroughTheLevelsInOrder) {
    Write("ep/maps.lst", Pairs(3));
    // The list says "map1" while the file is "ep/map1.map": folder and extension are added on
    // loading.
    for (int i = 1; i <= 3; ++i) WriteFlatMap(*this, "ep/map" + std::to_string(i) + ".map");
    LoadEpisode("ep");
    EXPECT_EQ(Episode.LevelCount, 3);
    EXPECT_EQ(Episode.LevelsRemaining, 3);
    EXPECT_EQ(Episode.EpisodeName, "ep");
    for (int i = 1; i <= 3; ++i) {
        // Set before each step so that the check below proves AdvanceLevel clears it.
        Game.LevelDone = true;
        AdvanceLevel();
        EXPECT_EQ(CurrentLevelIndex(), i);
        EXPECT_EQ(Episode.CurrentLevelIndex, i);
        EXPECT_EQ(Episode.CurrentLevelTitle, "Title " + std::to_string(i));
        EXPECT_FALSE(Game.LevelDone);
    }
    EXPECT_EQ(Episode.LevelsRemaining, 0);
}

// Five lines make two pairs and a title over; the title still counts as level 3.
TEST_F(EpisodeTest, GivesTheLastTitleOfAnOddListAnEmptyMapName) {
    Write("ep/maps.lst", Pairs(2) + "Lonely title\r\n");
    LoadEpisode("ep");
    EXPECT_EQ(Episode.LevelCount, 3);
    EXPECT_EQ(Episode.LevelTitles[3], "Lonely title");
    EXPECT_EQ(Episode.MapNames[3], "");
}

// The list has 100 places. Pair 101 goes into place 1 and pair 102 into place 2, and the count
// starts over with them, so it ends at 2. Place 3 keeps the "Title 3" of the first round, and
// place 100 its map.
TEST_F(EpisodeTest, WrapsTheLevelListAfter100Pairs) {
    Write("ep/maps.lst", Pairs(102));
    LoadEpisode("ep");
    EXPECT_EQ(Episode.LevelCount, 2);
    EXPECT_EQ(Episode.LevelTitles[1], "Title 101");
    EXPECT_EQ(Episode.LevelTitles[2], "Title 102");
    EXPECT_EQ(Episode.LevelTitles[3], "Title 3");
    EXPECT_EQ(Episode.MapNames[100], "map100");
}

TEST_F(EpisodeTest, CutsNamesTo80Characters) {
    Write("ep/maps.lst", std::string(90, 't') + "\r\n" + std::string(85, 'm') + "\r\n");
    LoadEpisode("ep");
    EXPECT_EQ(Episode.LevelTitles[1], std::string(80, 't'));
    EXPECT_EQ(Episode.MapNames[1], std::string(80, 'm'));
}

// Three things end a page: a line that begins with '*', whatever follows on it; the 17th line; and
// an empty line straight after a separator. So "*", "", "text" gives two empty pages before the
// text, while the empty line after X in the last case is kept as content. Twenty lines split into
// 17 and 3.
TEST_F(EpisodeTest, SplitsTheStoryIntoPages) {
    std::string twenty;
    for (int i = 1; i <= 20; ++i) twenty += "L" + std::to_string(i) + "\r\n";
    struct Case {
        const char* Name;
        std::string Text;
        std::vector<std::vector<std::string>> Pages;
    } cases[] = {
        {"a separator between two lines", "A\r\n*\r\nB\r\n", {{"A"}, {"B"}}},
        {"a page ends after 17 lines",
         twenty + "*\r\n",
         {{"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10", "L11", "L12", "L13", "L14", "L15", "L16",
           "L17"},
          {"L18", "L19", "L20"}}},
        {"an empty line after a separator is one", "*\r\n\r\ntext\r\n", {{}, {}, {"text"}}},
        {"an empty line elsewhere is a line", "A\r\n\r\nB\r\n", {{"A", "", "B"}}},
        {"a separator at the end adds no page", "A\r\n* the end\r\n", {{"A"}}},
        {"an empty line after a separator, past other empty lines", "*\r\nX\r\n\r\n*\r\n", {{}, {"X", ""}}},
    };
    Write("ep/maps.lst", Pairs(1));
    // Every case loads over the one before, so a page count left standing from an earlier load
    // would show here.
    for (const Case& c : cases) {
        Write("ep/episode.txt", c.Text);
        LoadEpisode("ep");
        ASSERT_EQ(Episode.StoryPageCount, static_cast<int>(c.Pages.size())) << c.Name;
        for (std::size_t p = 0; p < c.Pages.size(); ++p)
            EXPECT_EQ(PageLines(static_cast<int>(p)), c.Pages[p]) << c.Name;
    }
}

TEST_F(EpisodeTest, HandsOutOnlyThePagesItHas) {
    Write("ep/maps.lst", Pairs(1));
    Write("ep/episode.txt", "A\r\n*\r\nB\r\n");
    LoadEpisode("ep");
    StoryPage page;
    // An arbitrary value that must survive both refusals: GetStoryPage leaves the page untouched
    // when it returns false.
    page.LineCount = 9;
    EXPECT_FALSE(GetStoryPage(2, page));
    EXPECT_FALSE(GetStoryPage(-1, page));
    EXPECT_EQ(page.LineCount, 9);
    // Without "episode.txt" there are no pages at all.
    std::filesystem::remove("ep/episode.txt");
    // The load before this one left two pages; the count must drop to 0, not stay.
    LoadEpisode("ep");
    EXPECT_EQ(Episode.StoryPageCount, 0);
}

TEST_F(EpisodeTest, PrefersTheHuffmanCodedFile) {
    // Five levels here against two in the coded file, so the count shows which one was read. The
    // coded file carries both parts: title and map lines up to the first '*', story pages after
    // it.
    Write("ep/maps.lst", Pairs(5));
    Write("ep/episode.txt", "plain\r\n");
    Write("ep/episode.huf",
          PackHuffman(TextForHuffmanLines(
              "Level one\r\nl1\r\nLevel two\r\nl2\r\n*\r\nOpening\r\n*\r\nBefore one\r\nsecond line\r\n")));
    LoadEpisode("ep");
    EXPECT_EQ(Episode.LevelCount, 2);
    EXPECT_EQ(Episode.LevelTitles[2], "Level two");
    EXPECT_EQ(Episode.MapNames[2], "l2");
    ASSERT_EQ(Episode.StoryPageCount, 2);
    EXPECT_EQ(PageLines(0), (std::vector<std::string>{"Opening"}));
    EXPECT_EQ(PageLines(1), (std::vector<std::string>{"Before one", "second line"}));
}

// Covers both ways a name comes in: the episode name passed by the caller, and a map name read
// from the list. The error names the source of the bad name, so it is "save4.dat" for the first
// and the list file for the second.
TEST_F(EpisodeTest, RefusesNamesThatLeaveTheGameFolder) {
    Write("ep/maps.lst", "Title\r\n../../secret\r\n");
    for (const char* bad : {"..", "../ep", "/tmp", "c:ep", "a\\b"}) {
        try {
            LoadEpisode(bad, "save4.dat");
            ADD_FAILURE() << bad;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.File(), "save4.dat") << bad;
            EXPECT_NE(e.Reason().find(bad), std::string::npos) << e.Reason();
        }
    }
    try {
        LoadEpisode("ep");
        ADD_FAILURE() << "the map name was taken";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.File(), "./ep/maps.lst");
        EXPECT_NE(e.Reason().find("../../secret"), std::string::npos);
    }
}

// The same rules on Linux and Windows, so that an episode that plays on one
// plays on the other and no name reaches outside on either.
TEST(PlainName, RefusesSeparatorsDrivesDotsAndWindowsDeviceNames) {
    // Near misses that must pass: a device name counts only as the whole part before the first
    // dot, so "console", "com10" and "aux_map" are plain. A single dot and the empty name pass as
    // well.
    for (const char* plain :
         {"level1", "..dots", "first.", ".", "", "console", "com10", "lpt", "nullity", "aux_map"}) {
        EXPECT_TRUE(IsPlainName(plain)) << '"' << plain << '"';
    }
    // Case, an extension and spaces before the dot do not hide a device name: "Nul.map" and "prn
    // .txt" are refused like "CON". Names of several dots, even with a space between them, are
    // refused too.
    for (const char* refused : {"..",   "...",      ". .",        "../ep",    "/tmp", "a\\b",    "\\\\server",
                                "c:",   "C:ep",     "map:stream", "CON",      "con",  "Nul.map", "aux.tar.gz",
                                "PRN ", "prn .txt", "COM1",       "lpt9.map", "com0", "CONIN$",  "conout$.x"}) {
        EXPECT_FALSE(IsPlainName(refused)) << '"' << refused << '"';
    }
}

TEST_F(EpisodeTest, AWindowsDeviceNameIsRefusedAsSuch) {
    Write("ep/maps.lst", "Title\r\nnul\r\n");
    try {
        LoadEpisode("ep");
        ADD_FAILURE() << "the map name was taken";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.File(), "./ep/maps.lst");
        // The reason must say that the name is a device, not merely that it was refused.
        EXPECT_NE(e.Reason().find("map name \"nul\" names a device on Windows"), std::string::npos) << e.Reason();
    }
}

TEST_F(EpisodeTest, AMissingLevelListIsRuntimeErrorTwo) {
    // The folder exists, so the missing list is what raises the error.
    std::filesystem::create_directories("ep");
    try {
        LoadEpisode("ep");
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Code(), 2);
    }
}

TEST_F(EpisodeTest, LoadsACustomLevelWithNoLevelsRemaining) {
    WriteFlatMap(*this, "custom.map");
    // Preset to a value other than 0, so the check proves that LoadCustomLevel sets it.
    Episode.LevelsRemaining = 4;
    LoadCustomLevel("custom.map");
    EXPECT_EQ(Episode.LevelsRemaining, 0);
}

}  // namespace
