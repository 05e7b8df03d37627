// The shots: launching, flight by kind and direction, blasts of breakable
// blocks, the ends of flight, hits on the hero and on monsters, the hero's
// shot limit and the pass over the table. The real sprite set is loaded so
// that pictures and their overlap tests are those of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "creatures/buckets.h"
#include "creatures/monsters.h"
#include "creatures/probes.h"
#include "creatures/projectiles.h"
#include "game/effects.h"
#include "game/playfield.h"
#include "graphics/cga_draw.h"
#include "graphics/display.h"
#include "graphics/drawing.h"
#include "graphics/sprite_set.h"
#include "platform/machine.h"
#include "play/frame_loop.h"
#include "play/play_fixture.h"
#include "play/play_module.h"
#include "sound/music_player.h"
#include "sound/sound_effects.h"
#include "world/tile_codes.h"

using namespace jex::config;
using namespace jex::creatures;
using namespace jex::game;
using namespace jex::graphics;
using namespace jex::input;
using namespace jex::platform;
using namespace jex::play;
using namespace jex::sound;
using namespace jex::world;

namespace {

class ProjectileTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        InitLowLevelGraphics();
        InitSpriteSets();
        InitGraphicsFront();
        ClearEffects();
        SetCgaMode();
        LoadSpriteSet(std::string(JEX_GAME_DIR) + "/gdata.cga");
        InitMusicPlayer();
        InitSoundEffects();
        InitBuckets();
        ClearEffects();
        ClearScreen();
        PlaceHero(10, 10);  // out of the way unless a test moves it
    }
    void TearDown() override {
        FreeSpriteSet();
        PlayTest::TearDown();
    }

    // Launches a shot and returns its record.
    static Projectile& Fire(int16_t x, int16_t y, ShotKind kind, ShotDirection direction, bool hostile = false) {
        FireProjectile(x, y, kind, direction, hostile);
        return Game.Screen.Projectiles[Game.Screen.ProjectileCount - 1];
    }

    // Updates the one shot until it ends; the positions after each update,
    // the last one the position where it ended.
    struct Flight {
        std::vector<int> Xs, Ys;
        int Updates() const { return static_cast<int>(Xs.size()); }
    };
    static Flight Fly(Projectile& p, int most = 400) {
        Flight f;
        for (int i = 0; i < most; ++i) {
            bool alive = UpdateProjectile(p);
            f.Xs.push_back(p.X);
            f.Ys.push_back(p.Y);
            if (!alive) break;
        }
        return f;
    }

    static bool ScreenBlank() {
        const VideoMemory& v = Video();
        return std::all_of(v.begin(), v.end(), [](uint8_t b) { return b == 0; });
    }

    // An awake monster of kind 30 (a walker) at (x, y), filed as the monster
    // pass files it.
    static Monster& PlaceMonster(int16_t x, int16_t y, int16_t hitPoints = 3) {
        Monster& m = Game.Screen.Monsters[Game.Screen.MonsterCount];
        m = Monster{};
        m.X = x;
        m.Y = y;
        m.Column = static_cast<int16_t>(x / 10);
        m.Row = static_cast<int16_t>(y / 10);
        m.Kind = 30;
        m.HitPoints = hitPoints;
        m.Awake = 1;
        FileObject(x, y, static_cast<uint8_t>(Game.Screen.MonsterCount));
        ++Game.Screen.MonsterCount;
        return m;
    }
};

// --- Launching ------------------------------------------------------------

TEST_F(ProjectileTest, LaunchFillsTheRecordPlaysTheKindsSoundAndDrawsItsPicture) {
    struct Case {
        ShotKind Kind;
        ShotDirection Direction;
        int Sound;
        int16_t Sprite;
    };
    const Case cases[] = {
        {ShotKind::Bullet, ShotDirection::Left, kSoundBullet, 47},
        {ShotKind::Bullet, ShotDirection::Right, kSoundBullet, 48},
        {ShotKind::Dropped, ShotDirection::Down, kSoundDroppedShot, 49},
        {ShotKind::Grenade, ShotDirection::RollLeft, kSoundGrenade, 49},
        {ShotKind::Grenade, ShotDirection::RollRight, kSoundGrenade, 49},
        {ShotKind::Lightning, ShotDirection::Right, kSoundLightning, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.Kind) << " direction " << int(c.Direction));
        Game.Screen.ProjectileCount = 0;
        ClearScreen();
        Music.MusicString.clear();
        Projectile& p = Fire(120, 60, c.Kind, c.Direction, true);
        EXPECT_EQ(Game.Screen.ProjectileCount, 1);
        EXPECT_EQ(p.X, 120);
        EXPECT_EQ(p.Y, 60);
        EXPECT_EQ(p.Kind, c.Kind);
        EXPECT_EQ(p.Direction, c.Direction);
        EXPECT_EQ(p.Hostile, 1);
        EXPECT_EQ(p.Fuse, kShotFuse);
        EXPECT_EQ(ProjectileSprite(p), c.Sprite);
        EXPECT_EQ(Music.MusicString, EffectString(c.Sound));
        // Drawn by exclusive-or: drawing the picture again leaves nothing.
        EXPECT_FALSE(ScreenBlank());
        DrawSprite(120, 60, c.Sprite, kDrawXor);
        EXPECT_TRUE(ScreenBlank());
    }
}

