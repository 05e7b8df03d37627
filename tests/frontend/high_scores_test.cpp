// The high-score screen and the name entry driven by keys, and the table's
// file at start-up.
#include "frontend/high_scores.h"

#include "graphics/cga_draw.h"
#include "input/keyboard.h"
#include "screen_fixture.h"

using namespace jex::frontend;
using namespace jex::graphics;
using namespace jex::input;
using namespace jex::platform;

namespace {

std::string FileOf(std::initializer_list<int32_t> scores) {
    HighScoreTable t = DefaultHighScoreTable();
    int i = 0;
    for (int32_t s : scores) {
        t.Entries[i].SetName("p" + std::to_string(i + 1));
        t.Entries[i++].Score = s;
    }
    std::vector<uint8_t> bytes = EncodeHighScores(t);
    return std::string(bytes.begin(), bytes.end());
}

HighScoreTable TableInFile(const std::string& bytes) {
    std::vector<std::string> problems;
    return DecodeHighScores(std::vector<uint8_t>(bytes.begin(), bytes.end()), problems);
}

const std::string kTen = FileOf({900, 800, 700, 600, 500, 400, 300, 200, 100, 50});

using HighScoresTest = ScreenTest;

TEST_F(HighScoresTest, StartUpReadsTheFileOrTakesTheDefaultTableWithoutWritingIt) {
    Start(std::string());
    EXPECT_EQ(HighScores.Entries[0].Name(), "no body");
    EXPECT_EQ(HighScores.Entries[9].Score, 0);
    EXPECT_FALSE(Exists("hiscorez.dat"));
    RunExitSteps();
    SetHost(nullptr);
    host_.reset();

    Write("hiscorez.dat", kTen);
    Start(std::string());
    EXPECT_EQ(HighScores.Entries[2].Name(), "p3");
    EXPECT_EQ(HighScores.Entries[2].Score, 700);
    EXPECT_EQ(MenuDepth(), 0);
}

TEST_F(HighScoresTest, ANewScoreAsksForANameAndTakesItsPlaceInTheFile) {
    // "Ann" and Enter, then a key to leave the table it shows.
    Write("hiscorez.dat", kTen);
    Start(Text(10, "Ann") + Key(20, kScanEnter) + Key(30, kScanEsc));
    ASSERT_TRUE(Runs([] { EnterHighScore(700); }));
    EXPECT_EQ(MenuDepth(), 0);
    HighScoreTable t = TableInFile(Read("hiscorez.dat"));
    EXPECT_EQ(t.Entries[2].Name(), "p3");
    EXPECT_EQ(t.Entries[3].Name(), "Ann");
    EXPECT_EQ(t.Entries[3].Score, 700);
    EXPECT_EQ(t.Entries[4].Name(), "p4");
    EXPECT_EQ(t.Entries[9].Name(), "p9");  // the old tenth is gone
    EXPECT_EQ(t.Entries[9].Score, 100);
}

TEST_F(HighScoresTest, ANameEndsByItselfAtTwentySevenCharacters) {
    // The 28th character typed is the key that leaves the table.
    Start(Text(10, std::string(27, 'n') + "x"));
    ASSERT_TRUE(Runs([] { EnterHighScore(5); }));
    HighScoreTable t = TableInFile(Read("hiscorez.dat"));
    EXPECT_EQ(t.Entries[0].Name(), std::string(27, 'n'));
    EXPECT_EQ(t.Entries[0].Score, 5);
    EXPECT_EQ(t.Entries[1].Name(), "no body");
}

TEST_F(HighScoresTest, AScoreThatEarnsNoPlaceShowsNothingAndLeavesTheFile) {
    Write("hiscorez.dat", kTen);
    Start(std::string());
    VideoMemory before = Video();
    ASSERT_TRUE(Runs([] { EnterHighScore(50); }));  // equal to the tenth
    ASSERT_TRUE(Runs([] { EnterHighScore(-3); }));
    EXPECT_EQ(Video(), before);
    EXPECT_EQ(Read("hiscorez.dat"), kTen);
}

TEST_F(HighScoresTest, CClearsTheTableOnAScreenInsideTheFirst) {
    // "c" clears and shows the table again; the second key leaves both
    // screens. An extended key leaves nothing behind.
    Write("hiscorez.dat", kTen);
    Start(Key(10, kScanC) + Key(20, kScanDown) + "30 down 42\n30 down 46\n30 up 46\n30 up 42\n" +
          Key(40, kScanEsc));
    ASSERT_TRUE(Runs(ShowHighScores));
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_FALSE(KeyWaiting());
    HighScoreTable t = TableInFile(Read("hiscorez.dat"));
    for (const auto& e : t.Entries) {
        EXPECT_EQ(e.Name(), "no body");
        EXPECT_EQ(e.Score, 0);
    }
    // Shift+C clears too; Esc then leaves.
    Write("hiscorez.dat", kTen);
    LoadHighScores();
    ASSERT_TRUE(Runs(ShowHighScores));
    EXPECT_EQ(TableInFile(Read("hiscorez.dat")).Entries[0].Name(), "no body");
}

TEST_F(HighScoresTest, InCgaModeThePlacesTakeTheColoursOneThreeTwoInTurn) {
    Write("hiscorez.dat", kTen);
    Start(std::string());
    EXPECT_FALSE(Runs(ShowHighScores));  // waiting for its key
    // The first lit pixel of each place's score has the place's colour.
    const int expected[] = {1, 3, 2, 1, 3, 2, 1, 3, 2, 1};
    for (int i = 0; i < 10; ++i) {
        int found = 0;
        for (int16_t y = static_cast<int16_t>(40 + 10 * i); y < 48 + 10 * i && !found; ++y) {
            for (int16_t x = 250; x < 300 && !found; ++x) found = GetPixel(x, y);
        }
        EXPECT_EQ(found, expected[i]) << "place " << i + 1;
    }
}

}  // namespace
