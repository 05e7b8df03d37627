// The settings menu: its lines and colours, the speed and difficulty cycles,
// the switches, and the screens it opens.
#include "frontend/settings_menu.h"

#include <gtest/gtest.h>

#include "menu_fixture.h"

using namespace jex::config;
using namespace jex::frontend;
using namespace jex::input;
using namespace jex::platform;

namespace {

TEST(SettingsMenuValues, SpeedCyclesFastNormalSlowVerySlowBothWays) {
    struct Case {
        uint8_t Speed, Left, Right;
        const char* Word;
    } cases[] = {
        {6, 1, 4, "Very Slow"},
        {1, 2, 6, "Fast"},
        {2, 4, 1, "Normal"},
        {4, 6, 2, "Slow"},
        // Outside the cycle (a hand-made "jex.cfg"): never changes, no word.
        {3, 3, 3, ""},
        {0, 0, 0, ""},
        {255, 255, 255, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Speed));
        EXPECT_EQ(SpeedLeft(c.Speed), c.Left);
        EXPECT_EQ(SpeedRight(c.Speed), c.Right);
        EXPECT_STREQ(SpeedWord(c.Speed), c.Word);
    }
}

TEST(SettingsMenuValues, DifficultyStepsByTwoAndWrapsPastHardAndInsane) {
    // Left: Medium, Easy, InSaNe, Hard, Medium. Right: Easy, Medium, Hard, InSaNe, Easy.
    int16_t d = kDifficultyMedium;
    std::vector<int16_t> left;
    for (int i = 0; i < 4; ++i) left.push_back(d = DifficultyLeft(d));
    EXPECT_EQ(left,
              (std::vector<int16_t>{kDifficultyEasy, kDifficultyInsane, kDifficultyHard, kDifficultyMedium}));
    d = kDifficultyEasy;
    std::vector<int16_t> right;
    for (int i = 0; i < 4; ++i) right.push_back(d = DifficultyRight(d));
    EXPECT_EQ(right,
              (std::vector<int16_t>{kDifficultyMedium, kDifficultyHard, kDifficultyInsane, kDifficultyEasy}));
    // A value from a hand-made file is stepped all the same, shown without a word.
    EXPECT_EQ(DifficultyLeft(253), 255);
    EXPECT_EQ(DifficultyRight(253), 251);
    EXPECT_EQ(DifficultyRight(0), -2);
    struct Word {
        int16_t Value;
        const char* Text;
    } words[] = {{kDifficultyEasy, "Easy"},
                 {kDifficultyMedium, "Medium"},
                 {kDifficultyHard, "Hard"},
                 {kDifficultyInsane, "InSaNe"},
                 {253, ""},
                 {0, ""},
                 {2, ""}};
    for (const Word& w : words) EXPECT_STREQ(DifficultyWord(w.Value), w.Text) << w.Value;
}


TEST(SettingsMenuValues, FirstRunLinesAndColours) {
    Config = Settings{};
    Joystick.Present = false;
    struct Line {
        const char* Text;
        int16_t Colour;
        // clang-format off
    } want[kSettingsLines] = {
        {"Speed :Normal", 9},      {"Monster Respawn", 5},      {"Difficulty :Medium", 9},
        {"Volume Unavailable", 5}, {"Sound", 13},               {"Music", 5},
        {"Joystick Unavailable", 9}, {"Keyboard Control", 9},   {"Hardware Info", 9},
        {"Done", 9},
    };
    // clang-format on
    for (int i = 0; i < kSettingsLines; ++i) {
        SettingsMenuLine line = SettingsLine(i);
        EXPECT_EQ(line.Text, want[i].Text) << i;
        EXPECT_EQ(line.Colour, want[i].Colour) << i;
    }
    // Switched values change colour only; a stick changes the joystick line.
    Config.MonsterRespawn = true;
    Config.SoundEnabled = false;
    Config.MusicEnabled = true;
    Config.GameSpeed = 6;
    Config.Difficulty = kDifficultyInsane;
    EXPECT_EQ(SettingsLine(0).Text, "Speed :Very Slow");
    EXPECT_EQ(SettingsLine(1).Colour, 13);
    EXPECT_EQ(SettingsLine(2).Text, "Difficulty :InSaNe");
    EXPECT_EQ(SettingsLine(4).Colour, 5);
    EXPECT_EQ(SettingsLine(5).Colour, 13);
    Joystick.Present = true;
    EXPECT_EQ(SettingsLine(6).Text, "Joystick Available");
    EXPECT_EQ(SettingsLine(6).Colour, 5);
    Config.JoystickEnabled = true;
    EXPECT_EQ(SettingsLine(6).Colour, 13);
    Config.GameSpeed = 3;
    Config.Difficulty = 253;
    EXPECT_EQ(SettingsLine(0).Text, "Speed :");
    EXPECT_EQ(SettingsLine(2).Text, "Difficulty :");
    Joystick = JoystickState{};
    Config = Settings{};
}

using SettingsMenuTest = MenuTest;

int16_t LineY(int index) { return static_cast<int16_t>(30 + 10 * index); }

