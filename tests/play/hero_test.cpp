#include <gtest/gtest.h>

#include <vector>

#include "play/items.h"
#include "play_fixture.h"
#include "platform/key_codes.h"
#include "world/tile_codes.h"

using namespace jex::config;
using namespace jex::game;
using namespace jex::input;
using namespace jex::platform;
using namespace jex::play;
using namespace jex::world;

namespace {

class HeroTest : public PlayTest {
protected:
    // Runs UpdateHero n times and returns HeroY after each.
    std::vector<int> Heights(int n) {
        std::vector<int> ys;
        for (int i = 0; i < n; ++i) {
            UpdateHero();
            ys.push_back(Game.Hero.Y);
        }
        return ys;
    }
    std::vector<int> Xs(int n) {
        std::vector<int> xs;
        for (int i = 0; i < n; ++i) {
            UpdateHero();
            xs.push_back(Game.Hero.X);
        }
        return xs;
    }
    static std::vector<int> Rises(int start, const std::vector<int>& ys) {
        std::vector<int> r;
        for (int y : ys) {
            r.push_back(start - y);
            start = y;
        }
        return r;
    }
};

TEST_F(HeroTest, JumpFromRestRisesInTheKnownProfileThenFalls) {
    Floor(15);
    PlaceHero(100, 140);
    UpdateHero();  // standing: gravity finds the floor
    EXPECT_FALSE(Game.Hero.Airborne);
    TypeArrow(kScanUp);
    HandleKeyCommand();
    EXPECT_EQ(Game.Hero.JumpCounter, 10);
    std::vector<int> ys = Heights(12);
    // The tenth step rises 0 and spends the counter, so gravity already
    // pulls in that frame.
    EXPECT_EQ(Rises(140, ys), (std::vector<int>{8, 6, 8, 6, 6, 4, 4, 2, 2, -2, -2, -2}));
    EXPECT_EQ(ys[8], 140 - 46);
    EXPECT_EQ(Game.Hero.Y % 2, 0);
    EXPECT_TRUE(Game.Hero.Airborne);
}

TEST_F(HeroTest, JumpNeedsGroundUnlessFlying) {
    PlaceHero(100, 60);  // in mid-air
    UpdateHero();
    ASSERT_TRUE(Game.Hero.Airborne);
    TypeArrow(kScanUp);
    HandleKeyCommand();
    EXPECT_EQ(Game.Hero.JumpCounter, 0);

    Game.Hero.Flying = 1;
    TypeArrow(kScanUp);
    HandleKeyCommand();
    EXPECT_EQ(Game.Hero.JumpCounter, 6);
}

TEST_F(HeroTest, FlyingStrokeRisesEighteenPixelsAndTheImageAlternates) {
    PlaceHero(100, 100);
    Game.Hero.Flying = 1;
    Game.Hero.JumpCounter = 6;
    std::vector<int> frames;
    std::vector<int> ys;
    for (int i = 0; i < 6; ++i) {
        UpdateHero();
        ys.push_back(Game.Hero.Y);
        frames.push_back(Game.Hero.Frame);
    }
    // 18 pixels over the first five; the sixth rises 0 and gravity pulls.
    EXPECT_EQ(Rises(100, ys), (std::vector<int>{6, 4, 4, 2, 2, -2}));
    EXPECT_EQ(frames, (std::vector<int>{2, 1, 2, 1, 2, 1}));
    EXPECT_EQ(Heights(1), std::vector<int>{86});
}

TEST_F(HeroTest, RiseStopsUnderACeilingAndAtTheTopOfTheView) {
    Floor(15);
    for (int16_t c = 0; c < kScreenTileColumns; ++c) SetViewTile(c, 11, 2);  // ceiling ends at 119
    PlaceHero(100, 140);
    Game.Hero.JumpCounter = 10;
    std::vector<int> ys = Heights(3);
    EXPECT_EQ(ys[0], 132);
    EXPECT_EQ(ys[1], 126);
    EXPECT_EQ(ys[2], 120);
    EXPECT_EQ(Heights(6), (std::vector<int>(6, 120)));  // pressed against the ceiling
    EXPECT_EQ(Heights(1), std::vector<int>{122});

    ClearLevel();
    PlaceHero(100, 4);
    Game.Hero.JumpCounter = 10;
    EXPECT_EQ(Heights(2), (std::vector<int>{0, 0}));
}

TEST_F(HeroTest, LongRiseIsMeasuredFromTheRaisedPlace) {
    // Start-flying gives a counter of 12: a rise of 10 in one frame. A tile
    // whose bottom is 10 pixels up (HeroY 120, tile rows 100..109) must not
    // be entered: the second probe looks from 8 pixels up.
    for (int16_t c = 0; c < kScreenTileColumns; ++c) SetViewTile(c, 10, kTileWallFirst);
    PlaceHero(100, 119);
    Game.Hero.Flying = 1;
    Game.Hero.JumpCounter = 12;
    UpdateHero();
    EXPECT_GE(Game.Hero.Y, 110);  // not inside row 10
    Game.Hero.Y = 140;
    Game.Hero.JumpCounter = 12;
    UpdateHero();
    EXPECT_EQ(Game.Hero.Y, 130);  // the whole 10 where there is room
}

TEST_F(HeroTest, ArrowsStartAndStopTheWalkAndTheFrameAlternates) {
    Floor(15);
    PlaceHero(100, 140);
    TypeArrow(kScanRight);
    HandleKeyCommand();
    EXPECT_TRUE(Game.Hero.Walking);
    EXPECT_EQ(Game.Hero.FacingRight, 1);
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        UpdateHero();
        frames.push_back(Game.Hero.Frame);
    }
    EXPECT_EQ(Game.Hero.X, 108);
    EXPECT_EQ(frames, (std::vector<int>{2, 1, 2, 1}));
    TypeArrow(kScanLeft);
    HandleKeyCommand();
    EXPECT_EQ(Xs(2), (std::vector<int>{106, 104}));
    EXPECT_GE(Game.Hero.Frame, 3);
    TypeArrow(kScanDown);
    HandleKeyCommand();
    EXPECT_FALSE(Game.Hero.Walking);
    EXPECT_EQ(Xs(2), (std::vector<int>{104, 104}));
}

