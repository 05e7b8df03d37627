/*
 * Turns a game controller into key presses or a joystick reading, depending on the input context.
 * Button and Stick feed Change, which merges the two sources of a control and calls Press or
 * Release when it goes down or up; key bytes leave through sink_. Tick produces the repeats, and
 * Reading gives the joystick side. Change, Tick and Reading call Follow before they act, so that a
 * changed context takes effect first. At most one key is kept held, in heldKey_.
 */
#include "platform/pad_roles.h"

#include <cstdlib>
#include <cstring>

#include "platform/us_keyboard.h"

namespace {

// Key codes of the PC keyboard (the XT's: the keypad's arrows).
constexpr uint8_t kKeyEsc = 1;
constexpr uint8_t kKeyBackspace = 14;
constexpr uint8_t kKeyEnter = 28;
constexpr uint8_t kKeyUp = 72;
constexpr uint8_t kKeyLeft = 75;
constexpr uint8_t kKeyRight = 77;
constexpr uint8_t kKeyDown = 80;
constexpr uint8_t kCharEsc = 27;
constexpr uint8_t kCharBackspace = 8;
constexpr uint8_t kCharEnter = 13;

// The game port's axis counts: the centre and the swing either way.
constexpr int kAxisCentre = 1000;
constexpr int kAxisSwing = 900;
constexpr int kAxisRange = 32768;
constexpr uint16_t kAxisLow = 100;
constexpr uint16_t kAxisHigh = 1900;
constexpr uint8_t kButtonsUp = 0xF0;
constexpr uint8_t kFirstButtonBit = 0x10;

// -32768 gives 1000 - 900 = 100; 32767 gives 1899, because the division truncates 899.97 to 899.
uint16_t AxisCount(int16_t v) { return static_cast<uint16_t>(kAxisCentre + v * kAxisSwing / kAxisRange); }

std::size_t Index(PadControl c) { return static_cast<std::size_t>(c); }

}  // namespace

PadRoles::Role PadRoles::RoleOf(InputContext context) {
    switch (context) {
        case InputContext::Play: return Role::Play;
        case InputContext::TextEntry: return Role::Typing;
        case InputContext::Menu: break;
    }
    return Role::Menu;
}

void PadRoles::SetConnected(bool connected) {
    // Only a change resets, so repeating the same state does not drop a held key.
    if (connected != connected_) Reset();
    connected_ = connected;
}

void PadRoles::Reset() {
    ReleaseKeys();
    controls_ = {};
    stickX_ = stickY_ = 0;
    stickStale_ = false;
    letterOpen_ = false;
}

void PadRoles::Follow(uint64_t) {
    Role role = RoleOf(CurrentInputContext());
    if (role == role_) return;
    // The key must go up here: its control turns stale below, and a stale control's release sends
    // nothing.
    ReleaseKeys();
    for (ControlState& s : controls_) {
        // A control held across the change does nothing in the new role until it is let go and
        // pressed again.
        if (Down(s)) s.Stale = true;
    }
    // The stick has its own mark because Reading uses its raw position. It must come back near the
    // centre before it counts again.
    stickStale_ = std::abs(stickX_) > kStickRelease || std::abs(stickY_) > kStickRelease;
    letterOpen_ = false;
    role_ = role;
}

void PadRoles::Button(PadControl control, bool down, uint64_t nowMicros) {
    Change(control, down, false, nowMicros);
}

void PadRoles::Stick(int16_t x, int16_t y, uint64_t nowMicros) {
    stickX_ = x;
    stickY_ = y;
    if (stickStale_ && std::abs(x) <= kStickRelease && std::abs(y) <= kStickRelease) stickStale_ = false;
    auto follow = [&](int16_t v, PadControl less, PadControl more) {
        bool lessHeld = controls_[Index(less)].StickHeld;
        bool moreHeld = controls_[Index(more)].StickHeld;
        // Releases go before presses, so a stick thrown from left to right in one report lets go
        // of Left before it presses Right.
        if (lessHeld && v > -kStickRelease) Change(less, false, true, nowMicros);
        if (moreHeld && v < kStickRelease) Change(more, false, true, nowMicros);
        if (!controls_[Index(less)].StickHeld && v < -kStickPress) Change(less, true, true, nowMicros);
        if (!controls_[Index(more)].StickHeld && v > kStickPress) Change(more, true, true, nowMicros);
    };
    follow(x, PadControl::Left, PadControl::Right);
    follow(y, PadControl::Up, PadControl::Down);
}

