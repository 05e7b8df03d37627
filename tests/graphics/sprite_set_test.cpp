// The sprite file's two record forms, the box rule, the progress bar and the
// refusals of the loader.
#include <gtest/gtest.h>

#include "graphics_fixture.h"
#include "platform/runtime.h"

using namespace jex::graphics;
using namespace jex::platform;

namespace {

// Decodes a single record of w x h pixels. The reader is local, so a test that also needs the
// position after the record builds its own.
std::vector<uint8_t> Read(std::vector<uint8_t> bytes, int w, int h) {
    SpriteFileReader in(std::move(bytes));
    std::vector<uint8_t> pixels;
    ReadSpriteRecord(in, w, h, pixels);
    return pixels;
}

TEST(SpriteRecords, RunsPassFromRowToRowAndTheLastRunsRestIsDropped) {
    // The marker 0xFF is followed by pairs of value and length. The 3 x 2 sprite needs 6 pixels:
    // five 1s from the first pair and a single 2 from the second, whose other 199 are dropped
    // rather than carried over. Marker and two pairs make 5 bytes, so the next record starts at
    // index 5.
    SpriteFileReader in({0xFF, 1, 5, 2, 200, /* next record */ 3, 3, 3, 3});
    std::vector<uint8_t> pixels;
    ReadSpriteRecord(in, 3, 2, pixels);
    EXPECT_EQ(pixels, (std::vector<uint8_t>{1, 1, 1, 1, 1, 2}));
    EXPECT_EQ(in.Position(), 5u);
    ReadSpriteRecord(in, 2, 2, pixels);
    EXPECT_EQ(pixels, (std::vector<uint8_t>{3, 3, 3, 3}));
}

TEST(SpriteRecords, AFirstPairOfLengthZeroIsReplacedALaterOneGives256Pixels) {
    // The pair (3, 0) comes first and is replaced by (1, 4), so no 3 appears. The later (2, 0)
    // stands for 256 pixels, indices 4 to 259, and (1, 255) fills the 140 still needed up to 399.
    std::vector<uint8_t> p = Read({0xFF, 3, 0, 1, 4, 2, 0, 1, 255}, 20, 20);
    ASSERT_EQ(p.size(), 400u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p[i], 1) << i;
    for (int i = 4; i < 260; ++i) ASSERT_EQ(p[i], 2) << i;
    EXPECT_EQ(p[260], 1);
    EXPECT_EQ(p[399], 1);
}

TEST(SpriteRecords, APlainRecordIsOneBytePerPixelAndAShortFileReadsAsTens) {
    EXPECT_EQ(Read({0, 1, 2, 3}, 2, 2), (std::vector<uint8_t>{0, 1, 2, 3}));
    EXPECT_EQ(Read({1, 2}, 2, 2), (std::vector<uint8_t>{1, 2, 10, 10}));
    // After the pair (1, 2) the file is at its end, so the next pair reads as value 10 and length
    // 10, of which two pixels are used.
    EXPECT_EQ(Read({0xFF, 1, 2}, 2, 2), (std::vector<uint8_t>{1, 1, 10, 10}));
}

TEST(SpriteRecords, TheWriterPicksTheShorterFormAndReadsBackTheSamePixels) {
    std::vector<uint8_t> flat(100, 2);
    std::vector<uint8_t> busy = PatternSprite(1, 10, 10);
    std::vector<uint8_t> marker(4, 0xFF);
    EXPECT_EQ(EncodeSpriteRecord(flat), (std::vector<uint8_t>{0xFF, 2, 100}));
    EXPECT_EQ(EncodeSpriteRecord(busy), busy);
    EXPECT_EQ(EncodeSpriteRecord(marker)[0], 0xFF);  // a plain record cannot start with the marker
    for (const auto& p : {flat, busy, marker}) {
        // The side is worked out from the pixel count: 4 pixels are 2 x 2, the 100 of the other
        // two are 10 x 10.
        int side = p.size() == 4 ? 2 : 10;
        EXPECT_EQ(Read(EncodeSpriteRecord(p), side, side), p);
    }
    // A length byte reaches 255, or 256 when a later pair holds zero, so 300 equal pixels need
    // more than one pair.
    std::vector<uint8_t> longRun(300, 1);
    EXPECT_EQ(Read(EncodeSpriteRecord(longRun), 20, 15), longRun);
}

// Both ends of each range are inclusive: x1 = x2 and y1 = y2 set a single pixel.
std::vector<uint8_t> Filled(int w, int h, int x1, int x2, int y1, int y2) {
    std::vector<uint8_t> p(static_cast<std::size_t>(w) * h, 0);
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) p[static_cast<std::size_t>(y) * w + x] = 1;
    }
    return p;
}

