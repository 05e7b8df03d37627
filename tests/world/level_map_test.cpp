/*
 * Pins how the level map stores tiles, moves its view and keeps its links. Tiles are reached
 * either by screen and band, with TileAt and SetTileAt, or through the current view, which
 * SetScreenColumn and SetBand move over the same bytes. All of it lives in the shared Map, so
 * every test starts from InitLevelMap, with one band and no links.
 */
#include "world/level_map.h"

#include "support/test_host.h"

using namespace jex::platform;
using namespace jex::world;

namespace {

class LevelMapTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        InitLevelMap();
    }
};

// Takes column, row, screen and band, the same order as TileAt.
MapPosition Pos(uint8_t c, uint8_t r, uint8_t s, uint8_t b) { return MapPosition{c, r, s, b}; }

// A screen is columns 0 to 30 and rows 0 to 15. Reads beyond that give 1, and {30, 15} is the last
// cell that really takes the 0.
TEST_F(LevelMapTest, ReadsOutsideTheScreenAsWall) {
    SetViewTile(0, 0, 0);
    struct Case {
        int16_t Column, Row;
    } cases[] = {{31, 0}, {0, 16}, {-1, 5}, {5, -1}, {30, 15}};
    for (auto [c, r] : cases) {
        SetViewTile(c, r, 0);  // out of range writes are dropped
    }
    EXPECT_EQ(GetViewTile(31, 0), 1);
    EXPECT_EQ(GetViewTile(0, 16), 1);
    EXPECT_EQ(GetViewTile(-1, 5), 1);
    EXPECT_EQ(GetViewTile(5, -1), 1);
    EXPECT_EQ(GetViewTile(30, 15), 0);
}

TEST_F(LevelMapTest, AddressesColumnAfterColumnWithSeventeenBytes) {
    SetTileAt(3, 7, 2, 0, 42);
    // Screen 2 starts at map column 30, so its column 3 is map column 33 and the byte is 33 * 17 +
    // 7 = 568.
    EXPECT_EQ((*Map.Bands[0])[(30 + 3) * 17 + 7], 42);
    SetScreenColumn(2);
    EXPECT_EQ(Map.FirstColumn, 30);
    EXPECT_EQ(GetViewTile(3, 7), 42);
}

// Screens are 31 columns wide but start 30 apart, so column 30 of screen 1 and column 0 of screen
// 2 are one and the same byte.
TEST_F(LevelMapTest, NeighbouringScreensShareTheirBorderColumn) {
    SetScreenColumn(1);
    SetViewTile(30, 4, 99);
    SetScreenColumn(2);
    EXPECT_EQ(GetViewTile(0, 4), 99);
    EXPECT_EQ(TileAt(0, 4, 2, 0), TileAt(30, 4, 1, 0));
}

TEST_F(LevelMapTest, RowSixteenBelongsToTheBlockButNoTileOperation) {
    (*Map.Bands[0])[5 * 17 + 16] = 77;
    EXPECT_EQ(TileAt(5, 16, 1, 0), 1);
    SetTileAt(5, 16, 1, 0, 3);
    EXPECT_EQ((*Map.Bands[0])[5 * 17 + 16], 77);
}

// A bad screen number is ignored, not clamped: 5 and 0 both leave screen 3, whose first column is
// (3 - 1) * 30 = 60.
TEST_F(LevelMapTest, IgnoresViewChangesOutOfRange) {
    SetScreenColumn(3);
    SetScreenColumn(5);
    SetScreenColumn(0);
    EXPECT_EQ(Map.ScreenColumn, 3);
    EXPECT_EQ(Map.FirstColumn, 60);
    SetBand(1);  // a level of one band has no band 1
    EXPECT_EQ(Map.CurrentBand, 0);
}

TEST_F(LevelMapTest, TallLevelsSwitchBandsWithinTheirCount) {
    // The argument counts the bands beyond band 0, so 3 goes with a BandCount of 4 and bands 0 to
    // 3.
    AllocateBands(3);
    Map.BandCount = 4;
    Map.TallLevel = true;
    SetTileAt(2, 2, 1, 3, 15);
    SetBand(3);
    EXPECT_EQ(Map.CurrentBand, 3);
    EXPECT_EQ(GetViewTile(2, 2), 15);
    SetBand(4);
    EXPECT_EQ(Map.CurrentBand, 3);
    EXPECT_EQ(TileAt(2, 2, 1, 4), 1);  // band equal to BandCount is outside
    SetTileAt(2, 2, 1, 4, 9);
    EXPECT_EQ(TileAt(2, 2, 1, 4), 1);
}

TEST_F(LevelMapTest, AllocateBandsReservesAndReleasesHeap) {
    int32_t before = FreeHeap();
    AllocateBands(11);
    EXPECT_EQ(FreeHeap(), before - 11 * kBandBytes);
    Map.BandCount = 12;
    Map.TallLevel = true;
    SetBand(7);
    // Band 7 is among those released here, so a view left on it would point at storage that is
    // gone.
    AllocateBands(2);  // the view goes back to band 0 first
    EXPECT_EQ(Map.CurrentBand, 0);
    EXPECT_EQ(FreeHeap(), before - 2 * kBandBytes);
    EXPECT_FALSE(Map.Bands[3]);
    EXPECT_TRUE(Map.Bands[2]);
}

// Adding a key twice keeps both entries, so removal has to clear every match or the older target
// would come back.
TEST_F(LevelMapTest, TheLastOfTwoLinksWithOneKeyWinsAndBothAreRemoved) {
    MapPosition key = Pos(4, 5, 1, 0);
    AddLink(key, Pos(1, 1, 2, 0));
    AddLink(Pos(9, 9, 1, 0), Pos(2, 2, 1, 0));
    AddLink(key, Pos(3, 3, 4, 0));
    MapPosition target;
    ASSERT_TRUE(FindLink(key, &target));
    EXPECT_EQ(target, Pos(3, 3, 4, 0));
    RemoveLinks(key);
    EXPECT_EQ(Map.LinkCount, 1);
    EXPECT_FALSE(HasLink(key));
    EXPECT_TRUE(HasLink(Pos(9, 9, 1, 0)));
}

TEST_F(LevelMapTest, RemoveLinksExaminesTheMovedEntryAgain) {
    MapPosition key = Pos(1, 1, 1, 0);
    AddLink(key, Pos(0, 0, 1, 0));
    AddLink(Pos(2, 2, 1, 0), Pos(0, 0, 1, 0));
    // Removing slot 0 moves the last entry into it. A loop that then went on to slot 1 would leave
    // this link behind.
    AddLink(key, Pos(0, 0, 1, 0));  // moved into slot 0, must go too
    RemoveLinks(key);
    ASSERT_EQ(Map.LinkCount, 1);
    EXPECT_EQ(Map.Links[0].Key, Pos(2, 2, 1, 0));
}

TEST_F(LevelMapTest, AFullLinkTableRefusesMore) {
    for (int i = 0; i < kMaxLinks; ++i) AddLink(Pos(uint8_t(i % 31), 0, 1, 0), Pos(0, 0, 1, 0));
    Link last = Map.Links[kMaxLinks - 1];
    // The extra link is dropped without an error, and must not overwrite the last slot. The
    // filling links all use row 0, so this key cannot match one of them.
    AddLink(Pos(7, 7, 3, 2), Pos(1, 1, 1, 1));
    EXPECT_EQ(Map.LinkCount, kMaxLinks);
    EXPECT_EQ(Map.Links[kMaxLinks - 1].Key, last.Key);
    EXPECT_FALSE(HasLink(Pos(7, 7, 3, 2)));
}

}  // namespace
