// The back buffer's modes and copies, and the background kept under a box.
#include <gtest/gtest.h>

#include "graphics_fixture.h"

using namespace jex::graphics;
using namespace jex::platform;

namespace {

using BackBufferTest = GraphicsTest;

// Mode 1 draws into the buffer and mode 2 onto the screen, both with the same allocation. Only the
// change to mode 0 gives the kPictureBytes back to the heap.
TEST_F(BackBufferTest, SwitchingFromOneToTwoKeepsTheBufferAndPointsDrawingAtTheScreen) {
    ASSERT_TRUE(SetBackBufferMode(1));
    EXPECT_EQ(DrawTarget(), BackBuffer.Buffer.data());
    // Four pixels of colour 3, two bits each, make byte 0 equal 0xFF. The screen stays 0 because
    // drawing goes to the buffer.
    FillBox(0, 0, 3, 0, 3);
    EXPECT_EQ(Video()[0], 0);
    const uint8_t* buffer = BackBuffer.Buffer.data();
    int32_t free = FreeHeap();
    ASSERT_TRUE(SetBackBufferMode(2));
    EXPECT_EQ(BackBuffer.Buffer.data(), buffer);
    EXPECT_EQ(BackBuffer.Buffer[0], 0xFF);
    EXPECT_EQ(DrawTarget(), Video().data());
    EXPECT_EQ(FreeHeap(), free);
    ASSERT_TRUE(SetBackBufferMode(0));
    EXPECT_EQ(FreeHeap(), free + kPictureBytes);
    EXPECT_EQ(BackBuffer.BackBufferMode, 0);
}

TEST_F(BackBufferTest, ABackBufferNeedsGraphicsAndASixteenKilobyteBlock) {
    // Reserves all but kPictureBytes - 1 bytes, so the block misses by a single byte.
    HeapReserve(static_cast<std::size_t>(FreeHeap() - kPictureBytes + 1), "the rest");
    EXPECT_FALSE(SetBackBufferMode(1));
    EXPECT_EQ(BackBuffer.BackBufferMode, 0);
    // The heap is emptied first, so that the second refusal can come only from text mode and not
    // from lack of room.
    ResetHeap();
    RestoreTextMode();
    EXPECT_FALSE(SetBackBufferMode(1));
}

TEST_F(BackBufferTest, TheScreenIsSavedOnceAndRestoredOnlyAfterASave) {
    ASSERT_TRUE(SetBackBufferMode(2));
    Noise(1);
    VideoMemory first = Video();
    RestoreScreen();
    EXPECT_EQ(Video(), first);  // nothing saved: nothing changes
    SaveScreen();
    Noise(2);
    SaveScreen();  // the first picture stays
    RestoreScreen();
    EXPECT_EQ(Video(), first);
    Noise(3);
    VideoMemory third = Video();
    // The earlier restore used up the saved picture, so this one must leave the screen alone.
    RestoreScreen();
    EXPECT_EQ(Video(), third);
}

TEST_F(BackBufferTest, CopyRectCopiesWholeBytesOfEachLine) {
    ASSERT_TRUE(SetBackBufferMode(2));
    Noise(5);
    VideoMemory screen = Video();
    // Since 7 is odd, i * 7 takes 256 different values before it repeats, so a copy from a
    // slightly wrong offset shows up.
    for (std::size_t i = 0; i < kPictureBytes; ++i) BackBuffer.Buffer[i] = static_cast<uint8_t>(i * 7);
    CopyRect(0, 179, 319, 6, 0);
    for (int y = 0; y < 200; ++y) {
        for (int b = 0; b < 80; ++b) {
            int at = LineOffset(y) + b;
            uint8_t want = y >= 179 && y <= 184 ? BackBuffer.Buffer[at] : screen[at];
            ASSERT_EQ(Video()[at], want) << "line " << y << " byte " << b;
        }
    }
    // The other way, from the byte holding pixel 10, (7 div 4) + 1 bytes.
    Noise(6);
    CopyRect(10, 0, 7, 1, 1);
    EXPECT_EQ(BackBuffer.Buffer[2], Video()[2]);
    EXPECT_EQ(BackBuffer.Buffer[3], Video()[3]);
    // The neighbours still hold the i * 7 pattern, 1 * 7 and 4 * 7, so exactly bytes 2 and 3 were
    // copied.
    EXPECT_EQ(BackBuffer.Buffer[1], 7);
    EXPECT_EQ(BackBuffer.Buffer[4], 28);
    VideoMemory before = Video();
    CopyRect(0, 195, 10, 6, 0);  // its last line would be 200
    EXPECT_EQ(Video(), before);
}

TEST_F(BackBufferTest, TheBackgroundUnderABoxComesBackAndOnlyTheLastOneIsKept) {
    int32_t free = FreeHeap();
    Noise(8);
    VideoMemory first = Video();
    SaveBackground(100, 0, 80, 20);
    // The sizes are distances, so 80 and 20 cover 81 x 21 pixels. A stored row takes 81 div 4 + 2
    // = 22 bytes, and four copies of 21 rows plus 4 bytes give 4 * 21 * 22 + 4 = 1852.
    EXPECT_EQ(free - FreeHeap(), 1852);
    FillBox(100, 0, 180, 20, 9);
    SaveBackground(100, 0, 80, 20);  // keeps the box, lets the first picture go
    EXPECT_EQ(free - FreeHeap(), 1852);
    VideoMemory boxed = Video();
    FillBox(0, 0, 319, 199, 0);
    RestoreBackground();
    EXPECT_EQ(FreeHeap(), free);
    for (int16_t y = 0; y < 200; ++y) {
        for (int16_t x = 0; x < 320; ++x) {
            bool inside = x >= 100 && x <= 180 && y <= 20;
            // The box was drawn in colour 9, which FillBox turns into 3, so 3 marks the second
            // saved picture.
            ASSERT_EQ(GetPixel(x, y), inside ? 3 : 0) << x << "," << y;
        }
    }
    Video() = first;
    RestoreBackground();  // nothing held any more
    EXPECT_EQ(Video(), first);
    (void)boxed;
}

TEST_F(BackBufferTest, NoRoomForABackgroundEndsTheGameInTextMode) {
    // Leaves 1000 bytes, fewer than the 1852 this background needs.
    HeapReserve(static_cast<std::size_t>(FreeHeap() - 1000), "the rest");
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(SaveBackground(100, 0, 80, 20), ProgramHalt);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "out of memory\n");
    EXPECT_EQ(Display.GraphicsOn, 0);
}

}  // namespace
