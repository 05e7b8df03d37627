// The eleven sound effects, each a music string for the speaker player, the
// sound settings that gate them, and the hooks for FM sound hardware (which
// detect nothing and play nothing).
#pragma once

#include <string_view>

namespace jex::sound {

constexpr int kEffectCount = 11;

// The effects by their numbers.
constexpr int kSoundNone = 0;
constexpr int kSoundBullet = 1;          // a bullet is launched
constexpr int kSoundDroppedShot = 2;     // a dropped shot is launched
constexpr int kSoundGrenade = 3;         // a grenade is launched
constexpr int kSoundLightning = 4;       // a lightning bolt is launched
constexpr int kSoundHealth = 5;          // the hero's health goes up
constexpr int kSoundHurt = 6;            // the hero is hurt
constexpr int kSoundExplosion = 7;       // a monster or the hero explodes, every burst
constexpr int kSoundTreasure = 8;        // a treasure is collected
constexpr int kSoundSupply = 9;          // invincibility, bolts or grenades collected
constexpr int kSoundMonsterWakes = 10;   // the rising effect
constexpr int kSoundMonsterSleeps = 11;  // the falling effect

// The FM device setting that silences every effect.
constexpr int kFmDeviceSilent = 2;

// Start-up step: sound on, music off, FM device 0.
void InitSoundEffects();
// FM hooks: no device is ever found, so they do nothing.
void StartSound();
void StartMusic();
void SoundIdle();
bool FmPresent();
// Plays effect 1..11 on the speaker, cutting off any effect still playing,
// while the sound is on and the FM device is not 2; any other number plays
// the empty string, which silences the speaker at the next tick.
void PlayEffect(int effect);
// The music string of effect 1..11, the empty string otherwise.
std::string_view EffectString(int effect);

}  // namespace jex::sound
