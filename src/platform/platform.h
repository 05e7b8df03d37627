// The seam between the game and the machine it runs on. The game logic asks
// the host for time, waiting, the speaker, the joystick and the display; the
// host feeds key bytes and timer ticks into the emulated PC of machine.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace jex::platform {

struct JoystickReading {
    // Axis readings with a positive centre; 65535 when there is no stick.
    uint16_t X = 65535;
    uint16_t Y = 65535;
    // The game port byte: bits 4..7 are buttons A..D, 0 while pressed.
    uint8_t PortByte = 0xF0;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Monotonic clock in microseconds. Headless, a virtual clock that every
    // call moves on a little, so that no polling loop waits forever.
    virtual uint64_t NowMicros() = 0;

    // Cheap: looks at host events at most about once a millisecond and runs
    // the timer ticks that are due. Called by every read of the tick count
    // and every test for a waiting key.
    virtual void Poll() = 0;

    // Handle input, run due ticks, show the screen if it changed, and sleep
    // until the next tick or input when nothing new happened since the last
    // call. Every waiting loop of the game calls it.
    virtual void Yield() = 0;

    // The speaker: tone of the given PIT divisor (0 = silence) from the moment
    // given, in the clock of NowMicros.
    virtual void SetSpeaker(uint16_t divisor, uint64_t atMicros) = 0;

    virtual JoystickReading ReadJoystick() = 0;

    // Seed for the random generator: the time of day, or the --seed option.
    virtual uint32_t RandomSeed() = 0;

    // Opening and closing the graphics display (the video mode switch).
    virtual void OpenDisplay() = 0;
    virtual void CloseDisplay() = 0;

    // Show the picture now, if it changed (used before long pauses).
    virtual void Present() = 0;
};

// What the game is doing, for a host whose game controller plays two roles:
// the game port's joystick in play, the keys that steer the menus
// elsewhere. The game says when it changes; the host reads it.
enum class InputContext : uint8_t { Menu, Play, TextEntry };
struct InputContextState {
    InputContext Current = InputContext::Menu;
};
extern InputContextState InputContexts;
void SetInputContext(InputContext context);
InputContext CurrentInputContext();
// Sets a context for as long as it lives, then puts the one before back.
class InputContextScope {
public:
    explicit InputContextScope(InputContext context) : previous_(CurrentInputContext()) {
        SetInputContext(context);
    }
    ~InputContextScope() { SetInputContext(previous_); }
    InputContextScope(const InputContextScope&) = delete;
    InputContextScope& operator=(const InputContextScope&) = delete;

private:
    InputContext previous_;
};

// The game's controls that the player may give keys of their own (the
// keyboard controls screen), in the order of the settings file.
enum class BoundControl : uint8_t { Left, Right, Fire, Jump, SelectWeapon, UseBottle, TossGrenade };
// The key code that play reads held for a control under the player's
// settings now, or none while play reads the fixed keys' keystrokes instead
// (custom keys off). The game answers (the entry point plugs it in); a host
// that presses keys for the player, such as the page's touch controls, asks
// at each press.
using BoundKeyReader = std::optional<uint8_t> (*)(BoundControl control);
void SetBoundKeyReader(BoundKeyReader reader);
std::optional<uint8_t> BoundKey(BoundControl control);

// The one host of the program, set by the entry point or by a test.
Platform& Host();
void SetHost(Platform* host);

// The play state as JSON, written by --state; the shell provides it.
using StateReporter = std::string (*)();
void SetStateReporter(StateReporter reporter);
std::string ReportState();

// What the entry point plugs into the seam: the host, the state reporter and
// the reader of the player's keys.
struct SeamState {
    Platform* CurrentHost = nullptr;
    StateReporter Reporter = nullptr;
    BoundKeyReader BoundKeys = nullptr;
};
extern SeamState Seam;

}  // namespace jex::platform
