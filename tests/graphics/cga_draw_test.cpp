// The CGA picture to the pixel (pixels listed row by row): line layout, edge masks, boxes, lines and
// stored pictures with their clipping.
#include <gtest/gtest.h>

#include "graphics_fixture.h"

using namespace jex::graphics;
using namespace jex::platform;

namespace {

using CgaDraw = GraphicsTest;

// The offset is (y div 2) * 80 + x div 4, plus 0x2000 on odd lines, and the leftmost pixel sits in
// the top two bits. For 319,199 that is 99 * 80 + 79 = 0x1F3F, plus 0x2000 = 0x3F3F, with the last
// pixel of the byte giving 0x03.
TEST_F(CgaDraw, EvenLinesFillTheFirstBankAndOddLinesTheSecond) {
    struct Case {
        int16_t X, Y;
        int Offset;
        uint8_t Byte;  // colour 3 at that pixel
    } cases[] = {
        {0, 0, 0x0000, 0xC0}, {1, 0, 0x0000, 0x30},     {2, 0, 0x0000, 0x0C},
        {3, 0, 0x0000, 0x03}, {4, 0, 0x0001, 0xC0},     {0, 1, 0x2000, 0xC0},
        {5, 2, 0x0051, 0x30}, {319, 199, 0x3F3F, 0x03}, {0, 198, 0x1EF0, 0xC0},
    };
    for (const Case& c : cases) {
        Video().fill(0);
        SetPixel(c.X, c.Y, 3);
        EXPECT_EQ(Video()[c.Offset], c.Byte) << c.X << "," << c.Y;
        // Exactly one non-zero byte in the whole memory shows that nothing else was touched.
        int set = 0;
        for (uint8_t b : Video()) set += b != 0;
        EXPECT_EQ(set, 1);
        EXPECT_EQ(GetPixel(c.X, c.Y), 3);
    }
}

// Left edges 0 to 7 with widths 1 to 14 bring both edges to each position within a byte, including
// boxes that start and end in the same byte. The noise behind them makes a wrongly masked
// neighbour visible.
TEST_F(CgaDraw, BoxesKeepThePixelsBesideThemAtEveryXModFour) {
    for (int16_t x1 = 0; x1 < 8; ++x1) {
        for (int16_t x2 = x1; x2 < x1 + 14; ++x2) {
            Noise(static_cast<unsigned>(x1 * 31 + x2));
            std::vector<uint8_t> before = Pixels();
            FillBoxCga(x1, 3, x2, 6, 2);
            std::vector<uint8_t> after = Pixels();
            for (int y = 0; y < 10; ++y) {
                // The rightmost box ends at 7 + 13 = 20, so 24 columns and 10 lines take in its
                // surroundings.
                for (int x = 0; x < 24; ++x) {
                    bool inside = x >= x1 && x <= x2 && y >= 3 && y <= 6;
                    uint8_t want = inside ? 2 : before[y * kScreenWidth + x];
                    ASSERT_EQ(after[y * kScreenWidth + x], want)
                        << "box " << x1 << ".." << x2 << " at " << x << "," << y;
                }
            }
        }
    }
}

// Pixels 5 and 6 are the middle two of byte 1, which holds pixels 4 to 7, so the left and right
// edge masks must be combined within one byte.
TEST_F(CgaDraw, ATwoPixelBoxChangesOnlyItsTwoPixels) {
    Noise();
    std::vector<uint8_t> before = Pixels();
    FillBox(5, 5, 6, 5, 3);
    std::vector<uint8_t> after = Pixels();
    int changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i == 5 * 320 + 5 || i == 5 * 320 + 6) {
            EXPECT_EQ(after[i], 3);
        } else {
            changed += after[i] != before[i];
        }
    }
    EXPECT_EQ(changed, 0);
}

TEST_F(CgaDraw, CornersInEitherOrderFillTheSameBox) {
    FillBox(20, 30, 10, 15, 5);
    std::vector<uint8_t> a = Pixels();
    Video().fill(0);
    FillBox(10, 15, 20, 30, 5);
    EXPECT_EQ(Pixels(), a);
    // Colour 5 is drawn as 2, and both corners belong to the box.
    EXPECT_EQ(GetPixel(10, 15), 2);
    EXPECT_EQ(GetPixel(20, 30), 2);
    EXPECT_EQ(GetPixel(21, 30), 0);
}

