// The speaker synthesiser. The square wave is built from band-limited steps:
// each edge of the ideal square is replaced by the integral of a
// Kaiser-windowed sinc whose band ends below half the sample rate, placed at
// the edge's exact fractional time. What the ideal square has above that band
// is left out instead of folding back as an alias. Each tone is faded in and
// out along a short raised cosine.
#include "hosts/common/speaker_synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace jex::hosts::common {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The band of the step, as a fraction of the sample rate: the window's
// transition runs from about 0.39 to 0.475, beyond which it passes less than
// -90 dB, so that nothing above half the sample rate comes back.
constexpr double kCutoff = 0.43;
constexpr double kKaiserBeta = 9.0;
// Table points per sample of the step's shape (linear interpolation between).
constexpr int kOversample = 256;
// Tones above this fraction of the sample rate are beyond the band: silent.
constexpr double kHighestTone = 0.45;

double BesselI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 60; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
        if (term < sum * 1e-17) break;
    }
    return sum;
}

// The band-limited unit step H(x) for x in -half..half, at kOversample
// points per sample: 0 before, 1 after.
const std::vector<double>& StepTable() {
    static const std::vector<double> table = [] {
        const int half = SpeakerSynth::kStepHalfWidth;
        const int points = 2 * half * kOversample + 1;
        std::vector<double> impulse(points);
        const double i0Beta = BesselI0(kKaiserBeta);
        for (int j = 0; j < points; ++j) {
            double x = -half + static_cast<double>(j) / kOversample;
            double u = 2 * kCutoff * x;
            double sinc = u == 0 ? 1.0 : std::sin(kPi * u) / (kPi * u);
            double r = x / half;
            double window = BesselI0(kKaiserBeta * std::sqrt(std::max(0.0, 1 - r * r))) / i0Beta;
            impulse[j] = 2 * kCutoff * sinc * window;
        }
        std::vector<double> step(points, 0.0);
        for (int j = 1; j < points; ++j) {
            step[j] = step[j - 1] + 0.5 * (impulse[j - 1] + impulse[j]) / kOversample;
        }
        const double total = step.back();
        for (double& v : step) v /= total;
        return step;
    }();
    return table;
}

double BandLimitedStep(double x) {
    const int half = SpeakerSynth::kStepHalfWidth;
    if (x <= -half) return 0;
    if (x >= half) return 1;
    const std::vector<double>& t = StepTable();
    double f = (x + half) * kOversample;
    std::size_t j = static_cast<std::size_t>(f);
    if (j >= t.size() - 1) return 1;
    double frac = f - static_cast<double>(j);
    return t[j] + frac * (t[j + 1] - t[j]);
}

}  // namespace

SpeakerSynth::SpeakerSynth(int sampleRate, int volume) : rate_(sampleRate > 0 ? sampleRate : 48000) {
    double v = std::clamp(volume, 0, 100) / 100.0;
    gain_ = 0.5 * v * v;
    rampStep_ = 1.0 / std::max(1.0, kRampSeconds * rate_);
    StepTable();  // built here, not in the first audio callback
}

double SpeakerSynth::Frequency(uint16_t divisor) { return divisor ? 1193180.0 / divisor : 0.0; }

void SpeakerSynth::Schedule(uint16_t divisor, double atSample) {
    if (atSample < lastAt_) atSample = lastAt_;
    lastAt_ = atSample;
    if (count_ == kMaxPending) {
        head_ = (head_ + 1) % kMaxPending;
        --count_;
    }
    pending_[(head_ + count_) % kMaxPending] = Change{divisor, atSample};
    ++count_;
}

bool SpeakerSynth::Silent() const { return count_ == 0 && !on_ && ramp_ <= 0 && out_ >= lastAudible_; }

void SpeakerSynth::ApplyChange(uint16_t divisor) {
    double f = Frequency(divisor);
    if (divisor == 0 || f >= kHighestTone * rate_) {
        // The square keeps running at its last pitch while it fades out.
        on_ = false;
        return;
    }
    on_ = true;
    increment_ = f / rate_;
}

void SpeakerSynth::AddStep(double at, double size) {
    // The ideal step is in the square's level already; here only what the
    // band-limited step differs from it by, over the samples around it.
    int64_t first = static_cast<int64_t>(std::ceil(at - kStepHalfWidth));
    int64_t last = static_cast<int64_t>(std::floor(at + kStepHalfWidth));
    for (int64_t m = first; m <= last; ++m) {
        double x = static_cast<double>(m) - at;
        double residual = BandLimitedStep(x) - (x >= 0 ? 1.0 : 0.0);
        square_[static_cast<std::size_t>(m) % kRing] += size * residual;
    }
}

void SpeakerSynth::GenerateOne() {
    const uint64_t n = gen_;
    while (count_ > 0 && pending_[head_].At < static_cast<double>(n) + 1) {
        ApplyChange(pending_[head_].Divisor);
        head_ = (head_ + 1) % kMaxPending;
        --count_;
    }
    if (on_) {
        ramp_ = std::min(1.0, ramp_ + rampStep_);
    } else {
        ramp_ = std::max(0.0, ramp_ - rampStep_);
    }
    double fade = ramp_ >= 1 ? 1.0 : (ramp_ <= 0 ? 0.0 : 0.5 - 0.5 * std::cos(kPi * ramp_));
    // The square from sample n - 1 to n: high for the first half of each
    // period, low for the second. It rests (holding its level) while silent.
    if (increment_ > 0 && (on_ || ramp_ > 0)) {
        double next = phase_ + increment_;
        const double start = static_cast<double>(n) - 1;
        if (phase_ < 0.5 && next >= 0.5) {
            AddStep(start + (0.5 - phase_) / increment_, -2.0);
            level_ = -1;
        }
        if (next >= 1.0) {
            AddStep(start + (1.0 - phase_) / increment_, 2.0);
            level_ = 1;
            next -= 1.0;
        }
        phase_ = next;
    }
    square_[n % kRing] += level_;
    fade_[n % kRing] = fade;
    if (fade > 0) lastAudible_ = n + 1;
    ++gen_;
}

void SpeakerSynth::Render(float* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        while (gen_ <= out_ + kLookahead) GenerateOne();
        std::size_t slot = out_ % kRing;
        out[i] = static_cast<float>(square_[slot] * fade_[slot] * gain_);
        square_[slot] = 0;
        fade_[slot] = 0;
        ++out_;
    }
}

}  // namespace jex::hosts::common
