// The menu frame and the way back to the game picture.
#include <gtest/gtest.h>

#include "frontend/menu_screen.h"
#include "game/effects.h"
#include "game/game_state.h"
#include "graphics/graphics_fixture.h"
#include "input/timer.h"
#include "play/frame_loop.h"
#include "world/level_map.h"

using namespace jex::frontend;
using namespace jex::game;
using namespace jex::graphics;
using namespace jex::input;
using namespace jex::platform;
using namespace jex::play;
using namespace jex::world;

namespace {

class MenuScreenTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        InstallTimer();
        InitLevelMap();
        InitGamePlay();
        ResetMenuScreens();
        LoadSprites(PatternSpriteFile(8));
    }
};

TEST_F(MenuScreenTest, WithABackBufferTheGamePictureComesBackByteForByte) {
    ASSERT_TRUE(SetBackBufferMode(2));
    Display.BackBufferFlag = 1;
    Game.Hero.X = -100;  // no hero on the picture
    Noise(4);
    VideoMemory game = Video();
    OpenMenuScreen();
    EXPECT_EQ(MenuDepth(), 1);
    EXPECT_EQ(GetPixel(150, 100), 0);  // cleared inside the frame
    OpenMenuScreen();
    FillBox(50, 50, 60, 60, 9);
    VideoMemory child = Video();
    CloseMenuScreen();
    EXPECT_EQ(Video(), child);  // back to depth 1: nothing drawn
    CloseMenuScreen();
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_EQ(Video(), game);
}

TEST_F(MenuScreenTest, WithoutABackBufferMonstersSleepAndEffectsAreDropped) {
    Display.BackBufferFlag = 0;
    Game.Screen.Monsters[0].Awake = 1;
    Game.Screen.MonsterCount = 1;
    AddEffect(EffectKind::Quiet, 10, 10);
    OpenMenuScreen();
    EXPECT_EQ(Game.Screen.Monsters[0].Awake, 0);
    EXPECT_EQ(EffectCount(), 0);
    OpenMenuScreen();  // a sub-screen, which ends back at its parent's depth
    FillBox(100, 100, 110, 110, 9);
    ReturnToParentScreen();
    EXPECT_EQ(GetPixel(105, 105), 0);
    EXPECT_EQ(MenuDepth(), 1);
    // The frame again, and a corner sprite 1..8 in the top-left corner.
    EXPECT_EQ(GetPixel(100, 0), 3);
    EXPECT_EQ(GetPixel(100, 2), 2);
    EXPECT_EQ(GetPixel(100, 4), 0);
    EXPECT_EQ(GetPixel(0, 5), 0);  // every pattern sprite has a black first column
}

}  // namespace
