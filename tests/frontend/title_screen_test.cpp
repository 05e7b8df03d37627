// The title: its picture, its ten seconds, and the menu frame it opens with.
#include <gtest/gtest.h>

#include "frontend/menu_screen.h"
#include "frontend/title_screen.h"
#include "game/effects.h"
#include "graphics/font.h"
#include "graphics/font_source.h"
#include "graphics/graphics_fixture.h"
#include "input/keyboard.h"
#include "input/timer.h"
#include "shell/reset_modules.h"
#include "util/png_file.h"

using namespace jex::frontend;
using namespace jex::game;
using namespace jex::graphics;
using namespace jex::hosts::headless;
using namespace jex::hosts::common;
using namespace jex::input;
using namespace jex::platform;

namespace {

class TitleTest : public ::testing::Test {
protected:
    // A machine with the timer and keyboard installed, graphics on, a
    // pattern sprite set and the game's font; script: key events.
    void Start(const std::string& script = "") {
        HostOptions o;
        if (!script.empty()) {
            dir_.Write("keys.txt", script);
            o.ScriptFile = (dir_ / "keys.txt").string();
        }
        host_ = std::make_unique<HeadlessPlatform>(o);
        jex::shell::ResetAllModules();
        SetHost(host_.get());
        InitLowLevelGraphics();
        InitSpriteSets();
        InstallTimer();
        InitGraphicsFront();
        ClearEffects();
        InstallKeyboard();
        SetCgaMode();
        std::vector<uint8_t> sprites = PatternSpriteFile(169);
        dir_.Write("gdata.cga", std::string(sprites.begin(), sprites.end()));
        LoadSpriteSet((dir_ / "gdata.cga").string());
        LoadFont(std::string(JEX_GAME_DIR) + "/litt.chr");
    }
    void TearDown() override {
        FreeFont();
        FreeSpriteSet();
        RunExitSteps();
        SetHost(nullptr);
    }
    ScratchDir dir_{false};
    std::unique_ptr<HeadlessPlatform> host_;
};

TEST_F(TitleTest, ShowsTheNameOverTheSceneInsideTheMenuFrame) {
    Start("5 down 28\n6 up 28\n");
    ++Menus.MenuDepth;  // whatever was open, the title leaves none
    TitleScreen();
    EXPECT_EQ(MenuDepth(), 0);
    // The frame: light grey twice, magenta, black, from the outside in.
    EXPECT_EQ(GetPixel(100, 0), 3);
    EXPECT_EQ(GetPixel(100, 1), 3);
    EXPECT_EQ(GetPixel(100, 2), 2);
    EXPECT_EQ(GetPixel(100, 3), 0);
    EXPECT_EQ(GetPixel(317, 100), 2);
    // One wall sprite in every corner, the same in all four.
    int corner = 0;
    for (int k = 1; k <= 8; ++k) {
        bool all = true;
        std::vector<uint8_t> want = PatternSprite(k, 10, 10);
        for (auto [cx, cy] : {std::pair{0, 0}, {0, 190}, {310, 0}, {310, 190}}) {
            for (int i = 0; i < 100; ++i) {
                all = all &&
                      GetPixel(static_cast<int16_t>(cx + i % 10), static_cast<int16_t>(cy + i / 10)) == want[i];
            }
        }
        if (all) corner = k;
    }
    EXPECT_NE(corner, 0);
    // The scene: sprite 2 at (15, 130) and along the floor at y 170, the hero at (35, 140).
    for (auto [x, y, sprite] : {std::tuple{15, 130, 2}, {155, 170, 2}, {35, 140, 108}, {295, 160, 29}}) {
        std::vector<uint8_t> want = PatternSprite(sprite, 10, 10);
        for (int i = 0; i < 100; ++i) {
            ASSERT_EQ(GetPixel(static_cast<int16_t>(x + i % 10), static_cast<int16_t>(y + i / 10)), want[i])
                << "sprite " << sprite << " at " << x << "," << y;
        }
    }
    // The name, light grey, between the top of its capitals at 104 and its baseline at 116.
    int lit = 0;
    for (int16_t y = 95; y < 130; ++y) {
        for (int16_t x = 20; x < 310; ++x) {
            if (GetPixel(x, y) == 0) continue;
            ++lit;
            EXPECT_EQ(GetPixel(x, y), 3);
            EXPECT_GE(y, 104);
            EXPECT_LE(y, 120);
            EXPECT_GE(x, 30);
        }
    }
    EXPECT_GT(lit, 100);
}

TEST_F(TitleTest, WaitsTenSecondsAtEitherTimerRate) {
    for (uint8_t ratio : std::initializer_list<uint8_t>{1, 2}) {
        Start();
        SetTimerRatio(ratio);
        uint64_t start = TicksSinceStart();
        TitleScreen();
        EXPECT_EQ(TicksSinceStart() - start, 182u * ratio);
        TearDown();
    }
}

TEST_F(TitleTest, AnExtendedKeyEndsItAndIsTakenWhole) {
    // Keypad 8 (Up on an XT keyboard) gives 0 and then 72.
    Start("20 down 72\n21 up 72\n");
    uint64_t start = TicksSinceStart();
    TitleScreen();
    EXPECT_LT(TicksSinceStart() - start, 30u);
    EXPECT_FALSE(KeyWaiting());
}

TEST_F(TitleTest, ACounterPassing65535KeepsTheTitleUntilAKey) {
    Start("300 down 28\n301 up 28\n");
    Timer.TickCount = 65500;
    TitleScreen();
    EXPECT_GE(TicksSinceStart(), 300u);
}

}  // namespace
