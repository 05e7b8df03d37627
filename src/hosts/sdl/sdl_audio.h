// The PC speaker on the host's audio device: time-stamped tone changes
// played as a band-limited square wave a few milliseconds behind. The
// device is open only while there is something to hear: after a silence it
// is closed (SDL's audio thread keeps waking while a device is merely
// paused, hundreds of times a second) and the next tone opens it again. How
// long a silence depends on the device: one that has been seen to sound a
// tone it was opened for no later than an open device would closes sooner.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "hosts/common/speaker_synth.h"
#include "hosts/sdl/sdl_handles.h"

namespace jex::hosts::sdl {

class SdlSpeaker {
public:
    SdlSpeaker();
    ~SdlSpeaker();
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    // Opens the audio device once to see that there is one; false (and one
    // line on the console) when there is none, after which the game plays
    // silently.
    bool Open(int volume);
    // Silence, the fade let out (a few milliseconds), and the device closed.
    void Close();
    // A tone of 1193180 / divisor Hz, or silence for 0, from the given
    // moment of the host clock.
    void SetTone(uint16_t divisor, uint64_t atMicros);
    // Called when the host waits: closes the device once the speaker has
    // been silent for CloseAfterSilenceMicros() and its fade has played out.
    void Idle();
    double CloseAfterSilenceMicros() const;
    // Whether every tone that opened the device again went out no later
    // than an open device would have sounded it, and at least one did.
    bool ReopensOnTime() const { return reopenedOnTime_ && !reopenedLate_; }

    bool DeviceOpen() const { return static_cast<bool>(device_); }
    // How far behind the host clock the speaker plays, in microseconds: the
    // device's own buffer, the synthesiser's lookahead and the slack for the
    // main loop to hand a change over late.
    double BehindMicros() const { return behind_; }
    // The device's pace as the host clock sees it, in microseconds a sample.
    double MicrosPerSample() const { return microsPerSample_; }
    int BufferSamples() const { return bufferSamples_; }
    int SampleRate() const { return rate_; }

    // For measuring the way to the device: called on the audio thread for
    // every change, with the moment it was asked for and the moment the
    // buffer that holds its first sample went to the device (microseconds
    // of the steady clock).
    using DeliveryProbe = void (*)(void* user, double askedMicros, double deliveredMicros);
    void SetDeliveryProbe(DeliveryProbe probe, void* user);

    // Silence this long closes the device; shorter rests within a tune or
    // between effects keep it open so that every tone stays on time.
    static constexpr double kCloseAfterSilenceMicros = 2000000;
    // Where opening again costs a tone nothing, a shorter silence closes the
    // device (still longer than the rests within an effect).
    static constexpr double kCloseAfterSilenceOnTimeMicros = 500000;

private:
    static void Callback(void* self, uint8_t* stream, int bytes);
    bool OpenDevice(bool quiet);
    void CloseDevice();
    void Fill(float* out, int count);
    void Push(uint16_t divisor, double atSteadyMicros);

    struct Change {
        uint16_t Divisor;
        double AtMicros;  // on the speaker's own steady clock
    };
    static constexpr std::size_t kQueue = 256;

    bool available_ = false;
    int volume_ = 0;
    AudioDevice device_;
    int rate_ = 0;
    int bufferSamples_ = 0;
    std::unique_ptr<hosts::common::SpeakerSynth> synth_;
    // Changes from the game, waiting for the audio callback (under the
    // device lock).
    std::array<Change, kQueue> queue_{};
    std::size_t queueCount_ = 0;
    // The host-clock moment the next sample to render stands for, and the
    // bounds it is kept in relative to the moment of the callback.
    bool anchored_ = false;
    double chunkMicros_ = 0;
    double behind_ = 0;
    double minBehind_ = 0;
    double maxBehind_ = 0;
    // The device's own pace: a device that takes its samples a little faster
    // or slower than its rate says (SDL's disk driver waits whole
    // milliseconds) would otherwise drag the mapping off its aim.
    double microsPerSample_ = 0;
    double lastCallbackMicros_ = 0;
    int lastCount_ = 0;
    uint64_t callbacks_ = 0;  // callbacks run, for Close to wait on
    // Set on the audio thread by the first callback of a device opened for
    // a tone: how late that tone went out, against behind_.
    std::atomic<bool> reopenedOnTime_{false};
    std::atomic<bool> reopenedLate_{false};
    // Changes scheduled beyond the buffer being rendered, for the probe.
    struct Probed {
        double AskedMicros;
        double Sample;
    };
    DeliveryProbe probe_ = nullptr;
    void* probeUser_ = nullptr;
    std::array<Probed, kQueue> probed_{};
    std::size_t probedCount_ = 0;
    // Main thread only: the latest divisor and when silence began.
    uint16_t divisor_ = 0;
    double silentSince_ = 0;
};

}  // namespace jex::hosts::sdl
