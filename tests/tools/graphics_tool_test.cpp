// jextool sprites and font as a level designer runs them.
#include <gtest/gtest.h>
#include <png.h>

#include "support/game_run.h"

namespace {

// Each int is cut to one byte, so 0xFF or 201 can be written plainly, and zero bytes are kept
// because the string carries its own length.
std::string Bytes(std::initializer_list<int> v) {
    std::string s;
    for (int b : v) s += static_cast<char>(b);
    return s;
}

// Each output line is the sprite's number and four edges: right, left, bottom, top. The left and
// top edges lie one before the first painted column and row: sprite 1 is painted in columns 2 to 7
// and rows 1 to 8 and gives left 1 and top 0. The right edge is not simply the last painted
// column: sprite 2 paints columns 0 to 3 of row 0 and gives 4. An all-black sprite gives the
// inverted box 0 10 0 10.
TEST(SpritesTool, BoxesOfAHandWrittenFileFollowTheLoadersRule) {
    ScratchDir dir(false);
    std::string plain(100, '\0');
    for (int y = 1; y <= 8; ++y) {
        for (int x = 2; x <= 7; ++x) plain[y * 10 + x] = 3;
    }
    // The header holds the sprite count and the size, then the sprites follow one after another. A
    // sprite starting with 0xFF is a list of colour and length pairs; one without it is 100 plain
    // pixels. The third sprite's pairs cover 20 + 256 = 276 pixels, so the surplus must be dropped
    // for the fourth to be read from its own first byte.
    dir.Write("hand.cga", Bytes({4, 10, 10}) + plain +
                              // run-length: a first pair of length 0 (replaced), 4 of colour 1, 96 black
                              Bytes({0xFF, 3, 0, 1, 4, 0, 96}) +
                              // run-length: 20 black, then a later pair of length 0: 256 of colour 2 (80 used)
                              Bytes({0xFF, 0, 20, 2, 0}) +
                              // nothing but black
                              Bytes({0xFF, 0, 100}));
    RunResult r = RunTool(dir, {"sprites", "boxes", "hand.cga"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_EQ(r.Output,
              "4 10 10\n"
              "1 7 1 8 0\n"
              "2 4 -1 0 -1\n"
              "3 10 -1 9 1\n"  // rows 2..9: bottom from rows 2, 4, 6, 8 ends at 9
              "4 0 10 0 10\n");
}

// The two sprites call for different storage. The first is a single run, three bytes instead of
// 100. The second has 75 runs, five in each even row and ten in each odd one, so as pairs it would
// take more than its 100 plain bytes.
TEST(SpritesTool, ASourceBuiltDumpedAndBuiltAgainGivesTheSameFile) {
    ScratchDir dir(false);
    std::string source = "size 10 10\n\nsprite 1 wall\n";
    for (int i = 0; i < 10; ++i) source += "cccccccccc\n";
    source += "\nsprite 2 hero\n";
    for (int i = 0; i < 10; ++i) source += i % 2 ? ".cmw.cmw.c\n" : "..mmww..cc\n";
    dir.Write("art.txt", source);
    ASSERT_EQ(RunTool(dir, {"sprites", "build", "art.txt", "-o", "a.cga"}).ExitCode, 0);
    EXPECT_EQ(dir.Read("a.cga").substr(0, 6), Bytes({2, 10, 10, 0xFF, 1, 100}));  // the shorter form
    // The names are not expected to survive in the built file: --names takes them from the source,
    // and the last dump, made without it, falls back to "sprite2".
    RunResult dump = RunTool(dir, {"sprites", "dump", "a.cga", "--names", "art.txt", "-o", "back.txt"});
    ASSERT_EQ(dump.ExitCode, 0) << dump.Output;
    std::string back = dir.Read("back.txt");
    // The comparison starts at "size", so whatever the dump writes before it does not count.
    // Without that word substr would throw and the test would fail.
    EXPECT_EQ(back.substr(back.find("size")), source);
    ASSERT_EQ(RunTool(dir, {"sprites", "build", "back.txt", "-o", "b.cga"}).ExitCode, 0);
    EXPECT_EQ(dir.Read("b.cga"), dir.Read("a.cga"));
    RunResult plain = RunTool(dir, {"sprites", "dump", "a.cga"});
    EXPECT_NE(plain.Output.find("sprite 2 sprite2\n"), std::string::npos) << plain.Output;
}

TEST(SpritesTool, MistakesInTheSourceAndUnusableFilesAreNamed) {
    ScratchDir dir(false);
    // The q is the second character of the third line, hence 3:2 in the message. A refused build
    // must also leave no output file.
    dir.Write("bad.txt", "size 2 1\nsprite 1 a\n.q\n");
    RunResult r = RunTool(dir, {"sprites", "build", "bad.txt", "-o", "x.cga"});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Output.find("bad.txt:3:2: 'q' is not a colour"), std::string::npos) << r.Output;
    EXPECT_FALSE(dir.Exists("x.cga"));
    // The file is a bare header without pixels, so the count has to be checked before the missing
    // pixels are noticed.
    dir.Write("many.cga", Bytes({201, 1, 1}));
    r = RunTool(dir, {"sprites", "boxes", "many.cga"});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Output.find("many.cga"), std::string::npos);
    EXPECT_NE(r.Output.find("201 sprites, more than the 200"), std::string::npos) << r.Output;
    r = RunTool(dir, {"sprites", "sheet", "missing.cga", "-o", "s.png"});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Output.find("Runtime error 2"), std::string::npos) << r.Output;
}

