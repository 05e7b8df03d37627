#include <gtest/gtest.h>

#include "creatures/probes.h"
#include "support/test_host.h"
#include "world/level_map.h"
#include "world/tile_codes.h"

using namespace jex::creatures;
using namespace jex::world;

namespace {

class ProbesTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        InitLevelMap();
        Map.Bands[0]->fill(0);
    }
};

TEST_F(ProbesTest, BoundsAndTheViewEdgeOverEmptyCells) {
    struct Case {
        const char* What;
        int16_t Got, Want;
    };
    const Case cases[] = {
        // 310 passes the bound but lies in column 31, which reads as a wall.
        {"right at 305", ProbeRight(305, 50, 5), 4},
        {"right at 300", ProbeRight(300, 50, 5), 5},
        // Row 16 lies below the view.
        {"down at 155", ProbeDown(50, 155, 5), 4},
        {"left at 3", ProbeLeft(3, 50, 5), 3},
        {"left at 0", ProbeLeft(0, 50, 5), 0},
        {"up at 3", ProbeUp(50, 3, 5), 3},
        {"left span at 1", ProbeLeftSpan(1, 50, 9, 2), 1},
        {"right span at 309", ProbeRightSpan(309, 50, 9, 2), 0},
        {"up span at 0", ProbeUpSpan(50, 0, 5, 8), 0},
        {"down span at 158", ProbeDownSpan(50, 158, 6, 5), 1},
        {"landing at 150", ProbeLanding(50, 150, 2), 0},
        {"landing at 140", ProbeLanding(50, 140, 2), 2},
        {"n of 1 free", ProbeRight(50, 50, 1), 1},
        {"n of 1 at the edge", ProbeRight(309, 50, 1), 0},
        {"n of 0", ProbeRight(50, 50, 0), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Got, c.Want) << c.What;
}

TEST_F(ProbesTest, OnlyThePointsAtEachDistanceAreTested) {
    SetViewTile(5, 5, 3);  // pixels 50..59, 50..59
    // Inside the solid cell at every distance: nothing is granted.
    EXPECT_EQ(ProbeRight(50, 55, 5), 0);
    // The point at 10 pixels has left the cell: the full distance is granted.
    EXPECT_EQ(ProbeRight(52, 55, 8), 8);
    // A wall ahead stops the mover at the pixel before it.
    EXPECT_EQ(ProbeRight(45, 55, 5), 4);
    EXPECT_EQ(ProbeLeft(64, 55, 5), 4);
    EXPECT_EQ(ProbeDown(55, 45, 5), 4);
    EXPECT_EQ(ProbeUp(55, 64, 5), 4);
}

TEST_F(ProbesTest, SpanProbesStopOnEitherPoint) {
    SetViewTile(5, 6, 2);  // only the lower point of a 9-pixel span meets it
    EXPECT_EQ(ProbeRightSpan(45, 52, 9, 5), 4);
    EXPECT_EQ(ProbeRight(45, 52, 5), 5);
    EXPECT_EQ(ProbeLeftSpan(64, 52, 9, 5), 4);
    // The right point of a 6-pixel width meets it.
    EXPECT_EQ(ProbeDownSpan(45, 55, 6, 5), 4);
    EXPECT_EQ(ProbeUpSpan(45, 74, 6, 5), 4);
    EXPECT_EQ(ProbeUpSpan(40, 74, 6, 5), 5);
}

TEST_F(ProbesTest, LedgeStopsOnlyTheLanding) {
    for (int16_t c = 0; c < kScreenTileColumns; ++c) SetViewTile(c, 10, kLedgeTile);
    EXPECT_EQ(ProbeLanding(50, 90, 2), 0);  // feet at row 99 over the ledge at 100
    EXPECT_EQ(ProbeLanding(50, 89, 2), 1);
    EXPECT_EQ(ProbeDown(55, 98, 5), 5);
    EXPECT_EQ(ProbeDownSpan(52, 98, 6, 5), 5);
    EXPECT_EQ(ProbeUpSpan(52, 112, 5, 8), 8);
    EXPECT_EQ(ProbeRightSpan(40, 95, 9, 5), 5);
    // Items and other passable codes do not stop a landing.
    SetViewTile(5, 10, kTileTreasure25);
    SetViewTile(6, 10, kTileTreasure25);
    EXPECT_EQ(ProbeLanding(52, 90, 2), 2);
}

TEST_F(ProbesTest, LandingFeetAreTwoAndSevenPixelsIn) {
    SetViewTile(5, 10, kTileWallFirst);     // pixels 50..59
    EXPECT_EQ(ProbeLanding(41, 90, 2), 2);  // feet at 43 and 48
    EXPECT_EQ(ProbeLanding(43, 90, 2), 0);  // right foot at 50
    EXPECT_EQ(ProbeLanding(57, 90, 2), 0);  // left foot at 59
    EXPECT_EQ(ProbeLanding(58, 90, 2), 2);  // left foot at 60
}

TEST_F(ProbesTest, WalkersNeedASolidTileOneRowBelow) {
    for (int16_t c = 2; c <= 6; ++c) SetViewTile(c, 6, 4);  // a platform under row 5
    // Walking right along row 5 (y 50..59): floor ends after column 6.
    EXPECT_EQ(ProbeWalkRight(60, 55, 5), 5);
    EXPECT_EQ(ProbeWalkRight(66, 55, 5), 3);
    EXPECT_EQ(ProbeWalkLeft(24, 55, 5), 4);
    // The cell below is the next row of the point's row, not the cell of
    // y + 10: at y 50 and y 59 alike it is row 6.
    EXPECT_EQ(ProbeWalkRight(60, 50, 5), 5);
    EXPECT_EQ(ProbeWalkRight(60, 59, 5), 5);
    // A ledge, an item or a monster's code under the next step ends the floor.
    for (uint8_t code : {uint8_t{15}, uint8_t{22}, uint8_t{9}, uint8_t{0}}) {
        SetViewTile(7, 6, code);
        EXPECT_EQ(ProbeWalkRight(66, 55, 5), 3) << int(code);
    }
    SetViewTile(7, 6, kTileSwitchBlock);
    EXPECT_EQ(ProbeWalkRight(66, 55, 5), 5);
    // A wall at the point stops the walker as well.
    SetViewTile(7, 5, kTileWallFirst);
    EXPECT_EQ(ProbeWalkRight(66, 55, 5), 3);
}

TEST_F(ProbesTest, WalkersOnTheBottomRowFindFloorOutsideTheView) {
    EXPECT_EQ(ProbeWalkRight(100, 155, 4), 4);
    EXPECT_EQ(ProbeWalkLeft(100, 155, 4), 4);
    EXPECT_EQ(ProbeWalkLeft(2, 155, 4), 2);
    EXPECT_EQ(ProbeWalkRight(100, 145, 4), 0);  // row 14 over the empty row 15
}

}  // namespace
