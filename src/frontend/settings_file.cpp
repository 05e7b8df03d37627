#include "frontend/settings_file.h"

#include "config/settings.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/runtime.h"
#include "sound/sound_effects.h"

namespace jex::frontend {

namespace {
// The settings are 21 bytes; a file many times that is no settings file.
constexpr uint64_t kSettingsFileMostBytes = 4096;
}  // namespace

void LoadSettings() {
    if (!platform::FileExists(config::kSettingsFileName)) {
        // Defaults; FmDevice, FmVolume and the button masks keep what the
        // modules set at start-up.
        config::Settings d;
        config::Config.DisplayDriver = d.DisplayDriver;
        config::Config.SoundEnabled = d.SoundEnabled;
        config::Config.GameSpeed = d.GameSpeed;
        config::Config.Difficulty = d.Difficulty;
        config::Config.MonsterRespawn = d.MonsterRespawn;
        config::Config.JoystickEnabled = d.JoystickEnabled;
        config::Config.MusicEnabled = d.MusicEnabled;
        config::Config.CustomKeys = d.CustomKeys;
        config::Config.KeyBindings = d.KeyBindings;
        return;
    }
    std::vector<uint8_t> bytes = platform::ReadWholeFile(config::kSettingsFileName, kSettingsFileMostBytes);
    // DecodeSettings gets a bare pointer and no length, so a file that is too short must be
    // stopped here; a longer one passes this test.
    if (bytes.size() < config::kSettingsFileBytes) {
        platform::RaiseRuntimeError(platform::kReadFault, config::kSettingsFileName,
                                    "the settings file has " + std::to_string(bytes.size()) +
                                        " bytes, it needs 21 (delete it to start with the defaults)");
    }
    // Music starts only when the decoder returns true; the defaults path above returns before this
    // and starts none.
    if (config::DecodeSettings(bytes.data(), config::Config)) sound::StartMusic();
}

void SaveSettings() {
    // Under the folder's lock, so that another game's start-up never takes
    // this write's temporary file for a killed run's.
    platform::FolderLock lock;
    platform::WriteFileAtomically(config::kSettingsFileName,
                                  config::EncodeSettings(config::Config, sound::FmPresent()));
}

}  // namespace jex::frontend
