/*
 * Keeps the one shared settings object and converts settings to and from a fixed byte layout.
 * Encoder and decoder must agree on every offset, or a saved file reads back into the wrong
 * fields.
 */
#include "config/settings.h"

namespace jex::config {

Settings Config;

namespace {
uint8_t OnOff(bool on) { return on ? 255 : 0; }
}  // namespace

std::vector<uint8_t> EncodeSettings(const Settings& s, bool fmPresent) {
    std::vector<uint8_t> b(kSettingsFileBytes);
    b[0] = s.DisplayDriver;
    b[1] = s.SoundEnabled ? 1 : 0;
    b[2] = s.GameSpeed;
    // Insane is -3, whose low byte would be 253; it is stored as 255 instead, and decoding maps
    // 255 back.
    b[3] = s.Difficulty == kDifficultyInsane ? 255 : static_cast<uint8_t>(s.Difficulty & 0xFF);
    b[4] = OnOff(s.MonsterRespawn);
    b[5] = s.FmDevice;
    b[6] = fmPresent ? s.FmVolume : 15;
    b[7] = OnOff(s.JoystickEnabled);
    b[8] = OnOff(s.MusicEnabled);
    b[9] = OnOff(s.CustomKeys);
    for (int i = 0; i < 7; ++i) b[10 + i] = s.KeyBindings[i];
    for (int i = 0; i < 4; ++i) b[17 + i] = s.JoystickButtonMask[i];
    return b;
}

bool DecodeSettings(const uint8_t* b, Settings& s) {
    s.DisplayDriver = b[0];
    s.SoundEnabled = b[1] != 0;
    s.GameSpeed = b[2];
    s.Difficulty = b[3] == 255 ? kDifficultyInsane : b[3];
    // Only exactly 255 counts as on here and for b[9], while b[1], b[7] and b[8] accept any
    // nonzero byte.
    s.MonsterRespawn = b[4] == 255;
    s.FmDevice = b[5];
    s.FmVolume = b[6];
    s.JoystickEnabled = b[7] != 0;
    s.MusicEnabled = b[8] != 0;
    s.CustomKeys = b[9] == 255;
    for (int i = 0; i < 7; ++i) s.KeyBindings[i] = b[10 + i];
    for (int i = 0; i < 4; ++i) s.JoystickButtonMask[i] = b[17 + i];
    return s.MusicEnabled;
}

}  // namespace jex::config
