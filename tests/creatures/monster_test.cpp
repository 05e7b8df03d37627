// The common part of every monster's update: distances, waking and sleeping
// with their effects, walking, firing with its chance and cooldown, death
// with the explosion and the score, the redraw, contact with the hero and
// shots meeting monsters.
#include <gtest/gtest.h>

#include <algorithm>

#include "creatures/buckets.h"
#include "creatures/monster_fixture.h"
#include "creatures/projectiles.h"
#include "game/effects.h"
#include "platform/machine.h"
#include "play/items.h"
#include "world/tile_codes.h"

using namespace jex::config;
using namespace jex::creatures;
using namespace jex::game;
using namespace jex::graphics;
using namespace jex::platform;
using namespace jex::world;

namespace {

// Checks the distance and overlap helpers, then the update that monsters share, the pass over all
// of them, and the rules for contact and shots. A test spawns or hand-builds a monster, places the
// hero and reads the result from the globals: effects, score, health, projectiles and video
// memory. Walls around a walker hold it still, so the hero's place alone sets the distance, and a
// fixed random seed makes firing repeatable. A kill takes two steps that several tests separate:
// the shot takes the hit points and may fire a link, and the monster's next update explodes it and
// scores.
bool ScreenBlank() {
    const auto& v = Video();
    return std::all_of(v.begin(), v.end(), [](uint8_t b) { return b == 0; });
}

TEST(MonsterDistance, SquareRootsAsTheOriginalRoundedThem) {
    struct Case {
        // The 16-bit root is neither a plain floor nor a plain rounding: 48 gives 7 and 63 gives
        // 8, yet 3 gives 1 and 99 gives 9. The table pins such values because waking and sleeping
        // compare distances with fixed limits.
        uint16_t N, Root;
    } cases[] = {{0, 0},  {1, 1},  {2, 1},    {3, 1},      {48, 7},      {49, 7},      {63, 8},
                 {64, 8}, {99, 9}, {100, 10}, {9999, 100}, {10000, 100}, {45000, 212}, {65535, 255}};
    for (const Case& c : cases) EXPECT_EQ(IntSqrt16(c.N), c.Root) << c.N;
    EXPECT_EQ(IntSqrt32(0), 0u);
    EXPECT_EQ(IntSqrt32(40401), 201u);
    // 22901 has a root of about 151.3 and 180000 one of about 424.3; the 32-bit root drops the
    // fraction.
    EXPECT_EQ(IntSqrt32(151u * 151u + 10u * 10u), 151u);
    EXPECT_EQ(IntSqrt32(2u * 300u * 300u), 424u);
}

TEST(MonsterDistance, ExactDistanceTakesTheWiderRootBeyond150OnAnAxis) {
    EXPECT_EQ(Distance(0, 0, 3, 4), 5);
    EXPECT_EQ(Distance(10, 10, 10, 10), 0);
    EXPECT_EQ(Distance(100, 50, 1, 50), 99);   // 9801 = 99 squared
    EXPECT_EQ(Distance(0, 0, 150, 150), 212);  // 45000, still the 16-bit root
    // 201 squared is 40401 and would still fit in 16 bits: the axis beyond 150 chooses the wider
    // root, not the size of the sum. In the next line the sum, 112500, does need it.
    EXPECT_EQ(Distance(0, 0, 201, 0), 201);    // the 32-bit root
    EXPECT_EQ(Distance(300, 150, 0, 0), 335);
    // The order of the points does not matter; negative positions neither.
    EXPECT_EQ(Distance(-10, -20, 20, 20), Distance(20, 20, -10, -20));
}

TEST(MonsterDistance, CoarseDistanceHasThreeAnswers) {
    struct Case {
        int16_t Dx, Dy;
        // 90 needs both axes within 74, 220 needs either beyond 150, and 120 is the rest. The
        // answers are chosen to fall below the waking limit of 100, above the sleeping limit of
        // 200, and between the two.
        uint16_t Expected;
    } cases[] = {{0, 0, 90},    {74, 74, 90},  {75, 0, 120},   {0, 75, 120},   {150, 150, 120},
                 {151, 0, 220}, {0, 151, 220}, {-151, 0, 220}, {-74, -74, 90}, {300, 10, 220}};
    for (const Case& c : cases) {
        EXPECT_EQ(CoarseDistance(100, 20, static_cast<int16_t>(100 + c.Dx), static_cast<int16_t>(20 + c.Dy)),
                  c.Expected)
            << c.Dx << "," << c.Dy;
    }
}

TEST(MonsterBoxes, OverlapWithinNinePixelsOnBothAxes) {
    EXPECT_TRUE(BoxesOverlap(0, 0, 9, 9));
    EXPECT_TRUE(BoxesOverlap(9, 9, 0, 0));
    // Ten pixels apart the 10-pixel boxes only touch, and that is no overlap.
    EXPECT_FALSE(BoxesOverlap(0, 0, 10, 0));
    EXPECT_FALSE(BoxesOverlap(0, 0, 0, -10));
    // 16-bit differences: a wrap does not make far boxes meet.
    EXPECT_FALSE(BoxesOverlap(32000, 0, -32000, 0));
}

// A penned walker stays in its cell, so the hero's distance is what a test sets.
TEST_F(MonsterTest, WakesBelow100AndSleepsAbove200WithTheirEffects) {
    Monster& m = Spawn(29, 10, 5);
    Pen(10, 5);
    // Waking needs a distance below 100, so exactly 100 leaves it asleep, and a sleeping monster
    // draws nothing.
    PlaceHero(static_cast<int16_t>(m.X + 100), m.Y);
    Update(m);
    EXPECT_FALSE(m.Awake);
    EXPECT_TRUE(ScreenBlank());
    EXPECT_EQ(Effects.EffectCount, 0);

    PlaceHero(static_cast<int16_t>(m.X + 99), m.Y);
    Update(m);
    EXPECT_TRUE(m.Awake);
    EXPECT_FALSE(ScreenBlank());
    ASSERT_EQ(EffectSprites(), std::vector<int>({98}));  // rising
    EXPECT_EQ(Effects.Effects[0].X, m.X);
    EXPECT_EQ(Effects.Effects[0].Y, m.Y);

    // The gap between the limits keeps a monster from flickering: at 200 an awake one stays awake,
    // while below at 150 a sleeping one stays asleep.
    PlaceHero(static_cast<int16_t>(m.X + 200), m.Y);  // between the two: stays awake
    Update(m, 3);
    EXPECT_TRUE(m.Awake);
    EXPECT_EQ(Effects.EffectCount, 1);

    PlaceHero(static_cast<int16_t>(m.X + 201), m.Y);
    Update(m);
    EXPECT_FALSE(m.Awake);
    EXPECT_EQ(EffectSprites(), std::vector<int>({98, 98}));  // falling asleep
    // Every image drawn by exclusive-or was taken away again.
    EXPECT_TRUE(ScreenBlank());

    PlaceHero(static_cast<int16_t>(m.X + 150), m.Y);  // between the two: stays asleep
    Update(m);
    EXPECT_FALSE(m.Awake);
    EXPECT_EQ(Effects.EffectCount, 2);
}

TEST_F(MonsterTest, An8086WakesWithin74OnBothAxesAndSleepsBeyond150OnEither) {
    // This flag swaps the exact distance for the coarse one, with its answers 90, 120 and 220. The
    // fixture puts the old value back in TearDown.
    Display.Cpu286OrLater = 0;
    Monster& m = Spawn(29, 10, 5);
    Pen(10, 5);
    // One axis at 75 is enough to make the coarse distance 120, which is not below 100.
    PlaceHero(static_cast<int16_t>(m.X + 74), static_cast<int16_t>(m.Y + 75));
    Update(m);
    EXPECT_FALSE(m.Awake);
    PlaceHero(static_cast<int16_t>(m.X - 74), static_cast<int16_t>(m.Y + 74));  // exact distance 104
    Update(m);
    EXPECT_TRUE(m.Awake);
    PlaceHero(static_cast<int16_t>(m.X + 150), m.Y);
    Update(m);
    EXPECT_TRUE(m.Awake);
    // One pixel past 150 turns the answer from 120 into 220, above the sleeping limit.
    PlaceHero(static_cast<int16_t>(m.X + 151), m.Y);
    Update(m);
    EXPECT_FALSE(m.Awake);
}

TEST_F(MonsterTest, PlainWalkerTurnsAtWallsCarefulWalkerAlsoAtTheFloorsEnd) {
    Floor(10);
    for (int16_t c = 8; c <= 14; ++c) SetViewTile(c, 10, 0);  // a gap in the floor
    // Column 2 ends at pixel 29, so a walker coming from the right can get no farther than X 30.
    SetViewTile(2, 9, kTileWallFirst);                        // a wall on the left
    Monster& plain = Spawn(29, 6, 9);
    Monster& careful = Spawn(kCarefulWalkerKind, 4, 9);
    PlaceHero(250, 0);  // far: both asleep, still walking
    int16_t plainMin = plain.X, carefulMin = careful.X, carefulMax = careful.X;
    // At 2 pixels an update the careful walker crosses its 40 pixels, from X 30 to 70, in 20
    // updates. Sixty updates take it to both ends.
    for (int i = 0; i < 60; ++i) {
        Update(plain);
        Update(careful);
        plainMin = std::min(plainMin, plain.X);
        carefulMin = std::min(carefulMin, careful.X);
        carefulMax = std::max(carefulMax, careful.X);
    }
    EXPECT_EQ(plainMin, 30);  // stopped by the wall in column 2
    EXPECT_EQ(carefulMin, 30);
    // The careful walker keeps to its floor (columns 0..7): its right side
    // never goes past column 7.
    EXPECT_LE(carefulMax + 9, 79);
    // Without a lower bound a walker that never went right would pass too; 68 is one step short of
    // the floor's end.
    EXPECT_GE(carefulMax, 68);
    // The plain one walks over the gap (no gravity for walkers).
    Update(plain, 30);
    EXPECT_EQ(plain.Y, 90);
    EXPECT_GT(plain.X, 80);
}

TEST_F(MonsterTest, ASleepingWalkerShowsUpWhereItsWalkTookIt) {
    Floor(10);
    Monster& m = Spawn(29, 25, 9);
    PlaceHero(0, 90);
    Update(m, 40);  // 80 pixels towards the hero
    EXPECT_FALSE(m.Awake);
    EXPECT_EQ(m.X, 250 - 80);
    Update(m, 36);  // the last of these began at 98
    EXPECT_FALSE(m.Awake);
    // The distance is taken before the step. The last update above began at X 100, which is not
    // below 100, and ended at 98; this one begins at 98, wakes the walker and moves it on to 96,
    // where the effect appears.
    Update(m);
    EXPECT_TRUE(m.Awake);
    ASSERT_EQ(EffectSprites(), std::vector<int>({98}));
    EXPECT_EQ(Effects.Effects[0].X, m.X);
    EXPECT_EQ(m.X, 96);
}

// Which updates fire, as the common step would draw them: a draw of
// random(n) in each update with the cooldown spent, a shot on 1.
std::vector<bool> ExpectedFire(int n, int cooldown, int updates, uint32_t seed) {
    // The caller has to seed with the same value again before the real updates, since this
    // simulation uses up the sequence.
    Randomize(seed);
    std::vector<bool> fired;
    int cd = 0;
    for (int i = 0; i < updates; ++i) {
        // The cooldown drops before the draw, so a cooldown of 3 gives two silent updates and a
        // new chance in the third.
        if (cd > 0) --cd;
        bool f = false;
        // The order of the test matters: no number is drawn while the cooldown runs. A draw there
        // would shift the sequence and every later decision with it.
        if (cd == 0 && Random(n) == 1) {
            f = true;
            cd = cooldown;
        }
        fired.push_back(f);
    }
    return fired;
}

// One row of the firing table: a kind, the hero's place and the shot it should give. Chance is the
// n of a one-in-n draw, so a larger number means fewer shots; a row with 12 at difficulty 5 draws
// from 17.
struct FireCase {
    uint8_t Kind;
    int16_t HeroDx;  // the hero's distance to the right
    int Chance;      // before the difficulty is added
    ShotKind Shot;
    uint8_t Direction;  // of the shot (255: towards the monster's facing, the hero's side or its own)
};

TEST_F(MonsterTest, KindsFireWithTheirChanceAndTheCooldownOfTheDifficulty) {
    // Kind 28 appears twice because its chance depends on the distance, 5 at 40 pixels and 8 at
    // 120. Kind 16 appears twice because its shot goes to whichever side the hero is on.
    const FireCase cases[] = {
        {43, 40, 12, ShotKind::Bullet, 255},  {32, 40, 16, ShotKind::Lightning, 255},
        {35, 40, 15, ShotKind::Dropped, 2},   {36, 40, 15, ShotKind::Dropped, 2},
        {42, 40, 15, ShotKind::Grenade, 255}, {121, 40, 16, ShotKind::Lightning, 255},
        {123, 40, 16, ShotKind::Bullet, 255}, {28, 40, 5, ShotKind::Lightning, 0},
        {28, 120, 8, ShotKind::Lightning, 0}, {45, 40, 5, ShotKind::Bullet, 0},
        {16, 40, 10, ShotKind::Bullet, 1},    {16, -40, 10, ShotKind::Bullet, 0},
    };
    for (const DifficultyCase& d : kDifficulties) {
        for (const FireCase& c : cases) {
            SCOPED_TRACE(std::string(d.Name) + " kind " + std::to_string(c.Kind) + " dx " +
                         std::to_string(c.HeroDx));
            Config.Difficulty = d.Difficulty;
            ClearLevel();
            Game.Screen.MonsterCount = 0;
            Game.Screen.ProjectileCount = 0;
            // Walls below and above, with Pen at the sides, box the monster in completely, so
            // climbing kinds keep their place as well as walkers.
            SetViewTile(15, 10, kTileWallFirst);
            SetViewTile(15, 8, kTileWallFirst);
            Monster& m = Spawn(c.Kind, 15, 9);
            Pen(15, 9);
            // Awake by hand, so that the first update may already draw, as the simulation assumes.
            m.Awake = 1;
            m.HitPoints = 100;
            PlaceHero(static_cast<int16_t>(m.X + c.HeroDx), m.Y);
            // The longer cooldown belongs to the difficulty value 5 alone.
            const int cooldown = d.Difficulty == 5 ? 5 : 3;
            std::vector<bool> expected = ExpectedFire(c.Chance + d.Difficulty, cooldown, 150, 99);
            // Seeded again after the spawn and the simulation, so the first draw of the first
            // update meets the same number as in the simulation.
            Randomize(99);
            std::vector<bool> fired;
            int16_t shots = 0;
            for (int i = 0; i < 150; ++i) {
                uint8_t before = m.Cooldown;
                Update(m);
                // The cooldown was about to run out and is full again, which can only be a shot in
                // this update. This does not rely on the projectile list.
                fired.push_back(before <= 1 && m.Cooldown == cooldown);
                if (Game.Screen.ProjectileCount > shots) {
                    const Projectile& p = Game.Screen.Projectiles[Game.Screen.ProjectileCount - 1];
                    EXPECT_EQ(p.Kind, c.Shot);
                    EXPECT_TRUE(p.Hostile);
                    EXPECT_EQ(p.X, m.X);
                    uint8_t dir = c.Direction;
                    // 255 means that the shot goes where the monster faces. Left and right are 0
                    // and 1, but a grenade rolls, which adds 3 and gives 3 or 4.
                    if (dir == 255)
                        dir = static_cast<uint8_t>((c.Shot == ShotKind::Grenade ? 3 : 0) + m.FacingRight);
                    EXPECT_EQ(static_cast<int>(p.Direction), dir);
                    shots = Game.Screen.ProjectileCount;
                    // Emptied after each shot, so 150 updates cannot fill the list and the next
                    // shot is again its last entry.
                    Game.Screen.ProjectileCount = 0;
                    shots = 0;
                }
                EXPECT_TRUE(m.Awake);
            }
            // Compared update by update, so a single additional or missing draw shows up, not just
            // a wrong rate.
            EXPECT_EQ(fired, expected);
            // Two empty lists of shots would be equal as well; this makes sure that the case did
            // fire.
            EXPECT_GT(std::count(fired.begin(), fired.end(), true), 3);
        }
    }
}

TEST_F(MonsterTest, GuardianShowsItsFiringPoseOnlyInTheUpdateItFired) {
    Monster& m = Spawn(kGunGuardianKind, 20, 5);
    PlaceHero(100, 50);
    bool sawPose = false;
    for (int i = 0; i < 200; ++i) {
        uint8_t before = m.Cooldown;
        Update(m);
        bool fired = before <= 1 && m.Cooldown == 3;
        // The pose lasts for that one update and not through the cooldown. The hero on the left
        // also keeps the facing at 0.
        EXPECT_EQ(m.Frame, fired ? 1 : 0);
        EXPECT_FALSE(m.FacingRight);
        sawPose |= fired;
    }
    EXPECT_TRUE(sawPose);
}

TEST_F(MonsterTest, SleepingOrDyingMonstersDoNotFire) {
    Monster& m = Spawn(kGunnerKind, 15, 9);
    Pen(15, 9);
    PlaceHero(15 * 10 + 250, 90);  // far away: it sleeps
    // Seeded after the spawn, so only draws made by the updates could move the sequence.
    Randomize(5);
    Update(m, 200);
    EXPECT_EQ(m.Cooldown, 0);
    EXPECT_FALSE(m.Awake);
    // Nothing drew a random number: the sequence is where it started.
    int next = Random(1000);
    Randomize(5);
    EXPECT_EQ(next, Random(1000));
}

TEST_F(MonsterTest, AKillScoresAndExplodesOnTheNextUpdateOnceByDifficulty) {
    // In the order of kDifficulties: the last two share 15 points.
    const int16_t scores[] = {5, 10, 15, 15};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(kDifficulties[k].Name);
        Config.Difficulty = kDifficulties[k].Difficulty;
        ClearLevel();
        ClearScreen();
        ClearEffects();
        Game.Screen.MonsterCount = 0;
        Game.Hero.Score = 1000;
        Monster& m = Spawn(29, 10, 5);
        Pen(10, 5);
        PlaceHero(m.X + 30, m.Y);
        Update(m);  // wakes and shows
        // Drops the rising effect of the waking, so that the list below holds nothing but the
        // explosion.
        ClearEffects();
        m.HitPoints = 0;
        // Taking the last hit point scores nothing by itself; the points come with the update that
        // follows.
        EXPECT_EQ(Game.Hero.Score, 1000);
        Update(m);
        EXPECT_FALSE(m.Awake);
        EXPECT_EQ(Game.Hero.Score, 1000 + scores[k]);
        ASSERT_EQ(EffectSprites(), std::vector<int>({102}));
        EXPECT_EQ(Effects.Effects[0].X, m.X);
        // The dying update also takes the monster's last picture off the screen.
        EXPECT_TRUE(ScreenBlank());
        // Dead: skipped from now on.
        Update(m, 5);
        // With Awake at 0 the death counts as handled. Without that the monster would explode and
        // score again in each of these updates.
        EXPECT_EQ(Game.Hero.Score, 1000 + scores[k]);
        EXPECT_EQ(Effects.EffectCount, 1);
    }
}

