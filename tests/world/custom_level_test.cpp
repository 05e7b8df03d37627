// "-c FILE.map": the game starts in that level after the title, headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/game_run.h"
#include "util/png_file.h"

using namespace jex::util;

namespace {

// Builds a map from text with the tool, plays it with a scripted key press, and checks one tick
// twice: through the state file and through the picture.
TEST(CustomLevel, StartsTheGameAtTheLevelsStartPointAfterTheTitle) {
    if (!std::filesystem::exists(std::filesystem::path(JEX_GAME_DIR) / "litt.chr")) {
        GTEST_SKIP() << "the font litt.chr is not in the game folder yet";
    }
    ScratchDir dir;
    // Four bands of 16 rows and 121 columns, empty but for a floor of '1' in the bottom row, row
    // 15.
    std::string source = "bands 4\n";
    for (int b = 0; b < 4; ++b) {
        source += "band " + std::to_string(b) + "\n";
        for (int row = 0; row < 16; ++row) source += std::string(121, row == 15 ? '1' : '.') + "\n";
    }
    // The numbers after the arrow return in the state below: tile 12,14 at 10 pixels a tile puts
    // the hero at 120,140, on screen column 3 of band 2.
    source += "links\n0 0 1 0 -> 12 14 3 2\n";
    dir.Write("mine.lvl", source);
    ASSERT_EQ(RunTool(dir, {"map", "build", "mine.lvl", "-o", "mine.map"}).ExitCode, 0);
    // The title stays up until a key or its time is over; a key ends it.
    dir.Write("keys.txt", "20 down 57\n22 up 57\n");
    // State and screenshot are both taken at 150, after the key is released at 22 and before the
    // exit at 200.
    RunResult r = RunGame(dir, {"--headless", "--script", "keys.txt", "--exit-after", "200", "--state",
                                "150:state.json", "--screenshot", "150:shot.png", "-c", "mine.map"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    nlohmann::json state = nlohmann::json::parse(dir.Read("state.json"));
    EXPECT_EQ(state["ScreenColumn"], 3);
    EXPECT_EQ(state["CurrentBand"], 2);
    EXPECT_EQ(state["HeroX"], 120);
    EXPECT_EQ(state["HeroY"], 140);
    EXPECT_EQ(state["Lives"], 3);
    EXPECT_EQ(state["LevelsRemaining"], 0);
    // The screen shows the floor of the start screen and the hero on it.
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(ReadPng((dir.Path() / "shot.png").string(), width, height, pixels));
    ASSERT_EQ(width, 320);
    // Counts the pixels of a box that are not zero. The boxes used are one tile each: 120,140 is
    // the hero's tile, 40,150 lies in floor row 15, and 200,60 is tile 20,6, which is empty.
    auto litIn = [&](int x0, int y0, int w, int h) {
        int lit = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) lit += pixels[static_cast<std::size_t>(y) * width + x] != 0;
        }
        return lit;
    };
    EXPECT_GT(litIn(120, 140, 10, 10), 0) << "no hero at its start point";
    EXPECT_GT(litIn(40, 150, 10, 10), 0) << "no floor";
    EXPECT_EQ(litIn(200, 60, 10, 10), 0) << "something in the empty air";
}

// The message can be sought in Output because standard error is captured there too.
TEST(CustomLevel, AMissingMapEndsTheProgramWithRuntimeErrorTwo) {
    ScratchDir dir;
    RunResult r = RunGame(dir, {"--headless", "--exit-after", "50", "-c", "nowhere.map"});
    EXPECT_NE(r.ExitCode, 0);
    EXPECT_NE(r.Output.find("Runtime error 2"), std::string::npos) << r.Output;
    EXPECT_NE(r.Output.find("nowhere.map"), std::string::npos) << r.Output;
}

}  // namespace
