// The speaker on an SDL audio device. The game hands over tone changes
// stamped with the host clock; the audio callback maps that clock onto its
// own sample clock a fixed few milliseconds behind, so every change is heard
// at its tick's own moment however the main loop happened to run, and
// renders the band-limited square of speaker_synth.h.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/platform.h"
#include "platform/runtime.h"

namespace jex::sdl {

namespace {

constexpr int kWantedRate = 48000;
constexpr int kWantedSamples = 256;
// Room for the main loop to hand a change over late, on top of one buffer.
constexpr double kSlackMicros = 3000;
// Leave the mapping alone while it stays this far around its aim; beyond,
// the device clock and the host clock have drifted and it is moved back.
constexpr double kDriftMicros = 20000;
// How quickly the mapping follows the callbacks' moments (jitter smoothing).
constexpr double kFollow = 0.05;
// Close waits at most this long for the last tone to fade out.
constexpr uint32_t kCloseWaitMs = 300;

double SteadyMicros() {
    return std::chrono::duration<double, std::micro>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

SdlSpeaker::SdlSpeaker() = default;

SdlSpeaker::~SdlSpeaker() { Close(); }

bool SdlSpeaker::Open(int volume) {
    if (open_) return true;
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kWantedSamples;
    want.callback = &SdlSpeaker::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device == 0) {
        platform::ConsoleLine(std::string("no audio device (") + SDL_GetError() + "): the game plays silently");
        return false;
    }
    device_ = device;
    synth_ = std::make_unique<host::SpeakerSynth>(have.freq, volume);
    const double buffer = (have.samples + host::SpeakerSynth::kLookahead) * 1e6 / have.freq;
    minBehind_ = buffer + kSlackMicros;
    behind_ = std::max(kBehindMicros, minBehind_ + kSlackMicros);
    maxBehind_ = behind_ + kDriftMicros;
    anchored_ = false;
    queueCount_ = 0;
    callbacks_ = 0;
    open_ = true;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlSpeaker::Close() {
    if (!open_) return;
    // Silence from now, then let the fade and one buffer of quiet play out,
    // so the device never stops in the middle of a tone.
    Push(0, SteadyMicros());
    const uint32_t start = SDL_GetTicks();
    uint64_t quietSince = 0;
    bool quiet = false;
    while (SDL_GetTicks() - start < kCloseWaitMs) {
        SDL_LockAudioDevice(device_);
        bool silent = queueCount_ == 0 && synth_->Silent();
        uint64_t callbacks = callbacks_;
        SDL_UnlockAudioDevice(device_);
        if (silent && !quiet) {
            quiet = true;
            quietSince = callbacks;
        }
        if (quiet && callbacks >= quietSince + 2) break;
        SDL_Delay(2);
    }
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    synth_.reset();
    open_ = false;
}

void SdlSpeaker::SetTone(uint16_t divisor, uint64_t atMicros) {
    if (!open_) return;
    // The host's clock counts from its own start; the callback counts on the
    // steady clock. Both read now give the offset between them.
    Push(divisor, static_cast<double>(atMicros) + (SteadyMicros() - static_cast<double>(platform::Host().NowMicros())));
}

void SdlSpeaker::Push(uint16_t divisor, double at) {
    SDL_LockAudioDevice(device_);
    if (queueCount_ == kQueue) {
        // The device has stopped taking sound: keep the latest changes.
        std::copy(queue_.begin() + 1, queue_.end(), queue_.begin());
        --queueCount_;
    }
    queue_[queueCount_++] = Change{divisor, at};
    SDL_UnlockAudioDevice(device_);
}

void SdlSpeaker::Callback(void* self, uint8_t* stream, int bytes) {
    static_cast<SdlSpeaker*>(self)->Fill(reinterpret_cast<float*>(stream),
                                         bytes / static_cast<int>(sizeof(float)));
}

void SdlSpeaker::Fill(float* out, int count) {
    // Runs on SDL's audio thread with the device lock held.
    const double now = SteadyMicros();
    const double rate = synth_->SampleRate();
    if (!anchored_) {
        chunkMicros_ = now - behind_;
        anchored_ = true;
    } else {
        chunkMicros_ += (now - behind_ - chunkMicros_) * kFollow;
        chunkMicros_ = std::clamp(chunkMicros_, now - maxBehind_, now - minBehind_);
    }
    const double base = static_cast<double>(synth_->Position());
    for (std::size_t i = 0; i < queueCount_; ++i) {
        synth_->Schedule(queue_[i].Divisor, base + (queue_[i].AtMicros - chunkMicros_) * rate / 1e6);
    }
    queueCount_ = 0;
    synth_->Render(out, static_cast<std::size_t>(count));
    chunkMicros_ += count * 1e6 / rate;
    ++callbacks_;
}

}  // namespace jex::sdl