TEST_F(MonsterTest, AMonsterThatDiesAsleepNeitherScoresNorExplodes) {
    Monster& m = Spawn(29, 10, 5);
    Pen(10, 5);
    PlaceHero(300, 150);
    // No hit points left but not awake is the same state that a handled death leaves behind, so
    // the update passes over it.
    m.HitPoints = -1;
    m.Awake = 0;
    Update(m);
    EXPECT_EQ(Game.Hero.Score, 0);
    EXPECT_EQ(Effects.EffectCount, 0);
}

TEST_F(MonsterTest, GuardianDeathClearsTheBossAndTheStatusBarTracksIt) {
    Monster& m = Spawn(kBoltGuardianKind, 20, 5);
    // The spawn itself sets the flag, before any update has run; the guardian's death below has to
    // clear it.
    EXPECT_TRUE(Game.Screen.BossPresent);
    PlaceHero(100, 50);
    Update(m);
    EXPECT_EQ(Game.Screen.TrackedMonsterSprite, 28);
    EXPECT_EQ(Game.Screen.TrackedMonsterHealth, 90);
    m.HitPoints = 0;
    Update(m);
    EXPECT_FALSE(Game.Screen.BossPresent);
    EXPECT_EQ(Game.Screen.TrackedMonsterHealth, 0);
    EXPECT_EQ(Game.Hero.Score, 10);
}

