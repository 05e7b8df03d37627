// The playfield: the view's tiles inside a bevelled frame.
#include <gtest/gtest.h>

#include "game/playfield.h"
#include "graphics/graphics_fixture.h"
#include "world/level_map.h"
#include "world/tile_codes.h"

using namespace jex::game;
using namespace jex::graphics;
using namespace jex::platform;
using namespace jex::world;

namespace {

using Playfield = GraphicsTest;

TEST_F(Playfield, ThePlayfieldIsTheViewsTilesInsideABevelledFrame) {
    InitLevelMap();
    LoadSprites(PatternSpriteFile(3));
    SetViewTile(0, 0, kTileWallFirst);
    // Tiles are 10 pixels square, so view column 30, row 15 lands at pixel (300, 150).
    SetViewTile(30, 15, 3);
    SetViewTile(5, 5, 0);
    // Noise beforehand proves that the black pixels checked below were drawn and not merely left
    // from an empty screen.
    Noise();
    DrawPlayfield();
    std::vector<uint8_t> one = PatternSprite(1, 10, 10), three = PatternSprite(3, 10, 10);
    // One index walks the 10 by 10 square row by row: i = 37 is column 7, row 3.
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(GetPixel(static_cast<int16_t>(i % 10), static_cast<int16_t>(i / 10)), one[i]);
        ASSERT_EQ(GetPixel(static_cast<int16_t>(300 + i % 10), static_cast<int16_t>(150 + i / 10)), three[i]);
    }
    EXPECT_EQ(GetPixel(55, 55), 0);
    // The frame: light grey twice, then magenta, on the right and at the bottom.
    EXPECT_EQ(GetPixel(311, 20), 3);
    EXPECT_EQ(GetPixel(312, 20), 3);
    EXPECT_EQ(GetPixel(313, 20), 2);
    EXPECT_EQ(GetPixel(20, 160), 3);
    EXPECT_EQ(GetPixel(20, 162), 2);
    // The last tile column ends at x 309 and the grey begins at 311, so one black column lies
    // between them; at the bottom the grey starts at y 160, directly under the tiles.
    EXPECT_EQ(GetPixel(310, 100), 0);
    // Outside the frame the picture stays.
    Noise();
    std::vector<uint8_t> before = Pixels();
    DrawPlayfield();
    std::vector<uint8_t> after = Pixels();
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            // x 313 and y 162 are the outermost magenta lines. A pixel beyond either one must keep
            // its noise.
            if (x <= 313 && y <= 162) continue;
            ASSERT_EQ(after[y * 320 + x], before[y * 320 + x]) << x << "," << y;
        }
    }
}

}  // namespace
