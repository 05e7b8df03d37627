// The levels of the second bundled episode ("The Vaults of Vorz") played
// from the start point to the end tile in the headless game, each with a
// script of held keys that a player could type: the levels can be finished,
// and on the way the hero goes through what each level is built around
// (bands, keys and locks, the breakable gates, flying, the guardian).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "support/game_run.h"

namespace {

// Enter ends the title at tick 5; the custom keys are held: 77 right,
// 75 left, 72 jump, 57 fire, 49 weapon (lightning), 34 grenade.
constexpr const char* kSkipTitle = "5 down 28\n6 up 28\n";

struct LevelRun {
    const char* Map;         // inside the game folder
    const char* Script;      // after the title
    int LastTick;            // the end tile is reached before this tick
    std::vector<int> Bands;  // the bands the hero passes through, in order
    int MostKeys;            // the Keys bits held at the most (keys picked up)
    bool Flies;              // the level is crossed partly flying
    const char* Why;
};

const LevelRun kRuns[] = {
    {"vaults/road.map",
     // Right and fire held; up to the high road, back left up to the key,
     // along the bridge and over its gap, over the tall wall, onto the last
     // bridge and down to the lock that opens the gate.
     "20 down 77\n20 down 57\n196 down 72\n200 up 72\n250 down 72\n254 up 72\n360 up 77\n360 down 75\n360 down "
     "72\n364 up 72\n414 up 75\n414 down 77\n606 down 72\n610 up 72\n792 down 72\n796 up 72\n982 down 72\n986 up "
     "72\n",
     1400,
     {0},
     1,
     false,
     "the gate road"},
    {"vaults/under.map",
     // Right over band 0 (the key in the low passage) and down the hole,
     // left over band 1 to the lock and down, right over band 2 through the
     // switch's wall to the teleport, then on to the end of band 3; the
     // jumps take the hero up over the tiers of ledges on the way.
     "20 down 77\n20 down 72\n20 down 57\n1242 up 77\n1242 down 75\n2370 up 75\n2370 down 77\n",
     3600,
     {0, 1, 2, 3},
     1,
     false,
     "under the hill"},
    {"vaults/works.map",
     // Bolts from the first supply, then up the step, the ledge and the tall
     // wall with jumps held; lightning chosen, fire held, opens the first
     // gate; the spring gives key 2 over a wall; a grenade the second gate;
     // up the ledge and the turret's platform to the lock; the switch's
     // steps are climbed with jumps.
     "20 down 77\n64 down 72\n200 up 72\n290 down 49\n292 up 49\n294 down 57\n640 down 34\n644 up 34\n"
     "722 down 72\n955 up 72\n1080 down 72\n",
     1300,
     {0},
     2,
     false,
     "the lightning works"},
    {"vaults/shafts.map",
     // Up the shaft flying, onto the landing, along the corridor (which
     // ends the flight), jumps held over the ledges and walls of the second
     // and third screens, the lift up to the shelf and a hop off it onto
     // the shelf, the jump through the roof, and over the last wall.
     "20 down 77\n20 down 57\n160 up 77\n170 down 72\n268 up 72\n305 down 77\n340 down 72\n952 up 72\n"
     "996 up 77\n1488 down 72\n1490 down 77\n1494 up 72\n1553 up 77\n1560 down 72\n1566 up 72\n1610 down 77\n"
     "1610 down 72\n1870 up 72\n",
     2100,
     {3, 2, 1, 0},
     0,
     true,
     "the windy shafts"},
    {"vaults/hall.map",
     // Up the gallery's ledges over the first wall, over the second down to
     // key 1 on its ledge, up the ledge and the turret's platform to the
     // lock, the flight over the spikes; then the hero stands and shoots
     // lightning at the guardian until it falls.
     "20 down 77\n20 down 57\n105 down 72\n110 up 72\n150 down 72\n170 up 72\n300 down 72\n455 up 72\n"
     "640 down 72\n1080 up 72\n1276 up 77\n1280 down 49\n1284 up 49\n1580 down 77\n",
     1800,
     {0},
     1,
     true,
     "the guardian's hall"},
};

void PrintTo(const LevelRun& run, std::ostream* os) { *os << run.Map; }

class VaultsEpisodeTest : public ::testing::TestWithParam<LevelRun> {};

TEST_P(VaultsEpisodeTest, TheScriptReachesTheEndTile) {
    const LevelRun& run = GetParam();
    ScratchDir dir;
    // The scripts are timed for the settings a fresh game starts with.
    std::filesystem::remove(dir / "jex.cfg");
    ASSERT_TRUE(dir.Exists(run.Map)) << run.Map << " is not in the game folder";
    dir.Write("keys.txt", std::string(kSkipTitle) + run.Script);
    constexpr int kStep = 10;
    std::vector<std::string> args = {
        "--headless", "--seed", "1", "--script", "keys.txt", "--exit-after", std::to_string(run.LastTick + 1)};
    for (int t = kStep; t <= run.LastTick; t += kStep) {
        args.push_back("--state");
        args.push_back(std::to_string(t) + ":s" + std::to_string(t) + ".json");
    }
    args.push_back("-c");
    args.push_back(run.Map);
    RunResult r = RunGame(dir, args);
    ASSERT_EQ(r.ExitCode, 0) << r.Output;

    std::vector<int> bands;
    int mostKeys = 0;
    bool flew = false;
    const int startLives = 3;
    nlohmann::json done;
    for (int t = kStep; t <= run.LastTick && done.is_null(); t += kStep) {
        std::string name = "s" + std::to_string(t) + ".json";
        ASSERT_TRUE(dir.Exists(name)) << "no state at tick " << t << "\n" << r.Output;
        nlohmann::json s = nlohmann::json::parse(dir.Read(name));
        int band = s["CurrentBand"].get<int>();
        if (bands.empty() || bands.back() != band) bands.push_back(band);
        mostKeys = std::max(mostKeys, s["Keys"].get<int>());
        if (s["Flying"].get<int>() != 0) flew = true;
        if (s["LevelDone"].get<bool>()) done = s;
    }
    ASSERT_FALSE(done.is_null()) << run.Why << ": the end tile was not reached by tick " << run.LastTick;
    EXPECT_EQ(bands, run.Bands) << run.Why;
    EXPECT_EQ(mostKeys, run.MostKeys) << run.Why;
    EXPECT_EQ(flew, run.Flies) << run.Why;
    EXPECT_EQ(done["Lives"], startLives) << run.Why << ": the script loses no life";
    EXPECT_EQ(done["Keys"], 0) << run.Why << ": every key picked up opened its lock";
    EXPECT_EQ(done["Flying"], 0) << run.Why << ": the level is left on foot";
}

INSTANTIATE_TEST_SUITE_P(Levels, VaultsEpisodeTest, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<LevelRun>& level) {
                             std::string name = level.param.Map + std::string("vaults/").size();
                             return name.substr(0, name.size() - 4);
                         });

