// The game's sound as a player hears it: headless through the speaker log,
// and in its window with a real audio device (SDL's "disk" driver writes
// what the device plays to a file, the dummy video driver stands in for a
// display). The hero walks over two treasures; the second one's sound is
// still playing when the run ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/game_run.h"

namespace {

// Sets environment variables for the game run, and puts them back after.
class ScopedEnvironment {
public:
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first, it->second->c_str(), 1);
            } else {
                unsetenv(it->first);
            }
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// A one-screen level: the hero starts on a treasure in row 14 and walks
// east to another four columns on.
std::string TreasureWalk() {
    std::string rows = std::string(121, '2') + "\n";
    for (int r = 1; r <= 14; ++r) {
        std::string row = "1" + std::string(119, '.') + "1";
        if (r == 14) row[4] = 'a', row[8] = 'b';
        rows += row + "\n";
    }
    rows += std::string(121, '1') + "\n" + std::string(121, '.') + "\n";
    return "bands 1\nband 0\n" + rows + "links\n0 0 1 0 -> 4 14 1 0\n";
}

struct Burst {
    double Start, Length;  // seconds
};

std::vector<Burst> Bursts(const std::vector<float>& s, int rate) {
    std::vector<Burst> bursts;
    const std::size_t quiet = static_cast<std::size_t>(rate / 100);  // 10 ms of zeros ends one
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == 0) ++i;
        if (i == s.size()) break;
        std::size_t start = i, lastSound = i;
        while (i < s.size() && i - lastSound < quiet) {
            if (s[i] != 0) lastSound = i;
            ++i;
        }
        bursts.push_back({static_cast<double>(start) / rate, static_cast<double>(lastSound + 1 - start) / rate});
    }
    return bursts;
}

void LayOutTheWalk(const ScratchDir& dir) {
    dir.Write("walk.lvl", TreasureWalk());
    RunResult built = RunTool(dir, {"map", "build", "walk.lvl", "-o", "walk.map"});
    ASSERT_EQ(built.ExitCode, 0) << built.Output;
    dir.Write("walk.txt", "2 down 77\n");
}

TEST(GameSound, TheSpeakerLogHasEveryChangeAtItsTickAndEndsSilent) {
    ScratchDir dir;
    LayOutTheWalk(dir);
    RunResult run = RunGame(dir, {"--headless", "-c", "walk.map", "--script", "walk.txt", "--exit-after", "38",
                                  "--speaker-log", "speaker.log"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    std::vector<std::string> lines = Lines(dir.Read("speaker.log"));
    ASSERT_GE(lines.size(), 9u);
    // The first treasure: notes 55 to 61 on seven consecutive ticks, then
    // silence on the eighth.
    const char* divisors[] = {"796", "752", "709", "670", "632", "597", "563", "0"};
    uint64_t first = std::stoull(lines[0]);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(lines[i], std::to_string(first + i) + " " + divisors[i]);
    }
    // The second is cut by the end of the program, which silences the
    // speaker on the tick it ends at.
    EXPECT_EQ(lines.back(), "38 0");
    const std::string& before = lines[lines.size() - 2];
    EXPECT_NE(before.substr(before.rfind(' ')), " 0") << "still sounding before the end: " << before;
}

TEST(GameSound, EffectsPlayInTimeOnTheAudioDeviceAndTheSpeakerEndsSilent) {
#ifdef __SANITIZE_ADDRESS__
    // The device runs in real time; a game slowed several times by the
    // sanitizers cannot keep its sounds' lengths, which the plain build checks.
    GTEST_SKIP() << "real-time sound is checked in the build without sanitizers";
#endif
    ScratchDir dir;
    LayOutTheWalk(dir);
    const std::string raw = (dir / "speaker.raw").string();
    RunResult run;
    {
        ScopedEnvironment env;
        env.Set("SDL_AUDIODRIVER", "disk");
        env.Set("SDL_DISKAUDIOFILE", raw);
        env.Set("SDL_VIDEODRIVER", "dummy");
        // At the doubled timer the treasures' sounds start on ticks 3 and 35
        // and last 7 ticks each; tick 38 is in the middle of the second.
        run = RunGame(dir, {"-c", "walk.map", "--script", "walk.txt", "--exit-after", "38"});
    }
    if (run.Output.find("no audio device") != std::string::npos ||
        run.Output.find("No display") != std::string::npos) {
        GTEST_SKIP() << "no SDL disk audio or dummy video here: " << run.Output;
    }
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    // The device plays 32-bit floats, mono, at 48000 Hz, as the speaker asks.
    std::string bytes = dir.Read("speaker.raw");
    // The run lasts 38 ticks, 1.04 s; a busy machine makes the disk driver
    // fall behind its rate, so the file may hold a little less.
    ASSERT_GT(bytes.size(), 4u * 48000 * 9 / 10) << "nine tenths of a second of sound at least";
    std::vector<float> samples(bytes.size() / 4);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 4);

    std::vector<Burst> bursts = Bursts(samples, 48000);
    ASSERT_EQ(bursts.size(), 2u);
    // SDL's disk driver runs a few per cent faster than the clock, so the
    // times on the file's sample clock are a little longer than the game's.
    const double tick = 32767.0 / 1193182;
    EXPECT_NEAR(bursts[0].Length, 7 * tick, 7 * tick * 0.12) << "the whole first sound";
    EXPECT_NEAR(bursts[1].Start - bursts[0].Start, 32 * tick, 32 * tick * 0.12) << "in time with the game";
    EXPECT_LT(bursts[1].Length, 5 * tick) << "cut by the end of the program";
    // The cut is faded, and the device played silence before it closed.
    const std::size_t end = static_cast<std::size_t>((bursts[1].Start + bursts[1].Length) * 48000);
    EXPECT_LT(std::abs(samples[end - 1]), 0.02f);
    EXPECT_GE(samples.size() - end, 48u * 4) << "some quiet at the very end";
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
}

}  // namespace