TEST_F(MonsterTest, ContactHurtsFiveOncePerDamageCooldown) {
    Monster& m = Spawn(29, 10, 5);
    Pen(10, 5);
    PlaceHero(m.X + 3, m.Y + 2);
    // The pass updates first and tests contact afterwards, so the monster wakes and hurts within
    // one pass.
    MonsterPass();
    EXPECT_TRUE(m.Awake);
    EXPECT_EQ(Game.Hero.Health, 95);
    EXPECT_EQ(Game.Hero.DamageCooldown, 5);
    MonsterPass();
    EXPECT_EQ(Game.Hero.Health, 95);
    // The passes leave this cooldown at 5, so the test has to end it by hand before the hero can
    // be hurt again.
    Game.Hero.DamageCooldown = 0;
    MonsterPass();
    EXPECT_EQ(Game.Hero.Health, 90);
    // Two monsters on the hero still hurt once.
    Spawn(29, 20, 5);
    // Both stand in row 5, so giving the second the first one's X puts the two on the hero
    // together. The first to hurt starts the cooldown, which shields the hero from the other.
    Game.Screen.Monsters[1].X = m.X;
    Game.Hero.DamageCooldown = 0;
    MonsterPass();
    EXPECT_EQ(Game.Hero.Health, 85);
    // A dead one never hurts.
    m.HitPoints = 0;
    Game.Screen.Monsters[1].HitPoints = 0;
    // This pass handles both deaths while the last hit's cooldown still runs. The next one, with
    // the cooldown spent, shows that the dead do no harm.
    MonsterPass();
    Game.Hero.DamageCooldown = 0;
    MonsterPass();
    EXPECT_EQ(Game.Hero.Health, 85);
}

