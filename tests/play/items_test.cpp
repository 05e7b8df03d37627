/*
 * Checks what happens when the hero touches special tiles: a test puts a tile into the view,
 * stands the hero on it, calls TouchTiles and looks at the hero, the map and the links. TouchTiles
 * looks at two columns under the hero, so one call can meet the same tile twice, and the tests
 * rely on a tile's effect not being doubled by that. Teleports, switches, locks and checkpoints
 * also go through the link table, which maps one map position to another. Game, Map and Config are
 * shared globals, so the order of setup steps within a test matters.
 */
#include <gtest/gtest.h>

#include "game/switches.h"
#include "play/items.h"
#include "play_fixture.h"
#include "world/tile_codes.h"

using namespace jex::config;
using namespace jex::game;
using namespace jex::play;
using namespace jex::world;

namespace {

class ItemsTest : public PlayTest {
protected:
    // The hero standing with both touch columns on tile (c, r).
    static void StandOn(int16_t c, int16_t r) {
        // Tiles are 10 pixels wide and high. From a multiple of 10 both touch offsets stay inside
        // column c, so the tile is met by both columns in one call.
        PlaceHero(static_cast<int16_t>(c * 10), static_cast<int16_t>(r * 10));
    }
};

TEST_F(ItemsTest, HealthTileByHealthBottlesAndLives) {
    // A health tile heals 10 up to 100, so 95 becomes 100 and 30 becomes 40. At full health it
    // adds a bottle instead; the 20th is traded for a life and the count returns to 0. With ten
    // lives no trade is made and bottles go on to 40, where the tile is left in place. The loop
    // writes all three counters before each touch, so no case depends on the one before.
    struct Case {
        const char* What;
        int16_t Health, Bottles, Lives;
        int16_t WantHealth, WantBottles, WantLives;
        uint8_t WantTile;
    } cases[] = {
        {"full health: a bottle", 100, 0, 3, 100, 1, 3, 0},
        {"the 20th bottle is a life", 100, 19, 3, 100, 0, 4, 0},
        {"ten lives: bottles count on", 100, 39, 10, 100, 40, 10, 0},
        {"forty bottles: the tile stays", 100, 40, 10, 100, 40, 10, 9},
        {"95 health", 95, 0, 3, 100, 0, 3, 0},
        {"30 health", 30, 5, 3, 40, 5, 3, 0},
    };
    for (const Case& c : cases) {
        SetViewTile(4, 7, kTileHealth);
        StandOn(4, 7);
        Game.Hero.Health = c.Health;
        Game.Hero.HealthBottles = c.Bottles;
        Game.Hero.Lives = c.Lives;
        TouchTiles();  // both columns on the same tile: touched twice
        EXPECT_EQ(Game.Hero.Health, c.WantHealth) << c.What;
        EXPECT_EQ(Game.Hero.HealthBottles, c.WantBottles) << c.What;
        EXPECT_EQ(Game.Hero.Lives, c.WantLives) << c.What;
        EXPECT_EQ(GetViewTile(4, 7), c.WantTile) << c.What;
    }
}

TEST_F(ItemsTest, TreasuresAndSuppliesAreTakenOnce) {
    // Supplies depend on the difficulty: 1 gives 70 bolts and 8 grenades, 3 gives 50 and 5.
    // Settings outside the range still give a sensible amount: -3 counts like 1, and 5 like 3.
    struct Case {
        uint8_t Tile;
        int16_t Difficulty;
        int32_t Score;
        int16_t Bolts, Grenades, Invincibility;
    } cases[] = {
        {22, 3, 25, 0, 0, 0},  {23, 3, 50, 0, 0, 0},  {24, 3, 75, 0, 0, 0},   {25, 3, 100, 0, 0, 0},
        {26, 3, 125, 0, 0, 0}, {27, 3, 150, 0, 0, 0}, {125, 3, 300, 0, 0, 0}, {82, 3, 0, 50, 0, 0},
        {82, 1, 0, 70, 0, 0},  {82, -3, 0, 70, 0, 0}, {82, 5, 0, 50, 0, 0},   {83, 3, 0, 0, 5, 0},
        {83, 1, 0, 0, 8, 0},   {10, 3, 0, 0, 0, 150},
    };
    for (const Case& c : cases) {
        // Clears score and supplies left by the case before. It wipes the hero's position too, so
        // it must come before StandOn.
        Game = GameState{};
        Config.Difficulty = c.Difficulty;
        SetViewTile(8, 3, c.Tile);
        StandOn(8, 3);
        TouchTiles();
        // The first touch has emptied the tile, so this one must add nothing.
        TouchTiles();
        EXPECT_EQ(Game.Hero.Score, c.Score) << int(c.Tile);
        EXPECT_EQ(Game.Hero.LightningBolts, c.Bolts) << int(c.Tile);
        EXPECT_EQ(Game.Hero.Grenades, c.Grenades) << int(c.Tile);
        EXPECT_EQ(Game.Hero.Invincibility, c.Invincibility) << int(c.Tile);
        EXPECT_EQ(GetViewTile(8, 3), 0) << int(c.Tile);
    }
}

TEST_F(ItemsTest, TheTwoTouchColumns) {
    // Hero.X + kHeroTouchLeft and Hero.X + kHeroTouchRight: at 25 the columns are 2 and 3.
    SetViewTile(2, 5, kTileTreasure25);
    SetViewTile(3, 5, kTileTreasure50);
    PlaceHero(25, 50);
    // Both columns count in one call: 25 + 50 = 75.
    TouchTiles();
    EXPECT_EQ(Game.Hero.Score, 75);
    // At 27 both fall in column 3; at 23 both in column 2.
    SetViewTile(2, 5, kTileTreasure25);
    SetViewTile(3, 5, kTileTreasure75);
    // Y 55 still lies in tile row 5. The treasure of column 3 alone is taken, 75 + 75 = 150, and
    // the one in column 2 stays.
    PlaceHero(27, 55);
    TouchTiles();
    EXPECT_EQ(Game.Hero.Score, 150);
    EXPECT_EQ(GetViewTile(2, 5), 22);
}

TEST_F(ItemsTest, HazardTouchedByBothColumnsCostsTenOnce) {
    SetViewTile(2, 5, kTileHazardFirst);
    SetViewTile(3, 5, kTileHazardLast);
    PlaceHero(25, 50);
    // The first column's hit starts the damage cooldown, which blocks the second column's hit
    // within the same call.
    TouchTiles();
    EXPECT_EQ(Game.Hero.Health, 90);
    EXPECT_EQ(GetViewTile(2, 5), 11);  // the hazard stays
    // The damage cooldown of the next frames keeps it at that.
    Game.Hero.DamageCooldown = 4;
    TouchTiles();
    EXPECT_EQ(Game.Hero.Health, 90);
    Game.Hero.DamageCooldown = 0;
    SetViewTile(3, 5, 12);
    TouchTiles();
    EXPECT_EQ(Game.Hero.Health, 80);
}

TEST_F(ItemsTest, EndTileWaitsForTheBoss) {
    SetViewTile(6, 6, kTileLevelEnd);
    StandOn(6, 6);
    Game.Screen.BossPresent = true;
    // While the boss is present the touch must change nothing, not even the tile, or the level
    // could not be finished afterwards.
    TouchTiles();
    EXPECT_FALSE(Game.LevelDone);
    EXPECT_EQ(GetViewTile(6, 6), kTileLevelEnd);
    Game.Screen.BossPresent = false;
    TouchTiles();
    EXPECT_TRUE(Game.LevelDone);
    // Emptying the tile keeps the second touch column from paying the end bonus again.
    EXPECT_EQ(GetViewTile(6, 6), 0);
    // An empty level: no monster, no treasure, no switch: 5000 on Medium.
    EXPECT_EQ(Game.Hero.Score, 5000);
}

TEST_F(ItemsTest, TeleportWithAndWithoutALink) {
    ClearLevel(4);
    SetViewTile(5, 5, kTileTeleport);
    StandOn(5, 5);
    TouchTiles();
    EXPECT_EQ(Game.Hero.X, 50);
    EXPECT_EQ(Game.Hero.Y, 50);
    EXPECT_EQ(Map.ScreenColumn, 1);
    EXPECT_EQ(GetViewTile(5, 5), kTileTeleport);

    // The key is the teleport's own place, given as tile column, tile row, screen column and band.
    // The target (12, 3, 3, 2) puts the hero at pixel 120, 30 on screen column 3 of band 2.
    AddLink(Pos(5, 5, 1, 0), Pos(12, 3, 3, 2));
    TouchTiles();
    EXPECT_EQ(Game.Hero.X, 120);
    EXPECT_EQ(Game.Hero.Y, 30);
    EXPECT_EQ(Map.ScreenColumn, 3);
    EXPECT_EQ(Map.CurrentBand, 2);
    // Read by full position, because the view now shows the screen the hero went to.
    EXPECT_EQ(TileAt(5, 5, 1, 0), kTileTeleport);
}

TEST_F(ItemsTest, ATeleportIntoTheVoidLeavesTheHeroWhereItIs) {
    ClearLevel(4);
    SetViewTile(5, 5, kTileTeleport);
    StandOn(5, 5);
    // Row 40 and column 31 are past the screen, screen column 5 past the
    // band, band 9 past a four-band level: the hero would be lost off screen.
    for (MapPosition target : {Pos(3, 40, 1, 0), Pos(31, 3, 1, 0), Pos(3, 3, 5, 0), Pos(3, 3, 1, 9)}) {
        // Takes away the target of the previous pass, so that the key never has two links and the
        // new target is the one tested.
        RemoveLinks(Pos(5, 5, 1, 0));
        AddLink(Pos(5, 5, 1, 0), target);
        TouchTiles();
        EXPECT_EQ(Game.Hero.X, 50);
        EXPECT_EQ(Game.Hero.Y, 50);
        EXPECT_EQ(Map.ScreenColumn, 1);
        EXPECT_EQ(Map.CurrentBand, 0);
    }
}

TEST_F(ItemsTest, TheScoreWrapsAsA32BitIntegerWithoutUndefinedBehaviour) {
    // A saved score of 2^31 - 1 plus a treasure: signed overflow before.
    ClearLevel(1);
    SetViewTile(4, 7, kTileTreasure25);
    StandOn(4, 7);
    Game.Hero.Score = INT32_MAX;
    TouchTiles();
    // 2^31 - 1 + 25 is 2^31 + 24, which wraps to -2^31 + 24.
    EXPECT_EQ(Game.Hero.Score, INT32_MIN + 24);
    AddScore(-1);
    EXPECT_EQ(Game.Hero.Score, INT32_MIN + 23);
}

TEST_F(ItemsTest, SwitchTogglesItsTargetAndASecondSwitchTogglesBack) {
    ClearLevel(4);
    SetViewTile(3, 3, kTileSwitch);
    SetViewTile(7, 3, kTileSwitch);
    AddLink(Pos(3, 3, 1, 0), Pos(20, 9, 2, 1));
    AddLink(Pos(7, 3, 1, 0), Pos(20, 9, 2, 1));
    StandOn(3, 3);
    // Touching turns the switch into its used form at once; otherwise the second column would
    // toggle the target back in the same call.
    TouchTiles();
    EXPECT_EQ(GetViewTile(3, 3), kTileSwitchUsed);
    EXPECT_EQ(TileAt(20, 9, 2, 1), kTileSwitchBlock);
    TouchTiles();  // a used switch does nothing
    EXPECT_EQ(TileAt(20, 9, 2, 1), kTileSwitchBlock);
    StandOn(7, 3);
    TouchTiles();
    // The target now holds a block, so toggling empties it; an empty target would receive a block.
    EXPECT_EQ(TileAt(20, 9, 2, 1), 0);
    // Any tile that is not empty is cleared.
    SetTileAt(21, 9, 2, 1, 5);
    TriggerLink(Pos(0, 0, 4, 3));  // no such link: nothing
    AddLink(Pos(0, 0, 4, 3), Pos(21, 9, 2, 1));
    TriggerLink(Pos(0, 0, 4, 3));
    EXPECT_EQ(TileAt(21, 9, 2, 1), 0);
}

TEST_F(ItemsTest, SwitchChainTogglesEveryTargetAndStopsAtARepeatedKey) {
    const MapPosition a = Pos(3, 3, 1, 0), b = Pos(10, 2, 1, 0), d = Pos(4, 4, 2, 0);
    SetViewTile(3, 3, kTileSwitch);
    AddLink(a, b);
    AddLink(b, d);
    SetTileAt(10, 2, 1, 0, 1);  // B is a wall, D empty
    StandOn(3, 3);
    // After toggling a target, the walk takes that target's position as the next key: A leads to
    // B, and B to D. B's wall is cleared and D gets a block.
    TouchTiles();
    EXPECT_EQ(TileAt(10, 2, 1, 0), 0);
    EXPECT_EQ(TileAt(4, 4, 2, 0), kTileSwitchBlock);

    // D leads back to B: the walk stops there instead of going round.
    AddLink(d, b);
    TriggerLink(a);
    // B toggled twice (from D's link and from A's), D once.
    EXPECT_EQ(TileAt(10, 2, 1, 0), 0);
    EXPECT_EQ(TileAt(4, 4, 2, 0), 0);
    // A link to itself ends too.
    const MapPosition e = Pos(9, 9, 1, 0);
    AddLink(e, e);
    // The target equals the key already used, so the empty tile is toggled just once and becomes a
    // block.
    TriggerLink(e);
    EXPECT_EQ(TileAt(9, 9, 1, 0), kTileSwitchBlock);
}

TEST_F(ItemsTest, KeysAndLockedSwitches) {
    SetViewTile(2, 2, kTileKey1);
    SetViewTile(4, 2, kTileLock2);
    SetViewTile(6, 2, kTileLock1);
    AddLink(Pos(6, 2, 1, 0), Pos(6, 8, 1, 0));
    StandOn(4, 2);
    TouchTiles();  // no second key: the lock stays
    EXPECT_EQ(GetViewTile(4, 2), kTileLock2);
    StandOn(2, 2);
    TouchTiles();
    // Keys holds 1 for the first key and 2 for the second, as the end of this test shows.
    EXPECT_EQ(Game.Hero.Keys, 1);
    EXPECT_EQ(GetViewTile(2, 2), 0);
    // A key already carried stays on the map.
    SetViewTile(2, 2, kTileKey1);
    TouchTiles();
    EXPECT_EQ(GetViewTile(2, 2), kTileKey1);
    StandOn(6, 2);
    TouchTiles();
    // Opening the lock spends the key and triggers the link stored under the lock's position, just
    // as a plain switch does; the empty target at (6, 8) becomes a block.
    EXPECT_EQ(Game.Hero.Keys, 0);
    EXPECT_EQ(GetViewTile(6, 2), kTileLock1Open);
    EXPECT_EQ(GetViewTile(6, 8), kTileSwitchBlock);
    SetViewTile(8, 2, kTileKey2);
    StandOn(8, 2);
    TouchTiles();
    EXPECT_EQ(Game.Hero.Keys, 2);
}

TEST_F(ItemsTest, FlyingTilesSwitchTheStateOnce) {
    SetViewTile(5, 5, kTileStartFlying);
    StandOn(5, 5);
    TouchTiles();
    EXPECT_EQ(Game.Hero.Flying, 1);
    EXPECT_EQ(Game.Hero.JumpCounter, 12);
    // A value other than 12 shows whether the next touch restarts the stroke. It must not, since
    // the hero already flies and the tile stays on the map.
    Game.Hero.JumpCounter = 3;
    TouchTiles();
    EXPECT_EQ(Game.Hero.JumpCounter, 3);
    EXPECT_EQ(GetViewTile(5, 5), kTileStartFlying);
    SetViewTile(5, 5, kTileStopFlying);
    TouchTiles();
    EXPECT_EQ(Game.Hero.Flying, 0);
    EXPECT_EQ(Game.Hero.JumpCounter, 0);
}

TEST_F(ItemsTest, CheckpointThenDeathReturnsThere) {
    ClearLevel(4);
    AddLink(kStartPointKey, Pos(1, 1, 1, 0));
    SetScreenColumn(2);
    SetBand(1);
    // The view tile lands on the screen and band chosen just above, so those must be set first.
    SetViewTile(7, 9, kTileCheckpoint);
    StandOn(7, 9);
    TouchTiles();
    EXPECT_EQ(GetViewTile(7, 9), kTileCheckpointUsed);
    MapPosition target;
    ASSERT_TRUE(FindLink(kStartPointKey, &target));
    EXPECT_EQ(target, Pos(7, 9, 2, 1));
    // The checkpoint replaced the target of the start link instead of adding a second link under
    // the same key.
    EXPECT_EQ(Map.LinkCount, 1);

    // Moves the hero to another screen and band, so that the return to the checkpoint can be seen
    // in all four coordinates.
    SetScreenColumn(4);
    SetBand(3);
    PlaceHero(200, 100);
    Game.Hero.Health = 0;
    // With health at 0, UpdateHero takes a life and sends the hero to the start link's target:
    // column 7 and row 9 become pixels 70 and 90.
    UpdateHero();
    EXPECT_EQ(Game.Hero.Lives, 2);
    EXPECT_EQ(Game.Hero.X, 70);
    EXPECT_EQ(Game.Hero.Y, 90);
    EXPECT_EQ(Map.ScreenColumn, 2);
    EXPECT_EQ(Map.CurrentBand, 1);
}

}  // namespace