TEST_F(ProjectileTest, AnUnknownKindIsSilentAndInvisibleButTakesASlot) {
    Projectile& p = Fire(100, 50, static_cast<ShotKind>(7), ShotDirection::Right, true);
    EXPECT_EQ(Game.Screen.ProjectileCount, 1);
    EXPECT_EQ(ProjectileSprite(p), 0);
    EXPECT_TRUE(Music.MusicString.empty());
    EXPECT_TRUE(ScreenBlank());
    // It flies like a bullet, still unseen, and ends at the edge.
    Flight f = Fly(p);
    EXPECT_EQ(f.Xs.front(), 105);
    EXPECT_TRUE(ScreenBlank());
}

TEST_F(ProjectileTest, TheHerosShotsCountAndCoolDownAndTheMonstersDoNot) {
    Game.Hero.FireCooldown = 0;
    FireProjectile(50, 50, ShotKind::Bullet, ShotDirection::Right, true);
    EXPECT_EQ(Game.Hero.Bullets, 0);
    EXPECT_EQ(Game.Hero.FireCooldown, 0);
    for (ShotKind kind : {ShotKind::Bullet, ShotKind::Grenade, ShotKind::Lightning}) {
        Game.Hero.FireCooldown = 0;
        FireProjectile(50, 50, kind, ShotDirection::Left, false);
        EXPECT_EQ(Game.Hero.FireCooldown, kHeroShotCooldown);
    }
    EXPECT_EQ(Game.Hero.Bullets, 3);
    EXPECT_EQ(Game.Screen.ProjectileCount, 4);
}

TEST_F(ProjectileTest, AFullTableRefusesTheShotYetTheGrenadeIsSpent) {
    for (int i = 0; i < kMaxProjectiles; ++i)
        FireProjectile(100, 50, ShotKind::Bullet, ShotDirection::Right, true);
    ASSERT_EQ(Game.Screen.ProjectileCount, kMaxProjectiles);
    Projectile last = Game.Screen.Projectiles[kMaxProjectiles - 1];
    Game.Hero.FireCooldown = 0;
    FireProjectile(10, 10, ShotKind::Lightning, ShotDirection::Left, false);
    EXPECT_EQ(Game.Screen.ProjectileCount, kMaxProjectiles);
    EXPECT_EQ(Game.Hero.Bullets, 0);
    EXPECT_EQ(Game.Hero.FireCooldown, 0);
    EXPECT_EQ(Game.Screen.Projectiles[kMaxProjectiles - 1].X, last.X);
    // The hero throws a grenade into the full table: it is gone all the same.
    Game.Hero.Grenades = 2;
    Floor(15);
    PlaceHero(100, 140);
    ThrowGrenade();
    EXPECT_EQ(Game.Hero.Grenades, 1);
    EXPECT_EQ(Game.Screen.ProjectileCount, kMaxProjectiles);
}

// --- The hero's fire -----------------------------------------------------