TEST_F(HeroTest, WalkStopsAtWalls) {
    Floor(15);
    SetViewTile(15, 14, 3);  // pixels 150..159
    PlaceHero(136, 140);
    Game.Hero.Walking = true;
    Game.Hero.FacingRight = 1;
    EXPECT_EQ(Xs(3), (std::vector<int>{138, 140, 142}));  // x + 7 reaches 149
    EXPECT_EQ(Xs(1), std::vector<int>{142});
    Game.Hero.FacingRight = 0;
    PlaceHero(164, 140);
    EXPECT_EQ(Xs(3), (std::vector<int>{162, 160, 158}));  // x + 2 reaches 160
    EXPECT_EQ(Xs(1), std::vector<int>{158});
}

TEST_F(HeroTest, WalkingOffTheScreenEdgesPassesToTheNeighbour) {
    Floor(15);
    PlaceHero(298, 140);
    Game.Hero.Walking = true;
    Game.Hero.FacingRight = 1;
    EXPECT_EQ(Xs(1), std::vector<int>{300});
    EXPECT_EQ(Map.ScreenColumn, 1);
    Floor(15);  // the same floor on every screen the hero reaches
    SetScreenColumn(2);
    Floor(15);
    SetScreenColumn(1);
    EXPECT_EQ(Xs(1), std::vector<int>{2});
    EXPECT_EQ(Map.ScreenColumn, 2);

    Game.Hero.FacingRight = 0;
    EXPECT_EQ(Xs(1), std::vector<int>{0});
    EXPECT_EQ(Xs(1), std::vector<int>{298});
    EXPECT_EQ(Map.ScreenColumn, 1);
    // On the first screen the left edge is a wall.
    PlaceHero(2, 140);
    EXPECT_EQ(Xs(2), (std::vector<int>{0, 0}));
    EXPECT_EQ(Map.ScreenColumn, 1);
}

TEST_F(HeroTest, TheLastScreenColumnEndsAtTheRightEdge) {
    SetScreenColumn(4);
    Floor(15);
    PlaceHero(300, 140);
    Game.Hero.Walking = true;
    Game.Hero.FacingRight = 1;
    // x + 7 may reach 309; 310 lies in column 31, which reads as a wall.
    EXPECT_EQ(Xs(3), (std::vector<int>{302, 302, 302}));
    EXPECT_EQ(Map.ScreenColumn, 4);
}

TEST_F(HeroTest, WalkingLeftFromAnOddPlaceIsClampedAtZero) {
    Floor(15);
    PlaceHero(5, 140);
    Game.Hero.Walking = true;
    Game.Hero.FacingRight = 0;
    EXPECT_EQ(Xs(3), (std::vector<int>{3, 1, 0}));
}

TEST_F(HeroTest, FallingIntoTheBandBelowAndJumpingIntoTheBandAbove) {
    ClearLevel(4);
    SetBand(1);
    PlaceHero(100, 140);
    UpdateHero();
    EXPECT_EQ(Game.Hero.Y, 142);
    EXPECT_EQ(Heights(3), (std::vector<int>{144, 146, 148}));
    EXPECT_EQ(Map.CurrentBand, 1);
    SetTileAt(10, 1, 1, 2, 1);  // something to stand on in band 2
    UpdateHero();               // down to 150 with open tiles below: into band 2
    EXPECT_EQ(Map.CurrentBand, 2);
    EXPECT_EQ(Game.Hero.Y, 0);
    EXPECT_EQ(Map.ScreenColumn, 1);

    // Jumping from the top of band 2 goes up into band 1 at the bottom.
    UpdateHero();
    ASSERT_EQ(Game.Hero.Y, 0);
    Game.Hero.JumpCounter = 10;
    UpdateHero();
    EXPECT_EQ(Map.CurrentBand, 1);
    EXPECT_EQ(Game.Hero.Y, 150);
}

