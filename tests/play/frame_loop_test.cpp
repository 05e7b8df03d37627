/*
 * Checks when the frame loop runs a frame, by writing the 16-bit tick count by hand and calling
 * FrameTick. Timer ratio and game speed give the frame period, Play.Clock.NextFrameTick holds the
 * deadline, and FrameRan tells whether the last FrameTick ran a frame. All of this is global
 * state, so SetUp prepares it anew and the timing tests choose ratio and speed before they poll.
 * The last two tests follow the hero's damage cooldown and invincibility counter.
 */
#include <vector>

#include "config/settings.h"
#include "game/game_state.h"
#include "input/joystick.h"
#include "input/keyboard.h"
#include "input/timer.h"
#include "play/frame_loop.h"
#include "play/play_module.h"
#include "support/test_host.h"
#include "world/level_map.h"
#include "world/tile_codes.h"

using namespace jex::config;
using namespace jex::game;
using namespace jex::input;
using namespace jex::play;
using namespace jex::world;

namespace {

class FrameLoopTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        InitLevelMap();
        InstallTimer();
        InstallKeyboard();
        InitJoystick();
        InitGamePlay();
        // The hero stands on a floor, so that frames move nothing.
        for (int16_t c = 0; c < 31; ++c) SetViewTile(c, 15, kTileWallFirst);
        Game.Hero.X = 100;
        Game.Hero.Y = 140;
        Config = Settings{};
    }

    // Runs FrameTick once at each tick count of the list; returns the ticks
    // at which a frame ran.
    std::vector<uint16_t> FramesAt(const std::vector<uint16_t>& ticks) {
        std::vector<uint16_t> frames;
        for (uint16_t t : ticks) {
            // The count must be set before the call, which reads it. A tick repeated in the list
            // is one more poll within the same tick.
            Timer.TickCount = t;
            FrameTick();
            if (FrameRan()) frames.push_back(t);
        }
        return frames;
    }

    static std::vector<uint16_t> Range(uint16_t from, int count) {
        std::vector<uint16_t> v;
        // The cast lets the list run through the wrap: from 65530, the seventh entry is 0.
        for (int i = 0; i < count; ++i) v.push_back(static_cast<uint16_t>(from + i));
        return v;
    }
};

TEST_F(FrameLoopTest, FramePeriodFollowsSpeedAndTimerRatio) {
    struct Case {
        uint8_t Ratio, Speed;
        // The expected periods equal speed × ratio / 2 in whole numbers, so 1 × 1 / 2 gives 0 and
        // the next frame is due at once.
        int Period;
    } cases[] = {{2, 1, 1}, {2, 2, 2}, {2, 4, 4}, {2, 6, 6}, {1, 1, 0}, {1, 2, 1}, {1, 4, 2}, {1, 6, 3}};
    for (const Case& c : cases) {
        Timer.TimerRatio = c.Ratio;
        Config.GameSpeed = c.Speed;
        Play.Clock.NextFrameTick = 1000;
        Timer.TickCount = 1000;
        FrameTick();
        ASSERT_TRUE(FrameRan());
        EXPECT_EQ(Play.Clock.NextFrameTick, 1000 + c.Period)
            << "ratio " << int(c.Ratio) << " speed " << int(c.Speed);
    }
}

TEST_F(FrameLoopTest, NormalSpeedAtDoubleRateRunsEverySecondTick) {
    Timer.TimerRatio = 2;
    Config.GameSpeed = 2;
    Play.Clock.NextFrameTick = 10;
    EXPECT_EQ(FramesAt(Range(10, 9)), (std::vector<uint16_t>{10, 12, 14, 16, 18}));
}

TEST_F(FrameLoopTest, FastAtNormalRateRunsAFrameOnEveryCall) {
    Timer.TimerRatio = 1;
    Config.GameSpeed = 1;
    std::vector<uint16_t> same(5, 7);
    EXPECT_EQ(FramesAt(same).size(), 5u);
    EXPECT_EQ(Game.MaxIdleCycles, 1);
}

