// The episodes shipped in the game folder load, play through and pass the
// level checker.
#include <gtest/gtest.h>

#include "play/level_sequence.h"
#include "play/level_start.h"
#include "support/game_run.h"
#include "world/world_fixture.h"

using namespace jex::game;
using namespace jex::play;
using namespace jex::world;

namespace {

class BundledEpisodeTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        std::filesystem::copy(
            JEX_GAME_DIR, dir_.Path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(BundledEpisodeTest, EveryLevelPassesTheChecker) {
    RunResult r = RunTool(dir_, {"check", "."});
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
}

TEST_F(BundledEpisodeTest, TheFirstEpisodeHasAPageBeforeEveryLevel) {
    LoadEpisode("first");
    ASSERT_EQ(Episode.LevelCount, 3);
    EXPECT_EQ(Episode.StoryPageCount, 4);
    StoryPage page;
    for (int level = 1; level <= 3; ++level) {
        AdvanceLevel();
        EXPECT_EQ(CurrentLevelIndex(), level);
        EXPECT_TRUE(GetStoryPage(level, page));
        EXPECT_GT(page.LineCount, 0);
        // Every level starts its hero on an empty tile, above the floor.
        EXPECT_EQ(GetViewTile(static_cast<int16_t>(Game.Hero.X / 10), static_cast<int16_t>(Game.Hero.Y / 10)), 0);
        EnterScreen(Map.ScreenColumn, Map.CurrentBand);
    }
    EXPECT_EQ(Episode.LevelsRemaining, 0);
}

}  // namespace
