// The hardware information page and the sprite benchmark.
#include "frontend/hardware_screens.h"

#include <gtest/gtest.h>

#include "graphics/back_buffer.h"
#include "graphics/display.h"
#include "graphics/sprite_set.h"
#include "menu_fixture.h"
#include "platform/runtime.h"

using namespace jex::config;
using namespace jex::frontend;
using namespace jex::game;
using namespace jex::graphics;
using namespace jex::input;
using namespace jex::platform;

namespace {

// The memory code counts in steps of 64k from 0, so 3 is 256k. A code past 3 still gives the
// card's name with the size left blank, and an unknown adapter gives an empty name.
TEST(HardwareInfo, NamesTheGraphicsCardAndAnEgasMemory) {
    struct Case {
        uint8_t Adapter, Ega;
        const char* Name;
        // clang-format off
    } cases[] = {
        {kAdapterHercules, 0, "Hercules"}, {kAdapterCga, 0, "CGA"},      {kAdapterEga, 0, "EGA 64k"},
        {kAdapterEga, 1, "EGA 128k"},      {kAdapterEga, 2, "EGA 192k"}, {kAdapterEga, 3, "EGA 256k"},
        {kAdapterEga, 4, "EGA "},          {kAdapterVga, 0, "VGA"},      {kAdapterVesa, 0, "VESA"},
        {kAdapterNone, 0, ""},             {9, 0, ""},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(GraphicsCardName(c.Adapter, c.Ega), c.Name);
}

using HardwareInfoTest = MenuTest;

// Flattens each line to "X,Y text", so one vector comparison checks position, wording and order
// together.
std::vector<std::string> Texts(const std::vector<HardwareInfoLine>& lines) {
    std::vector<std::string> t;
    for (const auto& l : lines) t.push_back(std::to_string(l.X) + "," + std::to_string(l.Y) + " " + l.Text);
    return t;
}

TEST_F(HardwareInfoTest, ListsEveryFigureInItsPlace) {
    Start(std::string());
    Config.DisplayDriver = 0;
    Display.Cpu286OrLater = 1;
    Display.BackBufferFlag = 1;
    Joystick.Present = true;
    Game.MaxIdleCycles = 65535;
    SetTimerRatio(2);
    // The free heap differs from run to run, so the expected text is built from the live figure.
    // Total and largest block are both expected to show this same number.
    std::string free = std::to_string(FreeHeap());
    // 169 sprites of 10 x 10: 164 bytes each, 27716 bytes in all.
    EXPECT_EQ(Texts(HardwareInfoLines()), (std::vector<std::string>{
                                              "20,10 Memory Available :" + free,
                                              "20,20 Largest block :" + free,
                                              "190,10 286+ processor",
                                              "180,20 Graphics card:VGA",
                                              "20,40  Using PC Speaker sound",
                                              "20,150 Joystick found",
                                              "20,70 Driver :CGA",
                                              "20,80 Mode :320x200 4 colours",
                                              "20,120 Max idle cycles :65535",
                                              "20,130 PIT ratio: 2",
                                              "20,140 System memory back-buffer enabled",
                                              "20,160 Sprite Count:169",
                                              "20,170 Sprite size:10x10",
                                              "20,180 Sprite Mem size:164 total:27kb",
                                          }));
}

TEST_F(HardwareInfoTest, LinesThatDoNotApplyAreLeftOut) {
    Start(std::string());
    Display.Cpu286OrLater = 0;
    Display.BackBufferFlag = 0;
    Joystick.Present = false;
    // With the set freed, the sprite lines are still listed but show zeros. Only the lines for
    // absent hardware and the switched-off buffer disappear.
    FreeSpriteSet();
    std::vector<std::string> t = Texts(HardwareInfoLines());
    for (const char* gone : {"286+", "Joystick found", "back-buffer", "page flipping"}) {
        for (const std::string& line : t) EXPECT_EQ(line.find(gone), std::string::npos) << line;
    }
    // The full page has fourteen lines. Without the processor, joystick and back-buffer lines
    // eleven remain, and the sprite count moves up from index 11 to 8.
    EXPECT_EQ(t.size(), 11u);
    EXPECT_EQ(t[8], "20,160 Sprite Count:0");
    EXPECT_EQ(t[9], "20,170 Sprite size:0x0");
}

TEST_F(HardwareInfoTest, OtherDriversNameTheirModeAndHoldNoSpriteMemory) {
    Start(std::string());
    // The flag stays set for all the cases, so the wording of the buffer line depends on the
    // driver number alone: only driver 1 calls it page flipping, and even the unknown driver 7
    // gets the back-buffer text.
    Display.BackBufferFlag = 1;
    struct Case {
        uint8_t Driver;
        const char* DriverLine;
        const char* Mode;
        const char* Buffer;
    } cases[] = {
        {1, "Driver :EGA", "Mode :640x200 16 colours", "EGA page flipping enabled"},
        {2, "Driver :VGA", "Mode :320x200 256 colours", "System memory back-buffer enabled"},
        {3, "Driver :VESA", "Mode :640x400 256 colours", "System memory back-buffer enabled"},
        {7, "Driver :", "Mode :", "System memory back-buffer enabled"},
    };
    for (const Case& c : cases) {
        Config.DisplayDriver = c.Driver;
        std::vector<HardwareInfoLine> lines = HardwareInfoLines();
        // Finds a line by its row in the left column. X must be checked too, because rows 10 and
        // 20 also hold a line of the right column. A missing line gives "(none)", which fails the
        // comparison with a readable message.
        auto at = [&](int16_t y) {
            for (const auto& l : lines) {
                if (l.X == 20 && l.Y == y) return l.Text;
            }
            return std::string("(none)");
        };
        EXPECT_EQ(at(70), c.DriverLine);
        EXPECT_EQ(at(80), c.Mode);
        EXPECT_EQ(at(140), c.Buffer);
        EXPECT_EQ(at(180), "Sprite Mem size:0 total:0kb");
    }
}

TEST_F(HardwareInfoTest, TheScreenDrawsTheLinesAndTheFirstKeyEndsItDroppingTheRest) {
    // Three keys at once: the first ends the page, the others are dropped.
    Start("20 down 57\n20 down 30\n20 down 31\n21 up 57\n21 up 30\n21 up 31\n");
    Config.DisplayDriver = 0;
    // Tick 10 lies before the keys at tick 20, so the page is caught while still open.
    host_->PictureAt(10);
    HardwareInfoScreen();
    EXPECT_FALSE(KeyWaiting());
    EXPECT_EQ(MenuDepth(), 1);
    ASSERT_NE(host_->Picture(10), nullptr);
    // The expected lines are built afresh after the screen has closed, so this relies on no
    // figure, the free heap included, having changed since the page was drawn.
    for (const HardwareInfoLine& l : HardwareInfoLines()) {
        // Left-column lines get the limit 175 because the right column starts at 180 on some of
        // the same rows.
        EXPECT_TRUE(
            ShowsLine(*host_->Picture(10), l.X, l.Y, 9, l.Text, static_cast<int16_t>(l.X < 100 ? 175 : 310)))
            << l.Text;
    }
}

// ---- Benchmark -------------------------------------------------------------

TEST(BenchmarkRate, SpritesPerSecondWithTwoDecimals) {
    // The rate is Drawn x 18.2 x Ratio / Elapsed, 18.2 being the ticks in a second at ratio 1. So
    // 20000 sprites in 91 ticks give 20000 x 18.2 / 91 = 4000.00, and 182 ticks at ratio 2 are the
    // same five seconds.
    struct Case {
        double Drawn;
        uint16_t Elapsed, Ratio;
        const char* Text;
    } cases[] = {
        {20000, 91, 1, "4000.00 Sprites/sec"},
        {20000, 182, 2, "4000.00 Sprites/sec"},  // the doubled timer counts twice as fast
        {20, 91, 1, "4.00 Sprites/sec"},
        {1, 182, 1, "0.10 Sprites/sec"},
        {0, 91, 1, "0.00 Sprites/sec"},
        // A key before the clock moved: no figure.
        {20, 0, 1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(BenchmarkRateText(c.Drawn, c.Elapsed, c.Ratio), c.Text);
}

using BenchmarkTest = MenuTest;

// Whether the rate line shows anything: the band at (61, 160).
bool RateShown(const VideoMemory& picture) {
    for (std::size_t y = 160; y < 178; ++y) {
        for (int x = 61; x < 200; ++x) {
            // Reads the captured CGA memory directly: even rows start at 0, odd rows at 0x2000,
            // with 80 bytes a row and four pixels a byte. Pixel (61, 161) is in byte 0x2000 + 80 x
            // 80 + 15.
            std::size_t offset = (y & 1) * 0x2000 + (y / 2) * 80 + x / 4;
            // The leftmost pixel sits in the top two bits, so x = 61, the second in its byte, is
            // shifted down by 4.
            if ((picture[offset] >> (6 - 2 * (x & 3))) & 3) return true;
        }
    }
    return false;
}

TEST_F(BenchmarkTest, ShowsTheSetThenMeasuresUntilAKeyAndTheLastFigureIsDrawn) {
    // Five seconds are 91 ticks; the key comes in the second measurement.
    Start("120 down 57\n121 up 57\n");
    // The three pictures fall inside the first measurement, after it has ended and given a figure,
    // and at the tick of the key.
    host_->PictureAt(60);
    host_->PictureAt(100);
    host_->PictureAt(120);
    SpriteBenchmark();
    EXPECT_EQ(MenuDepth(), 1);
    EXPECT_FALSE(KeyWaiting());
    ASSERT_NE(host_->Picture(60), nullptr);
    const VideoMemory& early = *host_->Picture(60);
    // Sprites 1, 2 and 29 of the sheet, eleven pixels apart, 28 a row.
    VideoMemory saved = Video();
    // Sprite n stands at x = 6 + 11 x ((n - 1) mod 28) and y = 15 + 11 x ((n - 1) / 28). Sprite
    // 169, the last, therefore opens the seventh row at y = 81.
    for (auto [sprite, x, y] : {std::tuple{1, 6, 15}, {2, 17, 15}, {29, 6, 26}, {169, 6 + 11 * 0, 15 + 11 * 6}}) {
        // GetPixel reads the live screen memory, so the captured picture has to be copied there
        // before its pixels can be compared. The real contents go back after the last pixel check.
        Video() = early;
        std::vector<uint8_t> want = PatternSprite(sprite, 10, 10);
        for (int i = 0; i < 100; ++i) {
            ASSERT_EQ(GetPixel(static_cast<int16_t>(x + i % 10), static_cast<int16_t>(y + i / 10)), want[i])
                << "sprite " << sprite;
        }
    }
    // The strip of slots on the grey box, slot 0 with sprite 1 at first.
    Video() = early;
    // One pixel up and left of slot 0, which starts at (60, 180), so this tests the box and not a
    // sprite.
    EXPECT_EQ(GetPixel(59, 179), 3);
    std::vector<uint8_t> one = PatternSprite(1, 10, 10);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(GetPixel(static_cast<int16_t>(60 + i % 10), static_cast<int16_t>(180 + i / 10)), one[i]);
    Video() = saved;
    // No measurement has finished yet, so the rate band must still be blank.
    EXPECT_FALSE(RateShown(early));
    ASSERT_NE(host_->Picture(100), nullptr);
    EXPECT_TRUE(RateShown(*host_->Picture(100)));
    ASSERT_NE(host_->Picture(120), nullptr);
    EXPECT_TRUE(RateShown(*host_->Picture(120)));
}

TEST_F(BenchmarkTest, APeriodThatWouldPassTheCounterTopLastsUntilAKey) {
    Start("150 down 57\n151 up 57\n");
    // 65500 + 91 = 65591 does not fit in the 16-bit counter, so this measurement has no end tick
    // that could be reached and only the key stops it.
    Timer.TickCount = 65500;  // 91 ticks on would pass 65535
    host_->PictureAt(140);
    SpriteBenchmark();
    ASSERT_NE(host_->Picture(140), nullptr);
    // Tick 140 is well past the 91 ticks of a normal measurement, so a blank band here shows that
    // the period did not end by itself.
    EXPECT_FALSE(RateShown(*host_->Picture(140)));  // still the first measurement
    // The measurement the key cut short is computed and drawn before the
    // screen closes, over the ticks that passed the wrap.
    ASSERT_NE(host_->PictureAtLastKey(), nullptr);
    // The elapsed ticks must be counted modulo 65536: from 65500 round to 114, for example, is 150
    // ticks. A figure appears only if that span comes out above zero.
    EXPECT_TRUE(RateShown(*host_->PictureAtLastKey()));
    EXPECT_EQ(MenuDepth(), 1);
}

}  // namespace