TEST(SpritesTool, TheSheetAndTheFontSampleArePictures) {
    ScratchDir dir(true);
    // Stops here when the game's data was not copied, so that this is not mistaken for a failure
    // of the font command.
    ASSERT_TRUE(dir.Exists("litt.chr"));
    std::string one = "size 10 10\nsprite 1 a\n";
    for (int i = 0; i < 10; ++i) one += "wwwwwwwwww\n";
    dir.Write("one.txt", one);
    ASSERT_EQ(RunTool(dir, {"sprites", "build", "one.txt", "-o", "one.cga"}).ExitCode, 0);
    RunResult r = RunTool(dir, {"sprites", "sheet", "one.cga", "-o", "sheet.png"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    // A PNG starts with a byte above 127 and then the letters PNG, so the check skips the first
    // byte. It covers the signature, not the pixels.
    EXPECT_EQ(dir.Read("sheet.png").substr(1, 3), "PNG");
    r = RunTool(dir, {"font", "sample", "litt.chr", "Jex`s Vorz", "--size", "8", "-o", "title.png"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_EQ(dir.Read("title.png").substr(1, 3), "PNG");
}

// A PNG's pixels as 0xAARRGGBB.
std::vector<uint32_t> PngPixels(const std::string& bytes, int& width) {
    // libpng's simplified interface needs the structure zeroed and its version set before the
    // first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // On failure the result is empty and width keeps the caller's value, which is why the caller
    // sets it to 0 first.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
    image.format = PNG_FORMAT_BGRA;  // as little-endian words: 0xAARRGGBB
    std::vector<uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
    // A row stride of 0 means rows packed without gaps, which the indexing by y * width + x relies
    // on.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    return pixels;
}

TEST(SpritesTool, TheIconIsTheSpriteEnlargedOnBlackWithRoundCornersAsAPngOrAnIco) {
    ScratchDir dir(false);
    // Sprite 1: a cyan block of 2 x 2 at (4, 4); sprite 2: all black.
    std::string source = "size 10 10\nsprite 1 block\n";
    // Only rows 4 and 5 are painted, in columns 4 and 5, so the icon must crop to the painted
    // block: the full 10 x 10 sprite would not fill 14 of 16 pixels with cyan.
    for (int y = 0; y < 10; ++y) source += (y == 4 || y == 5) ? "....cc....\n" : "..........\n";
    source += "sprite 2 none\n";
    for (int y = 0; y < 10; ++y) source += "..........\n";
    dir.Write("art.txt", source);
    ASSERT_EQ(RunTool(dir, {"sprites", "build", "art.txt", "-o", "art.cga"}).ExitCode, 0);

    RunResult r = RunTool(dir, {"sprites", "icon", "art.cga", "--sprite", "1", "--size", "16", "-o", "i.png"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    int width = 0;
    std::vector<uint32_t> icon = PngPixels(dir.Read("i.png"), width);
    ASSERT_EQ(width, 16);
    ASSERT_EQ(icon.size(), 256u);
    auto at = [&](int x, int y) { return icon[static_cast<std::size_t>(y) * 16 + x]; };
    EXPECT_EQ(at(0, 0), 0x00000000u);  // outside the round corner: clear
    EXPECT_EQ(at(0, 8), 0xFF000000u);  // the margin: the screen's black
    // Eight times would fill all 16 pixels; seven leaves 16 - 14 = 2, one pixel of margin on each
    // side. The block therefore covers 1 to 14, and column 15 is black again.
    EXPECT_EQ(at(1, 1), 0xFF00AAAAu);  // the block, 7 times: 14 x 14 from (1, 1)
    EXPECT_EQ(at(14, 14), 0xFF00AAAAu);
    EXPECT_EQ(at(15, 8), 0xFF000000u);

    r = RunTool(dir,
                {"sprites", "icon", "art.cga", "--sprite", "1", "--size", "16", "--size", "256", "-o", "i.ico"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    std::string ico = dir.Read("i.ico");
    // 38 is the 6-byte header plus two 16-byte entries; the check keeps the reads of the entries
    // below within the string.
    ASSERT_GE(ico.size(), 38u);
    // Three little-endian 16-bit values: a reserved 0, type 1 for an icon, and two images.
    EXPECT_EQ(ico.substr(0, 6), Bytes({0, 0, 1, 0, 2, 0}));
    EXPECT_EQ(ico[6], 16);
    EXPECT_EQ(ico[6 + 16], 0);  // 256 is written as 0
    // Reads a little-endian 32-bit value. The cast to uint8_t comes first because a negative char
    // would otherwise spread its sign over the higher bytes.
    auto word = [&](std::size_t from) {
        return uint32_t(uint8_t(ico[from])) | uint32_t(uint8_t(ico[from + 1])) << 8 |
               uint32_t(uint8_t(ico[from + 2])) << 16 | uint32_t(uint8_t(ico[from + 3])) << 24;
    };
    EXPECT_EQ(word(6 + 12), 38u);  // the first image right after the two entries
    // An entry holds its image's length at offset 8 and its position at offset 12. The 16-pixel
    // image must be the very PNG written on its own above.
    EXPECT_EQ(ico.substr(38, word(6 + 8)), dir.Read("i.png"));
    EXPECT_EQ(word(6 + 16 + 12), 38u + word(6 + 8));
    // The images follow each other without a gap, and nothing comes after the second.
    EXPECT_EQ(ico.size(), 38u + word(6 + 8) + word(6 + 16 + 8));

    struct Refused {
        std::vector<std::string> Args;
        std::string Says;
    };
    for (const Refused& c : std::vector<Refused>{
             {{"--sprite", "2", "--size", "16", "-o", "x.png"}, "sprite 2 is all black"},
             {{"--sprite", "3", "--size", "16", "-o", "x.png"}, "art.cga has 2 sprites, no 3"},
             {{"--size", "300", "-o", "x.png"}, "--size takes 16 to 256, not 300"},
         }) {
        std::vector<std::string> args = {"sprites", "icon", "art.cga"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        RunResult bad = RunTool(dir, args);
        EXPECT_EQ(bad.ExitCode, 1) << c.Says;
        EXPECT_NE(bad.Output.find(c.Says), std::string::npos) << bad.Output;
    }
    // Two sizes were accepted for the .ico, but a PNG holds one picture. This counts as wrong
    // usage, exit code 2, unlike the refusals above, which give 1.
    EXPECT_EQ(
        RunTool(dir, {"sprites", "icon", "art.cga", "--size", "16", "--size", "32", "-o", "two.png"}).ExitCode, 2);
}

TEST(FontTool, TheGamesFontDumpsToASourceThatBuildsTheSameFile) {
    ScratchDir dir(true);
    RunResult r = RunTool(dir, {"font", "dump", "litt.chr", "-o", "font.txt"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(dir.Read("font.txt").find("glyph 96 "), std::string::npos);  // the grave accent
    ASSERT_EQ(RunTool(dir, {"font", "build", "font.txt", "-o", "again.chr"}).ExitCode, 0);
    EXPECT_EQ(dir.Read("again.chr"), dir.Read("litt.chr"));
    // Column 17 is where the malformed point "0;6" begins, not its semicolon at column 18.
    dir.Write("bad.txt", "cap 6\ndescent -2\nglyph 65 5: 0,0 0;6\n");
    r = RunTool(dir, {"font", "build", "bad.txt", "-o", "bad.chr"});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Output.find("bad.txt:3:17:"), std::string::npos) << r.Output;
}

}  // namespace
