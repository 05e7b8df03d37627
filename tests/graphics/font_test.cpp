// The font file's tables and strokes, DrawText's scaling, and the font
// source the tool compiles.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "graphics/font.h"
#include "graphics/font_source.h"
#include "graphics_fixture.h"
#include "platform/runtime.h"

using namespace jex::graphics;
using namespace jex::platform;

namespace {

// cap 6 and descent -2: the baseline lies 8 pixels below the text's y at
// scale 1. 'A' (65) is an upright line and a dot, 'B' a dot one pixel left
// of the origin and two below the baseline, written as the bytes 0x7F, 0x7E.
const char* kSource =
    "cap 6\n"
    "descent -2\n"
    "glyph 65 5: 0,0 0,6; 2,0 2,0   # A\n"
    "glyph 66 3: -1,-2 -1,-2        # B\n"
    "glyph 68 4: 1,1 3,1\n";

class FontTest : public GraphicsTest {
protected:
    void LoadSourceFont(const std::string& source) {
        std::vector<uint8_t> bytes = BuildFont(source, "test.txt");
        scratch_.Write("litt.chr", std::string(bytes.begin(), bytes.end()));
        LoadFont((scratch_ / "litt.chr").string());
    }
    void TearDown() override {
        FreeFont();
        GraphicsTest::TearDown();
    }
    static std::vector<std::pair<int, int>> Lit() {
        std::vector<std::pair<int, int>> p;
        for (int16_t y = 0; y < kScreenHeight; ++y) {
            for (int16_t x = 0; x < kScreenWidth; ++x) {
                if (GetPixel(x, y)) p.emplace_back(x, y);
            }
        }
        return p;
    }
};

using P = std::vector<std::pair<int, int>>;

TEST_F(FontTest, TheFileHoldsTheTablesAfterTheHeaderAndTheStrokesAfterThem) {
    std::vector<uint8_t> f = BuildFont(kSource, "test.txt");
    ASSERT_EQ(f.size(), 144u + 3 * 4 + 10 + 6 + 2 + 6);  // two bytes a point, two for each end
    EXPECT_EQ(f[129] | f[130] << 8, 4);                  // 65..68, 67 empty
    EXPECT_EQ(f[132], 65);
    EXPECT_EQ(f[136], 6);
    EXPECT_EQ(static_cast<int8_t>(f[138]), -2);
    EXPECT_EQ(f[144 + 8], 5);   // widths
    EXPECT_EQ(f[144 + 10], 0);  // 67 has no glyph
    const std::size_t strokes = 144 + 12;
    // 'A': move 0,0 (op 2: x top bit), line 0,6 (op 3), move 2,0, line 2,0, end.
    const std::vector<uint8_t> a = {0x80, 0x00, 0x80, 0x86, 0x82, 0x00, 0x82, 0x80, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(f.begin() + strokes, f.begin() + strokes + 10), a);
    // 'B': the signed seven-bit values -1 and -2.
    EXPECT_EQ(f[strokes + 10], 0xFF);
    EXPECT_EQ(f[strokes + 11], 0x7E);
}

TEST_F(FontTest, StrokesAreDrawnFromTheBaselineWithSignedSevenBitValues) {
    LoadSourceFont(kSource);
    DrawText(100, 50, 4, 9, "A");
    EXPECT_EQ(Lit(), (P{{100, 52}, {100, 53}, {100, 54}, {100, 55}, {100, 56}, {100, 57}, {100, 58}, {102, 58}}));
    Video().fill(0);
    DrawText(100, 50, 4, 9, "B");
    EXPECT_EQ(Lit(), (P{{99, 60}}));  // one left of the origin, two below the baseline
    EXPECT_EQ(GetPixel(99, 60), 3);   // colour 9 shows light grey
}

TEST_F(FontTest, SizesBelowEightDrawAtScaleOneAndEightDoublesEverything) {
    LoadSourceFont(kSource);
    DrawText(10, 10, 4, 15, "AD");
    P four = Lit();
    Video().fill(0);
    DrawText(10, 10, 7, 15, "AD");
    EXPECT_EQ(Lit(), four);
    Video().fill(0);
    DrawText(10, 10, 8, 15, "AD");
    P eight = Lit();
    // 'D' starts 2 x 5 further right; its line 1,1..3,1 lies at y 10 + 16 - 2.
    EXPECT_EQ(GetPixel(22, 24), 3);
    EXPECT_EQ(GetPixel(26, 24), 3);
    EXPECT_EQ(GetPixel(10, 14), 3);  // 'A' reaches up to 6 x 2 above the baseline at 26
    EXPECT_EQ(GetPixel(10, 13), 0);
    EXPECT_EQ(std::count_if(eight.begin(), eight.end(), [](auto p) { return p.first == 10; }), 13);
}

TEST_F(FontTest, TextDrawnAgainInColourZeroLeavesBlackAndEmptyTextDrawsNothing) {
    LoadSourceFont(kSource);
    DrawText(40, 40, 4, 9, "ABDAD");
    EXPECT_FALSE(Lit().empty());
    DrawText(40, 40, 4, 0, "ABDAD");
    EXPECT_TRUE(Lit().empty());
    DrawText(40, 40, 4, 9, "");
    EXPECT_TRUE(Lit().empty());
}

TEST_F(FontTest, ACharacterOutsideTheFileDrawsTheFirstOnesStrokesAndDoesNotAdvance) {
    LoadSourceFont(kSource);
    DrawText(100, 50, 4, 9, "zA");
    P twice = Lit();
    Video().fill(0);
    DrawText(100, 50, 4, 9, "A");
    EXPECT_EQ(twice, Lit());
    Video().fill(0);
    DrawText(100, 50, 4, 9, "CA");  // inside the range without a glyph: nothing, no advance
    EXPECT_EQ(twice, Lit());
}

TEST_F(FontTest, StrokesOffTheScreenAreLeftOutWhole) {
    LoadSourceFont(kSource);
    DrawText(100, 193, 4, 9, "A");  // baseline 201: the line and the dot are off screen
    EXPECT_TRUE(Lit().empty());
    DrawText(316, 50, 4, 9, "AA");  // the second A starts at 321
    EXPECT_EQ(Lit().size(), 8u);
}

TEST_F(FontTest, FontsWhoseTablesReachPastTheFileOrCharacter255AreRefused) {
    std::vector<uint8_t> good = BuildFont(kSource, "test.txt");
    std::vector<uint8_t> shortTables(good.begin(), good.begin() + 150);
    std::vector<uint8_t> past255 = good;
    past255[132] = 253;  // 4 characters from 253
    std::vector<uint8_t> noHeader(good.begin(), good.begin() + 140);
    for (const auto& [bytes, says] : {std::pair{shortTables, std::string("the tables of 4 characters need 156")},
                                      {past255, "from code 253 reach past character 255"},
                                      {noHeader, "only 140 bytes"}}) {
        try {
            ParseFont(bytes, "litt.chr");
            ADD_FAILURE() << says;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.File(), "litt.chr");
            EXPECT_NE(e.Reason().find(says), std::string::npos) << e.Reason();
        }
    }
    past255[132] = 252;
    EXPECT_NO_THROW(ParseFont(past255, "litt.chr"));
}

