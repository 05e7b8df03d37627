// The story page and the level intro between levels, and the keys that turn
// them: a page turns only on a fresh press, and the key that turned it does
// not act in play.
#include <gtest/gtest.h>

#include "frontend/story_pages.h"
#include "input/keyboard.h"
#include "input/timer.h"
#include "platform/platform.h"
#include "screen_fixture.h"
#include "world/episode.h"

using namespace jex::frontend;
using namespace jex::input;

namespace {

class StoryPageTest : public ScreenTest {
protected:
    static jex::world::StoryPage OnePage() {
        jex::world::StoryPage page;
        page.Lines[0] = "The gate road runs north.";
        page.LineCount = 1;
        return page;
    }
    static void WaitForTick(uint16_t tick) {
        while (TickCount() < tick) jex::platform::Host().Yield();
    }
};

TEST_F(StoryPageTest, FireHeldFromPlayDoesNotTurnThePage) {
    // Space went down in play (the end tile reached with fire held) and
    // repeats while the page is up: the page waits for a fresh press.
    Start("2 down 57\n20 down 57\n30 down 57\n40 down 57\n", 120);
    WaitForTick(5);
    EXPECT_FALSE(Runs([] { ShowStoryPage("Level two", OnePage()); }));
}

TEST_F(StoryPageTest, TheSpaceThatTurnsThePageOrEndsTheIntroDoesNotFire) {
    for (bool intro : {false, true}) {
        // A fresh Space turns the page and is held; it repeats; it is let go
        // and pressed again.
        Start("10 down 57\n20 down 57\n30 up 57\n40 down 57\n", 400);
        EXPECT_TRUE(Runs([&] {
            if (intro) {
                ShowLevelIntro("Level two");
            } else {
                ShowStoryPage("Level two", OnePage());
            }
        }));
        EXPECT_FALSE(ControlDown(kControlFire)) << "still held from the page";
        WaitForTick(25);
        EXPECT_FALSE(ControlDown(kControlFire)) << "a repeat of the used key";
        EXPECT_FALSE(KeyWaiting());
        WaitForTick(45);
        EXPECT_TRUE(ControlDown(kControlFire)) << "pressed again";
        jex::platform::RunExitSteps();
        jex::platform::SetHost(nullptr);
    }
}

}  // namespace