TEST_F(MonsterTest, ThePassFilesOnlyTheAwakeMonstersAfreshEachTime) {
    InitBuckets();
    Monster& a = Spawn(29, 5, 2);
    Pen(5, 2);
    Monster& b = Spawn(29, 28, 14);
    Pen(28, 14);
    // Looks up the bucket at the monster's present position and copies its first Count entries;
    // what lies behind them is not part of the bucket.
    auto filed = [](const Monster& m) {
        const Bucket& bucket = BucketAt(m.X, m.Y);
        return std::vector<uint8_t>(bucket.Indices.begin(), bucket.Indices.begin() + bucket.Count);
    };
    // The first monster at (50, 20) is 80 pixels away and wakes, the second at (280, 140) is about
    // 233 away and sleeps.
    PlaceHero(50, 100);
    MonsterPass();
    EXPECT_TRUE(a.Awake);
    EXPECT_FALSE(b.Awake);
    EXPECT_EQ(filed(a), std::vector<uint8_t>({0}));
    EXPECT_TRUE(filed(b).empty());
    // Now the first is about 281 away and falls asleep, the second about 22 away and wakes. The
    // first one's old entry must be gone, which shows that the buckets are filled anew.
    PlaceHero(300, 150);
    MonsterPass();
    EXPECT_FALSE(a.Awake);
    EXPECT_TRUE(filed(a).empty());
    EXPECT_EQ(filed(b), std::vector<uint8_t>({1}));
}