TEST_F(ProjectileTest, FiveShotsOfAnyKindInFlightStopBulletsButNotBoltsOrGrenades) {
    Floor(15);
    PlaceHero(150, 140);
    Game.Hero.Grenades = 3;
    Game.Hero.LightningBolts = 3;
    Game.Hero.FireCooldown = 0;
    // Grenades do not wait for the cooldown, but set it.
    for (int i = 0; i < 3; ++i) ThrowGrenade();
    EXPECT_EQ(Game.Hero.Bullets, 3);
    EXPECT_EQ(Game.Hero.FireCooldown, kHeroShotCooldown);
    Game.Hero.FireCooldown = 0;
    Game.Hero.LightningSelected = true;
    FireHeroWeapon();
    EXPECT_EQ(Game.Hero.Bullets, 4);
    FireHeroWeapon();  // cooling down
    EXPECT_EQ(Game.Hero.Bullets, 4);
    Game.Hero.FireCooldown = 0;
    FireHeroWeapon();
    EXPECT_EQ(Game.Hero.Bullets, 5);
    EXPECT_EQ(Game.Hero.LightningBolts, 1);
    // Five in flight: bolts still go, bullets do not.
    Game.Hero.FireCooldown = 0;
    FireHeroWeapon();
    EXPECT_EQ(Game.Hero.Bullets, 6);
    EXPECT_EQ(Game.Hero.LightningBolts, 0);
    Game.Hero.FireCooldown = 0;
    FireHeroWeapon();  // the bolts are used up: back to bullets, and too many fly
    EXPECT_FALSE(Game.Hero.LightningSelected);
    EXPECT_EQ(Game.Hero.Bullets, 6);
    EXPECT_EQ(Game.Screen.ProjectileCount, 6);
}

TEST_F(ProjectileTest, TheCooldownLetsABulletFollowEveryFourthFrame) {
    // Fire held through the frame loop: a bullet, three frames of cooling
    // down, the next bullet.
    Config.CustomKeys = true;
    Floor(15);
    PlaceHero(20, 140);
    Game.Hero.FacingRight = 1;
    std::vector<int> fired;
    Keyboard.KeyState[Config.KeyBindings[kControlFire - 1]] = 1;
    for (int frame = 0; frame < 9; ++frame) {
        int before = Game.Hero.Bullets;
        Play.Clock.NextFrameTick = TickCount();
        FrameTick();
        if (Game.Hero.Bullets > before) fired.push_back(frame);
    }
    EXPECT_EQ(fired, (std::vector<int>{0, 3, 6}));
}

// --- Flight ----------------------------------------------------------------

TEST_F(ProjectileTest, BulletsFlyFivePixelsAnUpdateAndEndAtAWall) {
    struct Case {
        ShotDirection Direction;
        int16_t WallColumn;
        std::vector<int> Xs;
    };
    const Case cases[] = {
        // From 100 left to the wall in column 7 (x 70..79): the probe point
        // x + 2 may reach 80 and no further.
        {ShotDirection::Left, 7, {95, 90, 85, 80, 78}},
        // From 100 right to the wall in column 13 (x 130..139): x + 8 stops at 129.
        {ShotDirection::Right, 13, {105, 110, 115, 120, 121}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Direction));
        ClearLevel();
        Game.Screen.ProjectileCount = 0;
        ClearEffects();
        SetViewTile(c.WallColumn, 5, kTileWallFirst);
        Projectile& p = Fire(100, 50, ShotKind::Bullet, c.Direction, true);
        Flight f = Fly(p);
        EXPECT_EQ(f.Xs, c.Xs);
        EXPECT_TRUE(std::all_of(f.Ys.begin(), f.Ys.end(), [](int y) { return y == 50; }));
        EXPECT_EQ(p.Fuse, kShotFuse);  // a flying shot never burns its fuse
        // A quiet puff where it ended, and its picture gone.
        ASSERT_EQ(EffectCount(), 1);
        EXPECT_EQ(Effects.Effects[0].X, c.Xs.back());
        EXPECT_TRUE(ScreenBlank());
    }
}

TEST_F(ProjectileTest, BulletsEndAtBothEdgesOfTheView) {
    // Left: x + 2 - k may not go below 0, so the last full step takes X to
    // -2 and the bounds of the end of flight catch it there.
    Projectile& left = Fire(23, 50, ShotKind::Bullet, ShotDirection::Left, true);
    Flight f = Fly(left);
    EXPECT_EQ(f.Xs, (std::vector<int>{18, 13, 8, 3, -2}));
    EXPECT_EQ(Effects.Effects[0].X, 0);  // the puff is kept on the screen
    // Right: column 31 reads as a wall, the probe grants 1 and X passes 300.
    ClearEffects();
    Game.Screen.ProjectileCount = 0;
    Projectile& right = Fire(285, 50, ShotKind::Bullet, ShotDirection::Right, true);
    f = Fly(right);
    EXPECT_EQ(f.Xs, (std::vector<int>{290, 295, 300, 301}));
    EXPECT_TRUE(ScreenBlank());
}

