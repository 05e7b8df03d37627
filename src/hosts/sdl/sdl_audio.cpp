// The speaker on an SDL audio device. The game hands over tone changes
// stamped with the host clock; the audio callback maps that clock onto its
// own sample clock a few milliseconds behind, so every change is heard at
// its tick's own moment however the main loop happened to run, and renders
// the band-limited square of speaker_synth.h.
#include "hosts/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/runtime.h"

namespace jex::hosts::sdl {

namespace {

constexpr int kWantedRate = 48000;
// 3 ms at 48 kHz: small enough for the whole way to the device to stay
// under 10 ms, large enough for the callback to keep up on a busy machine,
// and a whole number of milliseconds, which drivers that wait by the
// millisecond (SDL's disk driver) keep to.
constexpr int kWantedSamples = 144;
// Room for the main loop to hand a change over late (its waits end up to a
// millisecond after the tick), and for the callbacks' moments to wander
// around their aim.
constexpr double kHandOverMicros = 1000;
constexpr double kJitterMicros = 1000;
// Leave the mapping alone while it stays this far around its aim; beyond,
// the device clock and the host clock have drifted and it is moved back.
constexpr double kDriftMicros = 20000;
// How quickly the mapping follows the callbacks' moments (jitter smoothing).
constexpr double kFollow = 0.05;
// How quickly the estimate of the device's pace follows each callback's
// (over about a hundred buffers), and how far from its rate it may go.
constexpr double kPaceFollow = 0.01;
constexpr double kPaceRange = 0.25;
// Close waits at most this long for the fade to play out, and for this many
// buffers of quiet after it, so the device never stops in the middle of a
// tone.
constexpr uint32_t kCloseWaitMs = 50;
constexpr std::string_view kDummyDriver = "dummy";
constexpr uint64_t kQuietBuffersBeforeClose = 2;

double SteadyMicros() {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SdlSpeaker::SdlSpeaker() = default;

SdlSpeaker::~SdlSpeaker() { Close(); }

bool SdlSpeaker::Open(int volume) {
    if (available_) return true;
    volume_ = volume;
    // SDL's dummy driver plays nothing, and the SDL of Debian 12 frees a
    // pointer it never allocated when one of its devices closes, which
    // aborts the program: without a real driver the game plays silently.
    if (const char* driver = SDL_GetCurrentAudioDriver(); driver && std::string_view(driver) == kDummyDriver) {
        platform::ConsoleLine("no audio device (SDL's dummy driver): the game plays silently");
        return false;
    }
    if (!OpenDevice(false)) return false;
    available_ = true;
    silentSince_ = SteadyMicros();
    return true;
}

bool SdlSpeaker::OpenDevice(bool quiet) {
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kWantedSamples;
    want.callback = &SdlSpeaker::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    AudioDevice device(SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                           SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE));
    if (!device) {
        if (!quiet)
            platform::ConsoleLine(std::string("no audio device (") + SDL_GetError() +
                                  "): the game plays silently");
        return false;
    }
    synth_ = std::make_unique<hosts::common::SpeakerSynth>(have.freq, volume_);
    // A device opened again after silence keeps the pace measured before.
    if (rate_ != synth_->SampleRate() || microsPerSample_ <= 0) microsPerSample_ = 1e6 / synth_->SampleRate();
    rate_ = synth_->SampleRate();
    bufferSamples_ = have.samples;
    // The buffer the device actually took, not the one asked for.
    const double buffer = (have.samples + hosts::common::SpeakerSynth::kLookahead) * 1e6 / rate_;
    minBehind_ = buffer + kHandOverMicros;
    behind_ = minBehind_ + kJitterMicros;
    maxBehind_ = behind_ + kDriftMicros;
    anchored_ = false;
    queueCount_ = 0;
    callbacks_ = 0;
    device_ = std::move(device);
    SDL_PauseAudioDevice(device_.Get(), 0);
    return true;
}

void SdlSpeaker::CloseDevice() {
    device_.Reset();
    synth_.reset();
}

void SdlSpeaker::Close() {
    if (!device_) return;
    // Silence from now; the fade plays out within the device's few
    // milliseconds, so the device never stops in the middle of a tone.
    Push(0, SteadyMicros());
    const uint32_t start = SDL_GetTicks();
    std::optional<uint64_t> quietFrom;
    while (SDL_GetTicks() - start < kCloseWaitMs) {
        bool silent = false;
        uint64_t callbacks = 0;
        {
            AudioLock lock(device_);
            silent = queueCount_ == 0 && synth_->Silent();
            callbacks = callbacks_;
        }
        if (silent && !quietFrom) quietFrom = callbacks;
        if (quietFrom && callbacks >= *quietFrom + kQuietBuffersBeforeClose) break;
        SDL_Delay(1);
    }
    CloseDevice();
}

double SdlSpeaker::CloseAfterSilenceMicros() const {
    return ReopensOnTime() ? kCloseAfterSilenceOnTimeMicros : kCloseAfterSilenceMicros;
}

void SdlSpeaker::Idle() {
    if (!device_ || divisor_ != 0) return;
    if (SteadyMicros() - silentSince_ < CloseAfterSilenceMicros()) return;
    bool silent = false;
    {
        AudioLock lock(device_);
        silent = queueCount_ == 0 && synth_->Silent();
    }
    if (silent) CloseDevice();
}

void SdlSpeaker::SetTone(uint16_t divisor, uint64_t atMicros) {
    if (!available_) return;
    // The host's clock counts from its own start; the callback counts on the
    // steady clock. Both read now give the offset between them.
    const double at =
        static_cast<double>(atMicros) + (SteadyMicros() - static_cast<double>(platform::Host().NowMicros()));
    divisor_ = divisor;
    if (divisor == 0) {
        silentSince_ = at;
        if (!device_) return;
    } else if (!device_ && !OpenDevice(true)) {
        return;
    }
    Push(divisor, at);
}

void SdlSpeaker::Push(uint16_t divisor, double at) {
    AudioLock lock(device_);
    if (queueCount_ == kQueue) {
        // The device has stopped taking sound: keep the latest changes.
        std::copy(queue_.begin() + 1, queue_.end(), queue_.begin());
        --queueCount_;
    }
    queue_[queueCount_++] = Change{divisor, at};
}

void SdlSpeaker::SetDeliveryProbe(DeliveryProbe probe, void* user) {
    AudioLock lock(device_);
    probe_ = probe;
    probeUser_ = user;
    probedCount_ = 0;
}

void SdlSpeaker::Callback(void* self, uint8_t* stream, int bytes) {
    static_cast<SdlSpeaker*>(self)->Fill(reinterpret_cast<float*>(stream),
                                         bytes / static_cast<int>(sizeof(float)));
}

void SdlSpeaker::Fill(float* out, int count) {
    // Runs on SDL's audio thread with the device lock held.
    const double now = SteadyMicros();
    if (anchored_ && lastCount_ > 0) {
        const double nominal = 1e6 / rate_;
        const double measured = (now - lastCallbackMicros_) / lastCount_;
        microsPerSample_ += (measured - microsPerSample_) * kPaceFollow;
        microsPerSample_ = std::clamp(microsPerSample_, nominal * (1 - kPaceRange), nominal * (1 + kPaceRange));
    }
    lastCallbackMicros_ = now;
    lastCount_ = count;
    ++callbacks_;
    if (!anchored_) {
        // A device just opened for a tone after silence: the first change
        // starts the first buffer, and the ones after it keep their spacing
        // while the mapping settles back to its aim.
        chunkMicros_ = now - behind_;
        if (queueCount_ > 0) {
            chunkMicros_ = std::min(chunkMicros_, queue_[0].AtMicros);
            // The tone that opened the device starts this buffer, now; on an
            // open device it would sound behind_ after it was asked for.
            (now - queue_[0].AtMicros <= behind_ ? reopenedOnTime_ : reopenedLate_) = true;
        }
        chunkMicros_ = std::max(chunkMicros_, now - maxBehind_);
        anchored_ = true;
    } else {
        chunkMicros_ += (now - behind_ - chunkMicros_) * kFollow;
        chunkMicros_ = std::clamp(chunkMicros_, now - maxBehind_, now - minBehind_);
    }
    const double base = static_cast<double>(synth_->Position());
    for (std::size_t i = 0; i < queueCount_; ++i) {
        const double sample = base + (queue_[i].AtMicros - chunkMicros_) / microsPerSample_;
        synth_->Schedule(queue_[i].Divisor, sample);
        if (probe_ && probedCount_ < kQueue) probed_[probedCount_++] = Probed{queue_[i].AtMicros, sample};
    }
    queueCount_ = 0;
    synth_->Render(out, static_cast<std::size_t>(count));
    chunkMicros_ += count * microsPerSample_;
    if (probe_ && probedCount_ > 0) {
        // SDL hands the buffer on when the callback returns: now, near enough.
        const double delivered = SteadyMicros();
        const double end = static_cast<double>(synth_->Position());
        std::size_t kept = 0;
        for (std::size_t i = 0; i < probedCount_; ++i) {
            if (probed_[i].Sample < end) {
                probe_(probeUser_, probed_[i].AskedMicros, delivered);
            } else {
                probed_[kept++] = probed_[i];
            }
        }
        probedCount_ = kept;
    }
}

}  // namespace jex::hosts::sdl
