// The player's settings, which every module reads directly, and the bytes of
// their 21-byte file "jex.cfg" both ways.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace jex::config {

constexpr int kSettingsFileBytes = 21;
inline constexpr const char* kSettingsFileName = "jex.cfg";

struct Settings {
    uint8_t DisplayDriver = 0;
    bool SoundEnabled = true;
    uint8_t GameSpeed = 2;   // 1 Fast, 2 Normal, 4 Slow, 6 Very Slow
    int16_t Difficulty = 3;  // 5 Easy, 3 Medium, 1 Hard, -3 InSaNe
    bool MonsterRespawn = false;
    uint8_t FmDevice = 0;
    uint8_t FmVolume = 0;
    bool JoystickEnabled = false;
    bool MusicEnabled = false;
    bool CustomKeys = true;
    // Key codes of the controls Left, Right, Fire, Jump, Select weapon,
    // Use bottle, Toss Grenade.
    std::array<uint8_t, 7> KeyBindings{75, 77, 57, 72, 49, 35, 34};
    // Button bits of the joystick functions Fire, Jump, Weapon, Health.
    std::array<uint8_t, 4> JoystickButtonMask{};
};

extern Settings Config;

// The file's bytes, both ways; DecodeSettings takes at least 21 bytes and
// reports whether music is to be started.
std::vector<uint8_t> EncodeSettings(const Settings& s, bool fmPresent);
bool DecodeSettings(const uint8_t* bytes, Settings& s);

}  // namespace jex::config
