// The PC speaker music player. PlayMusic only stores the string; MusicTick,
// hooked to the user timer tick, reads it a command at a time, programs the
// speaker's tone and counts each note's ticks. Every change of the speaker is
// handed to the host stamped with the nominal time of its tick.
#include "sound/music_player.h"

#include <cmath>

#include "input/timer.h"
#include "platform/machine.h"
#include "platform/platform.h"
#include "platform/runtime.h"

namespace jex::sound {

MusicPlayerModule Music;

namespace {

// Tells the host what the speaker now does, once per change, stamped with
// the nominal time of the tick being handled, or with the present moment for
// the main line. Within a tick the handler may switch the speaker off and on
// again (the "N" command does), which on the PC took microseconds; the host
// hears only the net result.
void TellSpeaker() {
    if (Music.Speaker == Music.SpeakerTold) return;
    Music.SpeakerTold = Music.Speaker;
    platform::Host().SetSpeaker(Music.Speaker,
                                Music.InTick ? platform::CurrentTickMicros() : platform::Host().NowMicros());
}

void SpeakerOff() { Music.Speaker = 0; }

void SpeakerTone(uint16_t divisor) { Music.Speaker = divisor; }

// Letter notes of octave 7 lie beyond the table (indices 84 to 95); they play
// its highest entry, the nearest pitch there is.
void SoundNote(unsigned index) { SpeakerTone(Music.NoteTable[index > kHighestNote ? kHighestNote : index]); }

bool CharLeft() { return Music.Position >= 1 && Music.Position <= Music.MusicString.size(); }

char PeekChar() {
    char c = Music.MusicString[Music.Position - 1];
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The next character in upper case, advancing; 0 when none remains.
char TakeChar() {
    if (!CharLeft()) return 0;
    char c = PeekChar();
    ++Music.Position;
    return c;
}

// Advances past the characters up to the next ";" and past that ";".
void SkipToSemicolon() {
    while (CharLeft()) {
        char c = TakeChar();
        if (c == ';') break;
    }
}

int LetterOffset(char letter) {
    switch (letter) {
        case 'A': return 9;
        case 'B': return 11;
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        default: return 0;  // not a letter: "C" of the octave
    }
}

void PlayerExit() {
    StopMusic();
    input::HookUserTick(Music.SavedUserTick);
    Music.Installed = false;
}

}  // namespace

void InitMusicPlayer() { Music = MusicPlayerModule{}; }

std::array<uint16_t, kNoteCount> BuildNoteTable() {
    // From 8000 Hz down, a semitone at a time, each entry rounded from the
    // unrounded running value.
    std::array<uint16_t, kNoteCount> table{};
    const double factor = std::exp(std::log(2.0) / 12.0);
    double divisor = kSpeakerClock / 8000.0;
    for (int i = kHighestNote; i >= 0; --i) {
        table[i] = static_cast<uint16_t>(std::lround(divisor));
        divisor *= factor;
    }
    return table;
}

void InstallMusicPlayer() {
    if (Music.Installed) return;
    Music.Installed = true;
    Music.NoteTable = BuildNoteTable();
    StopMusic();
    // Never chain to itself (a second start-up step in the same run).
    Music.SavedUserTick = input::Timer.UserTick == &MusicTick ? nullptr : input::Timer.UserTick;
    input::HookUserTick(MusicTick);
    platform::RegisterExitStep(PlayerExit);
}

void StopMusic() {
    if (!Music.Installed) return;
    Music.Position = 0;  // first: the handler now only counts down
    Music.SoundTicks = 0;
    Music.SilenceTicks = 0;
    SpeakerOff();
    TellSpeaker();
}

void PlayMusic(std::string_view text) {
    if (text.size() > kMusicStringMax) text = text.substr(0, kMusicStringMax);
    if (!Music.Installed) InstallMusicPlayer();
    StopMusic();
    Music.MusicString.assign(text);
    Music.Length = 4;
    Music.Tempo = 120;
    Music.Octave = 4;
    Music.Articulation = kNormal;
    Music.Position = 1;  // last: until now the handler saw an idle player
}

bool MusicIdle() { return Music.Position == 0; }

uint16_t ParseNumber(uint16_t min, uint16_t max, uint16_t fallback) {
    if (CharLeft() && PeekChar() == '=') {
        SkipToSemicolon();
        return fallback;
    }
    uint16_t value = 0;
    while (CharLeft() && PeekChar() >= '0' && PeekChar() <= '9') {
        value = static_cast<uint16_t>(value * 10 + (PeekChar() - '0'));  // wraps, as on the PC
        ++Music.Position;
    }
    return (value >= min && value <= max) ? value : fallback;
}

void NoteDuration() {
    uint16_t len = ParseNumber(1, 128, Music.Length);
    double r = len;
    while (CharLeft() && PeekChar() == '.') {
        ++Music.Position;
        r *= 0.75;
    }
    r = Music.Tempo * r;
    double q = kTicksPerBeatUnit * input::TimerRatio();
    uint16_t ticks;
    if (r > q) {
        ticks = 1;
    } else {
        double quotient = q / r;
        if (quotient > 32767.0) {
            ticks = 0;
        } else {
            double whole = std::floor(quotient);
            ticks = static_cast<uint16_t>(whole + (quotient - whole > 0.5 ? 1 : 0));
        }
    }
    uint16_t silence = 0;
    if (Music.Articulation < kLegato) {
        silence = static_cast<uint16_t>(static_cast<uint16_t>(ticks * (kLegato - Music.Articulation)) >> 3);
    }
    Music.SilenceTicks = silence;
    Music.SoundTicks = static_cast<uint16_t>(ticks - silence);
}

namespace {

// One tick of the player; returns when a note or rest starts, the string
// ends, or the counts still run.
void PlayerStep() {
    if (Music.SoundTicks > 0) {
        --Music.SoundTicks;
        if (Music.SoundTicks > 0) return;
    }
    if (Music.SilenceTicks > 0) {
        Music.SoundTicks = Music.SilenceTicks;
        Music.SilenceTicks = 0;
        SpeakerOff();
        return;
    }
    if (Music.Position == 0) return;
    if (Music.Position > Music.MusicString.size()) {
        Music.Position = 0;
        SpeakerOff();
        return;
    }
    while (CharLeft()) {
        char ch = TakeChar();
        switch (ch) {
            case 'O': Music.Octave = ParseNumber(0, 7, 4); continue;
            case 'L': Music.Length = ParseNumber(1, 128, 4); continue;
            case 'T': Music.Tempo = ParseNumber(32, 255, 120); continue;
            case 'M':
                if (CharLeft()) {
                    switch (TakeChar()) {
                        case 'L': Music.Articulation = kLegato; break;
                        case 'N': Music.Articulation = kNormal; break;
                        case 'S': Music.Articulation = kStaccato; break;
                        default: break;
                    }
                }
                continue;
            case 'P':
                SpeakerOff();
                NoteDuration();
                return;
            case 'N': {
                uint16_t n = ParseNumber(1, kNoteCount, 0);
                SpeakerOff();
                if (n > 0) SoundNote(n - 1u);
                NoteDuration();
                return;
            }
            case 'X': SkipToSemicolon(); continue;
            case 'A':
            case 'B':
            case 'C':
            case 'D':
            case 'E':
            case 'F':
            case 'G':
            case '>':
            case '<': {
                unsigned index = 12u * Music.Octave;
                // The character after ">" or "<" is always taken as the
                // letter, even when it is not one; after ">", a "<" there is
                // applied too (but a second ">" is not).
                if (ch == '>') {
                    if (CharLeft()) ch = PeekChar();
                    ++Music.Position;
                    if (index <= 71) index += 12;
                }
                if (ch == '<') {
                    if (CharLeft()) ch = PeekChar();
                    ++Music.Position;
                    if (index >= 12) index -= 12;
                }
                index += static_cast<unsigned>(LetterOffset(ch));
                if (CharLeft() && (PeekChar() == '#' || PeekChar() == '+')) {
                    ++Music.Position;
                    if (index < kHighestNote) ++index;
                }
                if (CharLeft() && PeekChar() == '-') {
                    ++Music.Position;
                    if (index > 0) --index;
                }
                SpeakerOff();
                SoundNote(index);
                NoteDuration();
                return;
            }
            default: continue;  // not a command: skipped
        }
    }
    // The string ended after commands without a note; the next tick finds
    // the position past its end and goes idle.
}

}  // namespace

void MusicTick() {
    if (Music.SavedUserTick) Music.SavedUserTick();  // chain to the handler before us
    Music.InTick = true;
    PlayerStep();
    TellSpeaker();
    Music.InTick = false;
}

}  // namespace jex::sound
