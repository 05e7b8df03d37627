// The player's settings, which every module reads directly, and the bytes of
// their 21-byte file "jex.cfg" both ways.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/key_codes.h"

namespace jex::config {

constexpr int kSettingsFileBytes = 21;
inline constexpr const char* kSettingsFileName = "jex.cfg";

// The difficulty levels, as stored: lower is harder.
constexpr int16_t kDifficultyEasy = 5;
constexpr int16_t kDifficultyMedium = 3;
constexpr int16_t kDifficultyHard = 1;
constexpr int16_t kDifficultyInsane = -3;
// The game speeds: the frame period in half timer ticks.
constexpr uint8_t kSpeedFast = 1;
constexpr uint8_t kSpeedNormal = 2;
constexpr uint8_t kSpeedSlow = 4;
constexpr uint8_t kSpeedVerySlow = 6;

struct Settings {
    uint8_t DisplayDriver = 0;
    bool SoundEnabled = true;
    uint8_t GameSpeed = kSpeedNormal;
    int16_t Difficulty = kDifficultyMedium;
    bool MonsterRespawn = false;
    uint8_t FmDevice = 0;
    uint8_t FmVolume = 0;
    bool JoystickEnabled = false;
    bool MusicEnabled = false;
    bool CustomKeys = true;
    // Key codes of the controls Left, Right, Fire, Jump, Select weapon,
    // Use bottle, Toss Grenade.
    std::array<uint8_t, 7> KeyBindings{platform::kScanLeft, platform::kScanRight, platform::kScanSpace,
                                       platform::kScanUp,   platform::kScanN,     platform::kScanH,
                                       platform::kScanG};
    // Button bits of the joystick functions Fire, Jump, Weapon, Health.
    std::array<uint8_t, 4> JoystickButtonMask{};
};

extern Settings Config;

// The file's bytes, both ways; DecodeSettings takes at least 21 bytes and
// reports whether music is to be started.
std::vector<uint8_t> EncodeSettings(const Settings& s, bool fmPresent);
bool DecodeSettings(const uint8_t* bytes, Settings& s);

}  // namespace jex::config
