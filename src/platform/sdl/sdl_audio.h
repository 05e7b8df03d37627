// The PC speaker on the host's audio device: time-stamped tone changes
// played as a band-limited square wave a fixed few milliseconds behind.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/host/speaker_synth.h"

namespace jex::sdl {

class SdlSpeaker {
public:
    SdlSpeaker();
    ~SdlSpeaker();
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    // Opens the audio device; false (and one line on the console) when there
    // is none, after which the game plays silently.
    bool Open(int volume);
    // Lets the last tone fade out, then closes the device.
    void Close();
    // A tone of 1193180 / divisor Hz, or silence for 0, from the given
    // moment of the host clock.
    void SetTone(uint16_t divisor, uint64_t atMicros);

    // How far behind the host clock the speaker plays at least (the
    // device's own buffer comes on top), in microseconds; more when the
    // device takes larger buffers.
    static constexpr double kBehindMicros = 12000;

private:
    static void Callback(void* self, uint8_t* stream, int bytes);
    void Fill(float* out, int count);
    void Push(uint16_t divisor, double atSteadyMicros);

    struct Change {
        uint16_t Divisor;
        double AtMicros;  // on the speaker's own steady clock
    };
    static constexpr std::size_t kQueue = 256;

    bool open_ = false;
    uint32_t device_ = 0;
    std::unique_ptr<host::SpeakerSynth> synth_;
    // Changes from the game, waiting for the audio callback (under the
    // device lock).
    std::array<Change, kQueue> queue_{};
    std::size_t queueCount_ = 0;
    // The host-clock moment the next sample to render stands for, and the
    // bounds it is kept in relative to the moment of the callback.
    bool anchored_ = false;
    double chunkMicros_ = 0;
    double behind_ = kBehindMicros;
    double minBehind_ = 0;
    double maxBehind_ = 0;
    uint64_t callbacks_ = 0;  // callbacks run, for Close to wait on
};

}  // namespace jex::sdl
