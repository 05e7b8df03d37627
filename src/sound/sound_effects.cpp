// The effect table and the check of the sound settings before an effect is
// handed to the speaker player; the FM hooks stay empty.
#include "sound/sound_effects.h"

#include <array>

#include "config/settings.h"
#include "sound/music_player.h"

namespace jex::sound {

namespace {

// Stored exactly so; the notation is case-insensitive. Effect 9 plays the
// notes 6 and 2 between 61 and 63 where a 62 might be expected: that is the
// original's string.
constexpr std::array<std::string_view, kEffectCount> kEffectStrings{
    "l96n50n55n60n65",
    "l96n50n55n50",
    "l19n45n43n40",
    "l96n68n70n68n72",
    "l96n50n53n54n55",
    "l96n55n54n53n52n51n50n49",
    "l64n5n3n4n6n1n3n2",
    "l96n55n56n57n58n59n60n61",
    "l96n52n53n54n55n56n57n58n59n60n61n6n2n63n64n65",
    "l19n68n71n74n78",
    "l19n78n74n71n68",
};

}  // namespace

void InitSoundEffects() {
    config::Config.SoundEnabled = true;
    config::Config.MusicEnabled = false;
    config::Config.FmDevice = 0;
}

void StartSound() {}
void StartMusic() {}
void SoundIdle() {}
bool FmPresent() { return false; }

std::string_view EffectString(int effect) {
    if (effect < 1 || effect > kEffectCount) return {};
    return kEffectStrings[static_cast<std::size_t>(effect - 1)];
}

void PlayEffect(int effect) {
    if (config::Config.FmDevice == kFmDeviceSilent || !config::Config.SoundEnabled) return;
    PlayMusic(EffectString(effect));
}

}  // namespace jex::sound