TEST_F(ProjectileTest, DroppedShotsFallThroughLedgesUntilFloorOrTheBottom) {
    struct Case {
        bool Floor;
        std::vector<int> Ys;
    };
    const Case cases[] = {
        {true, {115, 120, 125, 130, 135, 140, 144}},             // the floor in row 15 (y 150)
        {false, {115, 120, 125, 130, 135, 140, 145, 150, 154}},  // the bottom of the view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Floor);
        ClearLevel();
        Game.Screen.ProjectileCount = 0;
        if (c.Floor) Floor(15);
        SetViewTile(10, 12, kLedgeTile);
        Projectile& p = Fire(100, 110, ShotKind::Dropped, ShotDirection::Down, true);
        Flight f = Fly(p);
        EXPECT_EQ(f.Ys, c.Ys);
        EXPECT_TRUE(std::all_of(f.Xs.begin(), f.Xs.end(), [](int x) { return x == 100; }));
    }
}

TEST_F(ProjectileTest, AGrenadeHopsAlongTheFloorBouncesBetweenWallsAndGoesOffAfterItsFuse) {
    Floor(15);
    SetViewTile(8, 14, kTileWallFirst);
    SetViewTile(12, 14, kTileWallFirst);
    Projectile& p = Fire(100, 140, ShotKind::Grenade, ShotDirection::RollRight, true);
    std::vector<ShotDirection> directions;
    Flight f;
    for (int i = 0; i < 100; ++i) {
        bool alive = UpdateProjectile(p);
        f.Xs.push_back(p.X);
        f.Ys.push_back(p.Y);
        directions.push_back(p.Direction);
        if (!alive) break;
    }
    EXPECT_EQ(f.Updates(), kShotFuse);
    EXPECT_EQ(p.Fuse, 0);
    // It hops: 142, 140, 142, ...
    for (int i = 0; i < f.Updates(); ++i) EXPECT_EQ(f.Ys[i], i % 2 == 0 ? 142 : 140) << i;
    // It stays between the walls (x 90..119 free for its points x and x + 8).
    EXPECT_EQ(*std::min_element(f.Xs.begin(), f.Xs.end()), 91);
    EXPECT_EQ(*std::max_element(f.Xs.begin(), f.Xs.end()), 111);
    EXPECT_NE(std::find(directions.begin(), directions.end(), ShotDirection::RollLeft), directions.end());
    // Against the right wall it steps the one free pixel, turns and waits;
    // against the left wall it steps to 90, turns and rolls back to 92 in
    // the same update.
    EXPECT_EQ(std::vector<int>(f.Xs.begin() + 3, f.Xs.begin() + 7), (std::vector<int>{108, 110, 111, 109}));
    EXPECT_EQ(std::vector<int>(f.Xs.begin() + 14, f.Xs.begin() + 18), (std::vector<int>{93, 91, 92, 94}));
    // It goes off with a burst (and its sound).
    ASSERT_EQ(EffectCount(), 1);
    EXPECT_EQ(Effects.Effects[0].X, p.X);
    EXPECT_EQ(Music.MusicString, EffectString(kSoundExplosion));
    EXPECT_TRUE(ScreenBlank());
}

TEST_F(ProjectileTest, AGrenadeDoesNotLeaveTheViewAndIsPushedUpOnTheLowestRow) {
    // No floor: it falls to y 150, then hops between 148 and 150, and rolls
    // into the left edge, which turns it.
    Projectile& p = Fire(6, 140, ShotKind::Grenade, ShotDirection::RollLeft, true);
    Flight f = Fly(p);
    EXPECT_EQ(f.Updates(), kShotFuse);
    EXPECT_GE(*std::min_element(f.Xs.begin(), f.Xs.end()), 0);
    EXPECT_LE(*std::max_element(f.Ys.begin(), f.Ys.end()), 150);
    EXPECT_EQ(f.Ys[4], 150);
    EXPECT_EQ(f.Ys[5], 148);
    EXPECT_EQ(f.Ys[6], 150);
}

// --- Blocks -----------------------------------------------------------------