TEST_F(FrameLoopTest, FramesKeepComingAcrossTheWrapOfTheTickCount) {
    Timer.TimerRatio = 2;
    Config.GameSpeed = 2;
    Play.Clock.NextFrameTick = 65530;
    // After the frame at 65534 the deadline is 65536, stored as 0. A plain "tick >= deadline"
    // would take 65535 for late and run a frame too early.
    EXPECT_EQ(FramesAt(Range(65530, 10)), (std::vector<uint16_t>{65530, 65532, 65534, 0, 2}));
}

TEST_F(FrameLoopTest, ADeadlineJustBeforeTheWrapIsNotMissed) {
    // The frame falls due at 65535, but the loop only looks again at 0:
    // the frame runs then, not a whole wrap later.
    Timer.TimerRatio = 2;
    Config.GameSpeed = 2;
    Play.Clock.NextFrameTick = 65533;
    // The late frame at 0 sets its successor to 0 + 2, counted from the tick it ran at. Counted
    // from the missed deadline 65535, the next would come at 1.
    EXPECT_EQ(FramesAt({65533, 65534, 0, 1, 2}), (std::vector<uint16_t>{65533, 0, 2}));
}

TEST_F(FrameLoopTest, IdleCyclesCountThePollsOfTheLongestWait) {
    Timer.TimerRatio = 2;
    Config.GameSpeed = 6;
    Play.Clock.NextFrameTick = 0;
    FramesAt({0, 1, 1, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(Game.MaxIdleCycles, 8);  // the polls from 1 to 6, that one included
}

TEST_F(FrameLoopTest, ResyncPullsBackADeadlineFarAhead) {
    Timer.TimerRatio = 2;
    Config.GameSpeed = 2;
    struct Case {
        uint16_t Last, Next, Expected;
    } cases[] = {
        {100, 133, 102},  // 33 ahead: more than 16 × 2
        {100, 132, 132},  // 32 ahead: left alone
        {100, 90, 102},   // behind: a huge unsigned distance
        {65530, 20, 20},  // 26 ahead across the wrap
    };
    for (const Case& c : cases) {
        Play.Clock.LastTick = c.Last;
        Play.Clock.NextFrameTick = c.Next;
        // A deadline more than 16 periods past LastTick, measured as an unsigned 16-bit distance,
        // becomes LastTick plus one period. For 90 after 100 that distance is 65526, so 102
        // results.
        ResyncFrameTimer();
        EXPECT_EQ(Play.Clock.NextFrameTick, c.Expected) << c.Last << " " << c.Next;
    }
}

TEST_F(FrameLoopTest, HurtHeroTakesEffectOnceWhileTheCooldownRuns) {
    Game.Hero.Health = 100;
    HurtHero(5);
    // Dropped whole while the cooldown runs, not saved up for later: 100 - 5 = 95.
    HurtHero(15);
    EXPECT_EQ(Game.Hero.Health, 95);
    EXPECT_EQ(Game.Hero.DamageCooldown, 5);
    Game.Hero.DamageCooldown = 0;
    HurtHero(15);
    EXPECT_EQ(Game.Hero.Health, 80);
}

TEST_F(FrameLoopTest, InvincibilityCountsDownOnceEveryFourFrames) {
    Timer.TimerRatio = 1;
    Config.GameSpeed = 1;
    Game.Hero.Invincibility = 150;
    Game.Hero.Health = 40;
    // With a period of 0 each call runs a frame although the tick count stands still; 40 frames
    // take 40 / 4 = 10 off the counter.
    for (int frame = 0; frame < 40; ++frame) FrameTick();
    EXPECT_EQ(Game.Hero.Invincibility, 140);
    EXPECT_EQ(Game.Hero.Health, 100);  // held at full while it lasts
    for (int frame = 0; frame < 560; ++frame) FrameTick();
    EXPECT_EQ(Game.Hero.Invincibility, 0);  // 150 lasts about 600 frames
}

}  // namespace
