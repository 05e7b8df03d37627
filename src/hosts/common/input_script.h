// Scripted input: key presses, releases and typed text at given ticks,
// counted from start-up without wrapping. One event a line, '#' comments:
//   TICK down CODE    TICK up CODE    TICK text STRING
// and for a game controller (the window host only):
//   TICK pad down BUTTON    TICK pad up BUTTON    TICK pad stick X Y
// with BUTTON one of a b x y start back up down left right (the D-pad) and
// the stick's X and Y from -32768 to 32767.
// A demo file puts header lines "NAME VALUE" before the first event; the
// script keeps them for whoever plays the demo (shell/demo_header.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hosts/common/pad_roles.h"

namespace jex::hosts::common {

struct ScriptHeaderLine {
    std::string Name;
    std::string Value;
    int Line = 0;
};

// A controller button's name in a script ("a", "start", "up"...).
const char* PadControlName(PadControl control);

// The names a demo's header lines may have, and all of them for messages.
bool IsScriptHeaderName(const std::string& name);
std::string ScriptHeaderNames();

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
    // The tick of the last event, 0 when there is none.
    uint64_t LastTick() const;
    // The tick of the next event, or UINT64_MAX when none is left.
    uint64_t NextTick() const;
    bool Empty() const { return next_ >= events_.size(); }
    // Where the controller's events go; without one they are dropped.
    using PadSink = std::function<void(const ScriptEvent&)>;
    void SetPadSink(PadSink sink) { padSink_ = std::move(sink); }
    bool HasPadEvents() const;

    const std::vector<ScriptHeaderLine>& Header() const { return header_; }
    const std::vector<ScriptEvent>& Events() const { return events_; }
    // Adds an event still to come (the window's keys while a demo is
    // recorded), after the waiting events of its tick.
    void Push(const ScriptEvent& event);
    // Called with every event as it is delivered, at the tick it came.
    void OnDelivered(std::function<void(uint64_t tick, const ScriptEvent&)> hook) { delivered_ = std::move(hook); }

private:
    std::vector<ScriptHeaderLine> header_;
    std::vector<ScriptEvent> events_;
    std::function<void(uint64_t, const ScriptEvent&)> delivered_;
    std::size_t next_ = 0;
    PadSink padSink_;
    bool leftShift_ = false;
    bool rightShift_ = false;
    bool ctrl_ = false;
};

}  // namespace jex::hosts::common
