/*
 * Feeds raw keyboard bytes to DeliverKeyByte, each with the BIOS keystroke it would make, if any,
 * and checks the two things that come of them. One is the table of held keys with the last scan
 * code, which the controls read through the bindings in Config. The other is the short queue of
 * keystrokes that GetKey empties. A key sent after 0xE0 is filed 128 above its plain code, so that
 * it has its own place in the table and in the bindings.
 */
#include "input/keyboard.h"

#include "config/settings.h"
#include "platform/machine.h"
#include "support/test_host.h"

using namespace jex::config;
using namespace jex::input;
using namespace jex::platform;

namespace {

class KeyboardTest : public HostTest {
protected:
    // Config is global and some tests change it, so each test starts again from the default
    // bindings.
    void SetUp() override {
        HostTest::SetUp();
        InstallKeyboard();
        Config = Settings{};
    }
    static void Press(uint8_t scan, uint8_t ch) { DeliverKeyByte(scan, BiosKeystroke{ch, scan}); }
    // A release is the scan code with its top bit set, 34 becoming 162, and it puts no keystroke
    // in the queue.
    static void Release(uint8_t scan) { DeliverKeyByte(scan | 0x80, std::nullopt); }
};

TEST_F(KeyboardTest, ExtendedKeysAreKeptApartFromTheKeypad) {
    DeliverKeyByte(0xE0, std::nullopt);
    // 0x4D is 77, and the prefix before it makes it 205. The release byte 0xCD is 77 with the top
    // bit set, so it needs its own 0xE0 to clear 205 and not 77.
    DeliverKeyByte(0x4D, BiosKeystroke{0, 0x4D});
    EXPECT_EQ(Keyboard.KeyState[205], 1);
    EXPECT_EQ(Keyboard.KeyState[77], 0);
    EXPECT_EQ(LastScanCode(), 205);
    DeliverKeyByte(0xE0, std::nullopt);
    DeliverKeyByte(0xCD, std::nullopt);
    EXPECT_EQ(Keyboard.KeyState[205], 0);
    EXPECT_EQ(LastScanCode(), 205);
    EXPECT_FALSE(Keyboard.PrefixFlag);
}

TEST_F(KeyboardTest, AReleaseClearsTheKeyAndIsStillTheLastCode) {
    Press(34, 'g');
    Press(35, 'h');
    Release(34);
    EXPECT_EQ(Keyboard.KeyState[34], 0);
    EXPECT_EQ(Keyboard.KeyState[35], 1);
    // The top bit is taken off before the code is kept, so the last code alone does not tell a
    // press from a release.
    EXPECT_EQ(LastScanCode(), 34);
}

TEST_F(KeyboardTest, OtherPrefixBytesCountAsOrdinaryBytes) {
    Keyboard.KeyState[0x61] = 1;
    // 0xE1 is 0x61 with the top bit set, so it counts as the release of key 0x61 and starts no
    // prefix.
    DeliverKeyByte(0xE1, std::nullopt);
    EXPECT_EQ(Keyboard.KeyState[0x61], 0);
    EXPECT_FALSE(Keyboard.PrefixFlag);
}

TEST_F(KeyboardTest, OnlyTheLastThreeKeystrokesWait) {
    const char* typed = "abcde";
    const uint8_t scans[] = {30, 48, 46, 32, 18};
    for (int i = 0; i < 5; ++i) {
        Press(scans[i], static_cast<uint8_t>(typed[i]));
        Release(scans[i]);
    }
    // The oldest keystrokes give way to the newest: of the five typed, a and b are gone.
    ASSERT_TRUE(KeyWaiting());
    EXPECT_EQ(GetKey(), 'c');
    EXPECT_EQ(GetKey(), 'd');
    EXPECT_EQ(GetKey(), 'e');
    EXPECT_FALSE(KeyWaiting());
}

TEST_F(KeyboardTest, TheTrimWorksAcrossTheEndOfTheRing) {
    // Walk the ring's head near its end, then overfill it.
    for (int i = 0; i < 14; ++i) {
        Press(30, 'a');
        GetKey();
    }
    // Six keystrokes with none read between them: p, q and r are dropped, and s, t and u wait.
    for (char c = 'p'; c <= 'u'; ++c) Press(25, static_cast<uint8_t>(c));
    EXPECT_EQ(GetKey(), 's');
    EXPECT_EQ(GetKey(), 't');
    EXPECT_EQ(GetKey(), 'u');
    EXPECT_FALSE(KeyWaiting());
}

TEST_F(KeyboardTest, GetKeyGivesZeroThenTheScanCodeOfAnExtendedKey) {
    for (uint8_t scan : std::initializer_list<uint8_t>{72, 80, 75, 77, 73, 81}) {
        DeliverKeyByte(scan, BiosKeystroke{0, scan});
        // A zero means that a second call must follow for the scan code. Until then the key still
        // counts as waiting.
        EXPECT_EQ(GetKey(), 0);
        EXPECT_TRUE(KeyWaiting());
        EXPECT_EQ(GetKey(), scan);
    }
}

TEST_F(KeyboardTest, TheBiosBreakEntryReadsAsControlC) {
    DeliverKeyByte(70, BiosKeystroke{0, 0});
    // With neither a character nor a scan code this would otherwise read as two zeros.
    EXPECT_EQ(GetKey(), 3);
}

TEST_F(KeyboardTest, ReleaseControlMakesAHeldKeyCountOnce) {
    Press(34, 'g');
    EXPECT_TRUE(ControlDown(kControlTossGrenade));
    // This clears the held state though the key is still down, so the next press byte, even a
    // repeat, sets it again.
    ReleaseControl(kControlTossGrenade);
    EXPECT_FALSE(ControlDown(kControlTossGrenade));
    Press(34, 'g');  // the keyboard's repeat
    EXPECT_TRUE(ControlDown(kControlTossGrenade));
}

TEST_F(KeyboardTest, ControlsFollowTheirBindings) {
    // Control numbers start at 1 and the bindings at index 0. The bound code 200 is 72 plus 128,
    // so it takes 0xE0 and then 72 to press it.
    Config.KeyBindings[kControlFire - 1] = 200;
    DeliverKeyByte(0xE0, std::nullopt);
    DeliverKeyByte(72, std::nullopt);
    EXPECT_TRUE(ControlDown(kControlFire));
    EXPECT_FALSE(ControlDown(kControlJump));  // keypad 8 is 72, not 200
}

// A host that presses keys for the player (the page's touch controls) asks
// which key each control is: pressing it must hold that control in play.
TEST_F(KeyboardTest, TheBoundKeyOfEachControlIsTheKeyPlayReadsForIt) {
    struct Case {
        BoundControl Control;
        int Number;
    };
    constexpr Case kCases[] = {{BoundControl::Left, kControlLeft},
                               {BoundControl::Right, kControlRight},
                               {BoundControl::Fire, kControlFire},
                               {BoundControl::Jump, kControlJump},
                               {BoundControl::SelectWeapon, kControlSelectWeapon},
                               {BoundControl::UseBottle, kControlUseBottle},
                               {BoundControl::TossGrenade, kControlTossGrenade}};
    // Every control a key of its own, one of them after 0xE0.
    Config.KeyBindings = {30, 32, 45, 17, 50, 36, 205};
    for (const Case& c : kCases) {
        std::optional<uint8_t> key = BoundKeyOf(c.Control);
        ASSERT_TRUE(key.has_value());
        if (*key >= kScanExtended) DeliverKeyByte(0xE0, std::nullopt);
        DeliverKeyByte(static_cast<uint8_t>(*key & 0x7F), std::nullopt);
        // Exactly one control may be down, so the key must be let go before the next turn of the
        // loop.
        for (const Case& other : kCases) EXPECT_EQ(ControlDown(other.Number), other.Number == c.Number);
        if (*key >= kScanExtended) DeliverKeyByte(0xE0, std::nullopt);
        DeliverKeyByte(static_cast<uint8_t>(*key | 0x80), std::nullopt);
    }
    // With custom keys off play reads the fixed keys' keystrokes instead.
    Config.CustomKeys = false;
    for (const Case& c : kCases) EXPECT_FALSE(BoundKeyOf(c.Control).has_value());
}

// Codes from 128 up are the keys sent after 0xE0: 77 is the keypad's 6, and 205 the right arrow.
// Codes without a name give "Unknown", and two codes may share one name, as 170 and 183 do.
TEST(KeyNames, NamePlainAndExtendedCodes) {
    struct Case {
        int Code;
        const char* Name;
        // clang-format off
    } cases[] = {
        {0, "Unknown"},      {1, "ESCAPE"},     {40, "\""},          {41, "`"},
        {43, "Unknown"},     {57, "SPACE"},     {75, "KEYPAD 4"},    {77, "KEYPAD 6"},
        {84, "Unknown"},     {88, "F12"},       {89, "Unknown"},     {127, "Unknown"},
        {128 + 1, "Unknown"}, {128 + 28, "KEYPAD ENTER"}, {128 + 42, "PRINT SCREEN"},
        {128 + 55, "PRINT SCREEN"}, {205, "RIGHT"}, {128 + 111, "MACRO"}, {255, "Unknown"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(KeyName(static_cast<uint8_t>(c.Code)), c.Name) << c.Code;
}

}  // namespace
