// A game controller's two roles. In play it is the game port's joystick
// (the stick and the D-pad's left and right steer, A, B, X and Y are the
// port's four buttons) and Start is Esc, which opens the main menu. In
// every other screen it is keys: the D-pad and the stick are the arrows,
// A is Enter, B and Start are Esc; where a name is typed, Up and Down pick
// a letter, Right goes on to the next, Left (or B) rubs one out and A (or
// Start) is Enter.
//
// A press belongs to the role it was made in: when the role changes while
// a control is held, the control does nothing in the new role until it is
// let go, and the keys it held are let go at once. So one press never acts
// twice (A that starts a game does not also fire).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/machine.h"
#include "platform/platform.h"

namespace jex::hosts::common {

enum class PadControl : uint8_t { A, B, X, Y, Start, Back, Up, Down, Left, Right };
constexpr int kPadControls = 10;

class PadRoles {
public:
    // Where the keys go: a key code (128 and up after 0xE0), press or
    // release, and the BIOS keystroke of a press.
    using KeySink = std::function<void(uint8_t code, bool release, std::optional<platform::BiosKeystroke>)>;
    explicit PadRoles(KeySink sink) : sink_(std::move(sink)) {}

    void Button(PadControl control, bool down, uint64_t nowMicros);
    // The left stick, -32768..32767 each way (SDL's range).
    void Stick(int16_t x, int16_t y, uint64_t nowMicros);
    // Repeats a held direction in the menus; any time is fine to call it.
    void Tick(uint64_t nowMicros);
    // A controller came or went: everything is let go.
    void Reset();

    bool Connected() const { return connected_; }
    void SetConnected(bool connected);
    // The game port as play sees it: only what was pressed in play.
    platform::JoystickReading Reading();
    // When Tick has a repeat to make, UINT64_MAX when none.
    uint64_t NextRepeatMicros() const;

    // Typematic of the menus' arrows, as a keyboard's.
    static constexpr uint64_t kRepeatDelayMicros = 400000;
    static constexpr uint64_t kRepeatMicros = 120000;
    // The stick counts as pushed beyond kStickPress and let go inside
    // kStickRelease (apart, so that it does not flutter).
    static constexpr int kStickPress = 16000;
    static constexpr int kStickRelease = 8000;
    // Letters the controller types, in the order Up walks through them.
    static constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";

private:
    enum class Role : uint8_t { Menu, Play, Typing };
    static Role RoleOf(platform::InputContext context);
    void Follow(uint64_t nowMicros);
    void Press(PadControl control, uint64_t nowMicros);
    void Release(PadControl control);
    void PressKey(uint8_t code, std::optional<platform::BiosKeystroke> keystroke);
    void ReleaseKeys();
    void TypeLetter(int step);
    static bool IsDirection(PadControl c) { return c >= PadControl::Up; }

    struct ControlState {
        bool Held = false;       // by the button or the D-pad
        bool StickHeld = false;  // by the stick (directions only)
        Role Owner = Role::Menu;
        bool Stale = false;  // held since before the role changed
    };
    bool Down(const ControlState& s) const { return s.Held || s.StickHeld; }
    void Change(PadControl control, bool held, bool byStick, uint64_t nowMicros);

    KeySink sink_;
    bool connected_ = false;
    Role role_ = Role::Menu;
    std::array<ControlState, kPadControls> controls_{};
    int16_t stickX_ = 0, stickY_ = 0;
    bool stickStale_ = false;  // pushed since before the role changed
    // The key a menu direction holds down, and when it repeats next.
    std::optional<uint8_t> heldKey_;
    std::optional<PadControl> repeating_;
    uint64_t nextRepeat_ = 0;
    // Typing: the letter the controller typed last and may still change.
    int letter_ = 0;
    bool letterOpen_ = false;
};

}  // namespace jex::hosts::common