// A shape with one corner outside is dropped whole, not cut, even when its other corner is on the
// screen. Lines are tried from both ends, so the check cannot depend on which end comes first.
TEST_F(CgaDraw, AnythingWithACornerOffScreenDrawsNothing) {
    Noise();
    VideoMemory before = Video();
    const int16_t corners[][4] = {
        {0, 0, 320, 10}, {0, 0, 10, 200}, {-1, 0, 10, 10}, {0, -5, 10, 10}, {319, 199, 400, 199}};
    for (const auto& c : corners) {
        FillBox(c[0], c[1], c[2], c[3], 3);
        DrawLine(c[0], c[1], c[2], c[3], 3);
        DrawLine(c[2], c[3], c[0], c[1], 3);
    }
    SetPixel(320, 0, 3);
    SetPixel(0, 200, 3);
    EXPECT_EQ(Video(), before);
}

TEST_F(CgaDraw, ColourNumbersMapOntoTheFourColours) {
    const std::pair<int16_t, uint8_t> map[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3},  {4, 0},  {5, 2},
                                               {7, 3}, {8, 2}, {9, 3}, {12, 0}, {13, 1}, {15, 3}};
    for (auto [colour, cga] : map) {
        // Starting from all ones lets a colour that maps to 0 be seen as drawn, not merely as left
        // blank.
        Video().fill(0xFF);
        FillBox(0, 0, 0, 0, colour);
        DrawLine(2, 0, 2, 0, colour);
        EXPECT_EQ(GetPixel(0, 0), cga) << "box colour " << colour;
        EXPECT_EQ(GetPixel(2, 0), cga) << "line colour " << colour;
    }
    // Boxes below the public operations take the colour as it is.
    FillBoxCga(0, 0, 0, 0, 9);
    // FillBoxCga keeps the low two bits of 9, which are 1, whereas FillBox turns the same 9 into
    // 3.
    EXPECT_EQ(GetPixel(0, 0), 1);
}

// Collects the non-zero pixels from top to bottom and left to right. The order in which a line was
// drawn is lost, so the expected lists must be sorted the same way: the line from 0,3 to 3,0 is
// listed from 3,0 on.
std::vector<std::pair<int, int>> Plotted() {
    std::vector<std::pair<int, int>> p;
    for (int16_t y = 0; y < kScreenHeight; ++y) {
        for (int16_t x = 0; x < kScreenWidth; ++x) {
            if (GetPixel(x, y)) p.emplace_back(x, y);
        }
    }
    return p;
}

