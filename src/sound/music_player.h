// The PC speaker music player: PlayMusic stores a music string, and the
// handler hooked to the user timer tick reads it a command at a time, sounds
// each note on the speaker and counts the ticks of its length.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace jex::sound {

// The note table covers octaves 0 to 6: "C" of octave 0 is index 0, "B" of
// octave 6 is index 83.
constexpr int kNoteCount = 84;
constexpr int kHighestNote = kNoteCount - 1;
// A music string is a Pascal string of at most 255 characters.
constexpr std::size_t kMusicStringMax = 255;
// The PIT's input clock as the player counts it (1193180 / divisor Hz).
constexpr double kSpeakerClock = 1193180.0;
// 18.2 ticks per second × 240: 4368 / (tempo × length) is the length in
// ticks of a 1/length note at tempo quarter notes per minute.
constexpr double kTicksPerBeatUnit = 4368.0;

// Articulation: the eighths of a note's length that sound.
constexpr uint16_t kLegato = 8;
constexpr uint16_t kNormal = 7;
constexpr uint16_t kStaccato = 6;

struct MusicPlayerModule {
    std::string MusicString;    // the string being played
    uint16_t Position = 0;      // 1-based index of the next character; 0 idle
    uint16_t SoundTicks = 0;    // ticks left of the current tone or rest
    uint16_t SilenceTicks = 0;  // ticks of silence to follow it
    uint16_t Length = 4;
    uint16_t Tempo = 120;
    uint16_t Octave = 4;
    uint16_t Articulation = kNormal;
    std::array<uint16_t, kNoteCount> NoteTable{};
    bool Installed = false;
    void (*SavedUserTick)() = nullptr;
    // The speaker as the handler left it (PIT channel 2 and port 0x61
    // together): the divisor sounding, 0 while off, and what the host was
    // last told.
    uint16_t Speaker = 0;
    uint16_t SpeakerTold = 0;
    bool InTick = false;  // the tick handler is running: times are the tick's
};

extern MusicPlayerModule Music;

// Start-up step: nothing installed, nothing hooked until the first effect.
void InitMusicPlayer();
// Plays a music string from the start, replacing whatever is playing; the
// first note sounds at the next timer tick.
void PlayMusic(std::string_view text);
// Silences the speaker and goes idle.
void StopMusic();
// Builds the note table and hooks the tick; the first PlayMusic does it.
void InstallMusicPlayer();
// The tick handler, run once per timer interrupt.
void MusicTick();
// Parsing helpers on the current string at the current position.
void NoteDuration();
uint16_t ParseNumber(uint16_t min, uint16_t max, uint16_t fallback);
// True while no string plays (position 0); the speaker is then silent.
bool MusicIdle();
// The 84 divisors by the table's rule: entry 83 is 8000 Hz, and each lower
// entry a semitone below the unrounded value of the one above.
std::array<uint16_t, kNoteCount> BuildNoteTable();

}  // namespace jex::sound
