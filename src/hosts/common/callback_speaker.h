// The PC speaker on an audio output that asks for its samples in callbacks
// run on the host's own thread (the page's Web Audio). The game hands over
// tone changes stamped with the host clock; each callback says the moment it
// runs, and the speaker maps the host clock onto its own sample clock a fixed
// few buffers behind, so that every change is heard at its tick's own moment
// however the callbacks happened to run. The sound is the band-limited square
// of speaker_synth.h, as on the desktop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "hosts/common/speaker_synth.h"

namespace jex::hosts::common {

class CallbackSpeaker {
public:
    // The output's sample rate and the frames of each callback.
    void Open(int sampleRate, int bufferFrames, int volume);
    bool IsOpen() const { return synth_ != nullptr; }

    // A tone of 1193180 / divisor Hz, or silence for 0, from the given
    // moment of the host clock.
    void SetTone(uint16_t divisor, uint64_t atMicros);

    // Renders count samples for a callback that runs at nowMicros (host
    // clock). Returns false when the speaker has been quiet for a while and
    // nothing waits, so that the output may sleep.
    bool Fill(float* out, std::size_t count, double nowMicros);

    // How far behind the host clock the output plays, in microseconds.
    double BehindMicros() const { return behind_; }

    // The output slept and starts again: map the clocks afresh.
    void Restart() { anchored_ = false; }

    // Quiet this long before the output may sleep.
    static constexpr double kSleepAfterMicros = 2e6;

private:
    struct Change {
        uint16_t Divisor;
        double AtMicros;
    };
    static constexpr std::size_t kQueue = 256;

    std::unique_ptr<SpeakerSynth> synth_;
    std::vector<Change> queue_;
    bool anchored_ = false;
    double chunkMicros_ = 0;  // the host-clock moment of the next sample
    double behind_ = 0;
    double minBehind_ = 0;
    double maxBehind_ = 0;
    double quietSince_ = -1;
};

}  // namespace jex::hosts::common
