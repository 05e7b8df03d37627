// jextool music: the speaker's changes tick by tick, and WAV files rendered
// by the game's synthesiser, measured.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sound/spectrum.h"
#include "support/game_run.h"

namespace {

// Each line is a tick and the timer divisor set on it, with 0 for silence. A 96th note at the
// default tempo is about 0.4 of a tick, yet each note still gets a whole one, so none is lost.
TEST(MusicCommand, LogsTheShotsFourNotesOnConsecutiveTicksThenSilence) {
    ScratchDir dir(false);
    RunResult r = RunTool(dir, {"music", "log", "l96n50n55n60n65"});
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_EQ(r.Output, "1 1063\n2 796\n3 597\n4 447\n5 0\n");
}

TEST(MusicCommand, LogsAtTheDoubledTimerAndLogsNothingForSilence) {
    ScratchDir dir(false);
    // With the timer doubled the notes start 4 ticks apart, which is 2 ticks at the normal rate.
    RunResult grenade = RunTool(dir, {"music", "log", "l19n45n43n40", "--ratio", "2"});
    EXPECT_EQ(grenade.Output, "1 1419\n5 1593\n9 1894\n13 0\n");
    // Only changes are logged: a rest that starts from silence changes nothing, so there is not
    // even a line with 0.
    RunResult rest = RunTool(dir, {"music", "log", "p4"});
    EXPECT_EQ(rest.ExitCode, 0);
    EXPECT_EQ(rest.Output, "");
}

// When the tool fails, Wav stays empty with a Rate of 0, and Output says why. Tests therefore
// check the rate before they touch the samples.
struct Rendered {
    WavSound Wav;
    std::string Output;
};

// The scratch folder is removed on return, so the file is read into memory here.
Rendered RenderWav(const std::vector<std::string>& extra) {
    ScratchDir dir(false);
    std::vector<std::string> args = {"music", "wav"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), {"-o", "note.wav"});
    Rendered r;
    RunResult run = RunTool(dir, args);
    r.Output = run.Output;
    if (run.ExitCode == 0) r.Wav = ReadWav(dir.Read("note.wav"));
    return r;
}

// The samples from 10 ms after the tone starts to 10 ms before it stops.
std::vector<float> SteadyPart(const WavSound& w) {
    // Samples of exactly 0 are stripped from both ends to find the tone; an entirely silent sound
    // leaves first equal to last and gives an empty result.
    std::size_t first = 0, last = w.Samples.size();
    while (first < last && w.Samples[first] == 0) ++first;
    while (last > first && w.Samples[last - 1] == 0) --last;
    // A hundredth of the rate is 10 ms: 480 samples at 48000, 441 at 44100. Cutting it off keeps
    // the tone's onset and stop out of the spectrum.
    std::size_t edge = static_cast<std::size_t>(w.Rate / 100);
    // Without this a tone of 20 ms or less would put the start of the range behind its end.
    if (last - first <= 2 * edge) return {};
    return std::vector<float>(w.Samples.begin() + static_cast<long>(first + edge),
                              w.Samples.begin() + static_cast<long>(last - edge));
}

TEST(MusicCommand, RendersAOneNoteStringAtItsDivisorsFrequency) {
    // The notes run from about 66 Hz (1193180 / 18019) to about 8008 Hz (1193180 / 149). The rate
    // is text because it goes on the command line as it stands.
    const struct {
        const char* Text;
        uint16_t Divisor;
        const char* Rate;
    } cases[] = {{"l4n1", 18019, "48000"}, {"l4n49", 1126, "48000"}, {"l4n67", 398, "48000"},
                 {"l4n84", 149, "48000"},  {"l4n58", 670, "44100"},  {"l4n67", 398, "22050"}};
    for (const auto& c : cases) {
        Rendered r = RenderWav({c.Text, "--rate", c.Rate});
        ASSERT_EQ(r.Wav.Rate, std::stoi(c.Rate)) << c.Text << ": " << r.Output;
        std::vector<float> steady = SteadyPart(r.Wav);
        ASSERT_FALSE(steady.empty()) << c.Text;
        double expected = 1193180.0 / c.Divisor;
        // The tolerance is relative, 1 percent, so it is about 0.7 Hz for the lowest note and 80
        // Hz for the highest.
        EXPECT_NEAR(StrongestFrequency(steady, r.Wav.Rate), expected, expected * 0.01)
            << c.Text << " at " << c.Rate;
    }
}

