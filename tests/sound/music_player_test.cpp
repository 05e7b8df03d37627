// The speaker music player: the note table, the music-string notation and
// its timing, tick by tick, as the speaker hears it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/settings.h"
#include "input/timer.h"
#include "sound/music_player.h"
#include "sound/sound_effects.h"
#include "support/test_host.h"

using namespace jex::config;
using namespace jex::hosts::headless;
using namespace jex::hosts::common;
using namespace jex::input;
using namespace jex::platform;
using namespace jex::sound;

namespace {

// A headless host that also keeps the moment each change was stamped with.
class StampingHost : public jex::hosts::headless::HeadlessPlatform {
public:
    StampingHost() : HeadlessPlatform(HostOptions{}) {}
    // Calls the base first, so SpeakerDivisor still answers as on the plain headless host.
    void SetSpeaker(uint16_t divisor, uint64_t atMicros) override {
        HeadlessPlatform::SetSpeaker(divisor, atMicros);
        Changes.push_back({divisor, atMicros});
    }
    // Pairs of divisor and microseconds, in the order the calls came.
    std::vector<std::pair<uint16_t, uint64_t>> Changes;
};

using ToneRuns = std::vector<std::pair<uint16_t, int>>;

// Plays music without waiting for real time: a test starts a string or an effect, then calls Tick
// for each timer tick and looks at the divisor the headless host was given. The player, timer and
// settings are globals, so SetUp initialises them again for each test.
class MusicPlayerTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        InstallTimer();
        InitMusicPlayer();
        InitSoundEffects();
    }
    // One timer tick; the speaker's divisor after it.
    uint16_t Tick() {
        // Passing the exact moment the next tick is due runs that one tick and no more.
        ServiceTimer(NextTickMicros());
        return host_.SpeakerDivisor();
    }
    // Runs of (divisor, ticks) from tick 1 up to and including the tick on
    // which the player falls idle.
    std::vector<std::pair<uint16_t, int>> Runs(const std::string& text, uint8_t ratio = 1) {
        SetTimerRatio(ratio);
        PlayMusic(text);
        std::vector<std::pair<uint16_t, int>> runs;
        // The limit ends the test if the player never falls idle.
        for (int tick = 0; tick < 10000; ++tick) {
            uint16_t d = Tick();
            if (!runs.empty() && runs.back().first == d) {
                ++runs.back().second;
            } else {
                runs.push_back({d, 1});
            }
            // Checked after the tick is counted, so the idle tick is part of the last run. "l4n50"
            // lasts 9 ticks, 8 sounding and 1 silent; with the idle tick the runs are {1063, 8},
            // {0, 2}.
            if (MusicIdle()) break;
        }
        return runs;
    }
    // The index counts from 0 while N counts from 1, as N0 is a rest: N45 is Note(44).
    static uint16_t Note(int index) { return BuildNoteTable()[static_cast<std::size_t>(index)]; }
};

TEST(NoteTable, HasTheTellingDivisors) {
    const auto table = BuildNoteTable();
    // A divisor is inverse to its pitch, so twelve semitones up halve it, rounded: 18019, 9010,
    // 4505 and so on.
    const std::pair<int, uint16_t> rows[] = {{0, 18019}, {12, 9010}, {24, 4505}, {36, 2252}, {48, 1126},
                                             {57, 670},  {60, 563},  {72, 282},  {83, 149}};
    for (auto [index, divisor] : rows) EXPECT_EQ(table[index], divisor) << "note " << index;
    for (int i = 1; i < kNoteCount; ++i) EXPECT_LT(table[i], table[i - 1]) << "falls at every semitone, " << i;
}

TEST_F(MusicPlayerTest, PlaysTheShotAsFourOneTickNotesThenFallsSilent) {
    EXPECT_EQ(Runs("l96n50n55n60n65"), (ToneRuns{{1063, 1}, {796, 1}, {597, 1}, {447, 1}, {0, 1}}));
}

