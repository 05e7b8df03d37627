// A walker played through the headless game: asleep and unseen at first, it
// walks up to the hero standing at the start, shows up on the way and hurts
// the hero when it reaches it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/game_run.h"
#include "util/png_file.h"

using namespace jex::util;

namespace {

const std::string kFixtures = std::string(JEX_SOURCE_DIR) + "/tests/creatures/fixtures/";

// Lit pixels of the screenshot in the box.
int LitIn(const ScratchDir& dir, const std::string& name, int x0, int y0, int w, int h) {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    if (!ReadPng((dir.Path() / name).string(), width, height, pixels) || width != 320) {
        ADD_FAILURE() << "no screenshot " << name;
        return -1;
    }
    int lit = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) lit += pixels[static_cast<std::size_t>(y) * width + x] != 0;
    }
    return lit;
}

TEST(MonsterScenario, AWalkerWakesWalksUpToTheHeroAndHurtsIt) {
    if (!std::filesystem::exists(std::filesystem::path(JEX_GAME_DIR) / "litt.chr")) {
        GTEST_SKIP() << "the font litt.chr is not in the game folder yet";
    }
    ScratchDir dir;
    RunResult built = RunTool(dir, {"map", "build", kFixtures + "walker_meets_hero.lvl", "-o", "level.map"});
    ASSERT_EQ(built.ExitCode, 0) << built.Output;
    // Enter ends the title; then the hero stands still at column 2 of row 14
    // (Space would fire, and a shot would meet the walker once it is awake).
    dir.Write("keys.txt", "5 down 28\n6 up 28\n");
    std::vector<std::string> args = {"--headless",   "--seed",       "7",
                                     "--script",     "keys.txt",     "--exit-after",
                                     "481",          "--screenshot", "40:asleep.png",
                                     "--screenshot", "200:awake.png"};
    for (int t = 40; t <= 480; t += 20) {
        args.push_back("--state");
        args.push_back(std::to_string(t) + ":state" + std::to_string(t) + ".json");
    }
    args.push_back("-c");
    args.push_back("level.map");
    RunResult r = RunGame(dir, args);
    ASSERT_EQ(r.ExitCode, 0) << r.Output;

    std::vector<int> health;
    std::vector<int> walkerX;
    std::vector<int> awake;
    for (int t = 40; t <= 480; t += 20) {
        nlohmann::json s = nlohmann::json::parse(dir.Read("state" + std::to_string(t) + ".json"));
        EXPECT_EQ(s["MonsterCount"], 1) << "tick " << t;
        EXPECT_EQ(s["HeroX"], 20) << "tick " << t;
        health.push_back(s["Health"].get<int>());
        // The state lists the one walker with its own record.
        ASSERT_EQ(s["monsters"].size(), 1u) << "tick " << t;
        const nlohmann::json& m = s["monsters"][0];
        EXPECT_EQ(m["kind"], 30);  // the walker's tile code
        EXPECT_GT(m["HitPoints"].get<int>(), 0) << "tick " << t;
        walkerX.push_back(m["X"].get<int>());
        awake.push_back(m["Awake"].get<int>());
    }
    // Asleep at first, awake by tick 200, and on its way to the hero.
    EXPECT_EQ(awake.front(), 0);
    EXPECT_NE(awake[8], 0);
    EXPECT_LT(walkerX[8], walkerX.front());
    // Unhurt while the walker is on its way, then hurt 5 at a time while it
    // walks through the hero, once per damage cooldown.
    EXPECT_EQ(health.front(), 100);
    EXPECT_EQ(health[8], 100) << "hurt before the walker could have come";  // tick 200
    EXPECT_LT(health.back(), 100);
    EXPECT_GT(health.back(), 0);
    for (std::size_t i = 1; i < health.size(); ++i) {
        EXPECT_LE(health[i], health[i - 1]);
        EXPECT_EQ((100 - health[i]) % 5, 0);
    }

    // Asleep at first: nothing on the floor between the hero and the walker's
    // cell; awake later: its picture on the floor's row, nearer the hero.
    EXPECT_EQ(LitIn(dir, "asleep.png", 30, 140, 150, 10), 0);
    EXPECT_GT(LitIn(dir, "awake.png", 30, 140, 110, 10), 0);
    EXPECT_EQ(LitIn(dir, "awake.png", 150, 140, 30, 10), 0);
}

}  // namespace
