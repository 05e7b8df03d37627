// jextool's world commands, run as a level designer runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "support/game_run.h"
#include "util/png_file.h"
#include "world/huffman_file.h"

using namespace jex::util;

namespace {

// Built from iterators, so zero bytes inside the data are kept; a string made from a plain char
// literal would stop at the first one.
std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// A level source: every band empty but for the given cells (band, column,
// row -> character), with a floor of walls on row 15.
std::string Source(int bands, const std::map<std::tuple<int, int, int>, char>& cells,
                   const std::vector<std::string>& links, const std::string& extra = "") {
    std::string s = "bands " + std::to_string(bands) + "\n" + extra;
    for (int b = 0; b < bands; ++b) {
        s += "band " + std::to_string(b) + "\n";
        for (int row = 0; row < 17; ++row) {
            std::string line(121, row == 15 ? '1' : '.');
            for (const auto& [pos, c] : cells) {
                // The key is band, column, row, and a given cell replaces whatever the row held
                // there, the floor included.
                if (std::get<0>(pos) == b && std::get<2>(pos) == row) line[std::get<1>(pos)] = c;
            }
            s += line + "\n";
        }
    }
    s += "links\n";
    for (const auto& l : links) s += l + "\n";
    return s;
}

TEST(WorldTool, DumpsAHandWrittenMapFile) {
    ScratchDir dir(false);
    std::string file(2057, '\0');
    // 2057 cells are 121 columns of 17 rows. The codes run from 1 to 7 and start again, and since
    // 17 is no multiple of 7, reading the cells in the wrong order shows.
    for (int i = 0; i < 2057; ++i) file[i] = static_cast<char>(i % 7 + 1);
    // After the first band comes a byte that the dump prints as "tall": 0 here, 255 in the
    // four-band file below. The eight bytes of a link follow, with no count ahead of them.
    file += '\0';
    file += Bytes({0, 0, 1, 0, 5, 14, 2, 0});
    dir.Write("a.map", file);
    RunResult r = RunTool(dir, {"map", "dump", "a.map"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    std::string expected = "bands 1\ntall 0\n";
    for (int row = 0; row < 17; ++row) {
        for (int column = 0; column < 121; ++column) {
            // The file holds the cells column after column, the dump prints them row after row.
            // Column 1 of row 0 is at index 17 of the file, so its code is 17 % 7 + 1 = 4.
            expected += (column ? " " : "") + std::to_string((column * 17 + row) % 7 + 1);
        }
        expected += "\n";
    }
    expected += "links 1\n0 0 1 0 5 14 2 0\n";
    EXPECT_EQ(r.Output, expected);

    // Four run-length bands: 255, then (band + 1) in every cell of each.
    std::string tall;
    for (int b = 0; b < 4; ++b) {
        tall += '\xFF';
        // A run's length is one byte, so 2057 equal cells take nine runs: 8 * 255 + 17 = 2057.
        for (int i = 0; i < 8; ++i) tall += Bytes({static_cast<uint8_t>(b + 1), 255});
        tall += Bytes({static_cast<uint8_t>(b + 1), 17});
        if (b == 0) tall += '\xFF';
    }
    dir.Write("tall.map", tall);
    r = RunTool(dir, {"map", "dump", "tall.map"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    std::vector<std::string> lines = Lines(r.Output);
    ASSERT_EQ(lines.size(), 2u + 4u * 17u + 1u);
    EXPECT_EQ(lines[0], "bands 4");
    EXPECT_EQ(lines[1], "tall 1");
    EXPECT_EQ(lines[2 + 3 * 17].substr(0, 6), "4 4 4 ");
    EXPECT_EQ(lines.back(), "links 0");
}

TEST(WorldTool, BuildsASourceAndWritesItBackUnchanged) {
    ScratchDir dir(false);
    dir.Write("level.lvl",
              "# a test level\n" + Source(4, {{{0, 2, 14}, 'E'}, {{1, 40, 3}, '@'}, {{3, 120, 16}, 'a'}},
                                          {"0 0 1 0 -> 2 14 1 0", "5 5 2 1 9 9 3 3"}, "legend @ 200\n"));
    RunResult r = RunTool(dir, {"map", "build", "level.lvl", "-o", "level.map"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    r = RunTool(dir, {"map", "dump", "level.map"});
    std::vector<std::string> lines = Lines(r.Output);
    ASSERT_EQ(lines.size(), 2u + 4u * 17u + 3u);
    EXPECT_EQ(lines[0], "bands 4");
    // Picks one cell's code out of the dump by reading numbers up to the wanted column. Band 1,
    // row 3 is at line index 2 + 17 + 3 = 22.
    auto code = [&](int band, int column, int row) {
        std::istringstream in(lines[2 + band * 17 + row]);
        int v = -1;
        for (int c = 0; c <= column; ++c) in >> v;
        return v;
    };
    // The source has no legend line for E or a; their codes 21 and 22 come from the tool itself.
    // The source sets just @, to 200.
    EXPECT_EQ(code(0, 2, 14), 21);
    EXPECT_EQ(code(1, 40, 3), 200);
    EXPECT_EQ(code(3, 120, 16), 22);  // the 17th byte row is kept
    EXPECT_EQ(code(2, 0, 15), 1);
    // The dump writes links without the arrow, so the two spellings used in the source come out
    // alike.
    EXPECT_EQ(lines[lines.size() - 2], "0 0 1 0 2 14 1 0");
    EXPECT_EQ(lines.back(), "5 5 2 1 9 9 3 3");

    // The two compiled maps are compared, not the two sources: the comment line and the character
    // chosen for code 200 need not come back the same.
    r = RunTool(dir, {"map", "source", "level.map", "-o", "back.lvl"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(dir.Read("back.lvl").find(" 200\n"), std::string::npos);  // a legend line for code 200
    r = RunTool(dir, {"map", "build", "back.lvl", "-o", "again.map"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_EQ(dir.Read("again.map"), dir.Read("level.map"));
}

TEST(WorldTool, NamesTheSourceLineAndColumnOfAnError) {
    ScratchDir dir(false);
    std::string good = Source(1, {}, {});
    struct Case {
        const char* Name;
        std::string Text;
        std::string Says;
    } cases[] = {
        {"a character outside the legend",
         [&] {
             std::string s = good;
             s[s.find("band 0\n") + 7 + 122 * 3 + 10] = '?';  // row 3, column 11
             return s;
         }(),
         "line 6, column 11"},
        {"a short row",
         [&] {
             std::string s = good;
             // Row 2 is left with 120 characters. The fault is in the row as a whole, so it is
             // named at the row's first column.
             s.erase(s.find("band 0\n") + 7 + 122 * 2, 1);
             return s;
         }(),
         "line 5, column 1"},
        {"a band count of 3", "bands 3\n", "line 1, column 7"},
        {"a link with a bad number", good + "0 0 1 0 -> 2 300 1 0\n", "line 21, column 14"},
        {"a missing band", "bands 4\nband 0\n" + good.substr(good.find("band 0\n") + 7), "has 1"},
    };
    for (const Case& c : cases) {
        dir.Write("bad.lvl", c.Text);
        RunResult r = RunTool(dir, {"map", "build", "bad.lvl", "-o", "bad.map"});
        EXPECT_EQ(r.ExitCode, 1) << c.Name;
        EXPECT_NE(r.Output.find("bad.lvl"), std::string::npos) << c.Name << ": " << r.Output;
        EXPECT_NE(r.Output.find(c.Says), std::string::npos) << c.Name << ": " << r.Output;
        EXPECT_FALSE(dir.Exists("bad.map")) << c.Name;
    }
}

// Sources saved on Windows end their lines with CR LF: every source the build
// compiles, rewritten so, gives the same bytes, and a mistake is named at the
// same line and column.
TEST(WorldTool, ReadsSourcesWithCrLfOrLfLineEnds) {
    namespace fs = std::filesystem;
    ScratchDir dir(false);
    // Carriage returns already in the text are dropped first, so a file checked out with CR LF
    // does not end up with two before a line feed.
    auto withCrLf = [](const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c == '\r') continue;
            if (c == '\n') out += '\r';
            out += c;
        }
        return out;
    };
    auto withLf = [](std::string text) {
        std::erase(text, '\r');
        return text;
    };
    struct Compiled {
        fs::path File;
        std::string Command;
    };
    const fs::path assets = fs::path(JEX_SOURCE_DIR) / "assets";
    std::vector<Compiled> sources = {{assets / "font/litt.txt", "font"},
                                     {assets / "sprites/gdata.txt", "sprites"}};
    for (const auto& entry : fs::recursive_directory_iterator(assets / "episodes")) {
        if (entry.path().extension() == ".lvl") sources.push_back({entry.path(), "map"});
    }
    // Two sources are listed by hand, so a larger count proves that the search found at least one
    // level; without this, finding none would go unnoticed.
    ASSERT_GT(sources.size(), 2u);
    for (const Compiled& s : sources) {
        std::ifstream in(s.File, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        dir.Write("lf.txt", withLf(text));
        dir.Write("crlf.txt", withCrLf(text));
        for (const char* name : {"lf", "crlf"}) {
            RunResult r =
                RunTool(dir, {s.Command, "build", std::string(name) + ".txt", "-o", std::string(name) + ".out"});
            ASSERT_EQ(r.ExitCode, 0) << s.File << " (" << name << "): " << r.Output;
        }
        EXPECT_EQ(dir.Read("crlf.out"), dir.Read("lf.out")) << s.File;
    }

    std::string bad = Source(1, {}, {});
    bad[bad.find("band 0\n") + 7 + 122 * 3 + 10] = '?';  // row 3, column 11
    dir.Write("bad.lvl", withCrLf(bad));
    RunResult r = RunTool(dir, {"map", "build", "bad.lvl", "-o", "bad.map"});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Output.find("line 6, column 11"), std::string::npos) << r.Output;
}

TEST(WorldTool, ReadsHandWrittenHuffmanFiles) {
    ScratchDir dir(false);
    // Root with leaves A and B, three symbols, bits 0 1 0.
    dir.Write("aba.huf", "HUFF" + Bytes({0xFF, 0xFF, 0x00, 0x41, 0x00, 0x42, 0x00, 0x03, 0x40}));
    // FF FF is a branch with its two children after it, 00 41 a leaf. Then 00 03 is the symbol
    // count, high byte first, and 0x40 is 0100 0000, read from the top bit: 0 is A, 1 is B. The
    // count ends the reading before the five spare bits.
    RunResult r = RunTool(dir, {"huf", "cat", "aba.huf"});
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_EQ(r.Output, "ABA");
    // Leaves A (00), B (01), CR (10), LF (11): "AB" CR LF "B" CR LF, 7 symbols.
    dir.Write("lines.huf", "HUFF" + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x41, 0x00, 0x42, 0xFF, 0xFF, 0x00, 0x0D,
                                           0x00, 0x0A, 0x00, 0x07, 0x1B, 0x6C}));
    // The tree is a root, a branch for A and B, and a branch for CR and LF. 0x1B is 00 01 10 11,
    // giving A B CR LF, and 0x6C is 01 10 11 00, giving B CR LF and two spare bits that would
    // decode as another A if the count of 7 did not end the text.
    r = RunTool(dir, {"huf", "lines", "lines.huf"});
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_EQ(r.Output, "AB\nB\n\n");  // the final line break reads as one more, empty line
    dir.Write("bad.huf", "HUF!");
    r = RunTool(dir, {"huf", "lines", "bad.huf"});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.Output, "Not a Huffman coded file\n");
}

TEST(WorldTool, PacksTextThatReadsBackLineForLine) {
    ScratchDir dir(false);
    std::string text = "First line\n\nThird line, after an empty one\r\n* a separator\r\nlast";
    dir.Write("story.txt", text);
    // The text mixes LF and CR LF and has no final line break. It fits in a block of 65535 but not
    // in one of 5, and the lines must read back the same either way.
    for (const char* block : {"65535", "5"}) {
        RunResult r = RunTool(dir, {"huf", "pack", "story.txt", "-o", "story.huf", "--block", block});
        ASSERT_EQ(r.ExitCode, 0) << r.Output;
        r = RunTool(dir, {"huf", "lines", "story.huf"});
        EXPECT_EQ(r.Output, "First line\n\nThird line, after an empty one\n* a separator\nlast\n") << block;
    }
}

TEST(WorldTool, DumpsAnEpisodeFromEitherForm) {
    ScratchDir dir(false);
    dir.Write("ep/maps.lst", "Level one\r\none\r\nLevel two\r\ntwo\r\n");
    dir.Write("ep/episode.txt", "Opening\r\n*\r\nBefore one\r\n\r\nmore\r\n");
    // The list has a title line and a file line for a level, and a "*" line starts the next page.
    // A page heading gives the page's number and its line count: page 1 has 3, as the empty line
    // counts.
    const std::string expected =
        "levels 2\nLevel one\tone\nLevel two\ttwo\npages 2\npage 0 1\nOpening\npage 1 3\nBefore one\n\nmore\n";
    RunResult r = RunTool(dir, {"episode", "dump", "ep"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_EQ(r.Output, expected);

    std::filesystem::create_directories(dir.Path() / "repacked");
    dir.Write("packed/all.txt",
              "Level one\r\none\r\nLevel two\r\ntwo\r\n*\r\nOpening\r\n*\r\nBefore one\r\n\r\nmore\r\n");
    r = RunTool(dir, {"huf", "pack", "packed/all.txt", "-o", "packed/episode.huf"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    r = RunTool(dir, {"episode", "dump", (dir.Path() / "packed").string()});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_EQ(r.Output, expected);

    // The plain files packed by jextool read back the same.
    r = RunTool(dir, {"episode", "pack", "ep", "-o", "repacked/episode.huf"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    r = RunTool(dir, {"episode", "dump", "repacked"});
    EXPECT_EQ(r.Output, expected);

    // The build's way: the text the packed file holds, coded by huf pack,
    // is the same file byte for byte.
    r = RunTool(dir, {"episode", "text", "ep", "-o", "joined.txt"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_EQ(dir.Read("joined.txt"),
              "Level one\r\none\r\nLevel two\r\ntwo\r\n*\r\nOpening\r\n*\r\nBefore one\r\n\r\nmore\r\n");
    r = RunTool(dir, {"huf", "pack", "joined.txt", "-o", "joined.huf"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_EQ(dir.Read("joined.huf"), dir.Read("repacked/episode.huf"));
}

// A title starting with '*' would end the packed level list early: both
// ways of packing refuse it, naming the line, and write nothing.
TEST(WorldTool, PackingRefusesATitleThatWouldEndTheLevelList) {
    ScratchDir dir(false);
    dir.Write("ep/maps.lst", "Level one\r\none\r\n*Stars\r\ntwo\r\n");
    for (const char* command : {"pack", "text"}) {
        RunResult r = RunTool(dir, {"episode", command, "ep", "-o", "out"});
        EXPECT_EQ(r.ExitCode, 1) << command;
        EXPECT_NE(r.Output.find("ep/maps.lst line 3"), std::string::npos) << command << ": " << r.Output;
        EXPECT_FALSE(dir.Exists("out")) << command;
    }
}

TEST(WorldTool, ChecksWhatWouldBreakPlay) {
    ScratchDir dir(false);
    std::map<std::tuple<int, int, int>, char> crowded;
    // Fills 52 cells in rows of 31: columns 0 to 30 of row 2, then 21 more in row 3.
    for (int i = 0; i < 52; ++i) crowded[{0, i % 31, 2 + i / 31}] = 'w';
    // Each level but noend gets an E, so a missing end tile is not what the check finds there. A
    // link's end gives column and row first and the band last: in solid it lands on column 5, row
    // 15, the floor, and in band it names band 1 of a level that has just band 0. In loop, the
    // second and third links lead to each other's start.
    struct Level {
        const char* Name;
        std::string Source;
        std::string Says;
    } levels[] = {
        {"noend", Source(1, {}, {}), "no end-of-level tile"},
        {"outside", Source(1, {{{0, 5, 14}, 'E'}}, {"3 14 1 0 -> 31 2 1 0"}), "outside the level"},
        {"band", Source(1, {{{0, 5, 14}, 'E'}}, {"3 14 1 0 -> 3 2 1 1"}), "outside the level"},
        {"loop",
         Source(1, {{{0, 5, 14}, 'E'}}, {"3 14 1 0 -> 4 4 1 0", "4 4 1 0 -> 6 6 1 0", "6 6 1 0 -> 4 4 1 0"}),
         "would loop"},
        {"crowd",
         [&] {
             auto cells = crowded;
             cells[{0, 5, 14}] = 'E';
             return Source(1, cells, {});
         }(),
         "52 monster tiles"},
        {"scenery", Source(1, {{{0, 5, 14}, 'E'}, {{0, 9, 9}, '@'}}, {}, "legend @ 29\n"), "tile code 29"},
        {"solid", Source(1, {{{0, 5, 14}, 'E'}}, {"0 0 1 0 -> 5 15 1 0"}), "inside a solid tile"},
    };
    std::string list;
    std::filesystem::create_directories(dir.Path() / "ep");
    std::filesystem::create_directories(dir.Path() / "fine");
    for (const Level& l : levels) {
        dir.Write(std::string(l.Name) + ".lvl", l.Source);
        RunResult r = RunTool(
            dir, {"map", "build", std::string(l.Name) + ".lvl", "-o", "ep/" + std::string(l.Name) + ".map"});
        ASSERT_EQ(r.ExitCode, 0) << l.Name << ": " << r.Output;
        r = RunTool(dir, {"check", "ep/" + std::string(l.Name) + ".map"});
        EXPECT_EQ(r.ExitCode, 1) << l.Name;
        EXPECT_NE(r.Output.find(l.Says), std::string::npos) << l.Name << ": " << r.Output;
        list += std::string(l.Name) + "\r\n" + l.Name + "\r\n";
    }
    // Seven levels come before this one, so Gone is level 8, counted from 1.
    dir.Write("ep/maps.lst", list + "Gone\r\nmissing\r\n");
    RunResult r = RunTool(dir, {"check", "ep"});
    EXPECT_EQ(r.ExitCode, 1);
    // A single check of the episode has to report the faults of all seven levels, so it must not
    // stop at the first.
    for (const Level& l : levels) EXPECT_NE(r.Output.find(l.Says), std::string::npos) << l.Name;
    EXPECT_NE(r.Output.find("missing.map (level 8, \"Gone\"): missing map file"), std::string::npos) << r.Output;
    // A link that leads round in a loop is there, and named for what it is.
    std::filesystem::create_symlink("loop.map", dir.Path() / "loop.map");
    // The link's target is its own name, relative to the scratch folder, so it points at itself.
    // The loop.map built above is another file, in ep.
    r = RunTool(dir, {"check", "loop.map"});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Output.find("is a link that leads round in a loop"), std::string::npos) << r.Output;

    dir.Write("good.lvl", Source(1, {{{0, 5, 14}, 'E'}, {{0, 9, 14}, 'w'}}, {"0 0 1 0 -> 2 14 1 0"}));
    RunTool(dir, {"map", "build", "good.lvl", "-o", "fine/good.map"});
    dir.Write("fine/maps.lst", "Good\r\ngood\r\n");
    r = RunTool(dir, {"check", "fine"});
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_EQ(r.Output, "ok: 1 level(s) checked, nothing found\n");
}

TEST(WorldTool, RendersTheWholeLevel) {
    ScratchDir dir(false);
    dir.Write("tall.lvl", Source(4, {{{0, 5, 14}, 'E'}}, {"0 0 1 0 -> 2 14 3 2", "1 1 1 0 -> 2 2 4 3"}));
    ASSERT_EQ(RunTool(dir, {"map", "build", "tall.lvl", "-o", "tall.map"}).ExitCode, 0);
    RunResult r = RunTool(dir, {"map", "render", "tall.map", "-o", "tall.png"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(ReadPng((dir.Path() / "tall.png").string(), width, height, pixels));
    EXPECT_EQ(width, 121 * 16);
    // Cells are 16 pixels square. A band is drawn as 16 rows, though its source has 17, and the
    // three gaps between the four bands take 6 pixels each: 1024 + 18 = 1042.
    EXPECT_EQ(height, 4 * 16 * 16 + 3 * 6);
    // The end tile of band 0 is drawn green, the floor grey.
    EXPECT_EQ(pixels[static_cast<std::size_t>(14 * 16 + 2) * width + 5 * 16 + 2], 0x00AA00u);
    EXPECT_EQ(pixels[static_cast<std::size_t>(15 * 16 + 8) * width + 40 * 16 + 2], 0x707070u);
}

}  // namespace
