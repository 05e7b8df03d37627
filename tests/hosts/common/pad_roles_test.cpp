// The controller's two roles: keys in the menus, the game port in play, and
// a press that belongs to one role only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/common/pad_roles.h"

using namespace jex::hosts::common;
using namespace jex::platform;

namespace {

struct KeyEvent {
    uint8_t Code;
    bool Release;
    uint8_t Char;
    uint8_t Scan;
    bool operator==(const KeyEvent&) const = default;
};

class PadRolesTest : public ::testing::Test {
protected:
    PadRolesTest()
        : pad_([this](uint8_t code, bool release, std::optional<BiosKeystroke> k) {
              keys_.push_back({code, release, k ? k->Char : uint8_t{0}, k ? k->Scan : uint8_t{0}});
          }) {
        SetInputContext(InputContext::Menu);
        pad_.SetConnected(true);
    }
    ~PadRolesTest() override { SetInputContext(InputContext::Menu); }

    void Tap(PadControl c) {
        pad_.Button(c, true, now_);
        pad_.Button(c, false, now_);
    }
    // The characters typed, Backspace rubbing the last one out.
    std::string Typed() const {
        std::string text;
        for (const KeyEvent& k : keys_) {
            if (k.Release) continue;
            if (k.Char == 8) {
                if (!text.empty()) text.pop_back();
            } else if (k.Char >= 32) {
                text += static_cast<char>(k.Char);
            }
        }
        return text;
    }