// The road of one shot: the hero's bullet flies, meets the monster filed in
// its bucket, takes its last hit point and fires its link; the monster's next
// update explodes it and scores.
TEST_F(MonsterTest, AHerosBulletKillsAMonsterThatScoresOnItsNextUpdate) {
    InitBuckets();
    Floor(10);
    AddLink(Pos(20, 9, 1, 0), Pos(3, 3, 1, 0));
    Monster& m = Spawn(29, 20, 9);
    m.HitPoints = 1;
    PlaceHero(120, 90);
    MonsterPass();  // wakes and files it
    ASSERT_TRUE(m.Awake);
    FireProjectile(Game.Hero.X, Game.Hero.Y, ShotKind::Bullet, ShotDirection::Right, false);
    bool hit = false;
    // Ends with the score, or after 60 frames if the bullet never arrives.
    for (int frame = 0; frame < 60 && Game.Hero.Score == 0; ++frame) {
        ProjectilePass();
        // The flag lets these checks run once, in the frame of the hit, when the monster is out of
        // hit points but its death is not yet handled.
        if (!hit && m.HitPoints == 0) {
            hit = true;
            EXPECT_EQ(Game.Screen.ProjectileCount, 0);  // the shot is used up
            EXPECT_EQ(GetViewTile(3, 3), kTileSwitchBlock);
            EXPECT_EQ(Game.Hero.Score, 0);
            EXPECT_TRUE(m.Awake);
        }
        // Monsters move in every second frame and shots in each one. The death is therefore
        // handled after the shot's pass, at the latest one frame later.
        if (frame % 2 == 1) MonsterPass();
    }
    EXPECT_TRUE(hit);
    EXPECT_EQ(Game.Hero.Score, 10);
    EXPECT_FALSE(m.Awake);
}