struct TimingCase {
    const char* Text;
    uint8_t Ratio;
    // Includes the idle tick, so a final {0, 2} is one silent tick of the note and the idle one.
    ToneRuns Expected;
    const char* Why;
};

// The ticks of a note are 4368 / (tempo * length), rounded: 4368 / (120 * 4) = 9.1 gives 9. Normal
// style silences an eighth of them, rounded down: 1 of 9, 5 of 45, none of 4; staccato silences a
// quarter, 2 of 9. A note that rounds to 0 still sounds for one tick, as at length 96.
TEST_F(MusicPlayerTest, FollowsTheNotationTickByTick) {
    // The divisors of C in octaves 4, 5 and 6, notes 48, 60 and 72 of the table.
    const uint16_t c4 = 1126, c5 = 563, c6 = 282;
    const TimingCase cases[] = {
        {"l4n50", 1, {{1063, 8}, {0, 2}}, "a quarter at 120: 9 ticks, the last silent"},
        {"c", 1, {{c4, 8}, {0, 2}}, "octave 4 and length 4 by default"},
        {"N0", 1, {{0, 10}}, "N0 is a rest"},
        {"N85", 1, {{0, 10}}, "N85 is out of range: a rest"},
        {"P4", 1, {{0, 10}}, "P is a rest"},
        {"oc", 1, {{Note(0), 8}, {0, 2}}, "O without digits sets octave 0"},
        {"l96lc", 1, {{c4, 8}, {0, 2}}, "L without digits sets 4"},
        {"t10c", 1, {{c4, 8}, {0, 2}}, "T10 is out of range: 120"},
        {"t255c", 1, {{c4, 4}, {0, 1}}, "4368 / 1020 = 4.28 gives 4 ticks, none of them silent"},
        {"t32l3c", 1, {{c4, 40}, {0, 6}}, "4368 / 96 = 45.5: a half rounds down to 45"},
        {"l8c", 1, {{c4, 5}, {0, 1}}, "4368 / 960 = 4.55 rounds up to 5"},
        {"c.", 1, {{c4, 11}, {0, 2}}, "a dot makes 12 ticks of 9"},
        {"l8.c", 1, {{c4, 5}, {0, 1}}, "a dot after L is skipped, not applied"},
        {"o6c#", 1, {{Note(73), 8}, {0, 2}}, "a sharp C in octave 6"},
        {"o6b#", 1, {{Note(83), 8}, {0, 2}}, "a sharp B in octave 6 stays at the top"},
        {"o6b+", 1, {{Note(83), 8}, {0, 2}}, "+ is a sharp too"},
        {"o0c-", 1, {{Note(0), 8}, {0, 2}}, "a flat C in octave 0 stays at the bottom"},
        {"o5>c", 1, {{c6, 8}, {0, 2}}, "> raises octave 5"},
        {"o6>c", 1, {{c6, 8}, {0, 2}}, "> does not raise octave 6"},
        {"o0<c", 1, {{Note(0), 8}, {0, 2}}, "< does not lower octave 0"},
        {"><c", 1, {{c4, 8}, {0, 2}}, "> then < is applied as both"},
        {"o4>>c", 1, {{c5, 8}, {0, 1}, {c4, 8}, {0, 2}}, "a second > is the letter: C, then the c"},
        {"o4>xc", 1, {{c5, 8}, {0, 1}, {c4, 8}, {0, 2}}, "the character after > is the letter"},
        {"o4>", 1, {{c5, 8}, {0, 2}}, "> at the end of the string plays C"},
        {"o7c", 1, {{Note(83), 8}, {0, 2}}, "octave 7 plays the nearest note there is"},
        {"o7<c", 1, {{c6, 8}, {0, 2}}, "< lowers octave 7 into the table"},
        {"l96l=9;c", 1, {{c4, 8}, {0, 2}}, "= skips to ; and takes the default"},
        {"l96c=3;", 1, {{c4, 1}, {0, 1}}, "= after a note takes the current length"},
        {"xo0;c", 1, {{c4, 8}, {0, 2}}, "X skips up to and past ;"},
        {"mlc", 1, {{c4, 9}, {0, 1}}, "legato sounds the whole length"},
        {"msc", 1, {{c4, 7}, {0, 3}}, "staccato: three quarters"},
        {"mlmnc", 1, {{c4, 8}, {0, 2}}, "MN is normal again"},
        {"MLC", 1, {{c4, 9}, {0, 1}}, "upper case reads the same"},
        {"l96n50l8",
         1,
         {{1063, 2}, {0, 1}},
         "commands after the last note read on its last tick keep it sounding"},
        {"t32l1n50....................", 1, {{1063, 1}, {0, 1}}, "a quotient above 32767 gives 0 ticks"},
        {"", 1, {{0, 1}}, "the empty string goes idle at the first tick"},
        {"l19n45n43n40", 1, {{Note(44), 2}, {Note(42), 2}, {Note(39), 2}, {0, 1}}, "length 19: 2 ticks"},
        {"l19n45n43n40", 2, {{Note(44), 4}, {Note(42), 4}, {Note(39), 4}, {0, 1}}, "doubled timer: 4 ticks"},
        {"l96n50n55", 2, {{1063, 1}, {796, 1}, {0, 1}}, "ninety-sixths stay 1 tick when doubled"},
        {"l4n50", 2, {{1063, 16}, {0, 3}}, "a quarter when doubled: 18 ticks, 2 silent"},
    };
    for (const TimingCase& c : cases) {
        EXPECT_EQ(Runs(c.Text, c.Ratio), c.Expected) << '"' << c.Text << "\": " << c.Why;
        // Each string must start from the defaults: the legato of "MLC" may not reach the final
        // "l4n50", which expects its silent ticks.
        StopMusic();
    }
}