TEST(MusicCommand, RendersA3kHzNoteWithoutAliases) {
    Rendered r = RenderWav({"l4n67"});
    ASSERT_EQ(r.Wav.Rate, 48000) << r.Output;
    std::vector<float> steady = SteadyPart(r.Wav);
    ASSERT_FALSE(steady.empty());
    // An overtone above half the rate would fold back to a place between the harmonics. Nine times
    // 2998 Hz is 26982, which folds to 48000 - 26982 = 21018, 32 Hz away from the seventh harmonic
    // at 20986, and so would be measured here.
    EXPECT_LT(WorstNonHarmonicDb(steady, 48000, 1193180.0 / 398), -40);
}

TEST(MusicCommand, TheWavLastsTheNotesTicksAndEndsSilent) {
    // A quarter at tempo 120 sounds 8 ticks of 65535 / 1193182 s: 439 ms.
    for (const char* ratio : {"1", "2"}) {
        Rendered r = RenderWav({"l4n49", "--ratio", ratio});
        ASSERT_EQ(r.Wav.Rate, 48000) << r.Output;
        const std::vector<float>& s = r.Wav.Samples;
        std::size_t first = 0, last = s.size();
        while (first < last && s[first] == 0) ++first;
        while (last > first && s[last - 1] == 0) --last;
        double sounding = static_cast<double>(last - first) / 48000;
        // At ratio 2 the timer's period is halved and the ticks are doubled, so both cases expect
        // about 439 ms. The 4 ms tolerance is far below one tick of either timer, so a note one
        // tick too long or short fails.
        double expected = std::string(ratio) == "1" ? 8 * 65535.0 / 1193182 : 16 * 32767.0 / 1193182;
        EXPECT_NEAR(sounding, expected, 0.004) << "ratio " << ratio;
        EXPECT_LT(first, 48u) << "the note starts with the file";
        // At least 10 ms of silence, 480 samples, must follow the note.
        EXPECT_GT(s.size() - last, 48u * 10) << "quiet at the end";
    }
}

TEST(MusicCommand, RefusesWhatItCannotDoWithAMessage) {
    const struct {
        std::vector<std::string> Args;
        const char* Says;
    } cases[] = {
        {{"music", "log"}, "no music string"},
        {{"music", "log", "c", "--ratio", "3"}, "--ratio"},
        {{"music", "log", "c", "--ratio"}, "--ratio"},
        {{"music", "wav", "c"}, "-o"},
        {{"music", "wav", "c", "-o", "x.wav", "--rate", "100"}, "--rate"},
        {{"music", "log", "c", "d"}, "one music string"},
        {{"music", "play", "c"}, "unknown action"},
        {{"music", "log", "c", "--volume", "3"}, "unknown option"},
    };
    // These are errors of usage, so each gives exit code 2, and the message must name the option
    // or argument at fault.
    for (const auto& c : cases) {
        ScratchDir dir(false);
        RunResult r = RunTool(dir, c.Args);
        EXPECT_EQ(r.ExitCode, 2) << c.Says;
        EXPECT_NE(r.Output.find(c.Says), std::string::npos) << r.Output;
    }
}

TEST(MusicCommand, RefusesAWavOfHours) {
    // Twenty-dot rests of 32767 ticks each: over ten hours.
    std::string hours = "t32l1";
    for (int i = 0; i < 12; ++i) hours += "p" + std::string(19, '.');
    ScratchDir dir(false);
    RunResult r = RunTool(dir, {"music", "wav", hours, "-o", "long.wav"});
    EXPECT_EQ(r.ExitCode, 2);
    EXPECT_NE(r.Output.find("minutes"), std::string::npos) << r.Output;
    // The length has to be refused without leaving a partly written file behind.
    EXPECT_FALSE(dir.Exists("long.wav"));
}

}  // namespace
