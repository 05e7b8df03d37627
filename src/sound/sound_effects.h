// The eleven sound effects and the sound settings that gate them.
#pragma once

void InitSoundEffects();
void StartSound();
void StartMusic();
void SoundIdle();
void PlayEffect(int effect);
bool FmPresent();
