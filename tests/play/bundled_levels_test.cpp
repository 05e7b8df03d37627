// What the bundled levels are built to show, checked by playing their demos
// and reading their maps: every band of a tall level is played through on
// the way to the end, the third episode is listed with its levels and pages,
// between them the three episodes use every tile code and monster kind, and
// no hazard waits unseen where the hero comes onto a screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "creatures/monster_kinds.h"
#include "support/game_run.h"
#include "util/png_file.h"
#include "world/episode.h"
#include "world/level_map.h"
#include "world/tile_codes.h"

namespace {

struct Demo {
    std::string Seed, Level;
    int Done = 0;
    std::string Events;  // the demo's events, as --script reads them
};

// A demo file: "NAME VALUE" header lines, then the events.
Demo ReadDemo(const std::string& name) {
    std::ifstream in(std::filesystem::path(JEX_SOURCE_DIR) / "assets" / "demos" / name);
    Demo demo;
    std::string line;
    bool inEvents = false;
    while (std::getline(in, line)) {
        std::string text = line.substr(0, line.find('#'));
        std::istringstream words(text);
        std::string first, value;
        if (!(words >> first)) continue;
        if (!inEvents && !std::isdigit(static_cast<unsigned char>(first[0]))) {
            words >> value;
            if (first == "seed") demo.Seed = value;
            if (first == "level") demo.Level = value;
            if (first == "done") demo.Done = std::stoi(value);
            continue;
        }
        inEvents = true;
        demo.Events += text + "\n";
    }
    return demo;
}

struct TallLevel {
    const char* Demo;
    int Bands;
};

const TallLevel kTallLevels[] = {
    {"first/level2.txt", 4},   {"vaults/under.txt", 4}, {"vaults/shafts.txt", 4}, {"citadel/tower.txt", 8},
    {"citadel/wells.txt", 12}, {"citadel/keep.txt", 4}, {"heights/doors.txt", 4},
};

void PrintTo(const TallLevel& level, std::ostream* os) { *os << level.Demo; }

class TallLevelTest : public ::testing::TestWithParam<TallLevel> {};

TEST_P(TallLevelTest, ItsDemoPassesThroughEveryBandToTheEnd) {
    const TallLevel& level = GetParam();
    Demo demo = ReadDemo(level.Demo);
    ASSERT_FALSE(demo.Level.empty()) << level.Demo << " names no level";
    ASSERT_GT(demo.Done, 0) << level.Demo;
    ScratchDir dir;
    std::filesystem::remove(dir / "jex.cfg");  // a fresh game plays on Medium
    dir.Write("keys.txt", demo.Events);
    constexpr int kStep = 10;
    std::vector<std::string> args = {
        "--headless", "--seed", demo.Seed, "--script", "keys.txt", "--exit-after", std::to_string(demo.Done + 1)};
    for (int t = kStep; t < demo.Done; t += kStep) {
        args.push_back("--state");
        args.push_back(std::to_string(t) + std::string(":s") + std::to_string(t) + ".json");
    }
    args.insert(args.end(), {"--state", std::to_string(demo.Done) + ":done.json", "-c", demo.Level});
    RunResult r = RunGame(dir, args);
    ASSERT_EQ(r.ExitCode, 0) << r.Output;

    std::set<int> bands;
    for (int t = kStep; t < demo.Done; t += kStep) {
        std::string name = std::string("s") + std::to_string(t) + ".json";
        ASSERT_TRUE(dir.Exists(name)) << "no state at tick " << t << "\n" << r.Output;
        nlohmann::json s = nlohmann::json::parse(dir.Read(name));
        EXPECT_EQ(s["BandCount"], level.Bands);
        bands.insert(s["CurrentBand"].get<int>());
    }
    nlohmann::json done = nlohmann::json::parse(dir.Read("done.json"));
    EXPECT_TRUE(done["LevelDone"].get<bool>()) << level.Demo << ": the end is not reached by tick " << demo.Done;
    for (int b = 0; b < level.Bands; ++b)
        EXPECT_TRUE(bands.count(b)) << level.Demo << ": band " << b << " is never entered";
}

INSTANTIATE_TEST_SUITE_P(Bundled, TallLevelTest, ::testing::ValuesIn(kTallLevels),
                         [](const ::testing::TestParamInfo<TallLevel>& tall) {
                             std::string name = tall.param.Demo;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

// The first level teaches without words: walking alone stops at the low
// wall of the first screen, walking and jumping at the cracked blocks of the
// second (the shots also clear the walker of the low passage), and only with
// shooting too does the hero reach the end.
struct Lesson {
    const char* Keys;  // after the title, held to the end
    bool Finishes;
    int StopsOnScreen;  // where the hero is when the run ends, if it does not finish
    const char* Why;
};

const Lesson kLessons[] = {
    {"20 down 77\n", false, 1, "walking alone"},
    {"20 down 77\n20 down 72\n", false, 2, "walking and jumping"},
    {"20 down 77\n20 down 72\n20 down 57\n", true, 0, "walking, jumping and shooting"},
};

TEST(FirstLevel, NeedsWalkingJumpingAndShootingToFinish) {
    constexpr int kLastTick = 3000;
    for (const Lesson& lesson : kLessons) {
        ScratchDir dir;
        std::filesystem::remove(dir / "jex.cfg");
        dir.Write("keys.txt", std::string("5 down 28\n6 up 28\n") + lesson.Keys);
        RunResult r = RunGame(dir, {"--headless", "--seed", "1", "--script", "keys.txt", "--state",
                                    std::to_string(kLastTick) + ":end.json", "--exit-after",
                                    std::to_string(kLastTick + 1), "-c", "first/level1.map"});
        ASSERT_EQ(r.ExitCode, 0) << r.Output;
        nlohmann::json end = nlohmann::json::parse(dir.Read("end.json"));
        EXPECT_EQ(end["LevelDone"].get<bool>(), lesson.Finishes) << lesson.Why;
        if (!lesson.Finishes) {
            EXPECT_EQ(end["ScreenColumn"], lesson.StopsOnScreen) << lesson.Why;
        }
    }
}

// Characters of the story font that fit across the screen from the page's
// margin.
constexpr std::size_t kPageLineFits = 48;

// The third episode ships packed and comes after the other two in the
// picker, its five levels in playing order with a story page before each,
// every page short enough for the screen, and its levels pass the checker.
TEST(CitadelEpisode, IsListedThirdWithItsLevelsAndPages) {
    ScratchDir dir;
    // Shipped packed: its two text files as one episode.huf.
    EXPECT_TRUE(dir.Exists("citadel/episode.huf"));
    EXPECT_FALSE(dir.Exists("citadel/maps.lst"));
    EXPECT_FALSE(dir.Exists("citadel/episode.txt"));
    std::vector<std::string> list = Lines(dir.Read("epps.lst"));
    ASSERT_GE(list.size(), 6u);
    EXPECT_EQ(list[4], "The Sunken Citadel");
    EXPECT_EQ(list[5], "citadel");

    RunResult dump = RunTool(dir, {"episode", "dump", "citadel"});
    ASSERT_EQ(dump.ExitCode, 0) << dump.Output;
    std::vector<std::string> lines = Lines(dump.Output);
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], "levels 5");
    EXPECT_EQ(lines[1], "The Drowned Gate\tgate");
    EXPECT_EQ(lines[5], "The Keep\tkeep");
    EXPECT_EQ(lines[6], "pages 6");
    for (size_t i = 7; i < lines.size(); ++i) {
        if (lines[i].rfind("page ", 0) == 0) {
            int count = std::stoi(lines[i].substr(lines[i].find(' ', 5) + 1));
            EXPECT_GT(count, 0) << lines[i];
            EXPECT_LE(count, jex::world::kStoryPageLines) << lines[i];
        } else {
            EXPECT_LE(lines[i].size(), kPageLineFits) << lines[i];
        }
    }
    RunResult check = RunTool(dir, {"check", "citadel"});
    EXPECT_EQ(check.ExitCode, 0) << check.Output;
}

// The tile codes of the bundled maps, from "jextool map dump".
std::set<int> CodesOf(const ScratchDir& dir, const std::string& map) {
    RunResult dump = RunTool(dir, {"map", "dump", map});
    std::set<int> codes;
    for (const std::string& line : Lines(dump.Output)) {
        if (line.rfind("links", 0) == 0) break;
        std::istringstream words(line);
        std::vector<int> row;
        int code;
        while (words >> code) row.push_back(code);
        if (row.size() >= 121) codes.insert(row.begin(), row.begin() + 121);
    }
    return codes;
}

// The bundled levels in playing order: episodes as the picker lists them,
// each episode's levels in its own order ("EPISODE/MAP"), as "jextool
// episode dump" reads them from maps.lst or a packed episode.huf.
std::vector<std::string> LevelsInOrder(const ScratchDir& dir) {
    std::vector<std::string> levels;
    std::vector<std::string> episodes = Lines(dir.Read("epps.lst"));
    for (size_t e = 1; e < episodes.size(); e += 2) {
        RunResult dump = RunTool(dir, {"episode", "dump", episodes[e]});
        EXPECT_EQ(dump.ExitCode, 0) << dump.Output;
        std::vector<std::string> lines = Lines(dump.Output);
        if (lines.empty() || lines[0].rfind("levels ", 0) != 0) continue;
        std::size_t count = std::stoul(lines[0].substr(7));
        for (std::size_t i = 1; i <= count && i < lines.size(); ++i) {
            levels.push_back(episodes[e] + "/" + lines[i].substr(lines[i].find('\t') + 1));
        }
    }
    return levels;
}

// The sprites that show nothing the game's rules know: free for scenery.
struct CodeRun {
    int First, Last;
};
constexpr CodeRun kSceneryRuns[] = {{18, 20}, {87, 97}, {136, 137}, {162, 165}};

// Every tile code a level must hold somewhere and every monster kind: all
// codes but the monsters' other frames, the turret's other frame, the effect
// sprites and the codes the game writes.
std::set<int> EveryTileCode() {
    using namespace jex::world;
    using namespace jex::creatures;
    std::set<int> wanted;
    // Empty, walls, items, hazards, the breakable block, the ledge and the turret.
    for (int c = kTileEmpty; c <= kTileTurret; ++c) wanted.insert(c);
    for (const CodeRun& run : kSceneryRuns) {
        for (int c = run.First; c <= run.Last; ++c) wanted.insert(c);
    }
    for (int c = kTileTreasure25; c <= kTileTreasure150; ++c) wanted.insert(c);
    for (int c = kFirstDropperKind; c <= kLastDropperKind; ++c) wanted.insert(c);
    for (int c : {kTileLevelEnd, kTileTreasure300, kTileBlockLightning, kTileBlockGrenade, kTileLightningSupply,
                  kTileGrenadeSupply, kTileTeleport, kTileSwitch, kTileStartFlying, kTileStopFlying, kTileKey1,
                  kTileKey2, kTileLock1, kTileLock2, kTileCheckpoint})
        wanted.insert(c);
    for (int c :
         {kBoltGuardianKind,  kCarefulWalkerKind, kBoltWalkerKind,    kArmouredWalkerKind, kGrenadierKind,
          kGunnerKind,        kGunGuardianKind,   kPopUpTrapKind,     kGrenadeThrowerKind, kWalkingBombKind,
          kJumperKind,        kShieldBearerKind,  kDoubleShooterKind, kChargerKind,        kLurkerKind,
          kLeaperKind,        kSpringKind,        kBoltClimberKind,   kGunClimberKind,     kBurstTurretKind,
          kPulsingHazardKind, kFallingRockKind,   kLiftKind,          kSpikedWalkerKind})
        wanted.insert(c);
    return wanted;
}

// What the game writes into the map as play goes on: a used switch, the
// opened locks, a used checkpoint, the nest a jumper leaves and the hook of a
// fallen rock. A level need not hold them; placed, they only mislead.
std::set<int> CodesTheGameWrites() {
    using namespace jex::world;
    return {kTileSwitchUsed, kTileLock1Open, kTileLock2Open, kTileCheckpointUsed, kTileJumperNest, kTileRockHook};
}

TEST(BundledLevels, UseEveryTileCodeAndMonsterKindBetweenThem) {
    ScratchDir dir;
    std::set<int> used;
    for (const std::string& level : LevelsInOrder(dir)) {
        std::set<int> codes = CodesOf(dir, level + ".map");
        EXPECT_FALSE(codes.empty()) << level;
        used.insert(codes.begin(), codes.end());
    }
    for (int c : EveryTileCode()) EXPECT_TRUE(used.count(c)) << "no bundled level uses tile code " << c;
}

// A level's tiles from "jextool map dump": every band's rows of tiles (its
// seventeenth byte a column, which no tile is, left out), band after band.
struct Tiles {
    int Bands = 0;
    std::vector<std::vector<int>> Rows;
    int At(int band, int row, int column) const {
        return Rows[static_cast<std::size_t>(band * jex::world::kScreenTileRows + row)]
                   [static_cast<std::size_t>(column)];
    }
};

Tiles TilesOf(const ScratchDir& dir, const std::string& map) {
    using jex::world::kBandColumns;
    using jex::world::kColumnBytes;
    Tiles t;
    std::vector<std::vector<int>> all;
    for (const std::string& line : Lines(RunTool(dir, {"map", "dump", map}).Output)) {
        if (line.rfind("bands ", 0) == 0) t.Bands = std::stoi(line.substr(6));
        if (line.rfind("links", 0) == 0) break;
        std::istringstream words(line);
        std::vector<int> row;
        int code;
        while (words >> code) row.push_back(code);
        if (row.size() >= static_cast<std::size_t>(kBandColumns)) all.push_back(row);
    }
    for (std::size_t i = 0; i < all.size() && i < static_cast<std::size_t>(t.Bands * kColumnBytes); ++i) {
        if (i % kColumnBytes < static_cast<std::size_t>(jex::world::kScreenTileRows)) t.Rows.push_back(all[i]);
    }
    return t;
}

// No hazard waits where the hero arrives on a screen it has not seen: under
// a drop from the band above (the fall goes on into the band below, out of
// sight) or on the first two columns past a screen's side, where a walk
// comes in.
TEST(BundledLevels, NoHazardWaitsWhereTheHeroArrivesOnAScreen) {
    using namespace jex::world;
    constexpr int kCellsIn = 2;
    auto hazard = [](int c) { return c >= kTileHazardFirst && c <= kTileHazardLast; };
    auto solid = [](int c) { return c >= kTileWallFirst && c <= kTileWallLast; };
    auto holds = [&](int c) { return solid(c) || c == kTileLedge; };
    const int last = kScreenTileRows - 1;
    const int width = kScreenTileColumns - 1;  // screens share their border column
    ScratchDir dir;
    for (const std::string& level : LevelsInOrder(dir)) {
        Tiles t = TilesOf(dir, level + ".map");
        ASSERT_EQ(t.Rows.size(), static_cast<std::size_t>(t.Bands * kScreenTileRows)) << level;
        for (int band = 1; band < t.Bands; ++band) {
            for (int column = 0; column < kBandColumns; ++column) {
                if (holds(t.At(band - 1, last, column))) continue;
                for (int row = 0; row <= last && !holds(t.At(band, row, column)); ++row) {
                    EXPECT_FALSE(hazard(t.At(band, row, column)))
                        << level << ": a drop from band " << band - 1 << " down map column " << column
                        << " meets the hazard on row " << row << " of band " << band;
                }
            }
        }
        for (int band = 0; band < t.Bands; ++band) {
            for (int border = width; border < kBandColumns - 1; border += width) {
                for (int row = 0; row <= last; ++row) {
                    if (solid(t.At(band, row, border - 1)) || solid(t.At(band, row, border + 1))) continue;
                    for (int d = 1; d <= kCellsIn; ++d) {
                        EXPECT_FALSE(hazard(t.At(band, row, border + d)))
                            << level << ": a hazard " << d << " in from the left of screen " << border / width + 1
                            << " of band " << band << ", row " << row;
                        EXPECT_FALSE(hazard(t.At(band, row, border - d)))
                            << level << ": a hazard " << d << " in from the right of screen " << border / width
                            << " of band " << band << ", row " << row;
                    }
                }
            }
        }
    }
}

// docs/levels/EPISODE-LEVEL.png, the whole level as the build draws it into
// build/levels/EPISODE/LEVEL.png, is drawn from the level as it is now.
TEST(BundledLevels, TheLevelPicturesUnderDocsShowTheLevelsAsTheyAre) {
    namespace fs = std::filesystem;
    const fs::path docs = fs::path(JEX_SOURCE_DIR) / "docs" / "levels";
    const fs::path built = fs::path(JEX_GAME_DIR).parent_path() / "levels";
    // Compared pixel for pixel: the PNG coding may differ from one libpng to another.
    struct Picture {
        int Width = 0, Height = 0;
        std::vector<uint32_t> Pixels;
        bool operator==(const Picture&) const = default;
    };
    auto read = [](const fs::path& f) {
        Picture p;
        EXPECT_TRUE(jex::util::ReadPng(f.string(), p.Width, p.Height, p.Pixels)) << f;
        return p;
    };
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(docs)) {
        std::string name = entry.path().stem().string();
        std::size_t dash = name.find('-');
        if (entry.path().extension() != ".png" || dash == std::string::npos) continue;
        fs::path source = fs::path(JEX_SOURCE_DIR) / "assets" / "episodes" / name.substr(0, dash) /
                          (name.substr(dash + 1) + ".lvl");
        if (!fs::exists(source)) continue;  // a picture of play, not of a level
        fs::path drawn = built / name.substr(0, dash) / (name.substr(dash + 1) + ".png");
        ASSERT_TRUE(fs::exists(drawn)) << drawn << " was not drawn by the build";
        EXPECT_TRUE(read(entry.path()) == read(drawn))
            << entry.path() << " shows an older " << source.filename() << ": copy " << drawn << " over it";
        ++compared;
    }
    ScratchDir dir;
    const std::size_t episodes = Lines(dir.Read("epps.lst")).size() / 2;
    EXPECT_GE(static_cast<std::size_t>(compared), episodes) << "a picture of a level of each episode";
}