void PadRoles::Change(PadControl control, bool held, bool byStick, uint64_t nowMicros) {
    Follow(nowMicros);
    ControlState& s = controls_[Index(control)];
    // The combined state is compared before and after the update, so an event that leaves it
    // unchanged sends nothing.
    bool was = Down(s);
    (byStick ? s.StickHeld : s.Held) = held;
    bool is = Down(s);
    if (!was && is) {
        s.Owner = role_;
        s.Stale = false;
        Press(control, nowMicros);
    } else if (was && !is) {
        // A release counts only in the role that saw the press; for a stale control Follow has
        // already let the key go.
        bool mine = !s.Stale && s.Owner == role_;
        s.Stale = false;
        if (mine) Release(control);
    }
}

void PadRoles::PressKey(uint8_t code, std::optional<BiosKeystroke> keystroke) {
    sink_(code, false, keystroke);
}

void PadRoles::ReleaseKeys() {
    if (heldKey_) sink_(*heldKey_, true, std::nullopt);
    heldKey_.reset();
    // Ends the repeat as well, so a direction held earlier stops repeating once another key takes
    // over.
    repeating_.reset();
}

// While a letter is open, a step erases it with a backspace and types its neighbour instead.
// Otherwise it types a new one: the first of kLetters for a step up, the last for a step down.
// Each key is pressed and released at once, so heldKey_ is not involved.
void PadRoles::TypeLetter(int step) {
    const int count = static_cast<int>(std::strlen(kLetters));
    if (letterOpen_) {
        PressKey(kKeyBackspace, BiosKeystroke{kCharBackspace, kKeyBackspace});
        sink_(kKeyBackspace, true, std::nullopt);
        // Adding count keeps the sum from going negative: from 0, a step of -1 gives count - 1.
        letter_ = (letter_ + step + count) % count;
    } else {
        letter_ = step > 0 ? 0 : count - 1;
    }
    char c = kLetters[letter_];
    auto key = UsKeyForCharacter(c);
    if (!key) return;
    PressKey(key->Code, BiosKeystroke{static_cast<uint8_t>(c), key->Code});
    sink_(key->Code, true, std::nullopt);
    letterOpen_ = true;
}

void PadRoles::Press(PadControl control, uint64_t nowMicros) {
    auto hold = [&](uint8_t code, std::optional<BiosKeystroke> keystroke) {
        ReleaseKeys();
        PressKey(code, keystroke);
        heldKey_ = code;
    };
    auto repeat = [&] {
        repeating_ = control;
        nextRepeat_ = nowMicros + kRepeatDelayMicros;
    };
    switch (role_) {
        case Role::Play:
            // Everything else is read as the joystick.
            if (control == PadControl::Start) hold(kKeyEsc, BiosKeystroke{kCharEsc, kKeyEsc});
            return;
        case Role::Menu:
            switch (control) {
                case PadControl::A: hold(kKeyEnter, BiosKeystroke{kCharEnter, kKeyEnter}); return;
                case PadControl::B:
                case PadControl::Start: hold(kKeyEsc, BiosKeystroke{kCharEsc, kKeyEsc}); return;
                case PadControl::Up: hold(kKeyUp, BiosKeystroke{0, kKeyUp}); break;
                case PadControl::Down: hold(kKeyDown, BiosKeystroke{0, kKeyDown}); break;
                case PadControl::Left: hold(kKeyLeft, BiosKeystroke{0, kKeyLeft}); break;
                case PadControl::Right: hold(kKeyRight, BiosKeystroke{0, kKeyRight}); break;
                default: return;
            }
            // Only the four directions get here, so Enter and Esc do not repeat.
            repeat();
            return;
        case Role::Typing:
            switch (control) {
                case PadControl::A:
                case PadControl::Start: hold(kKeyEnter, BiosKeystroke{kCharEnter, kKeyEnter}); return;
                case PadControl::B:
                case PadControl::Left:
                    PressKey(kKeyBackspace, BiosKeystroke{kCharBackspace, kKeyBackspace});
                    sink_(kKeyBackspace, true, std::nullopt);
                    // Closed, or the next step would send another backspace and erase the letter
                    // before this one.
                    letterOpen_ = false;
                    break;
                case PadControl::Up: TypeLetter(1); break;
                case PadControl::Down: TypeLetter(-1); break;
                // Accepts the open letter without sending a key; the next Up or Down types a new
                // one after it.
                case PadControl::Right: letterOpen_ = false; return;
                default: return;
            }
            // B erases once, while Left goes on erasing as long as it is held.
            if (control != PadControl::B) repeat();
            return;
    }
}

