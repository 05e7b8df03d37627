// jextool sprites and font as a level designer runs them.
#include <gtest/gtest.h>

#include "support/game_run.h"

namespace {

std::string Bytes(std::initializer_list<int> v) {
    std::string s;
    for (int b : v) s += static_cast<char>(b);
    return s;
}

TEST(SpritesTool, BoxesOfAHandWrittenFileFollowTheLoadersRule) {
    ScratchDir dir(false);
    std::string plain(100, '\0');
    for (int y = 1; y <= 8; ++y) {
        for (int x = 2; x <= 7; ++x) plain[y * 10 + x] = 3;
    }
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

TEST(SpritesTool, ASourceBuiltDumpedAndBuiltAgainGivesTheSameFile) {
    ScratchDir dir(false);
    std::string source = "size 10 10\n\nsprite 1 wall\n";
    for (int i = 0; i < 10; ++i) source += "cccccccccc\n";
    source += "\nsprite 2 hero\n";
    for (int i = 0; i < 10; ++i) source += i % 2 ? ".cmw.cmw.c\n" : "..mmww..cc\n";
    dir.Write("art.txt", source);
    ASSERT_EQ(RunTool(dir, {"sprites", "build", "art.txt", "-o", "a.cga"}).ExitCode, 0);
    EXPECT_EQ(dir.Read("a.cga").substr(0, 6), Bytes({2, 10, 10, 0xFF, 1, 100}));  // the shorter form
    RunResult dump = RunTool(dir, {"sprites", "dump", "a.cga", "--names", "art.txt", "-o", "back.txt"});
    ASSERT_EQ(dump.ExitCode, 0) << dump.Output;
    std::string back = dir.Read("back.txt");
    EXPECT_EQ(back.substr(back.find("size")), source);
    ASSERT_EQ(RunTool(dir, {"sprites", "build", "back.txt", "-o", "b.cga"}).ExitCode, 0);
    EXPECT_EQ(dir.Read("b.cga"), dir.Read("a.cga"));
    RunResult plain = RunTool(dir, {"sprites", "dump", "a.cga"});
    EXPECT_NE(plain.Output.find("sprite 2 sprite2\n"), std::string::npos) << plain.Output;
}

TEST(SpritesTool, MistakesInTheSourceAndUnusableFilesAreNamed) {
    ScratchDir dir(false);
    dir.Write("bad.txt", "size 2 1\nsprite 1 a\n.q\n");
    RunResult r = RunTool(dir, {"sprites", "build", "bad.txt", "-o", "x.cga"});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Output.find("bad.txt:3:2: 'q' is not a colour"), std::string::npos) << r.Output;
    EXPECT_FALSE(dir.Exists("x.cga"));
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
    ASSERT_TRUE(dir.Exists("litt.chr"));
    std::string one = "size 10 10\nsprite 1 a\n";
    for (int i = 0; i < 10; ++i) one += "wwwwwwwwww\n";
    dir.Write("one.txt", one);
    ASSERT_EQ(RunTool(dir, {"sprites", "build", "one.txt", "-o", "one.cga"}).ExitCode, 0);
    RunResult r = RunTool(dir, {"sprites", "sheet", "one.cga", "-o", "sheet.png"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_EQ(dir.Read("sheet.png").substr(1, 3), "PNG");
    r = RunTool(dir, {"font", "sample", "litt.chr", "Jex`s Vorz", "--size", "8", "-o", "title.png"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_EQ(dir.Read("title.png").substr(1, 3), "PNG");
}

TEST(FontTool, TheGamesFontDumpsToASourceThatBuildsTheSameFile) {
    ScratchDir dir(true);
    RunResult r = RunTool(dir, {"font", "dump", "litt.chr", "-o", "font.txt"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(dir.Read("font.txt").find("glyph 96 "), std::string::npos);  // the grave accent
    ASSERT_EQ(RunTool(dir, {"font", "build", "font.txt", "-o", "again.chr"}).ExitCode, 0);
    EXPECT_EQ(dir.Read("again.chr"), dir.Read("litt.chr"));
    dir.Write("bad.txt", "cap 6\ndescent -2\nglyph 65 5: 0,0 0;6\n");
    r = RunTool(dir, {"font", "build", "bad.txt", "-o", "bad.chr"});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Output.find("bad.txt:3:17:"), std::string::npos) << r.Output;
}

}  // namespace
