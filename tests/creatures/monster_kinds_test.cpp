// Each monster kind's own behaviour inside the common update: the turrets,
// traps, jumpers, chargers, lurkers, springs, climbers, rocks and lifts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "creatures/monster_fixture.h"
#include "game/effects.h"
#include "play/items.h"
#include "world/tile_codes.h"

using namespace jex::config;
using namespace jex::creatures;
using namespace jex::game;
using namespace jex::world;

namespace {

// Steps one monster of a chosen kind through the common update and checks its State, Frame,
// position and shots after each step. A test spawns the monster from a tile, puts the hero where
// it triggers or withholds the behaviour, and often gathers one value per update in a vector, so a
// whole animation is compared at once. Behaviour that waits for a random draw is awaited in a loop
// with an upper bound, so a failure ends the test instead of hanging it. Level, hero, effects and
// difficulty are globals, so tests that loop over kinds or difficulties set the monster count back
// to 0 before they spawn again.
class MonsterKindTest : public MonsterTest {};

// Kinds that show themselves whatever the distance, with or without the
// rising effect, and kinds that only wake when the hero comes near.
TEST_F(MonsterKindTest, ForcedAwakeAndAlwaysShownKinds) {
    // Forced means awake after one update although the hero is out of waking range; Shown means
    // that this happens without the rising effect. Kind 28 (true, false) therefore expects one
    // effect, kind 16 (true, true) none, and kind 29 (false, false) none because it stays asleep.
    struct Case {
        uint8_t Kind;
        bool Forced;
        bool Shown;
    } cases[] = {{16, true, true},   {51, true, true},   {54, true, true},    {116, true, true},
                 {138, true, true},  {142, true, true},  {147, true, true},   {28, true, false},
                 {45, true, false},  {64, true, false},  {66, true, false},   {77, true, false},
                 {157, true, false}, {29, false, false}, {43, false, false},  {166, false, false},
                 {55, false, false}, {57, false, false}, {121, false, false}, {35, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Kind));
        // Level, effects and count outlive a case. With the count at 0 Spawn fills slot 0 again,
        // and the effect count below tells of this case alone.
        ClearLevel();
        ClearEffects();
        Game.Screen.MonsterCount = 0;
        Monster& m = Spawn(c.Kind, 2, 5);
        PlaceHero(300, 150);  // farther than 200
        Update(m);
        EXPECT_EQ(m.Awake != 0, c.Forced);
        EXPECT_EQ(Effects.EffectCount, c.Forced && !c.Shown ? 1 : 0);
    }
}

TEST_F(MonsterKindTest, TurretFacesTheHerosSide) {
    // Column 15 puts the turret at X 150, so the hero positions 200 and 150 try one clear side and
    // the exact tie. Facing right needs the hero strictly to the right.
    Monster& m = Spawn(kTurretKind, 15, 5);
    PlaceHero(200, 50);
    Update(m);
    EXPECT_EQ(m.FacingRight, 1);
    EXPECT_EQ(m.Frame, 1);
    EXPECT_EQ(m.X, 150);  // it does not walk
    PlaceHero(150, 50);   // level with it counts as the left
    Update(m);
    EXPECT_EQ(m.FacingRight, 0);
    EXPECT_EQ(m.Frame, 0);
}

