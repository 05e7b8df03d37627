// A demo: an input script whose header lines ("NAME VALUE", before the first
// event) carry what a replay needs besides the keys: the random seed, the
// level the run starts on, the settings that change play, and the ticks at
// which the end tile was reached and the recording stopped.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/settings.h"
#include "hosts/common/input_script.h"  // hosts::common::ScriptHeaderLine, a plain record

namespace jex::shell {

// Where the hero was at a tick of the recorded run, so that a replay that
// goes another way can be caught where it parts.
struct DemoTrack {
    uint64_t Tick = 0;
    int HeroX = 0;
    int HeroY = 0;
    int ScreenColumn = 1;
    int Band = 0;
    bool operator==(const DemoTrack&) const = default;
};

struct DemoHeader {
    std::optional<uint32_t> Seed;
    std::string Level;                  // "EPISODE/LEVEL.map", loaded as -c loads it
    std::optional<uint64_t> Done;       // the first state showing the level done
    std::optional<uint64_t> End;        // the tick the recording stopped at
    std::optional<int16_t> Difficulty;  // as jex.cfg holds it: 5, 3, 1 or -3
    std::optional<uint8_t> Speed;       // the game speed: 1, 2, 4 or 6
    std::optional<bool> EnhancedKeyboard;
    std::optional<uint8_t> TimerRatio;  // 2, or 1 for a run with -np
    std::optional<bool> CustomKeys;
    std::optional<decltype(config::Settings::KeyBindings)> Keys;  // the custom keys' codes
    std::optional<bool> Joystick;
    std::optional<bool> Respawn;    // monsters come back
    std::vector<DemoTrack> Tracks;  // "track TICK X Y SCREEN BAND", in tick order
};

// Whether a level's path stays inside the game folder: relative, each part
// a plain name as an episode's (no "..", "\\", ":", nor a device name of
// Windows), with no control characters.
bool IsLevelInGameFolder(const std::string& path);

// Reads the values of a script's header lines; throws std::runtime_error
// naming the file, the line and what is wrong.
DemoHeader ReadDemoHeader(const std::vector<hosts::common::ScriptHeaderLine>& lines, const std::string& fileName);

// The header's lines, one "NAME VALUE" a line, after a comment.
std::string FormatDemoHeader(const DemoHeader& header);

}  // namespace jex::shell