TEST_F(CgaDraw, LinesStepAsTheGameDrewThem) {
    using P = std::vector<std::pair<int, int>>;
    // Each line steps along its longer axis and rounds the other, halves going up: from 1,0 to 2,4
    // the exact x values 1, 1.25, 1.5, 1.75 and 2 become 1, 1, 2, 2 and 2. Swapping the ends gives
    // the same pixels.
    struct Case {
        int16_t X1, Y1, X2, Y2;
        P Want;
    } cases[] = {
        {0, 0, 3, 1, P{{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {3, 1, 0, 0, P{{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {5, 5, 5, 5, P{{5, 5}}},
        {1, 0, 2, 4, P{{1, 0}, {1, 1}, {2, 2}, {2, 3}, {2, 4}}},
        {2, 4, 1, 0, P{{1, 0}, {1, 1}, {2, 2}, {2, 3}, {2, 4}}},
        {0, 3, 3, 0, P{{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
        {4, 2, 0, 2, P{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
    };
    for (const Case& c : cases) {
        Video().fill(0);
        DrawLine(c.X1, c.Y1, c.X2, c.Y2, 15);
        EXPECT_EQ(Plotted(), c.Want) << c.X1 << "," << c.Y1 << " to " << c.X2 << "," << c.Y2;
    }
}

// The size is 4 + 4 * height * (width div 4 + 2). For 10 x 10 that is 4 + 4 * 10 * 4 = 164.
// SaveBackground takes the same 1852 bytes from the heap for an 81 x 21 box.
TEST_F(CgaDraw, ImageSizeCountsFourCopiesOfPaddedRows) {
    EXPECT_EQ(ImageSize(81, 21), 1852u);
    EXPECT_EQ(ImageSize(10, 10), 164u);
    EXPECT_EQ(ImageSize(4, 1), 4u * 3 + 4);
}

// The image starts with width and height as two-byte numbers, low byte first, followed by the four
// copies. Each copy has 3 rows of 3 bytes, so the whole is 4 + 4 * 9 = 40 bytes. Even rows come
// before odd ones, like the two banks of the screen.
TEST_F(CgaDraw, AStoredImageHoldsItsRowsInBankOrderAndFourShiftedCopies) {
    // 5 x 3: rows of colours 1, 2, 3 from x = 2 (so the capture shifts).
    for (int16_t y = 0; y < 3; ++y) FillBoxCga(2, y, 6, y, static_cast<int16_t>(y + 1));
    std::vector<uint8_t> image(ImageSize(5, 3));
    GetImage(2, 0, 6, 2, image.data());
    const int t = 5 / 4 + 2;                                                           // 3 bytes a stored row
    // Five pixels of colour 1 are 0x55 and 0x40, one full byte and one pixel more. The third byte
    // of each row is room for the shifted copies.
    const std::vector<uint8_t> copy0 = {0x55, 0x40, 0, 0xFF, 0xC0, 0, 0xAA, 0x80, 0};  // rows 0, 2, then 1
    std::vector<uint8_t> want = {5, 0, 3, 0};
    // Two bits are one pixel: 0x55 0x40 moved right by one pixel becomes 0x15 0x50, and by three
    // pixels 0x01 0x55.
    want.insert(want.end(), copy0.begin(), copy0.end());
    // Copy j is copy 0 shifted right by 2j bits.
    const std::vector<uint8_t> copy1 = {0x15, 0x50, 0, 0x3F, 0xF0, 0, 0x2A, 0xA0, 0};
    const std::vector<uint8_t> copy3 = {0x01, 0x55, 0, 0x03, 0xFF, 0, 0x02, 0xAA, 0};
    EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.begin() + 4 + 3 * t), want);
    // Copy j begins at byte 4 + 9 * j, so copy 1 starts at 13 and copy 3 at 31.
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + 4 + 3 * t, image.begin() + 4 + 6 * t), copy1);
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + 4 + 9 * t, image.end()), copy3);
}

// Every width from 1 to 13 is tried at each x mod 4 and with an even and an odd first line,
// because the shift, the edge masks and the bank of the first row depend on these.
TEST_F(CgaDraw, GetThenPutRestoresAnyRectangle) {
    for (int16_t w = 1; w <= 13; ++w) {
        for (int16_t x = 0; x < 4; ++x) {
            for (int16_t y = 0; y < 2; ++y) {
                Noise(static_cast<unsigned>(w * 8 + x * 2 + y));
                VideoMemory before = Video();
                std::vector<uint8_t> image(ImageSize(static_cast<uint16_t>(w), 7));
                GetImage(static_cast<int16_t>(100 + x), static_cast<int16_t>(50 + y),
                         static_cast<int16_t>(100 + x + w - 1), static_cast<int16_t>(56 + y), image.data());
                // Putting the image back where it came from must leave every byte of video memory
                // as it was.
                PutImage(static_cast<int16_t>(100 + x), static_cast<int16_t>(50 + y), image.data());
                ASSERT_EQ(Video(), before) << "width " << w << " at x mod 4 = " << x << ", first line " << y;
                // Over another picture: the rectangle comes back, the rest stays.
                std::vector<uint8_t> first = Pixels();
                Noise(999);
                std::vector<uint8_t> second = Pixels();
                PutImage(static_cast<int16_t>(100 + x), static_cast<int16_t>(50 + y), image.data());
                std::vector<uint8_t> after = Pixels();
                for (int py = 40; py < 70; ++py) {
                    for (int px = 90; px < 130; ++px) {
                        bool inside = px >= 100 + x && px < 100 + x + w && py >= 50 + y && py < 57 + y;
                        int i = py * kScreenWidth + px;
                        ASSERT_EQ(after[i], inside ? first[i] : second[i])
                            << "width " << w << " pixel " << px << "," << py;
                    }
                }
            }
        }
    }
}

TEST_F(CgaDraw, APictureDrawnAtAnotherXModFourIsTheSamePictureMoved) {
    Noise(7);
    std::vector<uint8_t> image(ImageSize(9, 5));
    GetImage(40, 20, 48, 24, image.data());
    std::vector<uint8_t> source = Pixels();
    for (int16_t x = 200; x < 204; ++x) {
        for (int16_t y = 100; y < 102; ++y) {
            // Clears the area around the target, so a pixel spilled to the left or right of the
            // first row shows as non-zero.
            FillBoxCga(190, 90, 230, 120, 0);
            PutImage(x, y, image.data());
            for (int16_t dy = 0; dy < 5; ++dy) {
                for (int16_t dx = 0; dx < 9; ++dx) {
                    ASSERT_EQ(GetPixel(static_cast<int16_t>(x + dx), static_cast<int16_t>(y + dy)),
                              source[(20 + dy) * kScreenWidth + 40 + dx]);
                }
            }
            EXPECT_EQ(GetPixel(static_cast<int16_t>(x - 1), y), 0);
            EXPECT_EQ(GetPixel(static_cast<int16_t>(x + 9), y), 0);
        }
    }
}

TEST_F(CgaDraw, PicturesAreCutAtTheRightAndBottomEdgesAndNotDrawnFromOffScreen) {
    std::vector<uint8_t> image(ImageSize(10, 10));
    FillBoxCga(0, 0, 9, 9, 3);
    GetImage(0, 0, 9, 9, image.data());
    for (int16_t x : std::initializer_list<int16_t>{313, 314, 315, 316, 317}) {
        for (bool exclusive : {false, true}) {
            Noise(static_cast<unsigned>(x));
            std::vector<uint8_t> before = Pixels();
            exclusive ? XorImage(x, 195, image.data()) : PutImage(x, 195, image.data());
            std::vector<uint8_t> after = Pixels();
            for (int y = 0; y < kScreenHeight; ++y) {
                for (int px = 0; px < kScreenWidth; ++px) {
                    bool inside = px >= x && y >= 195;
                    uint8_t b = before[y * kScreenWidth + px];
                    // The picture is solid colour 3, so PutImage leaves 3 while XorImage flips
                    // both bits of each pixel behind it.
                    uint8_t want = inside ? (exclusive ? b ^ 3 : 3) : b;
                    ASSERT_EQ(after[y * kScreenWidth + px], want) << "at x " << x << ": pixel " << px << "," << y;
                }
            }
        }
    }
    Noise();
    VideoMemory before = Video();
    PutImage(320, 0, image.data());
    XorImage(0, 200, image.data());
    PutImage(-10, 5, image.data());
    EXPECT_EQ(Video(), before);
}

// Applying the same bits twice cancels them only if both calls cut the picture alike. The
// positions therefore go as far as 319,199, where a single pixel is left.
TEST_F(CgaDraw, ExclusiveOrTwiceLeavesThePictureAsItWas) {
    Noise(3);
    std::vector<uint8_t> image(ImageSize(10, 10));
    GetImage(0, 0, 9, 9, image.data());
    // A different noise picture lies underneath, so the image does not simply meet its own pixels.
    Noise(4);
    VideoMemory before = Video();
    for (int16_t x : std::initializer_list<int16_t>{0, 1, 2, 3, 150, 151, 310, 311, 312, 318, 319}) {
        for (int16_t y : std::initializer_list<int16_t>{0, 1, 190, 195, 199}) {
            XorImage(x, y, image.data());
            XorImage(x, y, image.data());
            ASSERT_EQ(Video(), before) << x << "," << y;
        }
    }
}

}  // namespace