TEST_F(MonsterTest, ContactByKindAndState) {
    // Kinds 51 and 142 hurt only in part of their cycle: 51 from State 7 on and 142 from 2 to 9,
    // here tried on both sides of each limit. Kinds 116 and 157 do not hurt by touch.
    struct Case {
        uint8_t Kind;
        int16_t State;
        bool Hurts;
    } cases[] = {{29, 0, true},  {116, 0, false},  {157, 0, false}, {51, 6, false},
                 {51, 7, true},  {51, 10, true},   {142, 1, false}, {142, 2, true},
                 {142, 9, true}, {142, 10, false}, {147, 0, true},  {166, 0, true}};
    for (const Case& c : cases) {
        Monster m;
        m.Kind = c.Kind;
        m.State = c.State;
        m.X = 100;
        m.Y = 50;
        m.HitPoints = 3;
        m.Awake = 1;
        EXPECT_EQ(MonsterTouchesHero(105, 55, 107, m), c.Hurts) << int(c.Kind) << " " << c.State;
        // Ten pixels aside is the first distance at which the boxes no longer meet, whatever the
        // kind.
        EXPECT_FALSE(MonsterTouchesHero(110, 50, 107, m)) << int(c.Kind);
    }
}

// One shot at one monster and all that may follow. UsedUp and HitPointsLost are separate because a
// shot can pass through, stop without harm, or stop and hurt.
struct ShotCase {
    uint8_t Kind;
    int16_t State;
    uint8_t FacingRight;
    ShotKind Shot;
    ShotDirection Direction;
    bool UsedUp;
    int16_t HitPointsLost;
    bool Quiet;     // the deflection effect
    int Reflected;  // direction of the hostile bullet sent back, or -1
};