// docs/tiles.md names, for every code, the first level that uses it.
TEST(BundledLevels, TheTableOfTileCodesNamesTheFirstLevelOfEach) {
    ScratchDir dir;
    std::map<int, std::string> first;
    for (const std::string& level : LevelsInOrder(dir)) {
        for (int code : CodesOf(dir, level + ".map")) first.emplace(code, level);
    }
    std::ifstream in(std::filesystem::path(JEX_SOURCE_DIR) / "docs" / "tiles.md");
    ASSERT_TRUE(in) << "docs/tiles.md is missing";
    std::string line;
    std::set<int> listed;
    while (std::getline(in, line)) {
        // "| CODE | what it is | Episode, "Title" (EPISODE/MAP) |"
        if (line.size() < 3 || line[0] != '|' || !std::isdigit(static_cast<unsigned char>(line[2]))) continue;
        int code = std::stoi(line.substr(2));
        listed.insert(code);
        if (CodesTheGameWrites().count(code) && !first.count(code)) {
            EXPECT_NE(line.find("written by the game"), std::string::npos) << line;
            continue;
        }
        std::size_t open = line.rfind('('), close = line.rfind(')');
        ASSERT_NE(open, std::string::npos) << line;
        std::string level = line.substr(open + 1, close - open - 1);
        ASSERT_TRUE(first.count(code)) << "no level uses code " << code << ": " << line;
        EXPECT_EQ(level, first[code]) << "code " << code;
    }
    std::set<int> every = EveryTileCode();
    for (int c : CodesTheGameWrites()) every.insert(c);
    EXPECT_EQ(listed, every) << "the table lists other codes than a level may hold";
}

}  // namespace