TEST_F(FontTest, TheStrokeDataIsHeldOnTheHeapUntilFreed) {
    int32_t free = FreeHeap();
    LoadSourceFont(kSource);
    EXPECT_EQ(free - FreeHeap(), static_cast<int32_t>(Font.Strokes.size() + 1));
    FreeFont();
    EXPECT_EQ(FreeHeap(), free);
}

TEST(FontSource, MistakesAreNamedByLineAndColumn) {
    struct Case {
        std::string Source;
        std::string Says;
    } cases[] = {
        {"cap 6\ndescent -2\nglyph 65 5: 0,0 0,x\n", "f.txt:3:17: expected a point"},
        {"cap 6\ndescent -2\nglyph 65 5: 0,0 70,0\n", "f.txt:3:17: a point's x and y must each be -64 to 63"},
        {"cap 6\ndescent -2\nglyph 300 5: 0,0\n", "f.txt:3:7: expected the character code"},
        {"cap 6\ndescent -2\nglyph 65 5 0,0\n", "f.txt:3:11: expected ':'"},
        {"cap 6\ndescent -2\nglyph 65 5: 0,0\nglyph 65 5:\n",
         "f.txt:4:7: character 65 is drawn already on line 3"},
        {"cap 6\nglyph 65 5: 0,0\n", "no \"descent N\" line"},
        {"cap 6\ndescent -2\nwidth 5\n", "f.txt:3:1: expected cap, descent or glyph"},
    };
    for (const Case& c : cases) {
        try {
            BuildFont(c.Source, "f.txt");
            ADD_FAILURE() << c.Says;
        } catch (const SourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
        }
    }
}

TEST(FontSource, TheGamesFontComesBackFromItsDumpByteForByte) {
    std::ifstream in(std::string(JEX_SOURCE_DIR) + "/assets/font/litt.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<uint8_t> built = BuildFont(text.str(), "litt.txt");
    FontState font = ParseFont(built, "litt.chr");
    EXPECT_EQ(FontFirstCharacter(font), 32);
    EXPECT_EQ(FontCharacterCount(font), 95);  // 32..126, the grave accent included
    for (int c = 33; c < 127; ++c) EXPECT_GT(font.Widths[c], 0) << c;
    EXPECT_EQ(BuildFont(FormatFontSource(font, "dumped"), "dump.txt"), built);
    // The rarer forms come back too: a line from the pen, a stroke doing nothing.
    std::vector<uint8_t> odd = BuildFont("cap 6\ndescent -2\nglyph 65 5: ^1,1 * 2,2 3,3; 4,4\n", "o.txt");
    EXPECT_EQ(BuildFont(FormatFontSource(ParseFont(odd, "o.chr"), ""), "o.txt"), odd);
}

}  // namespace