TEST_F(MusicPlayerTest, ParseNumberWrapsAtSixteenBitsAndKeepsRangesAndDefaults) {
    struct Case {
        const char* Text;
        uint16_t Min, Max, Fallback, Expected;
        // Positions count from 1, so after "12x" 3 is the x, and after "200" 4 is just past the
        // end.
        uint16_t PositionAfter;
    } cases[] = {
        {"12x", 1, 128, 4, 12, 3},    {"x", 0, 7, 4, 0, 1},      {"x", 1, 7, 4, 4, 1},    {"200", 1, 128, 4, 4, 4},
        {"65537", 0, 65535, 9, 1, 6}, {"=abc;5", 1, 9, 7, 7, 6}, {"=abc", 1, 9, 7, 7, 5}, {"", 0, 9, 3, 0, 1},
    };
    // No digits count as 0, which is kept if the range allows it: "x" gives 0 for 0 to 7, but the
    // fallback 4 for 1 to 7. 65537 wraps to 1 before the range is checked.
    for (const Case& c : cases) {
        // Used only to load the string; with no tick run, ParseNumber starts at its first
        // character.
        PlayMusic(c.Text);
        EXPECT_EQ(ParseNumber(c.Min, c.Max, c.Fallback), c.Expected) << '"' << c.Text << '"';
        EXPECT_EQ(Music.Position, c.PositionAfter) << '"' << c.Text << '"';
    }
}

TEST_F(MusicPlayerTest, NothingIsHookedUntilTheFirstEffect) {
    EXPECT_FALSE(Music.Installed);
    EXPECT_EQ(Timer.UserTick, nullptr);
    PlayEffect(kSoundBullet);
    EXPECT_TRUE(Music.Installed);
    EXPECT_EQ(Timer.UserTick, &MusicTick);
}

// A global, because the timer's hook is a plain function pointer and cannot carry a counter.
int ChainedTicks = 0;
void CountChainedTick() { ++ChainedTicks; }

