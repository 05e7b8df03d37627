/*
 * Checks what happens between loading a level and playing its first screen: where the hero is put,
 * and how monster tiles turn into live monsters and back. The tests write small map files, load
 * them with LoadLevel, then set tiles in the view and call EnterScreen to have them picked up.
 * Results are read from the shared Map, Game and Config globals, so the order of load, tile setup
 * and entry matters. A second fixture adds a CGA screen and a made-up sprite set to check that
 * drawing can be undone by drawing again.
 */
#include "play/level_start.h"

#include "creatures/monsters.h"
#include "creatures/projectiles.h"
#include "game/effects.h"
#include "game/game_state.h"
#include "graphics/display.h"
#include "graphics/sprite_set.h"
#include "platform/machine.h"
#include "world/tile_codes.h"
#include "world/world_fixture.h"

using namespace jex::config;
using namespace jex::creatures;
using namespace jex::game;
using namespace jex::graphics;
using namespace jex::platform;
using namespace jex::play;
using namespace jex::world;

namespace {

class LevelStartTest : public WorldTest {
protected:
    // A map file of the given bands (all empty) and links.
    void WriteLevel(const std::string& name, int bands, const std::vector<std::vector<uint8_t>>& links) {
        // The file is the first band, one byte for the band count, the remaining bands, then the
        // links of eight bytes each. The count byte sits after the first band, so that band has to
        // be written before the loop adds the others.
        std::vector<uint8_t> f = FlatRunLengthBand(0);
        // Use 1, 4, 8 or 12 bands: any other count gets the byte 0, the same as a one-band level.
        f.push_back(bands == 4 ? 255 : bands == 8 ? 254 : bands == 12 ? 253 : 0);
        for (int b = 1; b < bands; ++b) Append(f, FlatRunLengthBand(0));
        for (const auto& l : links) Append(f, l);
        Write(name, f);
    }
};

TEST_F(LevelStartTest, StartsAtAStartPointOnAnotherScreenAndBand) {
    // A link is column, row, screen and band of its source, then the same four for its target. The
    // link whose source is 0, 0, 1, 0 gives the start, although it comes second here. Its target
    // 12, 7, 3, 2 puts the hero at x 120 and y 70, ten pixels to a tile, on screen 3 of band 2.
    WriteLevel("tall.map", 4, {{3, 3, 1, 0, 9, 9, 1, 0}, {0, 0, 1, 0, 12, 7, 3, 2}});
    // Leftovers of an earlier level: loading resets the keys, flight and facing but keeps the
    // score.
    Game.Hero.Keys = 3;
    Game.Hero.Flying = 1;
    Game.Hero.Score = 500;
    Game.Hero.FacingRight = 0;
    LoadLevel("", "tall.map");
    EXPECT_EQ(Map.ScreenColumn, 3);
    EXPECT_EQ(Map.CurrentBand, 2);
    EXPECT_EQ(Game.Hero.X, 120);
    EXPECT_EQ(Game.Hero.Y, 70);
    EXPECT_EQ(Game.Hero.Keys, 0);
    EXPECT_EQ(Game.Hero.Flying, 0);
    EXPECT_EQ(Game.Hero.FacingRight, 1);
    EXPECT_EQ(Game.Hero.Frame, 1);
    EXPECT_EQ(Game.Hero.Score, 500);  // carried over
}

TEST_F(LevelStartTest, OnAOneBandLevelOnlyTheScreenColumnFollowsTheStart) {
    // The target names band 2, which a one-band level does not have; the band stays 0 while
    // column, row and screen still apply.
    WriteLevel("flat.map", 1, {{0, 0, 1, 0, 2, 3, 4, 2}});
    LoadLevel("", "flat.map");
    EXPECT_EQ(Map.ScreenColumn, 4);
    EXPECT_EQ(Map.CurrentBand, 0);
    EXPECT_EQ(Game.Hero.X, 20);
    EXPECT_EQ(Game.Hero.Y, 30);
}

TEST_F(LevelStartTest, AStartPointOutsideTheLevelIsIgnoredWithALine) {
    // Row 17 lies outside the level, so the whole target is dropped, including its valid screen 4,
    // and the hero gets the default start.
    WriteLevel("flat.map", 1, {{0, 0, 1, 0, 2, 17, 4, 0}});
    testing::internal::CaptureStdout();
    LoadLevel("", "flat.map");
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Map.ScreenColumn, 1);
    EXPECT_EQ(Game.Hero.X, 0);
    EXPECT_EQ(Game.Hero.Y, 0);
    EXPECT_NE(printed.find("leads to column 2 row 17 screen 4 band 0, outside the level; ignored"),
              std::string::npos)
        << printed;
}

