// The PC speaker as a sound: a square wave of 1193180 / divisor Hz, made
// band-limited so that high tones do not whistle with aliases, faded in and
// out over a couple of milliseconds so that tones do not click. The window
// host plays it on the audio device; jextool renders it into WAV files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace jex::hosts::common {

class SpeakerSynth {
public:
    // Volume 0..100 (0 silences); the loudness follows its square, so 50
    // sounds about half as loud as 100.
    SpeakerSynth(int sampleRate, int volume);

    // From sample time atSample (samples since the first one rendered, may
    // be fractional) the speaker sounds divisor (0 = silence). Changes come
    // in time order; one earlier than the one before it, or one whose time
    // has already been rendered, takes effect as soon as possible.
    void Schedule(uint16_t divisor, double atSample);

    // Renders the next count samples, in -1..1.
    void Render(float* out, std::size_t count);

    // Samples rendered so far.
    uint64_t Position() const { return out_; }
    int SampleRate() const { return rate_; }
    // True when nothing sounds, nothing is still fading and no tone waits.
    bool Silent() const;
    // Changes waiting to be rendered.
    std::size_t Pending() const { return count_; }

    // The frequency a divisor sounds, Hz.
    static double Frequency(uint16_t divisor);

    // Changes that may wait at once; more drop the oldest.
    static constexpr std::size_t kMaxPending = 1024;
    // The band-limited step spans this many samples either side of a step,
    // and the output runs this many samples behind the square it follows.
    static constexpr int kStepHalfWidth = 32;
    static constexpr int kLookahead = kStepHalfWidth + 1;
    // The fade in and out of every tone, in seconds.
    static constexpr double kRampSeconds = 0.002;

private:
    struct Change {
        uint16_t Divisor;
        double At;
    };
    void GenerateOne();
    void AddStep(double at, double size);
    void ApplyChange(uint16_t divisor);

    static constexpr std::size_t kRing = 128;  // > lookahead + step width
    int rate_;
    double gain_;
    // Pending changes, a ring in time order.
    std::array<Change, kMaxPending> pending_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    double lastAt_ = 0;
    // The square: its phase in periods, the increment per sample, and the
    // level it is at (+1 or -1). It keeps running while it fades out.
    double phase_ = 0;
    double increment_ = 0;
    double level_ = 1;
    // The fade: position 0..1 along the raised cosine, and where it heads.
    double ramp_ = 0;
    double rampStep_;
    bool on_ = false;
    // Samples ahead of the output: the band-limited square and the fade.
    std::array<double, kRing> square_{};
    std::array<double, kRing> fade_{};
    uint64_t gen_ = 0;          // next sample to generate
    uint64_t out_ = 0;          // next sample to output
    uint64_t lastAudible_ = 0;  // one past the last generated sample with a fade above 0
};

}  // namespace jex::hosts::common
