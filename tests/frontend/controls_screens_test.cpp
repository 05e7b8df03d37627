// The keyboard controls screen (the custom-keys switch and a key for each
// game control) and the joystick calibration with a fake stick.
#include "frontend/controls_screens.h"

#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "platform/key_codes.h"

using namespace jex::config;
using namespace jex::frontend;
using namespace jex::graphics;
using namespace jex::input;
using namespace jex::platform;

namespace {

int16_t KeysY(int line) { return static_cast<int16_t>(40 + 10 * line); }

using KeyboardControlsTest = MenuTest;

TEST_F(KeyboardControlsTest, ShowsTheDefaultKeysByName) {
    Start({Scan(kScanEsc)});
    host_->PictureAt(4);
    KeyboardControlsScreen();
    ASSERT_NE(host_->Picture(4), nullptr);
    const VideoMemory shown = *host_->Picture(4);
    EXPECT_TRUE(ShowsLine(shown, 40, KeysY(0), 13, "Custom Keyboard controls"));
    const char* keyNames[] = {"KEYPAD 4", "KEYPAD 6", "SPACE", "KEYPAD 8", "N", "H", "G"};
    for (int c = 1; c <= 7; ++c) {
        EXPECT_TRUE(ShowsLine(shown, 40, KeysY(c), 5, kControlNames[c], 129)) << kControlNames[c];
        EXPECT_TRUE(ShowsLine(shown, 130, KeysY(c), 5, keyNames[c - 1])) << keyNames[c - 1];
    }
    EXPECT_TRUE(ShowsLine(shown, 40, KeysY(8), 9, "Done"));
    EXPECT_EQ(MenuDepth(), 1);  // back at the parent's depth
}

TEST_F(KeyboardControlsTest, EnterOnAControlBindsTheNextKeysScanCode) {
    struct Case {
        const char* What;
        int Control;
        std::vector<ScriptKey> Press;
        uint8_t Code;
        const char* Name;
    } cases[] = {
        {"a letter", 3, {Scan(33)}, 33, "F"},
        // The grey Up of an enhanced keyboard: its prefix adds 128.
        {"a grey arrow", 4, {Scan(kScanExtended + kScanUp)}, 128 + 72, "UP"},
        {"the keypad arrow", 1, {Scan(kScanUp)}, 72, "KEYPAD 8"},
        // Shift puts no character in the buffer: the key after it counts.
        {"shift, then a key", 7, {Hold(kScanLeftShift), Scan(44)}, 44, "Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<ScriptKey> keys(static_cast<std::size_t>(c.Control), Scan(kScanDown));
        keys.push_back(Scan(kScanEnter));
        keys.insert(keys.end(), c.Press.begin(), c.Press.end());
        keys.push_back(Scan(kScanEsc));
        Start(keys);
        uint64_t beforeEsc = 5 + 4 * (keys.size() - 1) - 1;
        host_->PictureAt(beforeEsc);
        KeyboardControlsScreen();
        ASSERT_NE(host_->Picture(beforeEsc), nullptr);
        EXPECT_EQ(Config.KeyBindings[c.Control - 1], c.Code);
        for (int other = 1; other <= 7; ++other) {
            if (other != c.Control) {
                EXPECT_EQ(Config.KeyBindings[other - 1], Settings{}.KeyBindings[other - 1]);
            }
        }
        // The new name, drawn in the selected colour.
        EXPECT_TRUE(ShowsLine(*host_->Picture(beforeEsc), 130, KeysY(c.Control), 13, c.Name));
        // Leaving clears the screen for the settings menu to draw itself again.
        EXPECT_FALSE(ShowsLine(Video(), 130, KeysY(c.Control), 13, c.Name));
        TearDown();
    }
}

TEST_F(KeyboardControlsTest, TheOldKeyIsReleasedSoItDoesNotStayHeldInPlay) {
    // Space (Fire) is held down while Fire is given a new key.
    Start({Hold(kScanSpace), Scan(kScanDown), Scan(kScanDown), Scan(kScanDown), Scan(kScanEnter), Scan(33),
           Scan(kScanEsc)});
    KeyboardControlsScreen();
    EXPECT_EQ(Config.KeyBindings[kControlFire - 1], 33);
    EXPECT_EQ(Keyboard.KeyState[57], 0);
}

TEST_F(KeyboardControlsTest, WithCustomKeysOffOnlyTheSwitchAndDoneCanBeReached) {
    // Enter switches the custom keys off; Down goes straight to "Done"; Enter leaves.
    Start({Scan(kScanEnter), Scan(kScanDown), Scan(kScanEnter)});
    host_->PictureAt(12);
    KeyboardControlsScreen();
    EXPECT_FALSE(Config.CustomKeys);
    EXPECT_EQ(Config.KeyBindings, Settings{}.KeyBindings);
    ASSERT_NE(host_->Picture(12), nullptr);
    EXPECT_TRUE(ShowsLine(*host_->Picture(12), 40, KeysY(0), 5, "Custom Keyboard controls"));
    TearDown();
    // Up from the switch is "Done" too, and Up from "Done" skips back to the switch.
    Start({Scan(kScanEnter), Scan(kScanUp), Scan(kScanUp), Scan(kScanUp), Scan(kScanEnter)});
    KeyboardControlsScreen();
    EXPECT_FALSE(Config.CustomKeys);
    TearDown();
    // Switching them on again makes the controls reachable at once.
    Start({Scan(kScanEnter), Scan(kScanEnter), Scan(kScanDown), Scan(kScanEnter), Scan(33), Scan(kScanEsc)});
    KeyboardControlsScreen();
    EXPECT_TRUE(Config.CustomKeys);
    EXPECT_EQ(Config.KeyBindings[kControlLeft - 1], 33);
}

TEST_F(KeyboardControlsTest, OtherKeysDoNothingAndEscLeavesFromAnyLine) {
    Start({Char('x'), Scan(kScanDown), Char('q'), Scan(kScanLeft), Scan(kScanEsc)});
    KeyboardControlsScreen();
    EXPECT_TRUE(Config.CustomKeys);
    EXPECT_EQ(Config.KeyBindings, Settings{}.KeyBindings);
}

// ---- Joystick ----------------------------------------------------------------

TEST(JoystickCopy, ButtonsTakeTheirFunctionsFromTheMasksAndGiveThemBack) {
    struct Case {
        std::array<uint8_t, 4> Masks;
        ButtonFunctions Functions;
        std::array<uint8_t, 4> Back;
    } cases[] = {
        {{16, 32, 64, 128}, {1, 2, 3, 4}, {16, 32, 64, 128}},
        {{128, 0, 0, 16}, {4, 0, 0, 1}, {128, 0, 0, 16}},
        // Two functions on one button: the later function keeps it.
        {{16, 16, 0, 0}, {2, 0, 0, 0}, {0, 16, 0, 0}},
        // A mask that is no single button assigns nothing.
        {{48, 1, 255, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ButtonFunctionsFromMasks(c.Masks), c.Functions);
        EXPECT_EQ(MasksFromButtonFunctions(ButtonFunctionsFromMasks(c.Masks)), c.Back);
    }
    // Two buttons with one function: the later of A, B, C, D keeps it.
    EXPECT_EQ(MasksFromButtonFunctions({1, 0, 1, 0}), (std::array<uint8_t, 4>{64, 0, 0, 0}));
}

using JoystickScreenTest = MenuTest;

constexpr JoystickReading kCentred{500, 500, 0xF0};

// Where the stick's dot is: the 2 x 2 square of colour 9 (light grey) inside
// the square of colour 8 (magenta on this display).
std::pair<int, int> Dot(const VideoMemory& picture) {
    VideoMemory saved = Video();
    Video() = picture;
    std::pair<int, int> at{-1, -1};
    for (int16_t y = 29; y <= 61 && at.first < 0; ++y) {
        for (int16_t x = 29; x <= 61; ++x) {
            if (GetPixel(x, y) == 3) {
                at = {x, y};
                break;
            }
        }
    }
    Video() = saved;
    return at;
}

TEST_F(JoystickScreenTest, TheDotFollowsTheStickAndCRecentresIt) {
    // Keys: "c" at tick 45, Esc at 65.
    Start("45 text c\n65 down 1\n66 up 1\n", kCentred);
    host_->StickAt(10, {400, 500, 0xF0});  // within a fifth of 500: centred
    host_->StickAt(20, {300, 500, 0xF0});  // left
    host_->StickAt(30, {300, 800, 0xF0});  // left and down
    for (uint64_t t : {8u, 15u, 25u, 35u, 55u}) host_->PictureAt(t);
    JoystickScreen();
    auto dot = [&](uint64_t t) {
        const VideoMemory* p = host_->Picture(t);
        return p ? Dot(*p) : std::pair<int, int>{-2, -2};
    };
    EXPECT_EQ(dot(8), (std::pair<int, int>{45, 45}));
    EXPECT_EQ(dot(15), (std::pair<int, int>{45, 45}));
    EXPECT_EQ(dot(25), (std::pair<int, int>{30, 45}));
    EXPECT_EQ(dot(35), (std::pair<int, int>{30, 60}));
    // After "c" the stick's place is the centre.
    EXPECT_EQ(dot(55), (std::pair<int, int>{45, 45}));
    EXPECT_EQ(Joystick.CentreX, 300);
    EXPECT_EQ(Joystick.CentreY, 800);
    EXPECT_EQ(MenuDepth(), 1);
}

TEST_F(JoystickScreenTest, ShowsItsLabelsAndTheButtonsFunctions) {
    Start("20 down 1\n21 up 1\n", kCentred);
    Config.JoystickButtonMask = {16, 0, 128, 0};  // A Fire, D Weapon
    host_->PictureAt(10);
    JoystickScreen();
    const VideoMemory* p = host_->Picture(10);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(ShowsLine(*p, 10, 10, 9, "centre joystick and press C"));
    EXPECT_TRUE(ShowsLine(*p, 20, 70, 2, "Joystick Enabled"));
    const char* labels[] = {"Button A", "Button B", "Button C", "Button D"};
    const char* functions[] = {"Fire", "none", "none", "Weapon"};
    for (int b = 0; b < 4; ++b) {
        EXPECT_TRUE(ShowsLine(*p, 20, static_cast<int16_t>(80 + 10 * b), 2, labels[b], 99)) << labels[b];
        EXPECT_TRUE(ShowsLine(*p, 100, static_cast<int16_t>(80 + 10 * b), 7, functions[b])) << functions[b];
    }
    EXPECT_TRUE(ShowsLine(*p, 20, 120, 2, "Done"));
    // Nothing pressed changes the masks.
    EXPECT_EQ(Config.JoystickButtonMask, (std::array<uint8_t, 4>{16, 0, 128, 0}));
}

TEST_F(JoystickScreenTest, LeftAndRightStepTheRowsAndTheCopyGoesBackEvenOnEsc) {
    Start({Scan(kScanEnter),                                    // Enter on "Joystick Enabled": nothing
           Scan(kScanRight),                                    // joystick control on
           Scan(kScanDown), Scan(kScanRight),                   // A: Fire
           Scan(kScanDown), Scan(kScanLeft), Scan(kScanRight),  // B: Fire, then Jump
           Scan(kScanDown), Scan(kScanRight),                   // C: Fire, after A
           Scan(kScanEsc)},
          kCentred);
    JoystickScreen();
    EXPECT_TRUE(Config.JoystickEnabled);
    // Fire ends with C, the later button; Jump with B; nobody has the rest.
    EXPECT_EQ(Config.JoystickButtonMask, (std::array<uint8_t, 4>{64, 32, 0, 0}));
    // Opened again, A shows "none".
    EXPECT_EQ(ButtonFunctionsFromMasks(Config.JoystickButtonMask), (ButtonFunctions{0, 2, 1, 0}));
}

TEST_F(JoystickScreenTest, AFunctionStepsRoundThroughNoneAndUpWrapsToDone) {
    // Up from "Joystick Enabled" is "Done", Up again button D; Enter there
    // does nothing; five steps bring D round to Weapon again; Down is
    // "Done", where Enter leaves.
    Start({Scan(kScanUp), Scan(kScanUp), Scan(kScanEnter), Scan(kScanRight), Scan(kScanLeft), Scan(kScanRight),
           Scan(kScanRight), Scan(kScanRight), Scan(kScanDown), Scan(kScanEnter)},
          kCentred);
    Config.JoystickButtonMask = {0, 0, 128, 0};
    host_->PictureAt(22);  // after two steps: "none"
    JoystickScreen();
    EXPECT_EQ(Config.JoystickButtonMask, (std::array<uint8_t, 4>{0, 0, 128, 0}));
    EXPECT_FALSE(Config.JoystickEnabled);
    ASSERT_NE(host_->Picture(22), nullptr);
    EXPECT_TRUE(ShowsLine(*host_->Picture(22), 100, 110, 7, "none"));
}

TEST_F(JoystickScreenTest, RightOnDoneLeaves) {
    Start({Scan(kScanUp), Scan(kScanRight)}, kCentred);
    JoystickScreen();
    EXPECT_EQ(MenuDepth(), 1);
}

}  // namespace