TEST_F(MusicPlayerTest, ChainsTheTickBeforeItAndTheExitStepSilencesAndUnhooks) {
    ChainedTicks = 0;
    // Hooked before any music starts, so the player finds it in place when it installs itself and
    // has to pass ticks on to it.
    HookUserTick(CountChainedTick);
    PlayMusic("l1c");
    EXPECT_EQ(Tick(), 1126);
    EXPECT_EQ(Tick(), 1126);
    EXPECT_EQ(ChainedTicks, 2);
    RunExitSteps();
    EXPECT_EQ(host_.SpeakerDivisor(), 0);
    // The exit step gives the hook back to its earlier owner instead of clearing it.
    EXPECT_EQ(Timer.UserTick, &CountChainedTick);
    HookUserTick(nullptr);
}

TEST_F(MusicPlayerTest, ANewStringCutsALongNoteAtOnceAndStartsAtTheNextTick) {
    PlayMusic("l1c");
    // The whole note would last 36 ticks, 4368 / 120, so it is still sounding when the next string
    // comes.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Tick(), 1126);
    PlayMusic("l96n50");
    // Checked with no tick in between: PlayMusic itself silences the speaker.
    EXPECT_EQ(host_.SpeakerDivisor(), 0) << "silent at once";
    EXPECT_EQ(Tick(), 1063);
    EXPECT_EQ(Tick(), 0);
    EXPECT_TRUE(MusicIdle());
}

TEST_F(MusicPlayerTest, StampsEveryChangeWithItsOwnTickEvenWhenTicksRunLate) {
    StampingHost host;
    SetHost(&host);
    // The new host has its own clock, so tick times must be counted from there for the due times
    // below to hold.
    ResetPit(host.NowMicros());
    PlayMusic("l96n50n55n60n65");
    // Drops what PlayMusic itself may have sent, leaving the changes made by the ticks.
    host.Changes.clear();
    uint64_t due[5];
    // At ratio 1 a tick is 65535 counts of the timer clock. Multiplying before dividing keeps
    // rounding errors from adding up, and the product needs 64 bits.
    for (int i = 0; i < 5; ++i) due[i] = (i + 1) * 65535ull * 1000000 / kPitClock;
    // The main loop was busy: five ticks come due at once.
    ServiceTimer(due[4] + 10000);
    ASSERT_EQ(host.Changes.size(), 5u);
    const uint16_t divisors[] = {1063, 796, 597, 447, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(host.Changes[i].first, divisors[i]);
        EXPECT_EQ(host.Changes[i].second, due[i]) << "tick " << i + 1;
    }
    // The steps silence the speaker through the current host, so they run before the switch back;
    // the local host must not stay set once it is destroyed.
    RunExitSteps();
    SetHost(&host_);
}

TEST_F(MusicPlayerTest, EffectsLastTheirNotesTicks) {
    struct Case {
        // The doubled timer doubles a note's ticks only where there is enough length to double:
        // the one-tick notes stay at 1, the two-tick notes go to 4.
        int Effect, Notes, TicksPerNoteNormal, TicksPerNoteDoubled;
    } cases[] = {
        {1, 4, 1, 1}, {2, 3, 1, 1}, {3, 3, 2, 4},  {4, 4, 1, 1},  {5, 4, 1, 1},  {6, 7, 1, 1},
        {7, 7, 1, 1}, {8, 7, 1, 1}, {9, 15, 1, 1}, {10, 4, 2, 4}, {11, 4, 2, 4},
    };
    for (const Case& c : cases) {
        for (uint8_t ratio : std::initializer_list<uint8_t>{1, 2}) {
            SetTimerRatio(ratio);
            PlayEffect(c.Effect);
            int sounding = 0, ticks = 0;
            while (ticks < 1000) {
                ++ticks;
                if (Tick() != 0) ++sounding;
                if (MusicIdle()) break;
            }
            int perNote = ratio == 1 ? c.TicksPerNoteNormal : c.TicksPerNoteDoubled;
            EXPECT_EQ(sounding, c.Notes * perNote) << "effect " << c.Effect << " at ratio " << int(ratio);
            // The extra tick is the one on which the player falls idle: effect 3 sounds for 3 * 2
            // = 6 ticks and is done on the 7th.
            EXPECT_EQ(ticks, c.Notes * perNote + 1) << "effect " << c.Effect << " at ratio " << int(ratio);
            StopMusic();
        }
    }
}