TEST_F(MonsterKindTest, PopUpTrapRestsSpringsThroughThreeFramesAndCoolsDownByDifficulty) {
    for (const DifficultyCase& d : kDifficulties) {
        SCOPED_TRACE(d.Name);
        Config.Difficulty = d.Difficulty;
        Game.Screen.MonsterCount = 0;
        Monster& m = Spawn(kPopUpTrapKind, 10, 5);
        PlaceHero(100, 50);
        // The trap springs at a random moment after its rest, so the number of updates varies; the
        // limit of 1000 turns a trap that never springs into a failed ASSERT.
        int updates = 0;
        while (m.State != 8 && updates < 1000) {
            Update(m);
            ++updates;
            if (m.State != 8) {
                EXPECT_EQ(m.Frame, 2);
                // State climbs to at most 6 while resting and then reaches 8 within one update, so
                // 7 is not seen between updates.
                EXPECT_LE(m.State, 6);
                // The trap's own position is passed as the hero's, so the boxes coincide and the
                // answer depends on State alone.
                EXPECT_FALSE(MonsterTouchesHero(m.X, m.Y, 107, m));
            }
        }
        ASSERT_EQ(m.State, 8);
        EXPECT_GE(updates, 6);  // six updates of rest first
        EXPECT_EQ(m.Frame, 1);
        // The cooldown is twice the difficulty, and a negative difficulty counts as 0 rather than
        // giving a negative cooldown: a difficulty of 5 would give 10.
        EXPECT_EQ(m.Cooldown, d.Difficulty < 0 ? 0 : 2 * d.Difficulty);
        EXPECT_TRUE(MonsterTouchesHero(m.X, m.Y, 107, m));
        Update(m);
        EXPECT_EQ(m.Frame, 0);
        EXPECT_EQ(m.State, 9);
        EXPECT_TRUE(MonsterTouchesHero(m.X, m.Y, 107, m));
        Update(m);
        EXPECT_EQ(m.Frame, 1);
        EXPECT_EQ(m.State, 10);
        EXPECT_TRUE(MonsterTouchesHero(m.X, m.Y, 107, m));
        Update(m);
        EXPECT_EQ(m.Frame, 2);
        // The cycle closes at 1, not 0, and in that same update the trap is harmless again.
        EXPECT_EQ(m.State, 1);
        EXPECT_FALSE(MonsterTouchesHero(m.X, m.Y, 107, m));
    }
}

TEST_F(MonsterKindTest, GrenadeThrowerTurnsAtRandomAndThrowsOnlyWithin110) {
    Monster& m = Spawn(kGrenadeThrowerKind, 15, 5);
    m.HitPoints = 100;
    // One pixel beyond the range at the same height. The cooldown then has to stay 0 through all
    // 300 updates, which shows that no throw was even decided.
    PlaceHero(150 + 111, 50);
    bool sawLeft = false, sawRight = false;
    for (int i = 0; i < 300; ++i) {
        Update(m);
        EXPECT_EQ(m.Cooldown, 0);
        EXPECT_EQ(m.X, 150);
        (m.FacingRight ? sawRight : sawLeft) = true;
    }
    EXPECT_TRUE(sawLeft && sawRight);
    PlaceHero(150 + 110, 50);
    int thrown = 0;
    for (int i = 0; i < 300; ++i) {
        // Emptying the list before each update makes entry 0, if there is one, the grenade of this
        // very update.
        Game.Screen.ProjectileCount = 0;
        Update(m);
        // A running cooldown drops by one at each update, so a value of 3 after an update means
        // that the throw happened in it. Later updates show 2, 1 and 0.
        if (m.Cooldown == 3) {
            ++thrown;
            if (Game.Screen.ProjectileCount == 1) {
                EXPECT_EQ(Game.Screen.Projectiles[0].Kind, ShotKind::Grenade);
                EXPECT_EQ(Game.Screen.Projectiles[0].Direction,
                          m.FacingRight ? ShotDirection::RollRight : ShotDirection::RollLeft);
            }
        }
    }
    EXPECT_GT(thrown, 5);
}

TEST_F(MonsterKindTest, WalkingBombFallsChasesAndGoesOffNextToTheHero) {
    Floor(10);
    // The link starts at the bomb's spawn cell, so the bomb's end has to make the block appear at
    // (3, 3), far from where it goes off.
    AddLink(Pos(20, 5, 1, 0), Pos(3, 3, 1, 0));
    Monster& m = Spawn(kWalkingBombKind, 20, 5);
    PlaceHero(100, 90);
    int before = 0;
    for (int i = 0; i < 100 && m.HitPoints > 0; ++i) {
        // Taken anew before each update, so after the loop it holds the effect count from just
        // before the explosion. That lets the waking effect and anything else earlier be cut off
        // below.
        before = Effects.EffectCount;
        Update(m);
        EXPECT_EQ(m.Frame, 0);
    }
    ASSERT_EQ(m.HitPoints, 0);
    EXPECT_EQ(m.Y, 90);  // it fell onto the floor
    EXPECT_LT(std::abs(m.X - 100), 20);
    EXPECT_FALSE(m.Awake);
    // The blast costs the hero 30 of the fixture's 100 health.
    EXPECT_EQ(Game.Hero.Health, 70);
    EXPECT_EQ(GetViewTile(3, 3), kTileSwitchBlock);
    // Eight bursts around it, the link's block appearing, then its own
    // burst, and the score of a kill.
    std::vector<int> sprites = EffectSprites();
    sprites.erase(sprites.begin(), sprites.begin() + before);
    EXPECT_EQ(sprites, std::vector<int>({102, 102, 102, 102, 102, 102, 102, 102, 98, 102}));
    // The ring of bursts starts at the upper left neighbour, 10 pixels off on both axes, and the
    // bomb's own burst comes last, at its exact position.
    EXPECT_EQ(Effects.Effects[before].X, m.X - 10);
    EXPECT_EQ(Effects.Effects[before].Y, m.Y - 10);
    EXPECT_EQ(Effects.Effects[Effects.EffectCount - 1].X, m.X);
    EXPECT_EQ(Game.Hero.Score, 10);
}