TEST_F(ProjectileTest, EachKindBreaksItsOwnBlocksAndNoneBreaksCode8) {
    struct Case {
        ShotKind Kind;
        ShotDirection Direction;
        uint8_t Block;
        bool Breaks;
    };
    const Case cases[] = {
        {ShotKind::Bullet, ShotDirection::Right, kTileBlockAnyShot, true},
        {ShotKind::Bullet, ShotDirection::Right, kTileBlockLightning, false},
        {ShotKind::Bullet, ShotDirection::Right, kTileBlockGrenade, false},
        {ShotKind::Bullet, ShotDirection::Left, kTileBlockAnyShot, true},
        {ShotKind::Dropped, ShotDirection::Down, kTileBlockAnyShot, true},
        {ShotKind::Dropped, ShotDirection::Down, kTileBlockLightning, false},
        {ShotKind::Dropped, ShotDirection::Down, kTileBlockGrenade, false},
        {ShotKind::Lightning, ShotDirection::Right, kTileBlockAnyShot, true},
        {ShotKind::Lightning, ShotDirection::Left, kTileBlockLightning, true},
        {ShotKind::Lightning, ShotDirection::Right, kTileBlockGrenade, false},
        {ShotKind::Grenade, ShotDirection::RollRight, kTileBlockAnyShot, false},
        {ShotKind::Grenade, ShotDirection::RollLeft, kTileBlockLightning, false},
        {ShotKind::Grenade, ShotDirection::RollRight, kTileBlockGrenade, true},
    };
    for (const Case& c : cases) {
        for (bool hostile : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(c.Kind) << " direction " << int(c.Direction)
                                            << " block " << int(c.Block) << " hostile " << hostile);
            ClearLevel();
            Floor(15);
            Game.Screen.ProjectileCount = 0;
            Game.Hero.Bullets = 0;
            // The block lies two cells ahead of the shot, in its path.
            int16_t column = 10, row = 14;
            int16_t x = 100, y = 140;
            if (c.Direction == ShotDirection::Down) {
                x = 120;
                y = 100;
                column = 12;
                row = 12;
            } else if (c.Direction == ShotDirection::Left || c.Direction == ShotDirection::RollLeft) {
                x = 120;
                column = 10;
            } else {
                x = 80;
            }
            SetViewTile(column, row, c.Block);
            SetViewTile(static_cast<int16_t>(column + 1), static_cast<int16_t>(row - 1), kTileSwitchBlock);
            Projectile& p = Fire(x, y, c.Kind, c.Direction, hostile);
            for (int i = 0; i < 8; ++i) {
                if (!UpdateProjectile(p)) break;
            }
            EXPECT_EQ(GetViewTile(column, row), c.Breaks ? 0 : c.Block);
            EXPECT_EQ(GetViewTile(static_cast<int16_t>(column + 1), static_cast<int16_t>(row - 1)),
                      kTileSwitchBlock);
            // The blast also clears the cell under the block: the floor
            // for the shots along it.
            const uint8_t under = c.Direction == ShotDirection::Down ? 0 : 1;
            EXPECT_EQ(GetViewTile(column, static_cast<int16_t>(row + 1)), c.Breaks ? 0 : under);
        }
    }
}

TEST_F(ProjectileTest, ABlastClearsTheJoinedGroupAndItsNeighboursButNotCode8) {
    // A wall of blocks: 14, 80 and 81 joined in a row and a column, framed by
    // code 8 above and walls below, an item beside, a block only diagonal.
    //   row 4:  8  8  8
    //   row 5: 14 80 81 22
    //   row 6:  1  1 14      14 (diagonal, at column 13 row 6)
    //   row 7:        2
    for (int16_t c = 10; c <= 12; ++c) SetViewTile(c, 4, kTileSwitchBlock);
    SetViewTile(10, 5, kTileBlockAnyShot);
    SetViewTile(11, 5, kTileBlockLightning);
    SetViewTile(12, 5, kTileBlockGrenade);
    SetViewTile(13, 5, kTileTreasure25);
    SetViewTile(10, 6, kTileWallFirst);
    SetViewTile(11, 6, kTileWallFirst);
    SetViewTile(12, 6, kTileBlockAnyShot);
    SetViewTile(12, 7, 2);
    SetViewTile(14, 6, kTileBlockAnyShot);
    SetViewTile(9, 4, 3);  // diagonal to the group: untouched
    DrawPlayfield();
    for (int16_t r = 0; r < kScreenTileRows; ++r) {
        for (int16_t c = 0; c < kScreenTileColumns; ++c) {
            uint8_t t = GetViewTile(c, r);
            if (t != 0) DrawSprite(static_cast<int16_t>(c * 10), static_cast<int16_t>(r * 10), t, kDrawOpaque);
        }
    }
    DestroyTiles(11, 5);
    for (int16_t c = 10; c <= 12; ++c) EXPECT_EQ(GetViewTile(c, 4), kTileSwitchBlock) << c;
    for (auto [c, r] : std::vector<std::pair<int16_t, int16_t>>{
             {10, 5}, {11, 5}, {12, 5}, {13, 5}, {10, 6}, {11, 6}, {12, 6}, {12, 7}, {9, 5}}) {
        EXPECT_EQ(GetViewTile(c, r), 0) << c << "," << r;
    }
    EXPECT_EQ(GetViewTile(9, 4), 3);
    EXPECT_EQ(GetViewTile(14, 6), kTileBlockAnyShot);  // beyond the item, not joined
    // Every visit bursts, also of a cell already cleared, an 8 or an empty
    // one: the first block, then four visits around each of the 4 blocks.
    EXPECT_EQ(EffectCount(), 1 + 4 * 4);
    // The pictures of the cleared tiles are gone; the rest stays as drawn.
    for (auto [c, r] : std::vector<std::pair<int16_t, int16_t>>{{10, 5}, {12, 6}, {13, 5}, {12, 7}}) {
        for (int16_t dy = 0; dy < 10; ++dy) {
            for (int16_t dx = 0; dx < 10; ++dx) {
                ASSERT_EQ(GetPixel(static_cast<int16_t>(c * 10 + dx), static_cast<int16_t>(r * 10 + dy)), 0)
                    << c << "," << r;
            }
        }
    }
}

