#include "frontend/settings_file.h"

#include "config/settings.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "sound/sound_effects.h"

void LoadSettings() {
    if (!FileExists(kSettingsFileName)) {
        // Defaults; FmDevice, FmVolume and the button masks keep what the
        // modules set at start-up.
        Settings d;
        Config.DisplayDriver = d.DisplayDriver;
        Config.SoundEnabled = d.SoundEnabled;
        Config.GameSpeed = d.GameSpeed;
        Config.Difficulty = d.Difficulty;
        Config.MonsterRespawn = d.MonsterRespawn;
        Config.JoystickEnabled = d.JoystickEnabled;
        Config.MusicEnabled = d.MusicEnabled;
        Config.CustomKeys = d.CustomKeys;
        Config.KeyBindings = d.KeyBindings;
        return;
    }
    std::vector<uint8_t> bytes = ReadWholeFile(kSettingsFileName);
    if (bytes.size() < kSettingsFileBytes) {
        RaiseRuntimeError(kReadFault, kSettingsFileName,
                          "the settings file has " + std::to_string(bytes.size()) +
                              " bytes, it needs 21 (delete it to start with the defaults)");
    }
    if (DecodeSettings(bytes.data(), Config)) StartMusic();
}

void SaveSettings() { WriteFileAtomically(kSettingsFileName, EncodeSettings(Config, FmPresent())); }