// Where a shot hurts, a bullet or a dropped shot costs 1 hit point, lightning 2 and a grenade 3.
// Kinds 62, 66 and 77 are listed twice with the same shot because their State decides whether it
// hurts.
TEST_F(MonsterTest, ShotsHurtPassThroughDeflectOrComeBackByKind) {
    // clang-format off
    const ShotCase cases[] = {
        {29, 0, 0, ShotKind::Bullet, ShotDirection::Right, true, 1, false, -1},   {29, 0, 0, ShotKind::Dropped, ShotDirection::Down, true, 1, false, -1},
        {29, 0, 0, ShotKind::Grenade, ShotDirection::Right, true, 3, false, -1},   {29, 0, 0, ShotKind::Lightning, ShotDirection::Left, true, 2, false, -1},
        {51, 7, 0, ShotKind::Bullet, ShotDirection::Right, false, 0, false, -1},  {54, 0, 0, ShotKind::Bullet, ShotDirection::Right, false, 0, false, -1},
        {116, 0, 0, ShotKind::Grenade, ShotDirection::Right, false, 0, false, -1}, {142, 3, 0, ShotKind::Bullet, ShotDirection::Right, false, 0, false, -1},
        {147, 0, 0, ShotKind::Bullet, ShotDirection::Right, false, 0, false, -1}, {157, 0, 0, ShotKind::Bullet, ShotDirection::Right, false, 0, false, -1},
        {166, 0, 0, ShotKind::Bullet, ShotDirection::Right, false, 0, false, -1}, {66, 0, 0, ShotKind::Bullet, ShotDirection::Right, false, 0, false, -1},
        {66, 6, 0, ShotKind::Bullet, ShotDirection::Right, true, 1, false, -1},   {77, 0, 0, ShotKind::Bullet, ShotDirection::Right, true, 0, true, -1},
        {77, 5, 0, ShotKind::Bullet, ShotDirection::Right, true, 1, false, -1},   {62, 0, 0, ShotKind::Lightning, ShotDirection::Right, true, 0, true, -1},
        {62, 4, 0, ShotKind::Lightning, ShotDirection::Right, true, 2, false, -1},   {34, 0, 0, ShotKind::Bullet, ShotDirection::Right, true, 0, true, -1},
        {34, 0, 0, ShotKind::Lightning, ShotDirection::Right, true, 0, true, -1},    {34, 0, 0, ShotKind::Grenade, ShotDirection::Right, true, 3, false, -1},
        {36, 0, 0, ShotKind::Bullet, ShotDirection::Right, true, 0, true, -1},    {36, 0, 0, ShotKind::Dropped, ShotDirection::Down, true, 0, true, -1},
        {36, 0, 0, ShotKind::Lightning, ShotDirection::Right, true, 2, false, -1},   {40, 0, 0, ShotKind::Grenade, ShotDirection::Right, true, 0, true, -1},
        {40, 0, 0, ShotKind::Lightning, ShotDirection::Right, true, 0, true, -1},    {40, 0, 0, ShotKind::Bullet, ShotDirection::Right, true, 1, false, -1},
        // The shield bearer: from behind it is hurt, on the shield the shot
        // comes back, a rolling or falling shot does nothing.
        {60, 0, 1, ShotKind::Bullet, ShotDirection::Right, true, 1, false, -1},   {60, 0, 0, ShotKind::Lightning, ShotDirection::Left, true, 2, false, -1},
        {60, 0, 0, ShotKind::Bullet, ShotDirection::Right, true, 0, false, 0},    {60, 0, 1, ShotKind::Bullet, ShotDirection::Left, true, 0, false, 1},
        {60, 0, 0, ShotKind::Grenade, ShotDirection::RollLeft, true, 0, false, -1},   {60, 0, 1, ShotKind::Dropped, ShotDirection::Down, true, 0, false, -1},
    };
    // clang-format on
    for (const ShotCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.Kind) + " state " + std::to_string(c.State) + " shot " +
                     std::to_string(static_cast<int>(c.Shot)) + " dir " +
                     std::to_string(static_cast<int>(c.Direction)));
        // Effects and shots are counted for each row, so nothing may remain from the row before.
        ClearEffects();
        Game.Screen.ProjectileCount = 0;
        Monster m;
        m.Kind = c.Kind;
        m.State = c.State;
        m.FacingRight = c.FacingRight;
        m.X = 100;
        m.Y = 50;
        // More than the strongest shot takes, so no row kills its monster or brings in what
        // follows a death.
        m.HitPoints = 20;
        m.Awake = 1;
        EXPECT_EQ(ShotHitsMonster(104, 53, c.Direction, 90, c.Shot, m), c.UsedUp);
        EXPECT_EQ(m.HitPoints, 20 - c.HitPointsLost);
        EXPECT_EQ(EffectSprites(), c.Quiet ? std::vector<int>({111}) : std::vector<int>());
        if (c.Reflected >= 0) {
            ASSERT_EQ(Game.Screen.ProjectileCount, 1);
            EXPECT_EQ(static_cast<int>(Game.Screen.Projectiles[0].Direction), c.Reflected);
            EXPECT_TRUE(Game.Screen.Projectiles[0].Hostile);
            // The bullet sent back starts from the shot's own X, 104, not from the monster's 100,
            // and flies the opposite way. It is hostile now, so it threatens the hero who fired
            // it.
            EXPECT_EQ(Game.Screen.Projectiles[0].X, 104);
            EXPECT_EQ(Game.Screen.Projectiles[0].Kind, ShotKind::Bullet);
        } else {
            EXPECT_EQ(Game.Screen.ProjectileCount, 0);
        }
        if (c.Kind == 66 && c.UsedUp) {
            // A hit sends this kind into hiding: 7 is the first state of its way down.
            EXPECT_EQ(m.State, 7);
        }
    }
}

TEST_F(MonsterTest, ShotsMissSleepingAndFarMonsters) {
    Monster m;
    m.Kind = 29;
    m.X = 100;
    m.Y = 50;
    m.HitPoints = 3;
    EXPECT_FALSE(ShotHitsMonster(100, 50, ShotDirection::Right, 90, ShotKind::Bullet, m));  // asleep
    m.Awake = 1;
    // Ten pixels off on one axis is a miss, here sideways and in the next line above; neither shot
    // is used up or costs a hit point.
    EXPECT_FALSE(ShotHitsMonster(110, 50, ShotDirection::Right, 90, ShotKind::Bullet, m));
    EXPECT_FALSE(ShotHitsMonster(100, 40, ShotDirection::Right, 90, ShotKind::Bullet, m));
    EXPECT_EQ(m.HitPoints, 3);
}