// The episode is in the picker's list after the first one, its five levels
// in playing order with a story page before each, and every page fits the
// screen: at most 17 lines of plain ASCII, none longer than the 48
// characters that fit beside the page's margin.
TEST(VaultsEpisode, IsListedWithItsLevelsAndPages) {
    ScratchDir dir;
    std::vector<std::string> list = Lines(dir.Read("epps.lst"));
    auto at = std::find(list.begin(), list.end(), "vaults");
    ASSERT_NE(at, list.end());
    EXPECT_EQ(*(at - 1), "The Vaults of Vorz");
    EXPECT_EQ(list[1], "first");

    RunResult dump = RunTool(dir, {"episode", "dump", "vaults"});
    ASSERT_EQ(dump.ExitCode, 0) << dump.Output;
    std::vector<std::string> lines = Lines(dump.Output);
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], "levels 5");
    EXPECT_EQ(lines[1], "The Gate Road\troad");
    EXPECT_EQ(lines[5], "The Guardian's Hall\thall");
    EXPECT_EQ(lines[6], "pages 6");
    int pages = 0;
    for (size_t i = 7; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind("page ", 0) == 0) {
            ++pages;
            int count = std::stoi(line.substr(line.find(' ', 5) + 1));
            EXPECT_GT(count, 0) << line;
            EXPECT_LE(count, 17) << line;
            continue;
        }
        EXPECT_LE(line.size(), 48u) << line;
        for (char c : line) EXPECT_TRUE(c >= ' ' && c <= '~') << line;
    }
    EXPECT_EQ(pages, 6);

    RunResult check = RunTool(dir, {"check", "vaults"});
    EXPECT_EQ(check.ExitCode, 0) << check.Output;
}

}  // namespace