TEST_F(LevelStartTest, WithoutAStartPointStartsAtTheTopLeft) {
    WriteLevel("tall.map", 8, {});
    // Screen and x are moved off their defaults first, so the checks below show that loading
    // resets them.
    SetScreenColumn(3);
    Game.Hero.X = 99;
    LoadLevel("", "tall.map");
    EXPECT_EQ(Map.ScreenColumn, 1);
    EXPECT_EQ(Map.CurrentBand, 0);
    EXPECT_EQ(Game.Hero.X, 0);
    EXPECT_EQ(Game.Hero.Y, 0);
}

TEST_F(LevelStartTest, JoinsThePrefixAndTheName) {
    std::filesystem::create_directories("ep");
    WriteLevel("ep/one.map", 1, {{0, 0, 1, 0, 5, 5, 1, 0}});
    // The prefix brings its own trailing slash.
    LoadLevel("./ep/", "one.map");
    EXPECT_EQ(Game.Hero.X, 50);
}

TEST_F(LevelStartTest, EntersAScreenWithSixtyMonsterTilesWithFiftyOne) {
    WriteLevel("m.map", 1, {});
    LoadLevel("", "m.map");
    int placed = 0;
    for (int16_t row = 2; row < 4 && placed < 60; ++row) {
        // Row 2 takes 31 tiles, columns 0 to 30, and row 3 the other 29, columns 0 to 28.
        for (int16_t column = 0; column < 31 && placed < 60; ++column, ++placed) SetViewTile(column, row, 30);
    }
    EnterScreen(1, 0);
    EXPECT_EQ(Game.Screen.MonsterCount, 51);
    // Row by row: all of row 2, then 20 of row 3; the last 9 stay tiles.
    EXPECT_EQ(Game.Screen.Monsters[30].Column, 30);
    EXPECT_EQ(Game.Screen.Monsters[31].Row, 3);
    EXPECT_EQ(Game.Screen.Monsters[50].Column, 19);
    EXPECT_EQ(GetViewTile(19, 3), 0);
    for (int16_t column = 20; column < 29; ++column) EXPECT_EQ(GetViewTile(column, 3), 30) << column;
    EXPECT_EQ(Game.Screen.Monsters[0].X, 0);
    EXPECT_EQ(Game.Screen.Monsters[0].Y, 20);
    EXPECT_EQ(Game.Screen.Monsters[0].Awake, 0);

    // Leaving writes the living ones back (the border column 30 is screen 2's
    // column 0, so its monster lives on there).
    EnterScreen(2, 0);
    EXPECT_EQ(Game.Screen.MonsterCount, 1);
    // Changes the view without entering the screen, so the tiles written back can be read before
    // they become monsters again.
    SetScreenColumn(1);
    for (int16_t column = 0; column < 30; ++column) EXPECT_EQ(GetViewTile(column, 2), 30) << column;
    EXPECT_EQ(GetViewTile(30, 2), 0);
}

TEST_F(LevelStartTest, ClearsShotsAndTheTrackedBossOnEntering) {
    WriteLevel("m.map", 1, {});
    LoadLevel("", "m.map");
    Game.Screen.ProjectileCount = 5;
    Game.Hero.Bullets = 3;
    Game.Hero.FireCooldown = 2;
    Game.Hero.DamageCooldown = 4;
    Game.Screen.TrackedMonsterSprite = 28;
    EnterScreen(2, 0);
    EXPECT_EQ(Map.ScreenColumn, 2);
    EXPECT_EQ(Game.Screen.ProjectileCount, 0);
    EXPECT_EQ(Game.Hero.Bullets, 0);
    EXPECT_EQ(Game.Hero.FireCooldown, 0);
    EXPECT_EQ(Game.Hero.DamageCooldown, 0);
    EXPECT_EQ(Game.Screen.TrackedMonsterSprite, 0);
}

