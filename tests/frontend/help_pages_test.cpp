// The help pages: their texts' limits and turning the pages with keys.
#include "frontend/help_pages.h"

#include <cstring>

#include "graphics/cga_draw.h"
#include "graphics/drawing.h"
#include "input/keyboard.h"
#include "input/timer.h"
#include "screen_fixture.h"

using namespace jex::frontend;
using namespace jex::graphics;
using namespace jex::platform;

namespace {

// The screen inside the frame and its corner sprites.
std::vector<uint8_t> Inside() {
    std::vector<uint8_t> p;
    for (int16_t y = 10; y < 190; ++y) {
        for (int16_t x = 10; x < 310; ++x) p.push_back(GetPixel(x, y));
    }
    return p;
}

TEST(HelpPages, EveryTextFitsItsFortyFiveCharactersAndTheTitleHasTheGraveAccent) {
    for (int page = 1; page <= kHelpPageCount; ++page) {
        for (const HelpLine& line : GetHelpPage(page)) EXPECT_LE(std::strlen(line.Text), 45u) << line.Text;
    }
    EXPECT_STREQ(GetHelpPage(1)[0].Text, "Welcome To Jex`s Vorz ...");
    EXPECT_EQ(GetHelpPage(1)[0].Sprite, 28);
    EXPECT_STREQ(GetHelpPage(2)[11].Text,
                 "     n       = change weapon ");  // the trailing space counts
    EXPECT_STREQ(GetHelpPage(3)[10].Text, " ");
    EXPECT_EQ(GetHelpPage(3)[7].Sprite, 125);
    EXPECT_STREQ(GetHelpPage(5)[15].Text, "");
}

using HelpScreenTest = ScreenTest;

TEST_F(HelpScreenTest, PageUpAndPageDownTurnThePagesWithinOneToFive) {
    struct Case {
        const char* what;
        std::vector<int> scans;
        int page;
    } cases[] = {
        {"nothing pressed", {}, 1},
        {"PageUp on the first page", {kScanPageUp}, 1},
        {"PageDown twice", {kScanPageDown, kScanPageDown}, 3},
        {"PageDown six times", {81, 81, 81, 81, 81, 81}, 5},
        {"back from the last page", {81, 81, 81, 81, 81, 81, kScanPageUp}, 4},
        {"another key draws the page again", {kScanPageDown, kScanDown, 30}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string keys;
        int tick = 10;
        for (int scan : c.scans) keys += Key(tick += 5, scan);
        Start(keys, static_cast<uint64_t>(tick + 20));
        EXPECT_FALSE(Runs(HelpScreen));  // still on a page when the run ends
        EXPECT_EQ(MenuDepth(), 1);       // each turned page closed its screen
        std::vector<uint8_t> shown = Inside();
        ClearScreen();
        DrawHelpPage(c.page);
        EXPECT_EQ(shown, Inside());
        RunExitSteps();
        SetHost(nullptr);
        host_.reset();
    }
}

TEST_F(HelpScreenTest, EscLeavesAndTheGameViewComesBack) {
    Start(Key(10, kScanPageDown) + Key(20, kScanEsc));
    VideoMemory before = Video();
    ASSERT_TRUE(Runs(HelpScreen));
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_EQ(Video(), before);
}

TEST_F(HelpScreenTest, TheKeyThatLeavesTheLastScreenIsNotAlsoAMove) {
    // Esc leaves the help and, in these controls, is also fire: held as the
    // screen closes and repeating, it does not fire until pressed anew.
    Start("20 down 1\n30 down 1\n40 up 1\n50 down 1\n", 400);
    jex::config::Config.CustomKeys = true;
    jex::config::Config.KeyBindings[jex::input::kControlFire - 1] = kScanEsc;
    ASSERT_TRUE(Runs(HelpScreen));
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_FALSE(jex::input::ControlDown(jex::input::kControlFire)) << "still held from the screen";
    while (jex::input::TickCount() < 35) Host().Yield();
    EXPECT_FALSE(jex::input::ControlDown(jex::input::kControlFire)) << "a repeat of the used key";
    EXPECT_FALSE(jex::input::KeyWaiting());
    while (jex::input::TickCount() < 55) Host().Yield();
    EXPECT_TRUE(jex::input::ControlDown(jex::input::kControlFire)) << "pressed again";
}

}  // namespace