TEST(SpriteBoxes, FollowTheLoadersRule) {
    struct Case {
        std::vector<uint8_t> Pixels;
        // The wanted values fit a scan where Right starts at 0 and becomes x + 1 when x > Right,
        // and Left starts at the width and becomes x - 1 when x < Left; Bottom and Top do the same
        // with y. Columns 2..7 take Right through 3, 5 and 7, where x = 7 no longer exceeds it, so
        // it ends at 7 and not 8. An empty sprite keeps the starting values 0 and 10.
        SpriteBox Want;
    } cases[] = {
        // Columns 2..7 of rows 1..8: the tests compare with x, y and set x + 1, y + 1.
        {Filled(10, 10, 2, 7, 1, 8), {7, 1, 8, 0}},
        {std::vector<uint8_t>(100, 0), {0, 10, 0, 10}},
        {Filled(10, 10, 9, 9, 9, 9), {10, 8, 10, 8}},
        {Filled(10, 10, 0, 9, 0, 9), {10, -1, 10, -1}},  // one beyond: 9 < 9 never holds
        {Filled(10, 10, 4, 4, 0, 0), {5, 3, 0, -1}},
    };
    for (const Case& c : cases) {
        SpriteBox b = ComputeSpriteBox(c.Pixels, 10, 10);
        EXPECT_EQ(b.Right, c.Want.Right);
        EXPECT_EQ(b.Left, c.Want.Left);
        EXPECT_EQ(b.Bottom, c.Want.Bottom);
        EXPECT_EQ(b.Top, c.Want.Top);
    }
}

using SpriteLoader = GraphicsTest;

TEST_F(SpriteLoader, NothingIsLoadedBeforeTheSetAndSizesStayAsTheyWere) {
    // Values that no sprite here has, so an untouched argument can be told from a written one.
    uint16_t w = 77, h = 88;
    EXPECT_EQ(SpriteCount(), 0);
    SpriteSize(w, h);
    EXPECT_EQ(w, 77);
    EXPECT_EQ(h, 88);
    LoadSprites(PatternSpriteFile(3));
    SpriteSize(w, h);
    EXPECT_EQ(SpriteCount(), 3);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 10);
    // The heap tests below count on these 164 bytes for each 10 x 10 image.
    EXPECT_EQ(SpriteMemorySize(10, 10), 164);
}

TEST_F(SpriteLoader, ImagesHoldThePixelsByTheirLowTwoBits) {
    // Sprite 2's only pixel byte, 4, shows black but counts for the box.
    std::vector<uint8_t> file = {2, 3, 2, 4, 5, 6, 7, 0, 255, 0, 0, 0, 0, 0, 4};
    // The first three bytes are count 2, width 3 and height 2, then come two plain records of 6
    // bytes. The 255 inside the first is an ordinary pixel, since the marker counts only as a
    // record's first byte.
    LoadSprites(file);
    Video().fill(0);
    DrawSprite(100, 50, 1, kDrawOpaque);
    // Each pixel is the byte's low two bits: 4, 5, 6 give 0, 1, 2 and 7, 0, 255 give 3, 0, 3.
    const uint8_t want[2][3] = {{0, 1, 2}, {3, 0, 3}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(GetPixel(static_cast<int16_t>(100 + x), static_cast<int16_t>(50 + y)), want[y][x]);
    }
    // The 4 lies at x = 2, y = 1, so Right is 2 + 1, Bottom 1 + 1 and Left 2 - 1.
    EXPECT_EQ(Sprites.Boxes[2].Right, 3);
    EXPECT_EQ(Sprites.Boxes[2].Bottom, 2);
    EXPECT_EQ(Sprites.Boxes[2].Left, 1);
}

TEST_F(SpriteLoader, AShortFileGivesMagentaPixelsThatCountForTheBox) {
    // The four zeros are all of sprite 1. Sprite 2 has no bytes left, so its pixels read as 10,
    // whose low two bits are 2, magenta.
    LoadSprites({2, 2, 2, 0, 0, 0, 0});
    ASSERT_EQ(SpriteCount(), 2);
    Video().fill(0);
    DrawSprite(0, 0, 2, kDrawOpaque);
    EXPECT_EQ(GetPixel(0, 0), 2);
    EXPECT_EQ(GetPixel(1, 1), 2);
    EXPECT_EQ(Sprites.Boxes[1].Right, 0);
    EXPECT_EQ(Sprites.Boxes[2].Right, 2);
    EXPECT_EQ(Sprites.Boxes[2].Top, -1);
}