TEST_F(LevelStartTest, AMonsterInABorderColumnBelongsToBothScreens) {
    WriteLevel("m.map", 1, {});
    LoadLevel("", "m.map");
    // Column 30 of screen 1 is the same map cell as column 0 of screen 2. The monster is found
    // again on screen 1 because leaving screen 2 writes its tile back.
    SetTileAt(30, 5, 1, 0, 43);
    EnterScreen(2, 0);
    ASSERT_EQ(Game.Screen.MonsterCount, 1);
    EXPECT_EQ(Game.Screen.Monsters[0].Column, 0);
    EnterScreen(1, 0);
    ASSERT_EQ(Game.Screen.MonsterCount, 1);
    EXPECT_EQ(Game.Screen.Monsters[0].Column, 30);
}

TEST_F(LevelStartTest, KnowsTheMonsterStartTiles) {
    for (int code = 0; code < 256; ++code) {
        // Code 56, the gap between the two ranges, is the nest that a 57 leaves behind, not a
        // monster.
        bool monster = code == 16 || (code >= 28 && code <= 55) || (code >= 57 && code <= 78) || code == 116 ||
                       code == 121 || code == 123 || code == 138 || code == 142 || code == 147 || code == 157 ||
                       code == 166;
        EXPECT_EQ(IsMonsterTile(static_cast<uint8_t>(code)), monster) << code;
    }
}

TEST_F(LevelStartTest, GivesHitPointsByKindAndDifficulty) {
    struct Case {
        uint8_t Kind;
        int Easy, Medium, Hard, Insane;
    } cases[] = {
        {30, 1, 3, 4, 6},      {16, 3, 6, 9, 12},    {28, 45, 90, 135, 180}, {43, 4, 9, 13, 18},
        {45, 20, 40, 60, 80},  {55, 2, 5, 7, 10},    {62, 3, 7, 10, 14},     {64, 12, 25, 37, 50},
        {77, 25, 50, 75, 100}, {138, 5, 10, 15, 20}, {147, 1, 3, 4, 6},      {66, 20, 40, 60, 80},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpawnHitPoints(c.Kind, 5), c.Easy) << int(c.Kind);
        EXPECT_EQ(SpawnHitPoints(c.Kind, 3), c.Medium) << int(c.Kind);
        EXPECT_EQ(SpawnHitPoints(c.Kind, 1), c.Hard) << int(c.Kind);
        EXPECT_EQ(SpawnHitPoints(c.Kind, -3), c.Insane) << int(c.Kind);
    }
}

TEST_F(LevelStartTest, LeavesNestsAndHooksAndTracksTheGuardian) {
    WriteLevel("m.map", 1, {});
    LoadLevel("", "m.map");
    SetViewTile(1, 1, 57);
    SetViewTile(2, 1, 147);
    SetViewTile(3, 1, 28);
    SetViewTile(4, 1, 142);
    Config.Difficulty = kDifficultyInsane;
    EnterScreen(1, 0);
    // Monsters are numbered by column here, so index 0 is the 57, 1 the 147, 2 the 28 and 3 the
    // 142.
    ASSERT_EQ(Game.Screen.MonsterCount, 4);
    EXPECT_EQ(GetViewTile(1, 1), 56);
    EXPECT_EQ(GetViewTile(2, 1), 148);
    EXPECT_EQ(GetViewTile(3, 1), 0);
    EXPECT_TRUE(Game.Screen.BossPresent);
    EXPECT_EQ(Game.Screen.Monsters[2].HitPoints, 180);
    EXPECT_GE(Game.Screen.Monsters[3].State, 0);
    EXPECT_LE(Game.Screen.Monsters[3].State, 13);

    // A dead jumper leaves its nest; a dead guardian is gone and so is the boss.
    Game.Screen.Monsters[0].HitPoints = 0;
    // Hit points below zero count as dead just as zero does.
    Game.Screen.Monsters[2].HitPoints = -2;
    RemoveAllMonsters();
    EXPECT_EQ(Game.Screen.MonsterCount, 0);
    EXPECT_FALSE(Game.Screen.BossPresent);
    EXPECT_EQ(GetViewTile(1, 1), 56);
    // The living 147 goes back over the 148 it had left, while the dead 57 leaves its 56 in place.
    EXPECT_EQ(GetViewTile(2, 1), 147);
    EXPECT_EQ(GetViewTile(3, 1), 0);
    EXPECT_EQ(GetViewTile(4, 1), 142);
}