TEST_F(MonsterTest, OnlyAHitToExactlyZeroFiresTheMonstersLink) {
    // The link of the spawn cell (12, 5) puts a block at (3, 3) or takes it away.
    AddLink(Pos(12, 5, 1, 0), Pos(3, 3, 1, 0));
    Monster& m = SpawnAwake(29, 12, 5);
    m.HitPoints = 1;
    EXPECT_TRUE(ShotHitsMonster(m.X, m.Y, ShotDirection::Right, 90, ShotKind::Bullet, m));
    EXPECT_EQ(m.HitPoints, 0);
    EXPECT_EQ(GetViewTile(3, 3), kTileSwitchBlock);

    // It comes from the same cell and so shares the link. If that fired a second time, the block
    // would be taken away again and the check below would fail.
    Monster& n = SpawnAwake(29, 12, 5);
    n.HitPoints = 2;
    EXPECT_TRUE(
        ShotHitsMonster(n.X, n.Y, ShotDirection::Right, 90, ShotKind::Grenade, n));  // a grenade takes it below 0
    // A grenade takes 3 from 2 hit points, so the count jumps over 0 and the link stays silent.
    EXPECT_EQ(n.HitPoints, -1);
    EXPECT_EQ(GetViewTile(3, 3), kTileSwitchBlock);  // untouched
    // Both score on their next update.
    PlaceHero(0, 0);
    Update(m);
    Update(n);
    // The link and the score are independent: 10 points each, also for the one that went below 0.
    EXPECT_EQ(Game.Hero.Score, 20);
}

TEST_F(MonsterTest, AShieldBearerFiresItsLinkOnceWhenKilledFromBehind) {
    AddLink(Pos(12, 5, 1, 0), Pos(3, 3, 1, 0));
    Monster& m = SpawnAwake(kShieldBearerKind, 12, 5);
    // Facing right, the shield meets shots that fly left, and a shot flying right comes from
    // behind.
    m.FacingRight = 1;
    m.HitPoints = 1;
    EXPECT_TRUE(
        ShotHitsMonster(m.X, m.Y, ShotDirection::Left, 90, ShotKind::Bullet, m));  // on the shield: sent back
    EXPECT_EQ(GetViewTile(3, 3), 0);
    EXPECT_TRUE(ShotHitsMonster(m.X, m.Y, ShotDirection::Right, 90, ShotKind::Bullet,
                                m));  // from behind: the last hit point
    EXPECT_EQ(m.HitPoints, 0);
    EXPECT_EQ(GetViewTile(3, 3), kTileSwitchBlock);
    // Killed but not yet updated, it still takes shots: harmless ones leave
    // the link alone.
    EXPECT_TRUE(ShotHitsMonster(m.X, m.Y, ShotDirection::Left, 90, ShotKind::Bullet, m));
    EXPECT_TRUE(ShotHitsMonster(m.X, m.Y, ShotDirection::RollRight, 90, ShotKind::Grenade, m));
    EXPECT_EQ(GetViewTile(3, 3), kTileSwitchBlock);
}

TEST_F(MonsterTest, AShotWalkingBombBlastsItsNeighboursAndTheHeroNearIt) {
    Monster& m = SpawnAwake(kWalkingBombKind, 12, 5);
    m.HitPoints = 1;
    // 19 pixels is the last distance at which the blast reaches the hero; the second bomb below
    // tries 20.
    PlaceHero(static_cast<int16_t>(m.X + 19), m.Y);
    EXPECT_TRUE(ShotHitsMonster(m.X, m.Y, ShotDirection::Right, 90, ShotKind::Bullet, m));
    EXPECT_EQ(Game.Hero.Health, 70);
    // The blast comes with the shot itself, with no update between. The ninth burst, the bomb's
    // own, is missing because that belongs to its next update.
    ASSERT_EQ(Effects.EffectCount, 8);
    const int16_t around[8][2] = {{-10, -10}, {0, -10},  {10, -10}, {-10, 0},
                                  {10, 0},    {-10, 10}, {0, 10},   {10, 10}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Effects.Effects[i].Frame, 102);
        EXPECT_EQ(Effects.Effects[i].X, m.X + around[i][0]);
        EXPECT_EQ(Effects.Effects[i].Y, m.Y + around[i][1]);
    }
    // Farther than 19 pixels the hero is safe.
    Monster& n = SpawnAwake(kWalkingBombKind, 20, 5);
    n.HitPoints = 1;
    // With a cooldown still running the hero would be spared anyway; at 0, the unchanged health is
    // due to the distance alone.
    Game.Hero.DamageCooldown = 0;
    PlaceHero(static_cast<int16_t>(n.X + 20), n.Y);
    ShotHitsMonster(n.X, n.Y, ShotDirection::Right, 90, ShotKind::Bullet, n);
    EXPECT_EQ(Game.Hero.Health, 70);
}

}  // namespace