TEST_F(ProjectileTest, BlastsStayInsideTheView) {
    // A block in the corner, a whole column of them along the left edge.
    for (int16_t r = 0; r < kScreenTileRows; ++r) SetViewTile(0, r, kTileBlockAnyShot);
    SetViewTile(30, 15, kTileBlockAnyShot);
    DestroyTiles(0, 0);
    DestroyTiles(30, 15);
    DestroyTiles(-1, 5);
    DestroyTiles(31, 5);
    DestroyTiles(5, 16);
    for (int16_t r = 0; r < kScreenTileRows; ++r) EXPECT_EQ(GetViewTile(0, r), 0);
    EXPECT_EQ(GetViewTile(30, 15), 0);
    // The neighbouring screen's border column is this view's column 30.
    SetScreenColumn(2);
    EXPECT_EQ(GetViewTile(0, 15), 0);
}

TEST_F(ProjectileTest, AWholeScreenOfBlocksIsClearedByOneShot) {
    for (int16_t r = 0; r < kScreenTileRows; ++r) {
        for (int16_t c = 0; c < kScreenTileColumns; ++c) {
            SetViewTile(c, r,
                        (c + r) % 3 == 0   ? kTileBlockGrenade
                        : (c + r) % 3 == 1 ? kTileBlockLightning
                                           : kTileBlockAnyShot);
        }
    }
    Projectile& p = Fire(100, 50, ShotKind::Bullet, ShotDirection::Right, false);
    SetViewTile(11, 5, kTileBlockAnyShot);  // under the bullet's centre after its first step
    UpdateProjectile(p);
    for (int16_t r = 0; r < kScreenTileRows; ++r) {
        for (int16_t c = 0; c < kScreenTileColumns; ++c) ASSERT_EQ(GetViewTile(c, r), 0) << c << "," << r;
    }
}

// --- Hits on the hero ----------------------------------------------------------

TEST_F(ProjectileTest, AMonstersShotHurtsTheHeroByItsKindAndEnds) {
    struct Case {
        ShotKind Kind;
        ShotDirection Direction;
        int16_t X, Y;
        int16_t Damage;
    };
    const Case cases[] = {
        {ShotKind::Bullet, ShotDirection::Right, 95, 140, 5},
        {ShotKind::Bullet, ShotDirection::Left, 105, 140, 5},
        {ShotKind::Dropped, ShotDirection::Down, 100, 135, 5},
        {ShotKind::Grenade, ShotDirection::RollRight, 98, 140, 15},
        {ShotKind::Lightning, ShotDirection::Left, 105, 140, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Kind));
        ClearLevel();
        Floor(15);
        PlaceHero(100, 140);
        Game.Hero.Health = 100;
        Game.Hero.DamageCooldown = 0;
        Game.Screen.ProjectileCount = 0;
        Game.Hero.Bullets = 0;
        Fire(c.X, c.Y, c.Kind, c.Direction, true);
        ProjectilePass();
        EXPECT_EQ(Game.Hero.Health, 100 - c.Damage);
        EXPECT_EQ(Game.Screen.ProjectileCount, 0);
        EXPECT_EQ(Game.Hero.Bullets, 0);
        EXPECT_EQ(Music.MusicString, EffectString(kSoundHurt));
    }
}