TEST_F(SettingsMenuTest, TheFirstRunMenuReadsAsItShould) {
    Start({Scan(kScanEsc)});
    SettingsScreen();
    const VideoMemory shown = Video();
    const char* lines[kSettingsLines] = {
        "Speed :Normal", "Monster Respawn",      "Difficulty :Medium", "Volume Unavailable", "Sound",
        "Music",         "Joystick Unavailable", "Keyboard Control",   "Hardware Info",      "Done"};
    const int16_t colours[kSettingsLines] = {9, 5, 9, 5, 13, 5, 9, 9, 9, 9};
    for (int i = 0; i < kSettingsLines; ++i) {
        EXPECT_TRUE(ShowsLine(shown, 40, LineY(i), colours[i], lines[i])) << lines[i];
    }
    EXPECT_FALSE(ShowsLine(shown, 40, LineY(0), 9, "Speed :Fast"));  // the check can fail
    EXPECT_EQ(MenuDepth(), 1);
}

TEST_F(SettingsMenuTest, LeftAndRightChangeEachLineInPlace) {
    // clang-format off
    Start({
        Scan(kScanRight),              // speed: Normal to Fast
        Scan(kScanRight),              // Fast to Very Slow
        Scan(kScanDown), Scan(kScanLeft),  // respawn on
        Scan(kScanDown), Scan(kScanLeft),  // difficulty: Medium to Easy
        Scan(kScanLeft),               // Easy to InSaNe
        Scan(kScanDown), Scan(kScanLeft), Scan(kScanRight), Scan(kScanEnter),  // volume: nothing
        Scan(kScanDown), Scan(kScanRight),                            // sound off
        Scan(kScanDown), Scan(kScanLeft), Scan(kScanRight), Scan(kScanEnter),  // music: nothing
        Scan(kScanEsc),
    });
    // clang-format on
    SettingsScreen();
    EXPECT_EQ(Config.GameSpeed, 6);
    EXPECT_TRUE(Config.MonsterRespawn);
    EXPECT_EQ(Config.Difficulty, -3);
    EXPECT_FALSE(Config.SoundEnabled);
    EXPECT_FALSE(Config.MusicEnabled);
    const VideoMemory shown = Video();
    EXPECT_TRUE(ShowsLine(shown, 40, LineY(0), 9, "Speed :Very Slow"));
    EXPECT_TRUE(ShowsLine(shown, 40, LineY(1), 13, "Monster Respawn"));
    EXPECT_TRUE(ShowsLine(shown, 40, LineY(2), 9, "Difficulty :InSaNe"));
    EXPECT_TRUE(ShowsLine(shown, 40, LineY(4), 5, "Sound"));
    EXPECT_TRUE(ShowsLine(shown, 40, LineY(5), 5, "Music"));
}

TEST_F(SettingsMenuTest, UpAndDownWrapAroundAndEnterOnDoneLeaves) {
    // Up from the speed line is "Done"; Down from "Done" is the speed line.
    Start({Scan(kScanUp), Scan(kScanDown), Scan(kScanRight), Scan(kScanUp), Scan(kScanEnter)});
    SettingsScreen();
    EXPECT_EQ(Config.GameSpeed, 1);
    EXPECT_EQ(MenuDepth(), 1);
}

TEST_F(SettingsMenuTest, OnlyACapitalSStartsTheBenchmarkWhichEatsTheKeyThatEndsIt) {
    // "s" is ignored, so Right changes the speed; after "S" the Right only
    // ends the benchmark.
    Start({Char('s'), Scan(kScanRight), Scan(kScanEsc)});
    SettingsScreen();
    EXPECT_EQ(Config.GameSpeed, 1);
    TearDown();
    Start({Char('S'), Scan(kScanRight), Scan(kScanEsc)});
    SettingsScreen();
    EXPECT_EQ(Config.GameSpeed, 2);
}

TEST_F(SettingsMenuTest, TheJoystickLineOpensItsScreenOnlyWithAStick) {
    // Down to the joystick line, Enter, Right (the joystick screen's
    // "Joystick Enabled"), Esc, Esc.
    std::vector<ScriptKey> keys(6, Scan(kScanDown));
    for (ScriptKey k : {Scan(kScanEnter), Scan(kScanRight), Scan(kScanEsc), Scan(kScanEsc)}) keys.push_back(k);
    Start(keys);
    SettingsScreen();
    EXPECT_FALSE(Config.JoystickEnabled);  // no stick: nothing opened, Right did nothing
    EXPECT_TRUE(ShowsLine(Video(), 40, LineY(6), 9, "Joystick Unavailable"));
    TearDown();
    Start(keys, JoystickReading{500, 500, 0xF0});
    SettingsScreen();
    EXPECT_TRUE(Config.JoystickEnabled);
    EXPECT_TRUE(ShowsLine(Video(), 40, LineY(6), 13, "Joystick Available"));
}

TEST_F(SettingsMenuTest, AStickPluggedInSinceStartUpIsFoundWhenTheMenuOpens) {
    Start({Scan(kScanEsc)});
    ASSERT_FALSE(Joystick.Present);
    const uint16_t centre = Joystick.CentreX;
    host_->SetStick({500, 500, 0xF0});
    SettingsScreen();
    EXPECT_TRUE(Joystick.Present);
    EXPECT_TRUE(ShowsLine(Video(), 40, LineY(6), 5, "Joystick Available"));
    EXPECT_EQ(Joystick.CentreX, centre);  // the centre stays until the player sets it
}

}  // namespace
