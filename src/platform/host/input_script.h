// Scripted input: key presses, releases and typed text at given ticks,
// counted from start-up without wrapping. One event a line, '#' comments:
//   TICK down CODE    TICK up CODE    TICK text STRING
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jex::host {

struct ScriptEvent {
    enum class Type { Down, Up, Char };
    uint64_t Tick = 0;
    Type Kind = Type::Down;
    uint8_t Code = 0;
    char Character = 0;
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

private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    bool leftShift_ = false;
    bool rightShift_ = false;
    bool ctrl_ = false;
};

}  // namespace jex::host