TEST_F(ProjectileTest, TheHerosOwnShotsAndFarShotsLeaveTheHeroAlone) {
    Floor(15);
    PlaceHero(100, 140);
    Fire(95, 140, ShotKind::Bullet, ShotDirection::Right, false);
    Fire(60, 140, ShotKind::Bullet, ShotDirection::Right, true);
    ProjectilePass();
    EXPECT_EQ(Game.Hero.Health, 100);
    EXPECT_EQ(Game.Screen.ProjectileCount, 2);
}

TEST_F(ProjectileTest, AShotThatEndsAtAWallOnTheHeroStillHurtsIt) {
    // The wall stops the shot short; the hit test runs after that.
    Floor(15);
    PlaceHero(100, 140);
    SetViewTile(11, 14, kTileWallFirst);
    Fire(98, 140, ShotKind::Bullet, ShotDirection::Right, true);
    ProjectilePass();
    EXPECT_EQ(Game.Hero.Health, 95);
    EXPECT_EQ(Game.Screen.ProjectileCount, 0);
}

// --- Hits on monsters -----------------------------------------------------------

TEST_F(ProjectileTest, MonstersShotsNeverHitMonsters) {
    Floor(15);
    Monster& m = PlaceMonster(120, 140);
    Projectile& p = Fire(100, 140, ShotKind::Bullet, ShotDirection::Right, true);
    Flight f = Fly(p, 6);
    EXPECT_EQ(m.HitPoints, 3);
    EXPECT_EQ(f.Updates(), 6);  // still flying past it
}

TEST_F(ProjectileTest, AHerosBulletHitsAnAwakeMonsterInItsBucketAndEnds) {
    Floor(15);
    Monster& m = PlaceMonster(120, 140);
    Game.Screen.ProjectileCount = 0;
    Fire(100, 140, ShotKind::Bullet, ShotDirection::Right, false);
    for (int i = 0; i < 6 && Game.Screen.ProjectileCount > 0; ++i) ProjectilePass();
    EXPECT_EQ(Game.Screen.ProjectileCount, 0);
    EXPECT_EQ(Game.Hero.Bullets, 0);
    EXPECT_EQ(m.HitPoints, 2);
}

TEST_F(ProjectileTest, AMonsterNotFiledInTheShotsBucketIsNotHit) {
    // Filed before the buckets were cleared, or asleep: a shot passes it.
    Floor(15);
    Monster& m = PlaceMonster(120, 140);
    ClearBuckets();
    Projectile& p = Fire(100, 140, ShotKind::Bullet, ShotDirection::Right, false);
    Flight f = Fly(p, 8);
    EXPECT_EQ(f.Updates(), 8);
    EXPECT_EQ(m.HitPoints, 3);
}

TEST_F(ProjectileTest, AHerosGrenadeThatGoesOffOnAMonsterHitsItTwice) {
    // The fuse ends under the monster: the blast tries the monsters, then
    // the hit test does again.
    Floor(15);
    Monster& m = PlaceMonster(100, 140, 20);
    m.Awake = 0;  // asleep while the grenade rolls under it
    Projectile& p = Fire(100, 140, ShotKind::Grenade, ShotDirection::RollRight, false);
    SetViewTile(9, 14, kTileWallFirst);
    SetViewTile(11, 14, kTileWallFirst);  // a pit one cell wide: it hops in place
    for (int i = 0; i < kShotFuse - 1; ++i) ASSERT_TRUE(UpdateProjectile(p)) << i;
    m.Awake = 1;
    m.X = p.X;
    m.Y = p.Y;
    ClearBuckets();
    FileObject(m.X, m.Y, 0);
    ClearEffects();
    EXPECT_FALSE(UpdateProjectile(p));
    EXPECT_EQ(m.HitPoints, 20 - 2 * 3);
    EXPECT_EQ(EffectCount(), 2);  // two bursts
    EXPECT_EQ(Game.Hero.Bullets, 0);
}

TEST_F(ProjectileTest, AMonstersGrenadeGoingOffOnAMonsterDamagesItOnce) {
    Floor(15);
    SetViewTile(9, 14, kTileWallFirst);
    SetViewTile(11, 14, kTileWallFirst);
    Projectile& p = Fire(100, 140, ShotKind::Grenade, ShotDirection::RollRight, true);
    for (int i = 0; i < kShotFuse - 1; ++i) ASSERT_TRUE(UpdateProjectile(p)) << i;
    Monster& m = PlaceMonster(p.X, p.Y, 20);
    EXPECT_FALSE(UpdateProjectile(p));
    EXPECT_EQ(m.HitPoints, 20 - 3);
    EXPECT_EQ(Game.Hero.Bullets, 0);
}