// heldKey_ may belong to a later press by now. In a menu, with Up held and then A pressed,
// releasing Up must leave Enter down.
void PadRoles::Release(PadControl control) {
    if (repeating_ == control) repeating_.reset();
    if (!heldKey_) return;
    // The key this control holds, if it is the one held now.
    bool holds = false;
    switch (control) {
        case PadControl::A: holds = *heldKey_ == kKeyEnter; break;
        case PadControl::B: holds = *heldKey_ == kKeyEsc; break;
        // Start sends Esc in play and in menus, but Enter while typing.
        case PadControl::Start: holds = *heldKey_ == kKeyEsc || *heldKey_ == kKeyEnter; break;
        case PadControl::Up: holds = *heldKey_ == kKeyUp; break;
        case PadControl::Down: holds = *heldKey_ == kKeyDown; break;
        case PadControl::Left: holds = *heldKey_ == kKeyLeft; break;
        case PadControl::Right: holds = *heldKey_ == kKeyRight; break;
        default: break;
    }
    if (holds) {
        sink_(*heldKey_, true, std::nullopt);
        heldKey_.reset();
    }
}

void PadRoles::Tick(uint64_t nowMicros) {
    Follow(nowMicros);
    if (!repeating_ || nowMicros < nextRepeat_) return;
    // Counted from now and not from the missed moment, so a late call sends one repeat instead of
    // a burst.
    nextRepeat_ = nowMicros + kRepeatMicros;
    PadControl c = *repeating_;
    if (role_ == Role::Typing) {
        if (c == PadControl::Up) TypeLetter(1);
        if (c == PadControl::Down) TypeLetter(-1);
        if (c == PadControl::Left) {
            PressKey(kKeyBackspace, BiosKeystroke{kCharBackspace, kKeyBackspace});
            sink_(kKeyBackspace, true, std::nullopt);
        }
        return;
    }
    // A held key repeats its make code, as a keyboard's typematic does.
    if (heldKey_) PressKey(*heldKey_, BiosKeystroke{0, *heldKey_});
}

uint64_t PadRoles::NextRepeatMicros() const { return repeating_ ? nextRepeat_ : UINT64_MAX; }

JoystickReading PadRoles::Reading() {
    JoystickReading r;
    // Without a controller the default stands, with both axes at 65535 for no stick.
    if (!connected_) return r;
    Follow(0);
    r.X = r.Y = kAxisCentre;
    // Outside play the stick reads as centred with no button pressed, since the controls steer
    // keys there.
    if (role_ != Role::Play) return r;
    auto live = [&](PadControl c) {
        const ControlState& s = controls_[Index(c)];
        // StickHeld is left out because the stick already sets the axes through its position.
        return s.Held && !s.Stale && s.Owner == Role::Play;
    };
    if (!stickStale_) {
        r.X = AxisCount(stickX_);
        r.Y = AxisCount(stickY_);
    }
    if (live(PadControl::Left)) r.X = kAxisLow;
    if (live(PadControl::Right)) r.X = kAxisHigh;
    uint8_t port = kButtonsUp;
    static constexpr PadControl kButtons[4] = {PadControl::A, PadControl::B, PadControl::X, PadControl::Y};
    for (int i = 0; i < 4; ++i) {
        // A pressed button clears its bit: A is 0x10 and X is 0x40, so both together turn 0xF0
        // into 0xA0.
        if (live(kButtons[i])) port = static_cast<uint8_t>(port & ~(kFirstButtonBit << i));
    }
    r.PortByte = port;
    return r;
}