TEST_F(HeroTest, BandPassagesNeedOpenTilesAndStopAtTheEnds) {
    ClearLevel(4);
    SetBand(1);
    // Band 2's top row is solid under the hero's columns: it stands at 150.
    SetTileAt(10, 0, 1, 2, 1);
    PlaceHero(100, 150);
    UpdateHero();
    EXPECT_EQ(Map.CurrentBand, 1);
    EXPECT_EQ(Game.Hero.Y, 150);
    // Items and other passable codes count as open.
    SetTileAt(10, 0, 1, 2, 22);
    UpdateHero();
    EXPECT_EQ(Map.CurrentBand, 2);

    // Band 1's bottom row is solid above: the jump ends at the top, HeroY 0.
    SetTileAt(10, 15, 1, 1, 5);
    SetTileAt(10, 1, 1, 2, 1);
    Game.Hero.Y = 0;
    Game.Hero.JumpCounter = 10;
    UpdateHero();
    EXPECT_EQ(Map.CurrentBand, 2);
    EXPECT_EQ(Game.Hero.Y, 0);

    // The lowest band has nothing below; the top band nothing above.
    SetBand(3);
    Game.Hero.JumpCounter = 0;
    PlaceHero(100, 150);
    UpdateHero();
    EXPECT_EQ(Map.CurrentBand, 3);
    EXPECT_EQ(Game.Hero.Y, 150);
    SetBand(0);
    Game.Hero.Y = 4;
    Game.Hero.JumpCounter = 10;
    UpdateHero();
    EXPECT_EQ(Map.CurrentBand, 0);
    EXPECT_EQ(Game.Hero.Y, 0);
}

TEST_F(HeroTest, GravityPauseHoldsTheHeroAndKeepsAirborne) {
    PlaceHero(100, 60);
    Game.Hero.Airborne = true;
    Game.Hero.GravityPause = 2;
    EXPECT_EQ(Heights(3), (std::vector<int>{60, 60, 62}));
    EXPECT_TRUE(Game.Hero.Airborne);
    EXPECT_EQ(Game.Hero.GravityPause, 0);
}

TEST_F(HeroTest, KeyCommandsCheatBottleWeaponAndCustomKeys) {
    Game.Hero.Health = 50;
    Game.Hero.HealthBottles = 2;
    Type(35, 'h');
    HandleKeyCommand();
    Type(35, 'H');
    HandleKeyCommand();
    EXPECT_EQ(Game.Hero.Health, 70);
    EXPECT_EQ(Game.Hero.HealthBottles, 0);

    Type(36, 'j');
    HandleKeyCommand();
    EXPECT_EQ(Game.Hero.Invincibility, 0);
    Type(36, 'J');
    HandleKeyCommand();
    EXPECT_EQ(Game.Hero.Invincibility, 300);

    Type(49, 'n');
    HandleKeyCommand();
    EXPECT_TRUE(Game.Hero.LightningSelected);

    Type(kScanEsc, 27);
    HandleKeyCommand();
    EXPECT_TRUE(Game.MenuRequested);

    // With the custom keys on, the standard keys do nothing (the arrow's
    // second code is read and dropped).
    Config.CustomKeys = true;
    TypeArrow(kScanRight);
    HandleKeyCommand();
    EXPECT_FALSE(Game.Hero.Walking);
    EXPECT_FALSE(KeyWaiting());
    Type(49, 'n');
    HandleKeyCommand();
    EXPECT_TRUE(Game.Hero.LightningSelected);
}

TEST_F(HeroTest, FiringFollowsTheWeaponAndItsSupply) {
    // Lightning with no bolts falls back to bullets.
    Game.Hero.LightningSelected = true;
    Game.Hero.LightningBolts = 0;
    FireHeroWeapon();
    EXPECT_FALSE(Game.Hero.LightningSelected);
    EXPECT_GT(Game.Hero.FireCooldown, 0);

    Game.Hero.FireCooldown = 0;
    Game.Hero.LightningBolts = 2;
    Game.Hero.LightningSelected = true;
    FireHeroWeapon();
    EXPECT_EQ(Game.Hero.LightningBolts, 1);
    FireHeroWeapon();  // cooling down
    EXPECT_EQ(Game.Hero.LightningBolts, 1);

    // Grenades: not while flying, and only with a supply.
    Game.Hero.Grenades = 1;
    Game.Hero.Flying = 1;
    ThrowGrenade();
    EXPECT_EQ(Game.Hero.Grenades, 1);
    Game.Hero.Flying = 0;
    ThrowGrenade();
    ThrowGrenade();
    EXPECT_EQ(Game.Hero.Grenades, 0);

    // A bottle is kept at full health.
    Game.Hero.Health = 100;
    Game.Hero.HealthBottles = 1;
    DrinkBottle();
    EXPECT_EQ(Game.Hero.HealthBottles, 1);
    Game.Hero.Health = 95;
    DrinkBottle();
    EXPECT_EQ(Game.Hero.Health, 100);
    EXPECT_EQ(Game.Hero.HealthBottles, 0);
}

