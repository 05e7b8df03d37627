// The fourth bundled episode ("The Heights of Vorz"): listed last in the
// picker with its five levels and a story page before each, every page fits
// the screen and says nothing of how levels are made, the levels pass the
// checker, and none of them gives way to a player who only holds Right,
// Jump and Fire from the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cctype>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/game_run.h"

namespace {

constexpr const char* kEpisode = "heights";
constexpr const char* kMaps[] = {"doors", "springs", "turning", "lifts", "throne"};

// Characters of the story font that fit beside the page's margin.
constexpr std::size_t kPageLineFits = 48;
constexpr int kPageLines = 17;

// Words of the level designer, not of the story.
const char* const kDesignersWords[] = {"band", "tile", "level", "map", "screen", "link"};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST(HeightsEpisode, IsListedLastWithItsLevelsAndPages) {
    ScratchDir dir;
    std::vector<std::string> list = Lines(dir.Read("epps.lst"));
    ASSERT_GE(list.size(), 8u);
    EXPECT_EQ(list[list.size() - 2], "The Heights of Vorz");
    EXPECT_EQ(list.back(), kEpisode);

    RunResult dump = RunTool(dir, {"episode", "dump", kEpisode});
    ASSERT_EQ(dump.ExitCode, 0) << dump.Output;
    std::vector<std::string> lines = Lines(dump.Output);
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], "levels 5");
    for (std::size_t i = 0; i < std::size(kMaps); ++i) {
        const std::string& level = lines[i + 1];
        EXPECT_EQ(level.substr(level.find('\t') + 1), kMaps[i]) << level;
    }
    EXPECT_EQ(lines[6], "pages 6");
    for (std::size_t i = 7; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind("page ", 0) == 0) {
            int count = std::stoi(line.substr(line.find(' ', 5) + 1));
            EXPECT_GT(count, 0) << line;
            EXPECT_LE(count, kPageLines) << line;
            continue;
        }
        EXPECT_LE(line.size(), kPageLineFits) << line;
        for (char c : line) EXPECT_TRUE(c >= ' ' && c <= '~') << line;
        std::string words = " " + Lower(line) + " ";
        for (char& c : words) {
            if (!std::isalpha(static_cast<unsigned char>(c))) c = ' ';
        }
        for (const char* word : kDesignersWords) {
            EXPECT_EQ(words.find(std::string(" ") + word + " "), std::string::npos)
                << "the story says \"" << word << "\": " << line;
            EXPECT_EQ(words.find(std::string(" ") + word + "s "), std::string::npos)
                << "the story says \"" << word << "s\": " << line;
        }
    }

    RunResult check = RunTool(dir, {"check", kEpisode});
    EXPECT_EQ(check.ExitCode, 0) << check.Output;
}

// Right, Jump and Fire held from the start (after the title) for long
// enough to cross every level many times over: no level of the episode is
// finished so.
TEST(HeightsEpisode, HoldingRightJumpAndFireFinishesNoLevel) {
    constexpr int kLastTick = 8000;
    constexpr int kStep = 100;
    for (const char* map : kMaps) {
        SCOPED_TRACE(map);
        ScratchDir dir;
        std::filesystem::remove(dir / "jex.cfg");  // a fresh game plays on Medium
        dir.Write("keys.txt", "5 down 28\n6 up 28\n20 down 77\n20 down 72\n20 down 57\n");
        const std::string level = std::string(kEpisode) + "/" + map + ".map";
        std::vector<std::string> args = {
            "--headless", "--seed", "1", "--script", "keys.txt", "--exit-after", std::to_string(kLastTick + 1)};
        for (int t = kStep; t <= kLastTick; t += kStep) {
            args.push_back("--state");
            args.push_back(std::to_string(t) + ":s" + std::to_string(t) + ".json");
        }
        args.insert(args.end(), {"-c", level});
        RunResult r = RunGame(dir, args);
        ASSERT_EQ(r.ExitCode, 0) << r.Output;
        // The run stops early once every life is lost; states stop there.
        int states = 0;
        for (int t = kStep; t <= kLastTick; t += kStep) {
            std::string name = "s" + std::to_string(t) + ".json";
            if (!dir.Exists(name)) break;
            ++states;
            nlohmann::json s = nlohmann::json::parse(dir.Read(name));
            ASSERT_FALSE(s["LevelDone"].get<bool>())
                << level << " is finished by holding Right, Jump and Fire (tick " << t << ")";
        }
        EXPECT_GT(states, 0) << "no state written";
    }
}

}  // namespace
