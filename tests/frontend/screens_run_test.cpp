// The save, load and high-score screens through the real game, headless: a
// game saved into slot 1 from the menu comes back in a fresh run, and a
// finished custom level asks for a name and keeps it in "hiscorez.dat".
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "frontend/high_score_table.h"
#include "support/game_run.h"
#include "platform/key_codes.h"

using namespace jex::frontend;
using namespace jex::platform;

namespace {

bool GameDataBuilt() {
    std::filesystem::path game(JEX_GAME_DIR);
    return std::filesystem::exists(game / "litt.chr") && std::filesystem::exists(game / "gdata.cga") &&
           std::filesystem::exists(game / "first");
}

// A keystroke at a tick: press, and release one tick later.
std::string Key(int tick, int scan) {
    return std::to_string(tick) + " down " + std::to_string(scan) + "\n" + std::to_string(tick + 1) + " up " +
           std::to_string(scan) + "\n";
}

// Fields of the state report that a saved game holds.
const char* const kSavedFields[] = {
    "HeroX",     "HeroY",           "Score", "Invincibility", "Health",       "Lives",       "HealthBottles",
    "Grenades",  "LightningBolts",  "Keys",  "Flying",        "ScreenColumn", "CurrentBand", "BandCount",
    "LinkCount", "LevelsRemaining", "screen"};

TEST(ScreensRun, AGameSavedIntoSlotOneFromTheMenuLoadsBackInAFreshRun) {
    if (!GameDataBuilt()) GTEST_SKIP() << "the game's data files are not built yet";
    ScratchDir first;
    // Title, "Begin a new game", the first episode, Space through its two
    // pages; a walk to the right; Esc for the menu, Down to "Save current
    // game", Enter, Enter on slot 1, erase "empty", type a label, Enter.
    std::string keys = Key(20, kScanEnter) + Key(40, kScanEnter) + Key(60, kScanEnter) + Key(100, kScanSpace) +
                       Key(140, kScanSpace) + "160 down 77\n175 up 77\n" + Key(200, kScanEsc) +
                       Key(210, kScanDown) + Key(215, kScanEnter) + Key(225, kScanEnter);
    for (int i = 0; i < 5; ++i) keys += Key(230 + 2 * i, 14);
    keys += "245 text first walk\n" + Key(260, kScanEnter);
    first.Write("keys.txt", keys);
    RunResult r = RunGame(first, {"--headless", "--seed", "1", "--script", "keys.txt", "--state", "205:menu.json",
                                  "--state", "300:after.json", "--exit-after", "310"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    ASSERT_TRUE(first.Exists("save1.map"));
    ASSERT_TRUE(first.Exists("save1.dat"));
    EXPECT_EQ(first.Read("save1.dat").substr(0, 19), "first walk\r\nfirst\r\n");
    auto saved = nlohmann::json::parse(first.Read("menu.json"));
    ASSERT_GT(saved["HeroX"].get<int>(), 20) << "the hero did not walk";
    // The game goes on after the save where it was.
    auto after = nlohmann::json::parse(first.Read("after.json"));
    EXPECT_EQ(after["Lives"], 3);
    EXPECT_EQ(after["MenuRequested"], false);

    // A fresh run: the title, Down twice to "Load a game", Enter, Enter on
    // the only slot; play goes on from the saved game.
    ScratchDir second;
    second.Write("save1.map", first.Read("save1.map"));
    second.Write("save1.dat", first.Read("save1.dat"));
    second.Write("keys.txt", Key(20, kScanEnter) + Key(30, kScanDown) + Key(33, kScanDown) + Key(40, kScanEnter) +
                                 Key(50, kScanEnter));
    r = RunGame(second, {"--headless", "--seed", "1", "--script", "keys.txt", "--state", "60:loaded.json",
                         "--exit-after", "70"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    auto loaded = nlohmann::json::parse(second.Read("loaded.json"));
    for (const char* field : kSavedFields) EXPECT_EQ(loaded[field], saved[field]) << field;
    EXPECT_EQ(loaded["LevelDone"], false);
    EXPECT_EQ(loaded["MenuRequested"], false);
}

TEST(ScreensRun, AFinishedCustomLevelAsksForANameAndKeepsItInTheTable) {
    if (!GameDataBuilt()) GTEST_SKIP() << "the game's data files are not built yet";
    ScratchDir dir;
    // A floor, the hero's start at column 5 and the end of the level beside
    // it: no monster and no treasure left earn a bonus of 5000.
    std::string source = "bands 1\nband 0\n";
    for (int row = 0; row < 16; ++row) {
        std::string line(121, row == 15 ? '1' : '.');
        if (row == 14) line[6] = 'E';
        source += line + "\n";
    }
    source += "links\n0 0 1 0 -> 5 14 1 0\n";
    dir.Write("end.lvl", source);
    RunResult built = RunTool(dir, {"map", "build", "end.lvl", "-o", "end.map"});
    ASSERT_EQ(built.ExitCode, 0) << built.Output;
    // Space ends the title; Right walks onto the end; Space hurries the
    // bonus count; then a name, Enter, and Space to leave the table.
    dir.Write("keys.txt", Key(20, kScanSpace) + "30 down 77\n36 up 77\n" + Key(50, kScanSpace) +
                              "200 text Winner\n" + Key(220, kScanEnter) + Key(260, kScanSpace));
    RunResult r = RunGame(dir, {"--headless", "--seed", "1", "--script", "keys.txt", "-c", "end.map", "--state",
                                "280:menu.json", "--exit-after", "290"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    ASSERT_TRUE(dir.Exists("hiscorez.dat"));
    std::string bytes = dir.Read("hiscorez.dat");
    ASSERT_EQ(bytes.size(), 350u);
    std::vector<std::string> problems;
    HighScoreTable table = DecodeHighScores(std::vector<uint8_t>(bytes.begin(), bytes.end()), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(table.Entries[0].Name(), "Winner");
    EXPECT_EQ(table.Entries[0].Score, 5000);
    EXPECT_EQ(table.Entries[1].Name(), "no body");
    // After the table the main menu is up and the game is over.
    auto menu = nlohmann::json::parse(dir.Read("menu.json"));
    EXPECT_EQ(menu["Score"], 0);

    // The next run reads the table and leaves the file as it was.
    RunResult again = RunGame(dir, {"--headless", "--exit-after", "30"});
    ASSERT_EQ(again.ExitCode, 0) << again.Output;
    EXPECT_EQ(dir.Read("hiscorez.dat"), bytes);  // reading never writes
}

TEST(ScreensRun, AShortHighScoreFileIsNamedOnTheConsole) {
    if (!GameDataBuilt()) GTEST_SKIP() << "the game's data files are not built yet";
    ScratchDir dir;
    dir.Write("hiscorez.dat", std::string(40, '\0'));
    RunResult r = RunGame(dir, {"--headless", "--exit-after", "30"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("hiscorez.dat: the high-score table is cut short (40 of 350 bytes)"),
              std::string::npos)
        << r.Output;
    EXPECT_EQ(dir.Read("hiscorez.dat"), std::string(40, '\0'));
}

}  // namespace
