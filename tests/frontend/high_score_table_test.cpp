// The high-score table's bytes in "hiscorez.dat" and its insertion rule.
#include "frontend/high_score_table.h"

#include <gtest/gtest.h>

using namespace jex::frontend;

namespace {

// Scores from the top; names "p1", "p2", ...
HighScoreTable TableOf(std::initializer_list<int32_t> scores) {
    // Places without a given score keep the default entry, "no body" with 0. At most ten scores
    // may be passed, since the loop does not check the index against the table's size.
    HighScoreTable t = DefaultHighScoreTable();
    int i = 0;
    for (int32_t s : scores) {
        t.Entries[i].SetName("p" + std::to_string(i + 1));
        t.Entries[i].Score = s;
        ++i;
    }
    return t;
}

std::vector<std::string> Names(const HighScoreTable& t) {
    std::vector<std::string> names;
    for (const auto& e : t.Entries) names.push_back(e.Name());
    return names;
}

TEST(HighScoreTable, TheFileIsTenEntriesOfLengthThirtyCharactersAndALittleEndianScore) {
    HighScoreTable t = DefaultHighScoreTable();
    // Places passed to InsertHighScore count from 0. An entry takes 35 bytes: the length, 30
    // characters, then the score at offset 31, which puts the second entry's score at 35 + 31 =
    // 66.
    InsertHighScore(t, 0, "Ann", 0x01020304);
    InsertHighScore(t, 1, "Bob", -2);
    std::vector<uint8_t> bytes = EncodeHighScores(t);
    ASSERT_EQ(bytes.size(), 350u);
    EXPECT_EQ(bytes[0], 3);
    // "Ann" covers only the "no " of the default name, which is why "body" follows it in the
    // bytes.
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "Ann");
    // The rest of the field keeps what was there: here the tail of "no body".
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 8), "body");
    EXPECT_EQ(bytes[8], 0);
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 31, bytes.begin() + 35)),
              (std::vector<uint8_t>{0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 66, bytes.begin() + 70)),
              (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
    // The default entries: "no body", zeros after it, score 0.
    std::vector<uint8_t> nobody(35, 0);
    nobody[0] = 7;
    std::string text = "no body";
    std::copy(text.begin(), text.end(), nobody.begin() + 1);
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 70, bytes.begin() + 105)), nobody);
    EXPECT_EQ((std::vector<uint8_t>(bytes.end() - 35, bytes.end())), nobody);
}

TEST(HighScoreTable, EveryByteOfAFileComesBackWhenItIsWrittenAgain) {
    // Lengths up to 30 and any bytes elsewhere, name tails included.
    std::vector<uint8_t> file(350);
    for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i * 37 + 11);
    // The lengths run 0, 3, 6 up to 27, all within 30, so decoding has nothing to report or cut.
    // Entry 2 gets length 6.
    for (int e = 0; e < 10; ++e) file[static_cast<std::size_t>(e * 35)] = static_cast<uint8_t>(e * 3);
    std::vector<std::string> problems;
    HighScoreTable t = DecodeHighScores(file, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(EncodeHighScores(t), file);
    EXPECT_EQ(t.Entries[2].Name().size(), 6u);
    uint32_t raw = 0;
    // Rebuilds the score of entry 4 from bytes 171 to 174, lowest byte first, independently of the
    // decoder. The cast then allows for a negative score.
    for (int k = 0; k < 4; ++k) raw |= static_cast<uint32_t>(file[35 * 4 + 31 + k]) << (8 * k);
    EXPECT_EQ(t.Entries[4].Score, static_cast<int32_t>(raw));
}