TEST_F(LevelStartTest, RespawningBringsTheDeadBack) {
    WriteLevel("m.map", 1, {});
    LoadLevel("", "m.map");
    SetViewTile(5, 5, 30);
    EnterScreen(1, 0);
    Game.Screen.Monsters[0].HitPoints = 0;
    // Set before the screen is entered again, since that is when the dead monster is written back
    // or dropped. It returns with 3 hit points, the Medium figure for kind 30, not the 0 it had.
    Config.MonsterRespawn = true;
    EnterScreen(1, 0);
    ASSERT_EQ(Game.Screen.MonsterCount, 1);
    EXPECT_EQ(Game.Screen.Monsters[0].HitPoints, 3);
}

}  // namespace

namespace {

// With the sprite set of the game folder on a CGA screen.
class LevelStartDrawingTest : public LevelStartTest {
protected:
    void SetUp() override {
        LevelStartTest::SetUp();
        InitLowLevelGraphics();
        InitSpriteSets();
        InitGraphicsFront();
        ClearEffects();
        SetCgaMode();
        SpriteFileContents c;
        c.Count = 170;
        c.Width = 10;
        c.Height = 10;
        for (int k = 1; k <= c.Count; ++k) {
            std::vector<uint8_t> p(100);
            // Sprite k starts at colour k % 4 and steps through all four, so sprite 1 begins 1, 2,
            // 3, 0. No sprite is blank, and drawing one shows on the screen.
            for (int i = 0; i < 100; ++i) p[i] = static_cast<uint8_t>((i + k) % 4);
            c.Pixels.push_back(p);
        }
        Write("gdata.cga", EncodeSpriteFile(c));
        LoadSpriteSet("gdata.cga");
    }
    void TearDown() override {
        // The sprites are released before the base fixture takes down what they were loaded on.
        FreeSpriteSet();
        LevelStartTest::TearDown();
    }
};

TEST_F(LevelStartDrawingTest, DrawingTheHeroOrTheShotsTwiceLeavesTheScreenAsItWas) {
    for (auto& b : Video()) b = 0x5A;
    // A copy, not a reference; otherwise the screen would be compared with itself.
    const auto before = Video();
    // An x of 37 starts inside a byte, as CGA packs four pixels into each, and y 61 is an odd
    // line, which lies in the second half of video memory.
    Game.Hero.X = 37;
    Game.Hero.Y = 61;
    for (uint8_t flying : std::initializer_list<uint8_t>{0, 1}) {
        Game.Hero.Flying = flying;
        DrawHero();
        // Without this check, a DrawHero that drew nothing would pass the next comparison.
        EXPECT_NE(Video(), before) << "flying " << int(flying);
        DrawHero();
        EXPECT_EQ(Video(), before) << "flying " << int(flying);
    }
    Game.Screen.ProjectileCount = 3;
    // The shots differ in kind and direction and lie well apart, so each has to undo its own
    // drawing.
    Game.Screen.Projectiles[0] = Projectile{5, 5, ShotDirection::Right, ShotKind::Bullet, 0, 0};
    Game.Screen.Projectiles[1] = Projectile{105, 25, ShotDirection::RollLeft, ShotKind::Grenade, 0, 9};
    Game.Screen.Projectiles[2] = Projectile{205, 45, ShotDirection::Left, ShotKind::Lightning, 1, 0};
    DrawProjectiles();
    EXPECT_NE(Video(), before);
    DrawProjectiles();
    EXPECT_EQ(Video(), before);
}

}  // namespace