TEST_F(MonsterKindTest, JumperDropsFromItsNestLandsAndJumpsSixPixelsAndLess) {
    Floor(10);
    Floor(2);
    Monster& m = Spawn(kJumperKind, 15, 3);
    EXPECT_EQ(GetViewTile(15, 3), kTileJumperNest);
    PlaceHero(150 + 25, 90);  // awake, but not below it
    // The hero is 25 pixels to the side and 60 below, about 65 away: near enough to wake the
    // jumper, too far aside to make it drop.
    Update(m, 5);
    EXPECT_EQ(m.State, 0);
    EXPECT_EQ(m.Y, 30);
    EXPECT_TRUE(m.Awake);
    PlaceHero(150, 90);
    Update(m);
    EXPECT_EQ(m.State, -2);
    EXPECT_EQ(m.Frame, 1);
    EXPECT_EQ(m.Y, 32);
    // State -2 is the fall, 2 pixels an update. From Y 32 to 90 are 58 pixels, or 29 updates, so
    // 40 leave room for the landing.
    for (int i = 0; i < 40 && m.State == -2; ++i) Update(m);
    EXPECT_EQ(m.Y, 90);
    EXPECT_EQ(m.State, 6);  // landed, and level with the hero: jumps next
    EXPECT_EQ(m.Frame, 2);
    std::vector<int> rises;
    // A positive State is the height of the next step up and shrinks by one each time. The jump
    // climbs 6+5+4+3+2+1 = 21 pixels, from Y 90 to 69, before State turns to -2.
    for (int i = 0; i < 6; ++i) {
        int16_t y = m.Y;
        Update(m);
        rises.push_back(y - m.Y);
    }
    EXPECT_EQ(rises, std::vector<int>({6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(m.State, -2);
    EXPECT_EQ(m.Frame, 0);
    int16_t y = m.Y;
    Update(m);
    EXPECT_EQ(m.Y, y + 2);
    EXPECT_EQ(m.X, 150);
    // Far from the hero's height it stays on the ground.
    for (int i = 0; i < 20; ++i) Update(m);
    PlaceHero(150, 40);
    // A jump under way takes at most 6 updates up and about 11 down, so 20 updates outlast one
    // begun before the hero moved away. State -1 is the rest on the ground.
    for (int i = 0; i < 20; ++i) Update(m);
    EXPECT_EQ(m.State, -1);
    EXPECT_EQ(m.Frame, 2);
}

TEST_F(MonsterKindTest, DoubleShooterOpensAndFiresBothWaysOnce) {
    Floor(10);
    Monster& m = Spawn(kDoubleShooterKind, 15, 9);
    Pen(15, 9);
    PlaceHero(190, 90);
    // Opening waits for a random draw. The update that sets State to 1 still shows the closed
    // frame, so the nine frames gathered below begin one update later.
    for (int i = 0; i < 1000 && m.State == 0; ++i) {
        Update(m);
        EXPECT_EQ(m.Frame, 0);
    }
    ASSERT_EQ(m.State, 1);
    std::vector<int> frames, shots;
    for (int i = 0; i < 9; ++i) {
        Game.Screen.ProjectileCount = 0;
        Update(m);
        frames.push_back(m.Frame);
        shots.push_back(Game.Screen.ProjectileCount);
        // State goes up by one an update from 1, so it is 5 after the fourth, which is the entry
        // with two shots in the list below.
        if (m.State == 5) {
            ASSERT_EQ(Game.Screen.ProjectileCount, 2);
            EXPECT_EQ(Game.Screen.Projectiles[0].Direction, ShotDirection::Left);
            EXPECT_EQ(Game.Screen.Projectiles[1].Direction, ShotDirection::Right);
            EXPECT_TRUE(Game.Screen.Projectiles[0].Hostile && Game.Screen.Projectiles[1].Hostile);
        }
    }
    EXPECT_EQ(frames, std::vector<int>({1, 1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(shots, std::vector<int>({0, 0, 0, 2, 0, 0, 0, 0, 0}));
}

TEST_F(MonsterKindTest, ChargerRunsFiveAPixelsAnUpdateToTheEndOfItsFloor) {
    // The floor covers columns 0 to 20, up to pixel 209. A charger 10 pixels wide can therefore
    // stand no farther right than X 200.
    for (int16_t c = 0; c <= 20; ++c) SetViewTile(c, 10, kTileWallFirst);
    Monster& m = Spawn(kChargerKind, 5, 9);
    PlaceHero(150, 70);  // 20 above: not level
    Update(m, 3);
    EXPECT_EQ(m.X, 50);
    EXPECT_EQ(m.FacingRight, 1);
    EXPECT_EQ(Game.Screen.TrackedMonsterSprite, 64 + 1);
    EXPECT_EQ(Game.Screen.TrackedMonsterHealth, 25);
    // The charger stands at Y 90, so 71 is 19 pixels above it and counts as level, while the 20
    // tried before did not.
    PlaceHero(150, 71);
    Update(m);
    EXPECT_EQ(m.X, 55);
    EXPECT_EQ(m.State, 1);
    int16_t farthest = m.X;
    // From X 55 to 200 are 145 pixels, 29 updates at 5 pixels, and one more to stop. The largest X
    // is kept apart from the state, which ends the loop.
    for (int i = 0; i < 40; ++i) {
        Update(m);
        farthest = std::max(farthest, m.X);
        if (m.State == 0) break;
    }
    EXPECT_EQ(farthest, 200);  // its right side at the floor's last pixel
    EXPECT_EQ(m.State, 0);
    Update(m);  // the hero is behind it now
    EXPECT_EQ(m.FacingRight, 0);
    // State 1 is the charge to the right and 2 the charge to the left; the first step, from 200 to
    // 195, is taken in the update that turns it round.
    EXPECT_EQ(m.State, 2);
    EXPECT_EQ(m.X, 195);
}

TEST_F(MonsterKindTest, LurkerRisesNearTheHeroFollowsItAndHidesWhenHit) {
    Floor(10);
    Monster& m = Spawn(kLurkerKind, 15, 9);
    PlaceHero(150 + 61, 90);
    Update(m, 3);
    EXPECT_EQ(m.State, 0);
    EXPECT_EQ(m.Frame, 0);
    EXPECT_FALSE(
        ShotHitsMonster(m.X, m.Y, ShotDirection::Right, 90, ShotKind::Bullet, m));  // hidden: the shot flies on
    PlaceHero(150 + 59, 90);
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) {
        Update(m);
        frames.push_back(m.Frame);
    }
    EXPECT_EQ(frames, std::vector<int>({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(m.X, 152);  // up in the same update: follows at 2 pixels
    EXPECT_EQ(m.FacingRight, 1);
    Update(m, 5);
    EXPECT_EQ(m.X, 162);
    EXPECT_EQ(m.Cooldown, 0);  // strong: never fires
    const int16_t hp = m.HitPoints;
    EXPECT_TRUE(ShotHitsMonster(m.X, m.Y, ShotDirection::Left, 90, ShotKind::Bullet, m));
    EXPECT_EQ(m.HitPoints, hp - 1);
    // State 6 is fully up; a hit moves it to 7, the start of the way down. The next updates show
    // frames 8, 9 and 10 and then the hidden frame 0.
    EXPECT_EQ(m.State, 7);
    frames.clear();
    for (int i = 0; i < 4; ++i) {
        Update(m);
        frames.push_back(m.Frame);
    }
    EXPECT_EQ(frames, std::vector<int>({8, 9, 10, 0}));
    // Weak, it fires once up again.
    m.HitPoints = 14;
    bool fired = false;
    // The hero at X 209 is 47 pixels from the lurker at 162, so it rises again unaided. After the
    // climb the shot waits for a random draw, hence the 200 updates.
    for (int i = 0; i < 200 && !fired; ++i) {
        Update(m);
        fired = m.Cooldown == 3;
        if (fired) {
            EXPECT_EQ(m.State, 6);
        }
    }
    EXPECT_TRUE(fired);
}

TEST_F(MonsterKindTest, LeaperCrouchesLeapsTenAndFiresOnlyInTheAir) {
    Floor(10);
    Monster& m = Spawn(kLeaperKind, 15, 9);
    m.HitPoints = 1000;
    PlaceHero(150, 90);
    for (int i = 0; i < 1000 && m.State == 0; ++i) {
        Update(m);
        EXPECT_EQ(m.Cooldown, 0);  // never fires on the ground
        if (m.State == 0) {
            EXPECT_EQ(m.Frame, 0);
        }
    }
    // The crouch and the leap's first height, 10, are set in one update, and the movement starts
    // with the next one.
    ASSERT_EQ(m.State, 10);
    EXPECT_EQ(m.Frame, 1);  // crouching
    std::vector<int> rises;
    for (int i = 0; i < 10; ++i) {
        int16_t y = m.Y;
        Update(m);
        EXPECT_EQ(m.Frame, 2);
        rises.push_back(y - m.Y);
    }
    EXPECT_EQ(rises, std::vector<int>({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    // 10+9+...+1 = 55 pixels of climb, which puts the top of the leap at Y 35.
    EXPECT_EQ(m.Y, 90 - 55);
    EXPECT_EQ(m.State, -2);
    for (int i = 0; i < 40 && m.State == -2; ++i) Update(m);
    EXPECT_EQ(m.Y, 90);
    EXPECT_EQ(m.State, 0);
    EXPECT_EQ(m.Frame, 1);
}

TEST_F(MonsterKindTest, LeaperFiresInTheAir) {
    Monster& m = Spawn(kLeaperKind, 15, 0);  // nothing below: it falls and falls
    m.HitPoints = 1000;
    // Starting in the falling state skips the random wait for a leap, so all the updates below are
    // spent in the air.
    m.State = -2;
    PlaceHero(150, 60);
    int fired = 0;
    for (int i = 0; i < 70; ++i) {
        uint8_t before = m.Cooldown;
        Update(m);
        if (before <= 1 && m.Cooldown == 3) ++fired;
    }
    EXPECT_GT(fired, 0);
}

TEST_F(MonsterKindTest, SpringThrowsTheHeroOnlyWhenItStandsExactlyOnIt) {
    Monster& m = Spawn(kSpringKind, 10, 9);
    // The spring lies at (100, 90). The first try is near enough sideways but one pixel too low,
    // the second has the right height but is 8 pixels off; only the third, 7 off at the exact
    // height, throws the hero.
    PlaceHero(100 + 7, 91);
    Update(m);
    EXPECT_EQ(Game.Hero.JumpCounter, 0);
    EXPECT_EQ(m.Frame, 4);
    PlaceHero(100 + 8, 90);
    Update(m);
    EXPECT_EQ(Game.Hero.JumpCounter, 0);
    PlaceHero(100 - 7, 90);
    Update(m);
    EXPECT_EQ(Game.Hero.JumpCounter, kSpringJump);
    EXPECT_EQ(m.State, 4);
    // With the hero gone the spring is not set off again, so the bounce plays through once and
    // comes to rest on frame 4.
    PlaceHero(0, 0);
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) {
        Update(m);
        frames.push_back(m.Frame);
    }
    EXPECT_EQ(frames, std::vector<int>({0, 1, 2, 3, 4, 4}));
    EXPECT_FALSE(MonsterTouchesHero(m.X, m.Y, 107, m));
}

TEST_F(MonsterKindTest, ClimbersGoDownToTheFloorAndUpToTheCeiling) {
    for (uint8_t kind : {uint8_t{121}, uint8_t{123}}) {
        SCOPED_TRACE(int(kind));
        ClearLevel();
        Game.Screen.MonsterCount = 0;
        Floor(10);
        Floor(4);
        Monster& m = Spawn(kind, 15, 7);
        PlaceHero(100, 70);
        int16_t low = m.Y, high = m.Y;
        int frame = m.Frame;
        for (int i = 0; i < 80; ++i) {
            Update(m);
            // Y grows downwards, so low is the highest point on the screen: 50, just under the
            // ceiling in row 4. The other end is 90, on the floor in row 10.
            low = std::min(low, m.Y);
            high = std::max(high, m.Y);
            EXPECT_NE(m.Frame, frame);  // alternating
            frame = m.Frame;
            EXPECT_EQ(m.X, 150);
            EXPECT_EQ(m.FacingRight, 0);
        }
        EXPECT_EQ(low, 50);
        EXPECT_EQ(high, 90);
    }
}

TEST_F(MonsterKindTest, BurstTurretFiresThreeFiveOrSevenThenWaits29Updates) {
    const int bursts[] = {3, 5, 7, 7};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(kDifficulties[k].Name);
        Config.Difficulty = kDifficulties[k].Difficulty;
        Game.Screen.MonsterCount = 0;
        Monster& m = Spawn(kBurstTurretKind, 15, 5);
        // 39 pixels of height difference are the last that count as in range; the same test later
        // tries 40.
        PlaceHero(200, 50 + 39);
        Update(m);  // ready
        EXPECT_EQ(m.State, 1);
        std::vector<int> shots;
        for (int i = 0; i < 30; ++i) {
            Game.Screen.ProjectileCount = 0;
            Update(m);
            shots.push_back(Game.Screen.ProjectileCount);
            if (Game.Screen.ProjectileCount > 0) {
                EXPECT_EQ(Game.Screen.Projectiles[0].Direction, ShotDirection::Right);
            }
            if (i < 29) {
                EXPECT_EQ(m.Frame, 3);
            }
        }
        // The period from burst to burst is 29 updates whatever the burst's length. A burst of 3
        // fills entries 0 to 2, entries 3 to 28 are silent and entry 29 starts the next one.
        std::vector<int> expected(30, 0);
        for (int i = 0; i < bursts[k]; ++i) expected[i] = 1;
        expected[29] = 1;  // the next burst
        EXPECT_EQ(shots, expected);
        // Out of its 40 pixels it stays quiet.
        PlaceHero(200, 50 + 40);
        // 40 updates are longer than the period, so the burst begun by the last update above ends
        // and a new one would have shown itself.
        Update(m, 40);
        EXPECT_EQ(m.State, 1);
        EXPECT_EQ(m.Frame, 1);
    }
}

TEST_F(MonsterKindTest, PulsingHazardGrowsShrinksAndRests) {
    Monster& m = Spawn(kPulsingHazardKind, 15, 5);
    EXPECT_GE(m.State, 0);
    EXPECT_LE(m.State, 13);
    // The spawn picks a random phase from 0 to 13, so that hazards do not pulse in step. A fixed
    // phase makes the frames predictable.
    m.State = 0;
    PlaceHero(0, 0);
    std::vector<int> frames, hurts;
    for (int i = 0; i < 15; ++i) {
        Update(m);
        frames.push_back(m.Frame);
        hurts.push_back(MonsterTouchesHero(m.X, m.Y, 107, m));
    }
    EXPECT_EQ(frames, std::vector<int>({0, 1, 2, 3, 4, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0}));
    // Contact is asked after State has moved on: entry 1 is read at State 2 and entry 8 at State
    // 9, the two ends of the harmful range. Fifteen updates from 0 pass all 14 phases and end at
    // 1.
    EXPECT_EQ(hurts, std::vector<int>({0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m.State, 1);
}

TEST_F(MonsterKindTest, FallingRockDropsNearTheHeroAndBreaksOnLanding) {
    Floor(10);
    Monster& m = Spawn(kFallingRockKind, 15, 3);
    EXPECT_EQ(GetViewTile(15, 3), kTileRockHook);
    PlaceHero(150 + 30, 90);
    Update(m, 5);
    EXPECT_EQ(m.Y, 30);
    PlaceHero(150 - 29, 90);
    Update(m);
    EXPECT_EQ(m.Y, 34);
    EXPECT_EQ(Effects.EffectCount, 0);  // always shown: no rising effect
    PlaceHero(0, 90);                   // once falling it does not stop
    // The rock falls 4 pixels an update, so the 56 from Y 34 to 90 take 14 updates. It takes its
    // own hit points on landing, and that counts as a kill.
    for (int i = 0; i < 30 && m.HitPoints > 0; ++i) Update(m);
    EXPECT_EQ(m.HitPoints, 0);
    EXPECT_EQ(m.Y, 90);
    EXPECT_FALSE(m.Awake);
    EXPECT_EQ(EffectSprites(), std::vector<int>({102}));
    EXPECT_EQ(Game.Hero.Score, 10);
    EXPECT_EQ(GetViewTile(15, 3), kTileRockHook);
    RemoveAllMonsters();  // without respawn the hook stays
    EXPECT_EQ(GetViewTile(15, 3), kTileRockHook);
}

TEST_F(MonsterKindTest, LiftGoesUpAndDownAndCarriesTheHero) {
    Floor(10);
    Floor(1);
    Monster& m = Spawn(kLiftKind, 15, 5);
    PlaceHero(0, 0);
    int16_t low = m.Y, high = m.Y;
    std::vector<int> frames;
    for (int i = 0; i < 100; ++i) {
        Update(m);
        if (i < 4) frames.push_back(m.Frame);
        low = std::min(low, m.Y);
        high = std::max(high, m.Y);
    }
    EXPECT_EQ(frames, std::vector<int>({1, 2, 0, 1}));
    EXPECT_EQ(high, 97);  // sunk into the floor's cell
    EXPECT_EQ(low, 30);   // room above for a rider
    // Offsets of the hero from the lift. It rides up to 4 pixels to either side and from 14 to 4
    // pixels above, and each of these limits is also tried one pixel farther out.
    struct Case {
        int16_t Dx, Dy;
        bool Rides;
    } cases[] = {{0, -10, true},  {4, -14, true}, {-4, -4, true},  {5, -10, false},
                 {0, -15, false}, {0, -3, false}, {-5, -10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Dx) + "," + std::to_string(c.Dy));
        Game.Hero.GravityPause = 0;
        // Both fields start at the opposite of what a ride sets, so a change can only come from
        // the update below.
        Game.Hero.Airborne = true;
        m.State = 2;  // neither up nor down: the lift stands
        PlaceHero(static_cast<int16_t>(m.X + c.Dx), static_cast<int16_t>(m.Y + c.Dy));
        Update(m);
        EXPECT_EQ(Game.Hero.GravityPause, c.Rides ? kLiftGravityPause : 0);
        EXPECT_EQ(Game.Hero.Airborne, !c.Rides);
        // A rider is put exactly 10 pixels above the lift wherever it was caught: from -14 it
        // moves down 4, from -4 it moves up 6. Others keep their height.
        EXPECT_EQ(Game.Hero.Y, c.Rides ? m.Y - 10 : m.Y + c.Dy);
        EXPECT_FALSE(MonsterTouchesHero(Game.Hero.X, Game.Hero.Y, 107, m));
    }
}

TEST_F(MonsterKindTest, SpikedWalkerShowsItsSpikesByFacing) {
    Floor(10);
    Monster& m = Spawn(kSpikedWalkerKind, 15, 9);
    PlaceHero(100, 90);
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        Update(m);
        frames.push_back(m.Frame);
    }
    EXPECT_EQ(frames, std::vector<int>({1, 0, 1, 0}));
    m.FacingRight = 1;
    frames.clear();
    for (int i = 0; i < 4; ++i) {
        Update(m);
        frames.push_back(m.Frame);
    }
    // Facing right adds 2 to the same alternation of 1 and 0, so the pairs 0 and 1, 2 and 3 belong
    // to one side each.
    EXPECT_EQ(frames, std::vector<int>({3, 2, 3, 2}));
    EXPECT_FALSE(ShotHitsMonster(m.X, m.Y, ShotDirection::Left, 90, ShotKind::Bullet, m));
}

}  // namespace