namespace {

// Right, Jump and Fire held from the start (after the title), long enough to
// cross any level many times over: only the game's very first level, which
// teaches those three keys, is finished so. Every other level asks for more
// (going back, a key off the way, a wall to climb, a guardian to outlast).
TEST(BundledLevels, HoldingRightJumpAndFireFinishesOnlyTheGamesFirstLevel) {
    constexpr int kLastTick = 12000;
    constexpr int kStep = 1000;
    ScratchDir list;
    std::vector<std::string> levels = LevelsInOrder(list);
    ASSERT_FALSE(levels.empty());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i]);
        ScratchDir dir;
        std::filesystem::remove(dir / "jex.cfg");  // a fresh game: Medium, the arrows and Space
        dir.Write("keys.txt", "5 down 28\n6 up 28\n20 down 77\n20 down 72\n20 down 57\n");
        std::vector<std::string> args = {
            "--headless", "--seed", "1", "--script", "keys.txt", "--exit-after", std::to_string(kLastTick + 1)};
        for (int t = kStep; t <= kLastTick; t += kStep) {
            args.push_back("--state");
            args.push_back(std::to_string(t) + ":s" + std::to_string(t) + ".json");
        }
        args.insert(args.end(), {"-c", levels[i] + ".map"});
        RunResult r = RunGame(dir, args);
        ASSERT_EQ(r.ExitCode, 0) << r.Output;
        bool done = false;
        for (int t = kStep; t <= kLastTick && !done; t += kStep) {
            std::string name = "s" + std::to_string(t) + ".json";
            if (!dir.Exists(name)) break;  // every life lost
            done = nlohmann::json::parse(dir.Read(name))["LevelDone"].get<bool>();
        }
        EXPECT_EQ(done, i == 0) << levels[i]
                                << (i == 0 ? " no longer teaches by holding three keys"
                                           : " is finished by holding Right, Jump and Fire");
    }
}

// A tall level uses its rock: the hero can get to at least 60 % of its
// screens (jextool check --reach counts them as the checker's search does).
TEST(BundledLevels, TallLevelsOpenAtLeastThreeFifthsOfTheirScreens) {
    ScratchDir dir;
    RunResult r = RunTool(dir, {"check", "--reach", "."});
    int tall = 0;
    for (const std::string& line : Lines(r.Output)) {
        std::size_t at = line.find("the hero gets to ");
        if (at == std::string::npos) continue;
        std::istringstream words(line.substr(at + 17));
        int reached = 0, screens = 0;
        std::string of, its;
        words >> reached >> of >> its >> screens;
        if (screens <= jex::world::kScreensPerBand) continue;
        ++tall;
        EXPECT_GE(reached * 5, screens * 3) << line;
    }
    EXPECT_GT(tall, 0) << r.Output;
}

}  // namespace
