// The sprite set's text source: its mistakes named by line and column, and
// the round trip through the file form.
#include <gtest/gtest.h>

#include "graphics/sprite_source.h"
#include "graphics_fixture.h"

using namespace jex::graphics;

namespace {

// Each row ends with its own newline, so blocks of rows can be joined directly to the next sprite
// line.
std::string Rows(int n, const std::string& row) {
    std::string s;
    for (int i = 0; i < n; ++i) s += row + "\n";
    return s;
}

TEST(SpriteSource, ReadsSpritesInNumberOrderWithCommentsAndBlankLines) {
    std::string text =
        "# a set\nsize 4 2\n\nsprite 1 brick_wall\n.cmw\n  # between rows\nwwww\r\n"
        "sprite 2 x9\n1 2 3 10\n0 0 0 255\n";
    // The text mixes both row forms, letters and numbers, and puts a comment between two rows and
    // a carriage return after one; none of these may end the sprite early or add a pixel.
    SpriteSource s = ParseSpriteSource(text, "s.txt");
    ASSERT_EQ(s.Contents.Count, 2);
    EXPECT_EQ(s.Contents.Width, 4);
    EXPECT_EQ(s.Contents.Height, 2);
    EXPECT_EQ(s.Names, (std::vector<std::string>{"brick_wall", "x9"}));
    EXPECT_EQ(s.Contents.Pixels[0], (std::vector<uint8_t>{0, 1, 2, 3, 3, 3, 3, 3}));
    EXPECT_EQ(s.Contents.Pixels[1], (std::vector<uint8_t>{1, 2, 3, 10, 0, 0, 0, 255}));
}

TEST(SpriteSource, MistakesAreNamedByFileLineAndColumn) {
    const std::string head = "size 3 2\nsprite 1 a\n";
    struct Case {
        std::string Text;
        std::string Says;
    } cases[] = {
        {"sprite 1 a\n", "s.txt:1:1: expected \"size W H\""},
        {"size 0 2\n", "s.txt:1:6: the width must be 1 to 255"},
        {"size 3 201\n", "s.txt:1:8: the height must be 1 to 200"},
        {head + ".x.\n...\n", "s.txt:3:2: 'x' is not a colour"},
        {head + "..\n...\n", "s.txt:3:3: the row has 2 pixels, a sprite is 3 wide"},
        {head + "....\n...\n", "s.txt:3:4: the row is longer than the 3 pixels"},
        {head + "1 2 256\n...\n", "s.txt:3:5: '256' is not a pixel byte"},
        {head + "...\nsprite 2 b\n", "s.txt:4:1: sprite 1 has 1 rows, it needs 2"},
        {head + "...\n...\n...\n", "s.txt:5:1: expected \"sprite N NAME\""},
        {head + "...\n...\nsprite 3 c\n", "s.txt:5:8: sprites are numbered from 1 in order: expected 2, found 3"},
        {"size 3 2\nsprite 1 a-b\n", "s.txt:2:10: a sprite's name is one word"},
        {"size 3 2\nsprite 1\n", "s.txt:2:1: expected \"sprite N NAME\""},
    };
    for (const Case& c : cases) {
        try {
            ParseSpriteSource(c.Text, "s.txt");
            ADD_FAILURE() << c.Says;
        } catch (const SourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
        }
    }
}

TEST(SpriteSource, MoreThan200SpritesAreRefused) {
    std::string text = "size 1 1\n";
    for (int i = 1; i <= 201; ++i) text += "sprite " + std::to_string(i) + " s\nc\n";
    try {
        ParseSpriteSource(text, "s.txt");
        ADD_FAILURE();
    } catch (const SourceError& e) {
        EXPECT_NE(std::string(e.what()).find("s.txt:402:8: the game holds at most 200 sprites"), std::string::npos)
            << e.what();
    }
}

TEST(SpriteSource, AFileReadBackAsSourceBuildsTheSameFile) {
    std::string text = "size 10 10\nsprite 1 solid\n" + Rows(10, "wwwwwwwwww") + "sprite 2 busy\n" +
                       Rows(5, ".cmw.cmw.c") + Rows(5, "mwcm.wcm.w") + "sprite 3 empty\n" + Rows(10, "..........");
    SpriteSource s = ParseSpriteSource(text, "s.txt");
    std::vector<uint8_t> file = EncodeSpriteFile(s.Contents);
    SpriteFileContents back = DecodeSpriteFile(file, "gdata.cga");
    // The names are passed in again because the decoded file contents do not supply them.
    EXPECT_EQ(FormatSpriteSource(back, s.Names, ""),
              text.substr(0, 0) + FormatSpriteSource(s.Contents, s.Names, ""));
    // Other names and another third argument must not change a byte of the file.
    EXPECT_EQ(EncodeSpriteFile(ParseSpriteSource(FormatSpriteSource(back, {}, "c"), "d.txt").Contents), file);
    // A short file's missing pixels (10 each) come back as numbers.
    std::vector<uint8_t> shortFile(file.begin(), file.begin() + 10);
    // Ten bytes hold the 3-byte header, the 3-byte run record of the solid sprite and 4 pixels of
    // sprite 2. The rest of sprite 2 and all of sprite 3 read as 10, which has no letter and is
    // therefore written as a number.
    SpriteFileContents cut = DecodeSpriteFile(shortFile, "gdata.cga");
    std::string dumped = FormatSpriteSource(cut, {}, "");
    EXPECT_NE(dumped.find("\nsprite 1 sprite1\n"), std::string::npos);
    EXPECT_NE(dumped.find("\n10 10 10 10 10 10 10 10 10 10\n"), std::string::npos);
    SpriteFileContents again =
        DecodeSpriteFile(EncodeSpriteFile(ParseSpriteSource(dumped, "d.txt").Contents), "x");
    // The rewritten file holds the tens as real pixels, so it decodes to the same sprites without
    // relying on a short file.
    EXPECT_EQ(again.Pixels, cut.Pixels);
    EXPECT_EQ(FormatSpriteSource(again, {}, ""), dumped);
}

}  // namespace
