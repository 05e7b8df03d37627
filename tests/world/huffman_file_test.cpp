/*
 * Builds small Huffman files, writes them to the test folder and reads them back through
 * OpenHuffman, ReadSymbol or ReadHuffmanLine, and CloseHuffman. Files laid out byte by byte pin
 * the format itself: the magic, then blocks of a tree, a symbol count and code bits. Files from
 * PackHuffman check that packing and reading agree, and how text falls into lines.
 */
#include "world/huffman_file.h"

#include "world/world_fixture.h"

using namespace jex::platform;
using namespace jex::world;

namespace {

using HuffmanTest = WorldTest;

// Words are stored high byte first: 0x0041 becomes the bytes 00 41.
std::vector<uint8_t> Words(std::initializer_list<uint16_t> words) {
    std::vector<uint8_t> b;
    for (uint16_t w : words) {
        b.push_back(static_cast<uint8_t>(w >> 8));
        b.push_back(static_cast<uint8_t>(w & 0xFF));
    }
    return b;
}

std::vector<uint8_t> Magic() { return {'H', 'U', 'F', 'F'}; }

// The end is tested before each read, so a file without symbols gives an empty string.
std::string Symbols(const std::string& name) {
    HuffmanReader r;
    OpenHuffman(r, name);
    std::string s;
    while (!HuffmanAtEnd(r)) s.push_back(static_cast<char>(ReadSymbol(r)));
    CloseHuffman(r);
    return s;
}

// Adds one entry per call, even when the call runs into the end of the file; the trailing empty
// strings expected below come from this.
std::vector<std::string> Lines(const std::string& name) {
    HuffmanReader r;
    OpenHuffman(r, name);
    std::vector<std::string> lines;
    while (!HuffmanAtEnd(r)) lines.push_back(ReadHuffmanLine(r));
    CloseHuffman(r);
    return lines;
}

TEST_F(HuffmanTest, DecodesTheOneInnerNodeExample) {
    // Root 0xFFFF with leaves A and B, 3 symbols, code bits 0 1 0 in 0x40.
    std::vector<uint8_t> f = Magic();
    // The tree is written node first, then its 0 branch, then its 1 branch; 0xFFFF marks an inner
    // node. The word after the tree is the symbol count, which is why the last five bits of 0x40
    // are not decoded.
    Append(f, Words({0xFFFF, 0x0041, 0x0042, 3}));
    f.push_back(0x40);
    Write("a.huf", f);
    EXPECT_EQ(Symbols("a.huf"), "ABA");
}

TEST_F(HuffmanTest, DecodesEachBlockWithItsOwnTree) {
    std::vector<uint8_t> f = Magic();
    Append(f, Words({0xFFFF, 0x0041, 0x0042, 1}));
    f.push_back(0x7F);  // bit 0 gives A; the other seven bits are dropped
    // C is the root's 0 branch and the second 0xFFFF its 1 branch, holding D and E; so the codes
    // are 0, 10 and 11. This block starts on a new byte.
    Append(f, Words({0xFFFF, 0x0043, 0xFFFF, 0x0044, 0x0045, 3}));
    f.push_back(0xB0);  // 1 0 (D), 1 1 (E), 0 (C)
    Write("b.huf", f);
    EXPECT_EQ(Symbols("b.huf"), "ADEC");
}

TEST_F(HuffmanTest, RefusesAFileWithoutTheMagic) {
    // Only the fourth letter differs, so a check of fewer bytes would let this file through.
    Write("x.huf", std::string("HUFX\xFF\xFF"));
    testing::internal::CaptureStdout();
    HuffmanReader r;
    try {
        OpenHuffman(r, "x.huf");
        FAIL();
    } catch (const ProgramHalt& halt) {
        EXPECT_EQ(halt.ExitCode, 1);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Not a Huffman coded file\n");
}

TEST_F(HuffmanTest, RefusesMalformedTrees) {
    // Says is a piece of text the error's reason must contain. The first tree is 600 inner nodes
    // with no leaf, so the node limit has to stop it before the words run out.
    struct Case {
        const char* Name;
        std::vector<uint8_t> Tree;
        const char* Says;
    } cases[] = {
        {"more than 513 nodes",
         [] {
             std::vector<uint16_t> w(600, 0xFFFF);
             std::vector<uint8_t> b;
             for (uint16_t x : w) Append(b, Words({x}));
             return b;
         }(),
         "513"},
        {"a leaf value of 0x1000", Words({0xFFFF, 0x1000, 0x0041, 1, 0}), "0x1000"},
        {"a leaf value of 0xEFFF", Words({0xFFFF, 0x0041, 0xEFFF, 1, 0}), "0xEFFF"},
        {"a tree cut short", Words({0xFFFF, 0x0041}), "cut short"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> f = Magic();
        Append(f, c.Tree);
        Write("bad.huf", f);
        // The reader is never closed after a failed open, so OpenHuffman has to release what it
        // reserved before the error leaves it.
        int32_t heap = FreeHeap();
        HuffmanReader r;
        try {
            OpenHuffman(r, "bad.huf");
            ADD_FAILURE() << c.Name << " was accepted";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.File(), "bad.huf") << c.Name;
            EXPECT_NE(e.Reason().find(c.Says), std::string::npos) << c.Name << ": " << e.Reason();
        }
        EXPECT_EQ(FreeHeap(), heap) << c.Name << ": the node store and buffer go back";
    }
}

TEST_F(HuffmanTest, ReadsLinesAndLosesTheLastSymbolOfAnUnfinishedLine) {
    // Read on to the end, a final line break gives one more, empty line.
    Write("a.huf", PackHuffman("AB\r\nC\r\n"));
    // In the second file C is itself the last symbol, so its unfinished line comes back empty
    // instead of vanishing. In the third, a lone line feed and a lone carriage return each end a
    // line, and the final one leaves no empty line behind.
    EXPECT_EQ(Lines("a.huf"), (std::vector<std::string>{"AB", "C", ""}));
    Write("b.huf", PackHuffman("AB\r\nC"));
    EXPECT_EQ(Lines("b.huf"), (std::vector<std::string>{"AB", ""}));
    Write("c.huf", PackHuffman("AB\nC\r"));
    EXPECT_EQ(Lines("c.huf"), (std::vector<std::string>{"AB", "C"}));
}

// TextForHuffmanLines has to give the reader exactly one ending per line: the two empty lines at
// the end must survive, no extra one may appear, and text without an ending must keep its last
// symbol.
TEST_F(HuffmanTest, PreparesTextThatReadsBackLineForLine) {
    std::vector<std::string> lines = {"one", "", "three", "", ""};
    for (const char* end : {"\r\n", "\n", "\r"}) {
        std::string text;
        for (const auto& l : lines) text += l + end;
        Write("t.huf", PackHuffman(TextForHuffmanLines(text)));
        EXPECT_EQ(Lines("t.huf"), lines) << "line ends of " << std::string(end).size() << " bytes";
    }
    Write("u.huf", PackHuffman(TextForHuffmanLines("no end")));
    EXPECT_EQ(Lines("u.huf"), (std::vector<std::string>{"no end"}));
}

TEST_F(HuffmanTest, CutsLongLinesTo255) {
    // The 45 symbols past the limit are dropped up to the line break; they do not become a line of
    // their own.
    Write("a.huf", PackHuffman(std::string(300, 'q') + "\r\nend\r"));
    EXPECT_EQ(Lines("a.huf"), (std::vector<std::string>{std::string(255, 'q'), "end"}));
}

TEST_F(HuffmanTest, PackedTextComesBackInAnyBlockSize) {
    std::string text;
    for (int i = 0; i < 3000; ++i) text.push_back(static_cast<char>((i * i + 7 * i) % 256));
    // 3000 symbols do not divide by 7, so that size leaves a short last block of 4; 65535 is the
    // most a 16-bit count can hold and takes the text in one block.
    for (int block : {1, 2, 7, 1000, 65535}) {
        Write("p.huf", PackHuffman(text, block));
        EXPECT_EQ(Symbols("p.huf"), text) << "blocks of " << block;
    }
    // A single distinct symbol leaves the tree no branch to choose between, and an empty text has
    // no symbol at all.
    Write("one.huf", PackHuffman(std::string(40, 'z')));
    EXPECT_EQ(Symbols("one.huf"), std::string(40, 'z'));
    Write("empty.huf", PackHuffman(""));
    EXPECT_EQ(Symbols("empty.huf"), "");
}

}  // namespace