TEST_F(HeroTest, HeldCustomKeysWalkWhileHeldAndActOncePerPress) {
    Config.CustomKeys = true;
    DeliverKeyByte(75, BiosKeystroke{0, 75});  // Left held
    DeliverKeyByte(77, BiosKeystroke{0, 77});  // and Right: right wins
    ApplyKeyState();
    EXPECT_TRUE(Game.Hero.Walking);
    EXPECT_EQ(Game.Hero.FacingRight, 1);
    DeliverKeyByte(77 | 0x80, std::nullopt);
    DeliverKeyByte(75 | 0x80, std::nullopt);
    ApplyKeyState();
    EXPECT_FALSE(Game.Hero.Walking);

    DeliverKeyByte(49, BiosKeystroke{'n', 49});  // Select weapon held
    ApplyKeyState();
    ApplyKeyState();
    EXPECT_TRUE(Game.Hero.LightningSelected);
}

TEST_F(HeroTest, JoystickFireWithButtonThreeThrowsAGrenade) {
    Config.JoystickButtonMask = {0x10, 0x20, 0x40, 0x80};
    host_.SetJoystick(JoystickReading{100, 100, 0xF0});
    PollJoystick();
    CentreJoystick();
    Game.Hero.Grenades = 2;
    // Fire held and button 3 pressed: a grenade, the weapon unchanged.
    host_.SetJoystick(JoystickReading{100, 100, static_cast<uint8_t>(0xF0 & ~0x10 & ~0x40)});
    ApplyJoystick();
    EXPECT_EQ(Game.Hero.Grenades, 1);
    EXPECT_FALSE(Game.Hero.LightningSelected);
    ApplyJoystick();  // still held: acts once per press
    EXPECT_EQ(Game.Hero.Grenades, 1);
    // Button 3 alone changes the weapon.
    host_.SetJoystick(JoystickReading{100, 100, 0xF0});
    ApplyJoystick();
    host_.SetJoystick(JoystickReading{100, 100, static_cast<uint8_t>(0xF0 & ~0x40)});
    ApplyJoystick();
    EXPECT_TRUE(Game.Hero.LightningSelected);
    // The stick beyond a fifth of the centre walks.
    host_.SetJoystick(JoystickReading{70, 100, 0xF0});
    ApplyJoystick();
    EXPECT_TRUE(Game.Hero.Walking);
    EXPECT_EQ(Game.Hero.FacingRight, 0);
    host_.SetJoystick(JoystickReading{115, 100, 0xF0});
    ApplyJoystick();
    EXPECT_FALSE(Game.Hero.Walking);
}

TEST_F(HeroTest, DeathReturnsToTheStartWithALifeLess) {
    ClearLevel(4);
    AddLink(kStartPointKey, Pos(4, 12, 2, 1));
    SetBand(3);
    SetScreenColumn(3);
    PlaceHero(150, 80);
    Game.Hero.Walking = true;
    Game.Hero.Health = 0;
    UpdateHero();
    EXPECT_EQ(Game.Hero.Lives, 2);
    EXPECT_EQ(Game.Hero.Health, 100);
    EXPECT_EQ(Game.Hero.X, 40);
    EXPECT_EQ(Game.Hero.Y, 120);
    EXPECT_EQ(Map.ScreenColumn, 2);
    EXPECT_EQ(Map.CurrentBand, 1);
    EXPECT_FALSE(Game.Hero.Walking);
    EXPECT_EQ(Game.Hero.Frame, 1);
}

TEST_F(HeroTest, DeathWithoutAStartLinkGoesToTheFirstScreen) {
    SetScreenColumn(3);
    PlaceHero(150, 80);
    Game.Hero.Health = -5;
    Type(kScanSpace, ' ');  // a key pressed during the wait is dropped
    UpdateHero();
    EXPECT_EQ(Game.Hero.Lives, 2);
    EXPECT_EQ(Game.Hero.X, 0);
    EXPECT_EQ(Game.Hero.Y, 0);
    EXPECT_EQ(Map.ScreenColumn, 1);
    EXPECT_FALSE(KeyWaiting());
}

}  // namespace
