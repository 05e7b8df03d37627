// The speaker of an output that asks for samples in callbacks: tones come out
// at their own moments, a fixed delay behind the host clock, whatever the
// callbacks' timing, and tones that wake a sleeping output keep their length.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hosts/common/callback_speaker.h"

namespace {

using jex::hosts::common::CallbackSpeaker;

constexpr int kRate = 48000;
constexpr int kFrames = 1024;
constexpr double kFrameMicros = kFrames * 1e6 / kRate;
constexpr uint16_t kTone = 2000;  // about 600 Hz
constexpr double kAudible = 0.01;

// Runs callbacks from the moment start, each late by jitter(i) microseconds.
std::vector<float> RunCallbacks(CallbackSpeaker& speaker, double start, int count, double (*jitter)(int)) {
    std::vector<float> all;
    std::vector<float> buffer(kFrames);
    for (int i = 0; i < count; ++i) {
        speaker.Fill(buffer.data(), buffer.size(), start + i * kFrameMicros + jitter(i));
        all.insert(all.end(), buffer.begin(), buffer.end());
    }
    return all;
}

double NoJitter(int) { return 0; }
double Jitter(int i) { return (i * 7919 % 11) * 900.0; }  // 0..9 ms late, unevenly

// Sample indices where the sound starts and where it ends (the last audible one).
std::pair<int, int> Sounding(const std::vector<float>& samples) {
    int first = -1, last = -1;
    for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
        if (std::fabs(samples[i]) < kAudible) continue;
        if (first < 0) first = i;
        last = i;
    }
    return {first, last};
}

TEST(CallbackSpeaker, PlaysATonesStartAndEndTheirOwnTimeApartWhateverTheCallbacksTiming) {
    for (auto jitter : {NoJitter, Jitter}) {
        CallbackSpeaker speaker;
        speaker.Open(kRate, kFrames, 100);
        const double start = 1e6;
        speaker.SetTone(kTone, static_cast<uint64_t>(start + 100000));
        speaker.SetTone(0, static_cast<uint64_t>(start + 300000));
        std::vector<float> out = RunCallbacks(speaker, start, 40, jitter);
        auto [first, last] = Sounding(out);
        ASSERT_GE(first, 0);
        const double length = (last - first) * 1e6 / kRate;
        EXPECT_NEAR(length, 200000, 3000);
        // The first callback maps the clocks: its first sample is the moment
        // it ran less the delay.
        const double heardAt = start - speaker.BehindMicros() + first * 1e6 / kRate;
        if (jitter == NoJitter) {
            EXPECT_NEAR(heardAt, start + 100000, 2000);
        }
    }
}

TEST(CallbackSpeaker, TonesThatWakeASleepingOutputKeepTheirLength) {
    CallbackSpeaker speaker;
    speaker.Open(kRate, kFrames, 100);
    std::vector<float> buffer(kFrames);
    // Quiet until the output may sleep.
    double now = 1e6;
    bool awake = true;
    for (int i = 0; i < 200 && awake; ++i, now += kFrameMicros) awake = speaker.Fill(buffer.data(), kFrames, now);
    ASSERT_FALSE(awake) << "a silent speaker never let its output sleep";
    // A short effect set while the output sleeps; it wakes a while later,
    // after the whole effect's time has gone by.
    now += 5e6;
    speaker.SetTone(kTone, static_cast<uint64_t>(now));
    speaker.SetTone(kTone / 2, static_cast<uint64_t>(now + 40000));
    speaker.SetTone(0, static_cast<uint64_t>(now + 110000));
    speaker.Restart();
    std::vector<float> out = RunCallbacks(speaker, now + 150000, 20, NoJitter);
    auto [first, last] = Sounding(out);
    ASSERT_GE(first, 0) << "the effect was lost";
    EXPECT_NEAR((last - first) * 1e6 / kRate, 110000, 3000);
    EXPECT_TRUE(speaker.Fill(buffer.data(), kFrames, now + 150000 + 20 * kFrameMicros));
}

}  // namespace
