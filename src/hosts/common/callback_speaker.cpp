#include "hosts/common/callback_speaker.h"

#include <algorithm>

namespace jex::hosts::common {

namespace {

// The callbacks run on the host's thread, between the game's turns and the
// host's own work: room for one late callback on top of two buffers.
constexpr double kSlackMicros = 15000;
// Leave the mapping alone while it stays this far around its aim; beyond,
// the output's clock and the host clock have drifted and it is moved back.
constexpr double kDriftMicros = 30000;
// How quickly the mapping follows the callbacks' moments (jitter smoothing).
constexpr double kFollow = 0.05;

}  // namespace

void CallbackSpeaker::Open(int sampleRate, int bufferFrames, int volume) {
    synth_ = std::make_unique<SpeakerSynth>(sampleRate, volume);
    const double buffer = (bufferFrames + SpeakerSynth::kLookahead) * 1e6 / synth_->SampleRate();
    // A buffer filled now is heard after the one playing and its own.
    minBehind_ = 2 * buffer;
    behind_ = minBehind_ + kSlackMicros;
    maxBehind_ = behind_ + kDriftMicros;
    anchored_ = false;
    queue_.clear();
    queue_.reserve(kQueue);
}

void CallbackSpeaker::SetTone(uint16_t divisor, uint64_t atMicros) {
    if (!synth_) return;
    if (queue_.size() == kQueue) queue_.erase(queue_.begin());  // keep the latest
    queue_.push_back(Change{divisor, static_cast<double>(atMicros)});
}

bool CallbackSpeaker::Fill(float* out, std::size_t count, double now) {
    if (!synth_) {
        std::fill(out, out + count, 0.0f);
        return false;
    }
    const double rate = synth_->SampleRate();
    if (!anchored_) {
        // After a sleep the tones that woke the output are already due: the
        // clock starts at the first of them, so that none is cut short.
        chunkMicros_ = now - behind_;
        if (!queue_.empty()) chunkMicros_ = std::min(chunkMicros_, queue_.front().AtMicros);
        anchored_ = true;
    } else {
        chunkMicros_ += (now - behind_ - chunkMicros_) * kFollow;
        chunkMicros_ = std::clamp(chunkMicros_, now - maxBehind_, now - minBehind_);
    }
    const double base = static_cast<double>(synth_->Position());
    for (const Change& c : queue_) synth_->Schedule(c.Divisor, base + (c.AtMicros - chunkMicros_) * rate / 1e6);
    queue_.clear();
    synth_->Render(out, count);
    chunkMicros_ += static_cast<double>(count) * 1e6 / rate;
    if (!synth_->Silent()) {
        quietSince_ = -1;
        return true;
    }
    if (quietSince_ < 0) quietSince_ = now;
    return now - quietSince_ < kSleepAfterMicros;
}

}  // namespace jex::hosts::common