TEST_F(ProjectileTest, AFilingLeftFromTheScreenBeforeFindsNoMonster) {
    // Monster 2 was filed on the screen left; the new screen has two
    // monsters, so record 2 is only what the old screen left behind.
    Floor(15);
    PlaceMonster(20, 20);
    PlaceMonster(40, 20);
    Monster& old = PlaceMonster(120, 140);
    Game.Screen.MonsterCount = 2;
    Projectile& p = Fire(100, 140, ShotKind::Bullet, ShotDirection::Right, false);
    Flight f = Fly(p, 8);
    EXPECT_EQ(f.Updates(), 8);
    EXPECT_EQ(old.HitPoints, 3);
}

// --- The pass over the table ----------------------------------------------------

TEST_F(ProjectileTest, AFinishedShotIsReplacedByTheLastWhichMovesInTheSamePass) {
    // Five bullets flying right, the first and the third against a wall.
    SetViewTile(12, 2, kTileWallFirst);
    SetViewTile(12, 6, kTileWallFirst);
    const int16_t rows[] = {20, 40, 60, 80, 100};
    for (int16_t y : rows) {
        bool hostile = y == 40 || y == 100;
        Fire(y == 20 || y == 60 ? 112 : 50, y, ShotKind::Bullet, ShotDirection::Right, hostile);
    }
    EXPECT_EQ(Game.Hero.Bullets, 3);
    ProjectilePass();
    ASSERT_EQ(Game.Screen.ProjectileCount, 3);
    // Slot 0 took the last (y 100), slot 2 the fourth (y 80); each moved once.
    EXPECT_EQ(Game.Screen.Projectiles[0].Y, 100);
    EXPECT_EQ(Game.Screen.Projectiles[1].Y, 40);
    EXPECT_EQ(Game.Screen.Projectiles[2].Y, 80);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Game.Screen.Projectiles[i].X, 55) << i;
    EXPECT_EQ(Game.Hero.Bullets, 1);
    // Only the survivors' pictures are on the screen.
    for (int i = 0; i < 3; ++i)
        DrawSprite(Game.Screen.Projectiles[i].X, Game.Screen.Projectiles[i].Y, 48, kDrawXor);
    EXPECT_TRUE(ScreenBlank());
}

TEST_F(ProjectileTest, HeroBulletsFallsBackToZeroWhenEveryShotHasEnded) {
    Floor(15);
    PlaceHero(150, 140);
    Game.Hero.Grenades = 2;
    ThrowGrenade();
    for (int i = 0; i < 3; ++i)
        FireProjectile(static_cast<int16_t>(40 * i + 20), 30, ShotKind::Bullet, ShotDirection::Left, false);
    FireProjectile(200, 30, ShotKind::Lightning, ShotDirection::Right, false);
    FireProjectile(200, 60, ShotKind::Dropped, ShotDirection::Down, true);
    EXPECT_EQ(Game.Hero.Bullets, 5);
    int passes = 0;
    while (Game.Screen.ProjectileCount > 0 && passes < 200) {
        ProjectilePass();
        ++passes;
        int heroShots = 0;
        for (int i = 0; i < Game.Screen.ProjectileCount; ++i)
            heroShots += Game.Screen.Projectiles[i].Hostile ? 0 : 1;
        ASSERT_EQ(Game.Hero.Bullets, heroShots) << "after pass " << passes;
    }
    EXPECT_EQ(Game.Screen.ProjectileCount, 0);
    EXPECT_EQ(Game.Hero.Bullets, 0);
}

TEST_F(ProjectileTest, AFullTableOfShotsEndsWithoutLeavingATrace) {
    Floor(15);
    for (int i = 0; i < kMaxProjectiles; ++i) {
        auto x = static_cast<int16_t>(10 + (i * 37) % 280);
        auto y = static_cast<int16_t>(10 + (i * 13) % 130);
        FireProjectile(x, y, static_cast<ShotKind>(i % 4),
                       static_cast<ShotDirection>(i % 4 == 2   ? 3 + i % 2
                                                  : i % 4 == 1 ? 2
                                                               : i % 2),
                       i % 3 == 0);
    }
    for (int pass = 0; pass < 100 && Game.Screen.ProjectileCount > 0; ++pass) ProjectilePass();
    EXPECT_EQ(Game.Screen.ProjectileCount, 0);
    EXPECT_EQ(Game.Hero.Bullets, 0);
    EXPECT_TRUE(ScreenBlank());
}

}  // namespace
