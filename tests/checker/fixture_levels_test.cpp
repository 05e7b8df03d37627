// The hand-made test levels build, and hold what their comments promise.
#include "checker/fixtures/fixture_levels.h"

#include "play/level_start.h"
#include "checker/level_check.h"
#include "world/world_fixture.h"

using namespace jex::game;
using namespace jex::checker;
using namespace jex::play;
using namespace jex::world;

namespace {

using FixtureLevelsTest = WorldTest;

TEST_F(FixtureLevelsTest, BuildAndPassTheChecker) {
    struct Case {
        const char* Name;
        int16_t ScreenColumn, Band, HeroX, HeroY;
        std::size_t Problems;
    } cases[] = {
        {"flat", 1, 0, 20, 140, 0},
        {"items", 1, 0, 20, 140, 0},
        {"tall", 2, 1, 120, 140, 0},
        {"crowded", 1, 0, 10, 140, 1},  // more than 51 monster tiles, on purpose
    };
    // Each map must be written before LoadLevel can read it, and the checks below look at what
    // that load left in Map and Game.
    for (const Case& c : cases) {
        WriteFixtureMap(c.Name, std::string(c.Name) + ".map");
        LoadLevel("", std::string(c.Name) + ".map");
        EXPECT_EQ(Map.ScreenColumn, c.ScreenColumn) << c.Name;
        EXPECT_EQ(Map.CurrentBand, c.Band) << c.Name;
        EXPECT_EQ(Game.Hero.X, c.HeroX) << c.Name;
        EXPECT_EQ(Game.Hero.Y, c.HeroY) << c.Name;
        std::vector<std::string> problems;
        // CheckLoadedLevel is given no level name: it judges the level loaded just above and adds
        // one string to the vector for each problem.
        CheckLoadedLevel(problems);
        EXPECT_EQ(problems.size(), c.Problems) << c.Name;
    }
    // Reads the file the loop wrote, so the "crowded" case must stay in the table. Entering the
    // screen shows that monsters beyond 51 are left out.
    LoadLevel("", "crowded.map");
    EnterScreen(1, 0);
    EXPECT_EQ(Game.Screen.MonsterCount, 51);
}

}  // namespace