    uint64_t now_ = 1000000;
    std::vector<KeyEvent> keys_;
    PadRoles pad_;
};

TEST_F(PadRolesTest, InTheMenusButtonsAreEnterEscAndTheArrows) {
    const struct {
        PadControl Control;
        uint8_t Code;
        uint8_t Char;
    } kCases[] = {
        {PadControl::A, 28, 13},   {PadControl::B, 1, 27},    {PadControl::Start, 1, 27}, {PadControl::Up, 72, 0},
        {PadControl::Down, 80, 0}, {PadControl::Left, 75, 0}, {PadControl::Right, 77, 0},
    };
    for (const auto& c : kCases) {
        keys_.clear();
        Tap(c.Control);
        std::vector<KeyEvent> want = {{c.Code, false, c.Char, c.Code}, {c.Code, true, 0, 0}};
        EXPECT_EQ(keys_, want) << static_cast<int>(c.Control);
    }
    // The menus never see the port: centred, no button.
    pad_.Button(PadControl::A, true, now_);
    JoystickReading r = pad_.Reading();
    EXPECT_EQ(r.X, 1000);
    EXPECT_EQ(r.Y, 1000);
    EXPECT_EQ(r.PortByte, 0xF0);
}

TEST_F(PadRolesTest, InPlayTheButtonsAreThePortsAndStartIsEsc) {
    SetInputContext(InputContext::Play);
    pad_.Button(PadControl::A, true, now_);
    pad_.Button(PadControl::Y, true, now_);
    pad_.Button(PadControl::Right, true, now_);
    JoystickReading r = pad_.Reading();
    EXPECT_EQ(r.PortByte, 0xF0 & ~0x10 & ~0x80);
    EXPECT_EQ(r.X, 1900);
    EXPECT_TRUE(keys_.empty());
    pad_.Button(PadControl::Right, false, now_);
    pad_.Stick(-32768, 32767, now_);
    r = pad_.Reading();
    EXPECT_EQ(r.X, 100);
    EXPECT_EQ(r.Y, 1899);
    Tap(PadControl::Start);
    std::vector<KeyEvent> want = {{1, false, 27, 1}, {1, true, 0, 0}};
    EXPECT_EQ(keys_, want);
}

TEST_F(PadRolesTest, APressThatStartsPlayDoesNotAlsoActInPlay) {
    pad_.Button(PadControl::A, true, now_);  // Enter on "Begin a new game"
    SetInputContext(InputContext::Play);
    // Enter is let go at once, and A is no button of the port while held.
    JoystickReading r = pad_.Reading();
    std::vector<KeyEvent> want = {{28, false, 13, 28}, {28, true, 0, 0}};
    EXPECT_EQ(keys_, want);
    EXPECT_EQ(r.PortByte, 0xF0);
    pad_.Button(PadControl::A, false, now_);
    EXPECT_EQ(keys_.size(), 2u);
    pad_.Button(PadControl::A, true, now_);
    EXPECT_EQ(pad_.Reading().PortByte, 0xE0);
}

TEST_F(PadRolesTest, APressInPlayDoesNotActInTheMenuItOpens) {
    SetInputContext(InputContext::Play);
    pad_.Button(PadControl::Start, true, now_);  // Esc: the main menu opens
    pad_.Button(PadControl::B, true, now_);
    SetInputContext(InputContext::Menu);
    pad_.Button(PadControl::B, false, now_);
    pad_.Button(PadControl::Start, false, now_);
    pad_.Tick(now_ + 1000000);
    // Esc pressed once in play, let go at the change; B gave nothing.
    std::vector<KeyEvent> want = {{1, false, 27, 1}, {1, true, 0, 0}};
    EXPECT_EQ(keys_, want);
}

TEST_F(PadRolesTest, AStickHeldIntoPlayStaysCentredUntilLetGo) {
    pad_.Stick(30000, 0, now_);
    SetInputContext(InputContext::Play);
    EXPECT_EQ(pad_.Reading().X, 1000);
    pad_.Stick(0, 0, now_);
    pad_.Stick(30000, 0, now_);
    EXPECT_GT(pad_.Reading().X, 1800);
}

TEST_F(PadRolesTest, TheStickIsTheArrowsWithRoomBetweenPushAndLetGo) {
    pad_.Stick(0, 15000, now_);  // not yet pushed
    EXPECT_TRUE(keys_.empty());
    pad_.Stick(0, 17000, now_);
    pad_.Stick(0, 9000, now_);  // still held
    ASSERT_EQ(keys_.size(), 1u);
    EXPECT_EQ(keys_[0], (KeyEvent{80, false, 0, 80}));
    pad_.Stick(0, 7000, now_);
    ASSERT_EQ(keys_.size(), 2u);
    EXPECT_EQ(keys_[1], (KeyEvent{80, true, 0, 0}));
    // Held on the D-pad as well, the direction lasts until both let go.
    pad_.Stick(-20000, 0, now_);
    pad_.Button(PadControl::Left, true, now_);
    pad_.Stick(0, 0, now_);
    EXPECT_EQ(keys_.size(), 3u);
    pad_.Button(PadControl::Left, false, now_);
    EXPECT_EQ(keys_.size(), 4u);
}

TEST_F(PadRolesTest, AHeldDirectionRepeatsAsAKeyboardDoes) {
    pad_.Button(PadControl::Down, true, now_);
    EXPECT_EQ(pad_.NextRepeatMicros(), now_ + PadRoles::kRepeatDelayMicros);
    pad_.Tick(now_ + PadRoles::kRepeatDelayMicros - 1);
    EXPECT_EQ(keys_.size(), 1u);
    pad_.Tick(now_ + PadRoles::kRepeatDelayMicros);
    pad_.Tick(now_ + PadRoles::kRepeatDelayMicros + PadRoles::kRepeatMicros);
    EXPECT_EQ(keys_.size(), 3u);
    for (const KeyEvent& k : keys_) EXPECT_EQ(k, (KeyEvent{80, false, 0, 80}));
    pad_.Button(PadControl::Down, false, now_ + PadRoles::kRepeatDelayMicros * 2);
    EXPECT_EQ(pad_.NextRepeatMicros(), UINT64_MAX);
}

TEST_F(PadRolesTest, TypingPicksLettersWithUpAndDown) {
    SetInputContext(InputContext::TextEntry);
    Tap(PadControl::Up);     // A
    Tap(PadControl::Up);     // B over it
    Tap(PadControl::Right);  // on to the next
    Tap(PadControl::Down);   // the last of the letters, a space
    Tap(PadControl::Down);   // 9 over it
    Tap(PadControl::Right);
    Tap(PadControl::Up);
    Tap(PadControl::Up);
    Tap(PadControl::Up);    // C
    Tap(PadControl::Left);  // rubbed out
    EXPECT_EQ(Typed(), "B9");
    keys_.clear();
    Tap(PadControl::A);
    std::vector<KeyEvent> want = {{28, false, 13, 28}, {28, true, 0, 0}};
    EXPECT_EQ(keys_, want);
}

TEST_F(PadRolesTest, WithoutAControllerThePortHasNoStick) {
    pad_.SetConnected(false);
    JoystickReading r = pad_.Reading();
    EXPECT_EQ(r.X, 65535);
    EXPECT_EQ(r.Y, 65535);
}

}  // namespace