TEST_F(MusicPlayerTest, SoundOffOrFmDeviceTwoStartsNothingAndLetsAPlayingEffectEnd) {
    for (int setting = 0; setting < 2; ++setting) {
        // The first round leaves sound switched off; the second relies on this call to put it
        // back, or its grenade would not start.
        InitSoundEffects();
        PlayEffect(kSoundGrenade);  // 2 ticks a note: 45, 43, 40
        EXPECT_EQ(Tick(), Note(44));
        if (setting == 0) Config.SoundEnabled = false;
        if (setting == 1) Config.FmDevice = kFmDeviceSilent;
        PlayEffect(kSoundBullet);
        // Still the grenade's first note: the refused shot, which would sound 1063, neither
        // replaces nor restarts it.
        EXPECT_EQ(Tick(), Note(44)) << "setting " << setting;
        EXPECT_EQ(Tick(), Note(42)) << "setting " << setting;
        EXPECT_EQ(Tick(), Note(42));
        EXPECT_EQ(Tick(), Note(39));
        EXPECT_EQ(Tick(), Note(39));
        EXPECT_EQ(Tick(), 0);
        EXPECT_TRUE(MusicIdle());
    }
    InitSoundEffects();
    Config.FmDevice = 3;  // another FM device changes nothing
    PlayEffect(kSoundBullet);
    EXPECT_EQ(Tick(), 1063);
}

TEST_F(MusicPlayerTest, AnEffectReplacesThePlayingOneAndANumberOutsideTheTableSilences) {
    PlayEffect(kSoundExplosion);
    EXPECT_EQ(Tick(), Note(4));
    PlayEffect(kSoundBullet);  // the shot cuts off the explosion
    EXPECT_EQ(Tick(), 1063);
    EXPECT_EQ(Tick(), 796);
    for (int outside : {0, 12, -1}) {
        // A fresh effect each round, so that there is a sound for the outside number to cut off.
        PlayEffect(kSoundMonsterWakes);
        EXPECT_EQ(Tick(), Note(67));
        PlayEffect(outside);
        // A number outside 1 to 11 has the empty string, which goes idle only at its first tick.
        Tick();
        EXPECT_EQ(host_.SpeakerDivisor(), 0) << "effect " << outside;
        EXPECT_TRUE(MusicIdle()) << "effect " << outside;
    }
    EXPECT_EQ(EffectString(0), "");
    EXPECT_EQ(EffectString(12), "");
}

TEST_F(MusicPlayerTest, TakesOnlyTheFirst255Characters) {
    // A one-tick rest and spaces up to 255 characters, then a note that
    // must not play.
    std::string text = "l96p" + std::string(251, ' ') + "c";
    PlayMusic(text);
    EXPECT_EQ(Music.MusicString.size(), kMusicStringMax);
    // Had the c been kept, one of these ticks would return its divisor instead of 0.
    for (int i = 0; i < 5 && !MusicIdle(); ++i) EXPECT_EQ(Tick(), 0);
    EXPECT_TRUE(MusicIdle());
}

TEST_F(MusicPlayerTest, FmHooksFindNothing) {
    EXPECT_FALSE(FmPresent());
    StartSound();
    StartMusic();
    SoundIdle();
    // An installed player would mean that one of the three calls had started a string.
    EXPECT_FALSE(Music.Installed) << "the hooks play nothing";
}

}  // namespace