TEST(HighScoreTable, ANewScoreTakesTheFirstPlaceItBeatsAndEqualScoresGoBelow) {
    const HighScoreTable ten = TableOf({900, 800, 700, 600, 500, 400, 300, 200, 100, 50});
    // The place is an index from 0, so "place 4" is 3, and -1 means no place. A score must be
    // strictly higher than an entry to take its place, which is why 0 cannot enter a table of
    // zeros.
    struct Case {
        const char* what;
        HighScoreTable table;
        int32_t score;
        int place;
    } cases[] = {
        {"0 never enters the default table", DefaultHighScoreTable(), 0, -1},
        {"1 enters the default table at the top", DefaultHighScoreTable(), 1, 0},
        {"a negative score never enters the default table", DefaultHighScoreTable(), -5, -1},
        {"equal to place 3 goes to place 4", ten, 700, 3},
        {"just above place 3 takes place 3", ten, 701, 2},
        {"equal to place 10 earns nothing", ten, 50, -1},
        {"lower than all ten earns nothing", ten, 10, -1},
        {"above all takes place 1", ten, 1000, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(HighScorePlace(c.table, c.score), c.place) << c.what;
}

TEST(HighScoreTable, InsertingMovesTheRestDownAndDropsTheTenth) {
    HighScoreTable t = TableOf({900, 800, 700, 600, 500, 400, 300, 200, 100, 50});
    int place = HighScorePlace(t, 700);
    InsertHighScore(t, place, "A name longer than thirty characters", 700);
    // 700 ties with p3 and so goes in below it at index 3. p4 to p9 each move down one, p10 falls
    // off the end, and the new name is cut to 30 characters.
    EXPECT_EQ(Names(t), (std::vector<std::string>{"p1", "p2", "p3", "A name longer than thirty char", "p4", "p5",
                                                  "p6", "p7", "p8", "p9"}));
    EXPECT_EQ(t.Entries[3].Score, 700);
    EXPECT_EQ(t.Entries[4].Score, 600);
    EXPECT_EQ(t.Entries[9].Score, 100);
    // A shorter name in the same place keeps the longer one's tail in the
    // field, and the file holds it, as the DOS game's did.
    InsertHighScore(t, 3, "Zed", 650);
    EXPECT_EQ(t.Entries[3].Name(), "Zed");
    std::vector<uint8_t> bytes = EncodeHighScores(t);
    // "Zed" overwrites the first three characters of "A name longer", leaving "ame l" behind it.
    // Name() stops at the stored length of 3, so only the encoded bytes show the tail.
    EXPECT_EQ(std::string(bytes.begin() + 3 * 35 + 1, bytes.begin() + 3 * 35 + 9), "Zedame l");
}

TEST(HighScoreTable, ClearingGivesTenNobodiesWithScoreZero) {
    // The negative last score checks that clearing resets each entry whatever it held.
    HighScoreTable t = TableOf({900, 800, 700, 600, 500, 400, 300, 200, 100, -50});
    ClearHighScores(t);
    for (const auto& e : t.Entries) {
        EXPECT_EQ(e.Name(), "no body");
        EXPECT_EQ(e.Score, 0);
    }
    EXPECT_EQ(HighScorePlace(t, 1), 0);
}

TEST(HighScoreTable, AShortFileReadsTwentySixesForTheMissingBytesAndSaysSo) {
    HighScoreTable full = TableOf({900, 800, 700});
    std::vector<uint8_t> bytes = EncodeHighScores(full);
    // 70 + 33 = 103 bytes. The third score starts at byte 101, so only its two low bytes, BC 02,
    // are present, and each of the two high bytes reads as 0x1A.
    bytes.resize(35 * 2 + 33);  // place 3 stops inside its score
    std::vector<std::string> problems;
    HighScoreTable t = DecodeHighScores(bytes, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("hiscorez.dat"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("103 of 350"), std::string::npos) << problems[0];
    EXPECT_EQ(t.Entries[1].Name(), "p2");
    EXPECT_EQ(t.Entries[1].Score, 800);
    EXPECT_EQ(t.Entries[2].Name(), "p3");
    EXPECT_EQ(t.Entries[2].Score, static_cast<int32_t>(0x1A1A02BC));  // 700 = 0x02BC
    // The missing length byte also reads as 0x1A, which is 26, so the name is 26 of those
    // characters.
    EXPECT_EQ(t.Entries[3].Name(), std::string(26, '\x1a'));
    EXPECT_EQ(t.Entries[9].Score, 0x1A1A1A1A);

    // An empty file is the same throughout; bytes past 350 are ignored.
    t = DecodeHighScores({}, problems);
    // Still one problem, not two: each decode starts the list afresh instead of adding to it. The
    // length 26 is within the limit, so it brings no further message.
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(t.Entries[0].NameLength, 26);
    std::vector<uint8_t> longer = EncodeHighScores(full);
    longer.insert(longer.end(), 20, 0xEE);
    t = DecodeHighScores(longer, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(EncodeHighScores(t), EncodeHighScores(full));
}

TEST(HighScoreTable, ANameLengthPastThirtyIsCutToThirtyAndNamed) {
    std::vector<uint8_t> bytes = EncodeHighScores(TableOf({900, 800, 700}));
    // Byte 70 is the length of the third entry, which the message calls place 3, counting from 1.
    bytes[35 * 2] = 200;
    std::vector<std::string> problems;
    HighScoreTable t = DecodeHighScores(bytes, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("hiscorez.dat: place 3"), std::string::npos) << problems[0];
    EXPECT_EQ(t.Entries[2].NameLength, 30);
    // Only the length is corrected. Fields sit at fixed offsets, so a wrong length cannot shift
    // the score or the entries that follow.
    EXPECT_EQ(t.Entries[2].Score, 700);  // the fields after it are where they were
    EXPECT_EQ(t.Entries[3].Name(), "no body");
}

}  // namespace
