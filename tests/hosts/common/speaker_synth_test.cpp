// The speaker synthesiser: the pitch of a divisor, no aliases from the
// square's high partials, no clicks where tones start and stop, silence at
// the end, and the volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "hosts/common/speaker_synth.h"
#include "sound/spectrum.h"

using namespace jex::hosts::common;

namespace {

std::vector<float> Render(SpeakerSynth& synth, double seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * synth.SampleRate()));
    synth.Render(out.data(), out.size());
    return out;
}

// A steady tone of the divisor, without its first and last 10 ms.
std::vector<float> SteadyTone(uint16_t divisor, int rate, double seconds = 0.4) {
    SpeakerSynth synth(rate, 100);
    synth.Schedule(divisor, 0);
    std::vector<float> all = Render(synth, seconds + 0.02);
    std::size_t edge = static_cast<std::size_t>(0.01 * rate);
    return std::vector<float>(all.begin() + static_cast<long>(edge), all.end() - static_cast<long>(edge));
}

float Peak(const std::vector<float>& x, std::size_t from, std::size_t to) {
    float p = 0;
    for (std::size_t i = from; i < to && i < x.size(); ++i) p = std::max(p, std::abs(x[i]));
    return p;
}

TEST(SpeakerSynth, SoundsTheDivisorsPitch) {
    const struct {
        uint16_t Divisor;
        int Rate;
    } cases[] = {{18019, 48000}, {1126, 48000}, {398, 48000}, {149, 48000}, {1063, 44100}, {149, 22050}};
    for (auto c : cases) {
        double expected = 1193180.0 / c.Divisor;
        double measured = StrongestFrequency(SteadyTone(c.Divisor, c.Rate), c.Rate);
        EXPECT_NEAR(measured, expected, expected * 0.01) << "divisor " << c.Divisor << " at " << c.Rate;
    }
}

TEST(SpeakerSynth, HasNoAliasesOfTheSquaresHighPartials) {
    const struct {
        uint16_t Divisor;
        int Rate;
    } cases[] = {{398, 48000}, {149, 48000}, {149, 44100}, {282, 44100}, {670, 48000}, {2252, 48000}};
    for (auto c : cases) {
        double f = 1193180.0 / c.Divisor;
        EXPECT_LT(WorstNonHarmonicDb(SteadyTone(c.Divisor, c.Rate), c.Rate, f), -40)
            << "divisor " << c.Divisor << " at " << c.Rate;
    }
}

TEST(SpeakerSynth, TheAliasMeasureCatchesANaiveSquare) {
    // The same measurement on a square switched at whole samples finds the
    // aliases the synthesiser must not have.
    const int rate = 48000;
    const double f = 1193180.0 / 398;
    std::vector<float> naive(19200);
    for (std::size_t i = 0; i < naive.size(); ++i) {
        double phase = std::fmod(static_cast<double>(i) * f / rate, 1.0);
        naive[i] = phase < 0.5 ? 0.5f : -0.5f;
    }
    EXPECT_GT(WorstNonHarmonicDb(naive, rate, f), -30);
}

TEST(SpeakerSynth, FadesTonesInAndOutWithoutAClickAndEndsInSilence) {
    const int rate = 48000;
    SpeakerSynth synth(rate, 100);
    // A low tone starts on its high level and stops in the middle of its low
    // one: unfaded, both ends would jump to the full level at once.
    const uint16_t divisor = 9010;  // 132 Hz
    const double start = 1000.25, stop = start + 0.2 * rate;
    synth.Schedule(divisor, start);
    synth.Schedule(0, stop);
    std::vector<float> out = Render(synth, 0.3);
    const float full = Peak(out, static_cast<std::size_t>(start) + 500, static_cast<std::size_t>(stop));
    ASSERT_GT(full, 0.3f);
    EXPECT_EQ(Peak(out, 0, 1000 - SpeakerSynth::kStepHalfWidth), 0.0f) << "silent before";
    // A quarter of a millisecond into the fade the level is still low.
    const auto s = static_cast<std::size_t>(start);
    EXPECT_LT(Peak(out, s, s + 12), 0.1f * full) << "no step at the start";
    const auto e = static_cast<std::size_t>(stop);
    EXPECT_GT(Peak(out, e, e + 12), 0.8f * full) << "still fading at the stop";
    const std::size_t quietFrom = e + static_cast<std::size_t>(SpeakerSynth::kRampSeconds * rate) + 2;
    EXPECT_EQ(Peak(out, quietFrom, out.size()), 0.0f) << "silent after the fade";
    EXPECT_TRUE(synth.Silent());
}

TEST(SpeakerSynth, ChangesPitchWithoutBreakingTheTone) {
    // Two notes back to back (a shot's one-tick notes): the level stays up
    // across the change.
    const int rate = 48000;
    SpeakerSynth synth(rate, 100);
    synth.Schedule(1063, 0);
    synth.Schedule(796, 2640);
    synth.Schedule(0, 5280);
    std::vector<float> out = Render(synth, 0.2);
    const float full = Peak(out, 200, 2640);
    for (std::size_t at = 2400; at < 2900; at += 50) {
        EXPECT_GT(Peak(out, at, at + 50), 0.8f * full) << "at sample " << at;
    }
    EXPECT_NEAR(StrongestFrequency(std::vector<float>(out.begin() + 2800, out.begin() + 5200), rate),
                1193180.0 / 796, 1193180.0 / 796 * 0.01);
}

TEST(SpeakerSynth, VolumeScalesAndZeroIsSilentAndHighTonesAreLeftOut) {
    const int rate = 48000;
    auto peakAt = [&](int volume, uint16_t divisor) {
        SpeakerSynth synth(rate, volume);
        synth.Schedule(divisor, 0);
        std::vector<float> out = Render(synth, 0.05);
        return Peak(out, 0, out.size());
    };
    const float full = peakAt(100, 1126);
    EXPECT_GT(full, 0.3f);
    EXPECT_LE(full, 1.0f);
    EXPECT_NEAR(peakAt(50, 1126), full / 4, full * 0.02);
    EXPECT_EQ(peakAt(0, 1126), 0.0f);
    // Divisor 1 is a 1.19 MHz tone: nothing of it lies in the band.
    EXPECT_EQ(peakAt(100, 1), 0.0f);
}

TEST(SpeakerSynth, ChangesOutOfOrderOrAlreadyPastTakeEffectAtOnce) {
    SpeakerSynth synth(48000, 100);
    std::vector<float> out = Render(synth, 0.01);
    synth.Schedule(1126, 100);  // long rendered already
    synth.Schedule(0, 50);      // earlier than the one before
    EXPECT_EQ(synth.Pending(), 2u);
    out = Render(synth, 0.01);
    EXPECT_EQ(synth.Pending(), 0u);
    out = Render(synth, 0.01);
    EXPECT_TRUE(synth.Silent());
    for (std::size_t i = 0; i < SpeakerSynth::kMaxPending + 10; ++i) synth.Schedule(i % 2 ? 0 : 1126, 1e6);
    EXPECT_EQ(synth.Pending(), SpeakerSynth::kMaxPending);
}

}  // namespace
