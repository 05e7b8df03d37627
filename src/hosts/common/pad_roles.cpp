/*
 * Turns a controller's state into key events for the sink or into a joystick reading, depending on
 * the platform's current input context. Button and Stick both end in Change, which merges the two
 * sources of a control and calls Press or Release when the merged state flips. Tick adds the
 * repeats of a held direction, and Reading answers polls of the game port. Change, Tick and
 * Reading call Follow first, so a new context takes effect before anything is pressed, repeated or
 * read. At most one key is kept down at a time, in heldKey_.
 */
#include "hosts/common/pad_roles.h"

#include <cstdlib>
#include <cstring>

#include "hosts/common/us_keyboard.h"
#include "platform/key_codes.h"

namespace jex::hosts::common {

namespace {

// The game port's axis counts: the centre and the swing either way.
constexpr int kAxisCentre = 1000;
constexpr int kAxisSwing = 900;
constexpr int kAxisRange = 32768;
constexpr uint16_t kAxisLow = 100;
constexpr uint16_t kAxisHigh = 1900;
constexpr uint8_t kButtonsUp = 0xF0;
constexpr uint8_t kFirstButtonBit = 0x10;

// Scales the stick to port counts: 0 gives 1000, -32768 gives 1000 - 900 = 100, and 32767 gives
// 1899, as the division drops the fraction. The product stays below 30 million, so it fits an int.
uint16_t AxisCount(int16_t v) { return static_cast<uint16_t>(kAxisCentre + v * kAxisSwing / kAxisRange); }

std::size_t Index(PadControl c) { return static_cast<std::size_t>(c); }

}  // namespace

PadRoles::Role PadRoles::RoleOf(platform::InputContext context) {
    switch (context) {
        case platform::InputContext::Play: return Role::Play;
        case platform::InputContext::TextEntry: return Role::Typing;
        case platform::InputContext::Menu: break;
    }
    return Role::Menu;
}

// Only a real change resets, so telling the same state twice does not drop a held key.
void PadRoles::SetConnected(bool connected) {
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

// The held key is let go before the role changes, and controls still down are marked stale so that
// their later release sends nothing. Closing the letter makes the next Up or Down type a new one
// instead of rubbing out what stands there.
void PadRoles::Follow(uint64_t) {
    Role role = RoleOf(platform::CurrentInputContext());
    if (role == role_) return;
    ReleaseKeys();
    for (ControlState& s : controls_) {
        if (Down(s)) s.Stale = true;
    }
    // The lower threshold is used because a stick at 12000 may count as no direction press and
    // would still steer in play.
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
    // Works one axis. Releases come before presses, so a jump from full left to full right lets
    // Left go before Right goes down. With x going 17000, 12000, 7999, Right is pressed, stays
    // held, then is let go.
    auto follow = [&](int16_t v, PadControl less, PadControl more) {
        bool lessHeld = controls_[Index(less)].StickHeld;
        bool moreHeld = controls_[Index(more)].StickHeld;
        if (lessHeld && v > -kStickRelease) Change(less, false, true, nowMicros);
        if (moreHeld && v < kStickRelease) Change(more, false, true, nowMicros);
        if (!controls_[Index(less)].StickHeld && v < -kStickPress) Change(less, true, true, nowMicros);
        if (!controls_[Index(more)].StickHeld && v > kStickPress) Change(more, true, true, nowMicros);
    };
    follow(x, PadControl::Left, PadControl::Right);
    follow(y, PadControl::Up, PadControl::Down);
}

// A direction can be held by the D-pad and the stick at once: the first to go down presses it, and
// only when both are up is it released.
void PadRoles::Change(PadControl control, bool held, bool byStick, uint64_t nowMicros) {
    Follow(nowMicros);
    ControlState& s = controls_[Index(control)];
    bool was = Down(s);
    (byStick ? s.StickHeld : s.Held) = held;
    bool is = Down(s);
    if (!was && is) {
        s.Owner = role_;
        s.Stale = false;
        Press(control, nowMicros);
    } else if (was && !is) {
        // The stale mark is needed besides the owner: a control held from a menu into play and
        // back has a matching owner again, but its key was already let go.
        bool mine = !s.Stale && s.Owner == role_;
        s.Stale = false;
        if (mine) Release(control);
    }
}

void PadRoles::PressKey(uint8_t code, std::optional<platform::BiosKeystroke> keystroke) {
    sink_(code, false, keystroke);
}

void PadRoles::ReleaseKeys() {
    if (heldKey_) sink_(*heldKey_, true, std::nullopt);
    heldKey_.reset();
    repeating_.reset();
}

// Changing an open letter means rubbing it out and typing its neighbour, wrapping at both ends of
// the 37 characters: from A, a step of -1 gives (0 - 1 + 37) % 37 = 36, the space. A first Up
// types A, a first Down the space. Each key is released at once, so heldKey_ is not touched.
void PadRoles::TypeLetter(int step) {
    const int count = static_cast<int>(std::strlen(kLetters));
    if (letterOpen_) {
        PressKey(platform::kScanBackspace,
                 platform::BiosKeystroke{platform::kKeyBackspace, platform::kScanBackspace});
        sink_(platform::kScanBackspace, true, std::nullopt);
        letter_ = (letter_ + step + count) % count;
    } else {
        letter_ = step > 0 ? 0 : count - 1;
    }
    char c = kLetters[letter_];
    auto key = UsKeyForCharacter(c);
    if (!key) return;
    PressKey(key->Code, platform::BiosKeystroke{static_cast<uint8_t>(c), key->Code});
    sink_(key->Code, true, std::nullopt);
    letterOpen_ = true;
}

void PadRoles::Press(PadControl control, uint64_t nowMicros) {
    // Lets go of the previous key first, which also stops its repeat; repeat() must therefore come
    // after hold().
    auto hold = [&](uint8_t code, std::optional<platform::BiosKeystroke> keystroke) {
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
            if (control == PadControl::Start)
                hold(platform::kScanEsc, platform::BiosKeystroke{platform::kKeyEsc, platform::kScanEsc});
            return;
        case Role::Menu:
            switch (control) {
                case PadControl::A:
                    hold(platform::kScanEnter, platform::BiosKeystroke{platform::kKeyEnter, platform::kScanEnter});
                    return;
                case PadControl::B:
                case PadControl::Start:
                    hold(platform::kScanEsc, platform::BiosKeystroke{platform::kKeyEsc, platform::kScanEsc});
                    return;
                case PadControl::Up: hold(platform::kScanUp, platform::BiosKeystroke{0, platform::kScanUp}); break;
                case PadControl::Down:
                    hold(platform::kScanDown, platform::BiosKeystroke{0, platform::kScanDown});
                    break;
                case PadControl::Left:
                    hold(platform::kScanLeft, platform::BiosKeystroke{0, platform::kScanLeft});
                    break;
                case PadControl::Right:
                    hold(platform::kScanRight, platform::BiosKeystroke{0, platform::kScanRight});
                    break;
                default: return;
            }
            repeat();
            return;
        case Role::Typing:
            switch (control) {
                case PadControl::A:
                case PadControl::Start:
                    hold(platform::kScanEnter, platform::BiosKeystroke{platform::kKeyEnter, platform::kScanEnter});
                    return;
                case PadControl::B:
                case PadControl::Left:
                    PressKey(platform::kScanBackspace,
                             platform::BiosKeystroke{platform::kKeyBackspace, platform::kScanBackspace});
                    sink_(platform::kScanBackspace, true, std::nullopt);
                    letterOpen_ = false;
                    break;
                case PadControl::Up: TypeLetter(1); break;
                case PadControl::Down: TypeLetter(-1); break;
                case PadControl::Right: letterOpen_ = false; return;
                default: return;
            }
            // B rubs out one character per press, while a held Left goes on rubbing out.
            if (control != PadControl::B) repeat();
            return;
    }
}

void PadRoles::Release(PadControl control) {
    // This comes before the test of heldKey_ because the letters and rub-outs of typing repeat
    // without a held key, and would otherwise go on after the release.
    if (repeating_ == control) repeating_.reset();
    if (!heldKey_) return;
    // The key this control holds, if it is the one held now.
    bool holds = false;
    // A later press may have replaced this control's key. If Down was pressed while Up was held,
    // letting Up go finds the Down key in heldKey_ and sends nothing. Start has two codes, as it
    // is Enter in typing and Esc elsewhere.
    switch (control) {
        case PadControl::A: holds = *heldKey_ == platform::kScanEnter; break;
        case PadControl::B: holds = *heldKey_ == platform::kScanEsc; break;
        case PadControl::Start:
            holds = *heldKey_ == platform::kScanEsc || *heldKey_ == platform::kScanEnter;
            break;
        case PadControl::Up: holds = *heldKey_ == platform::kScanUp; break;
        case PadControl::Down: holds = *heldKey_ == platform::kScanDown; break;
        case PadControl::Left: holds = *heldKey_ == platform::kScanLeft; break;
        case PadControl::Right: holds = *heldKey_ == platform::kScanRight; break;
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
    // Counted from now and not from the time that was due, so a late call makes one repeat and no
    // burst. A direction pressed at 0 and ticked on time repeats at 400000, 520000 and 640000.
    nextRepeat_ = nowMicros + kRepeatMicros;
    PadControl c = *repeating_;
    if (role_ == Role::Typing) {
        if (c == PadControl::Up) TypeLetter(1);
        if (c == PadControl::Down) TypeLetter(-1);
        if (c == PadControl::Left) {
            PressKey(platform::kScanBackspace,
                     platform::BiosKeystroke{platform::kKeyBackspace, platform::kScanBackspace});
            sink_(platform::kScanBackspace, true, std::nullopt);
        }
        return;
    }
    // A held key repeats its make code, as a keyboard's typematic does.
    if (heldKey_) PressKey(*heldKey_, platform::BiosKeystroke{0, *heldKey_});
}

uint64_t PadRoles::NextRepeatMicros() const { return repeating_ ? nextRepeat_ : UINT64_MAX; }

platform::JoystickReading PadRoles::Reading() {
    platform::JoystickReading r;
    if (!connected_) return r;
    Follow(0);
    r.X = r.Y = kAxisCentre;
    if (role_ != Role::Play) return r;
    // Looks at Held alone, as the stick steers by its own counts below. A D-pad direction then
    // overrides the stick's X, and Right wins if both are held.
    auto live = [&](PadControl c) {
        const ControlState& s = controls_[Index(c)];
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
        // A pressed button clears its bit, from 0x10 for A to 0x80 for Y: with A and Y down, 0xF0
        // becomes 0x60.
        if (live(kButtons[i])) port = static_cast<uint8_t>(port & ~(kFirstButtonBit << i));
    }
    r.PortByte = port;
    return r;
}

}  // namespace jex::hosts::common
