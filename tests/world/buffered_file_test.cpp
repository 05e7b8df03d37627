/*
 * Checks the buffered reader and writer against real files in the test's folder. The reader tests
 * fix how lines are split and cut, what comes after the end, and that the edge of a 4096-byte fill
 * does not show. The writer tests fix when bytes reach the temporary file, and that the target
 * keeps its old contents until Close succeeds.
 */
#include "world/buffered_file.h"

#include <filesystem>

#include "world/world_fixture.h"

using namespace jex::platform;
using namespace jex::world;

namespace {

using BufferedFileTest = WorldTest;

// Asks AtEnd before each line, so an empty file gives no lines and a closing line end adds no
// empty one.
std::vector<std::string> AllLines(const std::string& name) {
    BufferedReader in;
    in.Open(name);
    std::vector<std::string> lines;
    while (!in.AtEnd()) lines.push_back(in.ReadLine());
    return lines;
}

// A line end is one or two characters out of CR and LF, in any pairing. Hence "x\n\ny" has no
// empty line between x and y, while "x\r\n\r\ny" has two pairs and so one empty line.
TEST_F(BufferedFileTest, SplitsLinesAtEveryKindOfLineEnd) {
    struct Case {
        const char* Name;
        std::string Text;
        std::vector<std::string> Lines;
    } cases[] = {
        {"CR", "x\ry", {"x", "y"}},
        {"LF", "x\ny", {"x", "y"}},
        {"CR LF", "x\r\ny", {"x", "y"}},
        {"LF CR", "x\n\ry", {"x", "y"}},
        {"CR CR is one line end", "x\r\ry", {"x", "y"}},
        {"LF LF is one line end", "x\n\ny", {"x", "y"}},
        {"CR LF CR LF keeps the empty line", "x\r\n\r\ny", {"x", "", "y"}},
        {"last line without a line end", "x\r\nabc", {"x", "abc"}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        Write("t.txt", c.Text);
        EXPECT_EQ(AllLines("t.txt"), c.Lines) << c.Name;
    }
}

// The 10 handed out past the end is a line feed, so ReadLine there returns an empty line instead
// of running on.
TEST_F(BufferedFileTest, GivesTenPastTheEnd) {
    Write("t.bin", std::string("A"));
    BufferedReader in;
    in.Open("t.bin");
    EXPECT_FALSE(in.AtEnd());
    EXPECT_EQ(in.ReadByte(), 'A');
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(in.ReadByte(), 10);
    EXPECT_EQ(in.ReadByte(), 10);
    EXPECT_EQ(in.ReadLine(), "");
    EXPECT_TRUE(in.AtEnd());

    Write("empty.bin", std::string());
    BufferedReader empty;
    empty.Open("empty.bin");
    EXPECT_TRUE(empty.AtEnd());
    EXPECT_EQ(empty.ReadByte(), 10);
}

// Of the 300 characters 255 are kept; the other 45 are dropped with the line end, so the next read
// starts at "next".
TEST_F(BufferedFileTest, CutsLongLinesTo255AndSkipsTheRest) {
    Write("t.txt", std::string(300, 'a') + "\r\nnext\r\n");
    EXPECT_EQ(AllLines("t.txt"), (std::vector<std::string>{std::string(255, 'a'), "next"}));
}

TEST_F(BufferedFileTest, ReadsALineEndSplitAcrossTwoBufferFills) {
    // The CR is byte 4096, the last of the first fill; the LF opens the next.
    std::string text = std::string(4095, 'x') + "\r\n" + "y\r\nz";
    Write("t.txt", text);
    EXPECT_EQ(AllLines("t.txt"), (std::vector<std::string>{std::string(255, 'x'), "y", "z"}));
}

TEST_F(BufferedFileTest, HandsOutEveryByteOfAFileOfExactlyOneFill) {
    std::string text;
    // 7 shares no factor with 256, so each stretch of 256 bytes holds every value once, CR, LF and
    // 10 past the end included.
    for (int i = 0; i < 4096; ++i) text.push_back(static_cast<char>(i * 7 % 256));
    Write("t.bin", text);
    BufferedReader in;
    in.Open("t.bin");
    for (int i = 0; i < 4096; ++i) {
        ASSERT_FALSE(in.AtEnd()) << i;
        ASSERT_EQ(in.ReadByte(), static_cast<uint8_t>(text[i])) << i;
    }
    EXPECT_TRUE(in.AtEnd());
}

TEST_F(BufferedFileTest, MissingFileIsRuntimeErrorTwo) {
    // Taken before the reader exists, so the later comparison covers whatever Open reserved before
    // it failed.
    int32_t before = FreeHeap();
    BufferedReader in;
    try {
        in.Open("nothing.map");
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Code(), 2);
        EXPECT_EQ(e.File(), "nothing.map");
    }
    EXPECT_EQ(FreeHeap(), before);  // the buffer went back
}

// A full buffer alone causes no write: 4096 bytes leave the count at 0, and the next one sends all
// 4097 out. Close then has nothing left to write, so the count stays at 1.
TEST_F(BufferedFileTest, WriterFlushesWhenThe4097thByteIsStored) {
    BufferedWriter out;
    out.Open("out.bin");
    for (int i = 0; i < 4096; ++i) out.WriteByte(static_cast<uint8_t>(i));
    EXPECT_EQ(out.WriteCount(), 0);
    out.WriteByte(1);
    EXPECT_EQ(out.WriteCount(), 1);
    EXPECT_EQ(std::filesystem::file_size(out.TempName()), 4097u);
    out.Close();
    EXPECT_EQ(out.WriteCount(), 1);
    EXPECT_EQ(Read("out.bin").size(), 4097u);
    EXPECT_FALSE(Exists("out.bin.tmp~"));
}

// Lets write number 1 through and fails from number 2 on.
bool FailSecondWrite(const std::string&, int n) { return n < 2; }

TEST_F(BufferedFileTest, AFailedWriteLeavesTheOldFileWhole) {
    Write("out.bin", std::string("old contents"));
    {
        BufferedWriter out;
        out.Open("out.bin");
        SetWriteFailureHook(FailSecondWrite);
        try {
            // 10000 bytes do not fit in one write of 4097, so the failing second write is reached
            // in the loop or at the latest in Close.
            for (int i = 0; i < 10000; ++i) out.WriteByte(7);
            out.Close();
            FAIL() << "the full disk went unnoticed";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Code(), 101);
            EXPECT_EQ(e.File(), "out.bin");
        }
    }
    EXPECT_EQ(Read("out.bin"), "old contents");
    EXPECT_FALSE(Exists("out.bin.tmp~"));
}

TEST_F(BufferedFileTest, AWriterDroppedBeforeCloseLeavesTheOldFileWhole) {
    Write("out.bin", std::string("old"));
    {
        BufferedWriter out;
        out.Open("out.bin");
        // 5000 bytes are past the first flush, so the temporary file already holds data when the
        // writer is dropped.
        for (int i = 0; i < 5000; ++i) out.WriteByte(1);
    }
    EXPECT_EQ(Read("out.bin"), "old");
    EXPECT_FALSE(Exists("out.bin.tmp~"));
}

}  // namespace
