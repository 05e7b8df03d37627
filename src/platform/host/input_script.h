// Scripted input: key presses, releases and typed text at given ticks,
// counted from start-up without wrapping. One event a line, '#' comments:
//   TICK down CODE    TICK up CODE    TICK text STRING
// and for a game controller (the window host only):
//   TICK pad down BUTTON    TICK pad up BUTTON    TICK pad stick X Y
// with BUTTON one of a b x y start back up down left right (the D-pad) and
// the stick's X and Y from -32768 to 32767.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/pad_roles.h"

namespace jex::host {

struct ScriptEvent {
    enum class Type { Down, Up, Char, PadDown, PadUp, PadStick };
    uint64_t Tick = 0;
    Type Kind = Type::Down;
    uint8_t Code = 0;
    char Character = 0;
    PadControl Button = PadControl::A;
    int16_t StickX = 0, StickY = 0;
};

class InputScript {
public:
    // Throws std::runtime_error naming the file and line of a bad event.
    static InputScript Load(const std::string& fileName);
    static InputScript Parse(const std::string& text, const std::string& fileName);

    // Delivers every event due by the given tick to the keyboard port.
    // Returns whether anything was delivered.
    bool Feed(uint64_t ticksSinceStart);
    // The tick of the next event, or UINT64_MAX when none is left.
    uint64_t NextTick() const;
    bool Empty() const { return next_ >= events_.size(); }
    // Where the controller's events go; without one they are dropped.
    using PadSink = std::function<void(const ScriptEvent&)>;
    void SetPadSink(PadSink sink) { padSink_ = std::move(sink); }
    bool HasPadEvents() const;

private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    PadSink padSink_;
    bool leftShift_ = false;
    bool rightShift_ = false;
    bool ctrl_ = false;
};

}  // namespace jex::host
