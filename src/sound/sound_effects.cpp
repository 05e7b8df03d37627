// Stand-in until the speaker player is built: effects are silent.
#include "sound/sound_effects.h"

#include "frontend/settings.h"

void InitSoundEffects() {
    Config.SoundEnabled = true;
    Config.MusicEnabled = false;
    Config.FmDevice = 0;
}
void StartSound() {}
void StartMusic() {}
void SoundIdle() {}
void PlayEffect(int) {}
bool FmPresent() { return false; }
