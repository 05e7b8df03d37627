// Levels played through the headless game: a script of held keys, a seed,
// and the play state read back at given ticks.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/game_run.h"

namespace {

const std::string kFixtures = std::string(JEX_SOURCE_DIR) + "/tests/play/fixtures/";

class PlayScenarioTest : public ::testing::Test {
protected:
    // Builds the level source into level.map, plays it with the script and
    // returns the states written at every tick from `from` to `to`.
    std::vector<nlohmann::json> Play(const std::string& source, const std::string& script, int from, int to) {
        RunResult built = RunTool(dir_, {"map", "build", kFixtures + source, "-o", "level.map"});
        EXPECT_EQ(built.ExitCode, 0) << built.Output;
        dir_.Write("keys.txt", script);
        std::vector<std::string> args = {
            "--headless", "--seed", "7", "--script", "keys.txt", "--exit-after", std::to_string(to + 1)};
        for (int t = from; t <= to; ++t) {
            args.push_back("--state");
            args.push_back(std::to_string(t) + ":state" + std::to_string(t) + ".json");
        }
        args.push_back("-c");
        args.push_back("level.map");
        RunResult r = RunGame(dir_, args);
        EXPECT_EQ(r.ExitCode, 0) << r.Output;
        std::vector<nlohmann::json> states;
        for (int t = from; t <= to; ++t) {
            std::string name = "state" + std::to_string(t) + ".json";
            if (!dir_.Exists(name)) {
                ADD_FAILURE() << "no state at tick " << t << "\n" << r.Output;
                break;
            }
            states.push_back(nlohmann::json::parse(dir_.Read(name)));
        }
        return states;
    }

    ScratchDir dir_;
};

// Enter at tick 5 ends the title; then the right arrow (keypad 6, the
// default Right control) is held.
constexpr const char* kSkipTitleAndHoldRight =
    "5 down 28\n"
    "6 up 28\n"
    "20 down 77\n";

TEST_F(PlayScenarioTest, CrossingTwoScreensAndTwoBandsReachesTheEnd) {
    std::vector<nlohmann::json> states = Play("cross_two_bands.txt", kSkipTitleAndHoldRight, 200, 1100);
    ASSERT_FALSE(states.empty());
    // On the way: through the second screen column of band 0 into band 1.
    bool sawSecondScreen = false;
    bool sawLowerBand = false;
    const nlohmann::json* done = nullptr;
    int32_t bestScore = 0;
    for (const nlohmann::json& s : states) {
        if (s["ScreenColumn"] == 2 && s["CurrentBand"] == 0) sawSecondScreen = true;
        if (s["CurrentBand"] == 1) sawLowerBand = true;
        if (s["LevelDone"] == true) {
            if (!done) done = &s;
            bestScore = std::max(bestScore, s["Score"].get<int32_t>());
        }
    }
    EXPECT_TRUE(sawSecondScreen);
    EXPECT_TRUE(sawLowerBand);
    ASSERT_NE(done, nullptr) << "the end of the level was not reached";
    // The treasure of 25 and the bonus: no monster and no treasure left, no
    // switch on the level: 2000 + 3000 on Medium, counted up in steps.
    EXPECT_EQ(bestScore, 25 + 5000);
    const nlohmann::json& s = *done;
    EXPECT_EQ(s["Lives"], 3);
    EXPECT_EQ(s["CurrentBand"], 1);
    EXPECT_EQ(s["ScreenColumn"], 2);
    EXPECT_EQ(s["HeroY"], 140);
    // The end tile and the treasure were taken from the map.
    EXPECT_EQ(s["screen"][14][27], 0);
    EXPECT_EQ(s["screen"][14][29], 0);
}

TEST_F(PlayScenarioTest, DeathOnHazardsReturnsToTheCheckpoint) {
    // Right is held across the checkpoint onto the hazards, then let go: the
    // hero stands on the hazards until it dies.
    std::string script = std::string(kSkipTitleAndHoldRight) + "140 up 77\n";
    std::vector<nlohmann::json> states = Play("checkpoint_death.txt", script, 900, 900);
    ASSERT_EQ(states.size(), 1u);
    const nlohmann::json& s = states[0];
    EXPECT_EQ(s["Lives"], 2);
    EXPECT_EQ(s["Health"], 100);
    EXPECT_EQ(s["HeroX"], 60);
    EXPECT_EQ(s["HeroY"], 140);
    EXPECT_EQ(s["ScreenColumn"], 1);
    EXPECT_EQ(s["screen"][14][6], 161);  // the used checkpoint
    EXPECT_EQ(s["screen"][14][12], 11);  // the hazards stay
    EXPECT_EQ(s["Walking"], false);
    EXPECT_EQ(s["LevelDone"], false);
}

TEST_F(PlayScenarioTest, WalkingAlongTheShowcaseFloorTakesItsItemsAndOpensTheLock) {
    // Along row 14: a health tile at full health (a bottle), a treasure of 25,
    // a grenade supply, a lightning-bolt supply, key 1, then locked switch 1,
    // whose chain clears two of the three switch blocks; the steps stop the
    // hero.
    std::vector<nlohmann::json> states = Play("showcase.txt", kSkipTitleAndHoldRight, 400, 400);
    ASSERT_EQ(states.size(), 1u);
    const nlohmann::json& s = states[0];
    EXPECT_EQ(s["Score"], 25);
    EXPECT_EQ(s["HealthBottles"], 1);
    EXPECT_EQ(s["Health"], 100);
    EXPECT_EQ(s["Grenades"], 5);
    EXPECT_EQ(s["LightningBolts"], 50);
    EXPECT_EQ(s["Keys"], 0);  // used on the lock
    EXPECT_EQ(s["screen"][14][18], 155);
    EXPECT_EQ(s["screen"][11][28], 0);
    EXPECT_EQ(s["screen"][12][28], 0);
    EXPECT_EQ(s["screen"][13][28], 8);
    EXPECT_EQ(s["HeroX"], 242);  // x + 7 against the step at column 25
    EXPECT_EQ(s["HeroY"], 140);
}

}  // namespace