TEST_F(SpriteLoader, TheProgressBarGrowsOnTheScreenWhileSpritesLoadOutOfSight) {
    ASSERT_TRUE(SetBackBufferMode(1));
    LoadSprites(PatternSpriteFile(4));
    // GetPixel reads from the current draw target, so the target is switched to look at the screen
    // first and at the back buffer afterwards.
    SetDrawTarget(Video().data());
    // Only lines 179..184 reach the screen: the bar's last line 185 stays
    // in the back buffer, and the sprites never show.
    for (int16_t y = 179; y <= 185; ++y) {
        for (int16_t x = 0; x < 320; ++x) {
            uint8_t want = y >= 180 && y <= 184 && x <= 240 ? 1 : 0;
            ASSERT_EQ(GetPixel(x, y), want) << x << "," << y;
        }
    }
    for (int16_t y = 0; y < 10; ++y) {
        for (int16_t x = 0; x < 10; ++x) EXPECT_EQ(GetPixel(x, y), 0);
    }
    SetDrawTarget(BackBuffer.Buffer.data());
    EXPECT_EQ(GetPixel(240, 185), 1);
    EXPECT_EQ(GetPixel(241, 185), 0);
    EXPECT_EQ(GetPixel(5, 5), PatternSprite(4, 10, 10)[55]);  // the last sprite stays in the corner
}

TEST_F(SpriteLoader, TheSpritesAndBoxesAreHeldOnTheHeapUntilFreed) {
    int32_t before = FreeHeap();
    LoadSprites(PatternSpriteFile(5));
    // Each sprite costs its 164-byte image and 8 bytes more for its box, 860 bytes for five.
    EXPECT_EQ(before - FreeHeap(), 5 * (164 + 8));
    FreeSpriteSet();
    EXPECT_EQ(FreeHeap(), before);
    EXPECT_EQ(SpriteCount(), 0);
}

TEST_F(SpriteLoader, AHeapOverflowHalfWayIsRuntimeError203AndReleasesWhatWasTaken) {
    // Leaves 3 * 172 + 100 = 616 bytes free, far less than the 1720 that ten sprites need, so the
    // load must fail on the way.
    HeapReserve(static_cast<std::size_t>(FreeHeap() - 3 * (164 + 8) - 100), "the rest");
    int32_t before = FreeHeap();
    try {
        LoadSprites(PatternSpriteFile(10));
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Code(), kHeapOverflow);
    }
    // Freeing has to work on a half-loaded set too; the figure in before was taken after the
    // reservation, so equality means nothing of the load remains.
    FreeSpriteSet();
    EXPECT_EQ(FreeHeap(), before);
}

TEST_F(SpriteLoader, WithoutTheCgaModeNothingIsLoaded) {
    Sprites.SpriteMode = false;
    LoadSprites(PatternSpriteFile(2));
    EXPECT_EQ(SpriteCount(), 0);
}

TEST_F(SpriteLoader, FilesTheGameCannotUseAreRefusedByName) {
    // The header alone is enough for the refusal; missing pixel bytes would only read as tens.
    std::vector<uint8_t> many = {201, 10, 10};
    struct Case {
        std::vector<uint8_t> File;
        std::string Says;
    } cases[] = {
        {many, "201 sprites, more than the 200"},
        {{3, 0, 10}, "0 x 10"},
        {{3, 10, 201}, "10 x 201"},
    };
    for (const Case& c : cases) {
        try {
            LoadSprites(c.File);
            ADD_FAILURE() << "loaded " << c.Says;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Code(), kReadFault);
            EXPECT_NE(e.File().find("gdata.cga"), std::string::npos);
            EXPECT_NE(e.Reason().find(c.Says), std::string::npos) << e.Reason();
        }
        // A refused file must leave no partial set behind, neither for the next case nor for the
        // load of 200 after the loop.
        EXPECT_EQ(SpriteCount(), 0);
    }
    // Exactly 200 fit.
    LoadSprites(PatternSpriteFile(200));
    EXPECT_EQ(SpriteCount(), 200);
}

TEST_F(SpriteLoader, AMissingFileIsRuntimeErrorTwo) {
    try {
        LoadSpriteSet((scratch_ / "gdata.cga").string());
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Code(), kFileNotFound);
    }
}

}  // namespace
