// The way from a speaker change to the audio device, measured: each change
// stamped when the game makes it, and again when the callback that renders
// its first sample hands the buffer to the device (SDL's disk driver, which
// writes the sound to a file at the pace of a real device). Also how late a
// tone after a long silence is, when the device has to be opened again,
// how late one after a short silence is, opened again or kept open, and how
// long closing takes with a tone playing.
//
//   build/jexwindowbench --benchmark_filter=Speaker
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "hosts/sdl/sdl_audio.h"

using namespace jex::platform;
using namespace jex::hosts::sdl;

namespace {

double SteadyMicros() {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Just the clock: the speaker reads the host's to stamp its changes.
class ClockHost : public Platform {
public:
    uint64_t NowMicros() override { return static_cast<uint64_t>(SteadyMicros()); }
    void Poll() override {}
    void Yield() override {}
    void SetSpeaker(uint16_t, uint64_t) override {}
    JoystickReading ReadJoystick() override { return {}; }
    uint32_t RandomSeed() override { return 0; }
    void OpenDisplay() override {}
    void CloseDisplay() override {}
    void Present() override {}
};

struct Deliveries {
    std::mutex Lock;
    std::vector<double> Micros;
    static void Probe(void* self, double asked, double delivered) {
        auto* d = static_cast<Deliveries*>(self);
        std::lock_guard<std::mutex> hold(d->Lock);
        d->Micros.push_back(delivered - asked);
    }
    std::size_t Count() {
        std::lock_guard<std::mutex> hold(Lock);
        return Micros.size();
    }
};

// SDL's audio for one benchmark, on the disk driver unless another is named.
struct BenchAudio {
    static Uint32 Subsystem() {
        setenv("SDL_AUDIODRIVER", "disk", 0);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
        return SDL_INIT_AUDIO;
    }
    explicit BenchAudio(benchmark::State& state) {
        if (!audio.Ok()) state.SkipWithError("no audio driver");
    }
    SdlSubsystem audio{Subsystem()};
};

void Sleep(double micros) { std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int64_t>(micros))); }

constexpr uint16_t kTone = 1193;       // 1 kHz
constexpr int kChanges = 200;          // a tune: tone and rest in turn
constexpr double kStepMicros = 13736;  // one tick at 72.8 Hz, a fast tune's pace

void BM_SpeakerChangeToDevice(benchmark::State& state) {
    BenchAudio audio(state);
    if (!audio.audio.Ok()) return;
    ClockHost host;
    SetHost(&host);
    Deliveries d;
    for (auto _ : state) {
        SdlSpeaker speaker;
        speaker.Open(50);
        speaker.SetDeliveryProbe(&Deliveries::Probe, &d);
        for (int i = 0; i < kChanges; ++i) {
            speaker.SetTone(i % 2 ? 0 : kTone, host.NowMicros());
            Sleep(kStepMicros);
        }
        while (d.Count() < kChanges) Sleep(1000);
        speaker.SetDeliveryProbe(nullptr, nullptr);
        state.counters["buffer_samples"] = speaker.BufferSamples();
        state.counters["behind_ms"] = speaker.BehindMicros() / 1000;
        // The device's pace over its rate's: above 1, it takes its samples slower.
        state.counters["pace"] = speaker.MicrosPerSample() * speaker.SampleRate() / 1e6;
    }
    std::vector<double> v = d.Micros;
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (double x : v) sum += x;
    state.counters["mean_ms"] = sum / static_cast<double>(v.size()) / 1000;
    state.counters["p99_ms"] = v[v.size() * 99 / 100] / 1000;
    state.counters["max_ms"] = v.back() / 1000;
    SetHost(nullptr);
}
BENCHMARK(BM_SpeakerChangeToDevice)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SpeakerToneAfterLongSilence(benchmark::State& state) {
    BenchAudio audio(state);
    if (!audio.audio.Ok()) return;
    ClockHost host;
    SetHost(&host);
    Deliveries d;
    double closed = 0;
    for (auto _ : state) {
        SdlSpeaker speaker;
        speaker.Open(50);
        // The silence outlasts the hold: the device closes.
        Sleep(SdlSpeaker::kCloseAfterSilenceMicros + 100000);
        speaker.Idle();
        closed += speaker.DeviceOpen() ? 0 : 1;
        speaker.SetDeliveryProbe(&Deliveries::Probe, &d);
        speaker.SetTone(kTone, host.NowMicros());
        while (d.Count() < 1) Sleep(200);
        speaker.SetDeliveryProbe(nullptr, nullptr);
        // Quitting with the tone on.
        double start = SteadyMicros();
        speaker.Close();
        state.counters["close_ms"] = (SteadyMicros() - start) / 1000;
    }
    state.counters["closed_while_silent"] = closed;
    state.counters["late_ms"] = d.Micros.front() / 1000;
    SetHost(nullptr);
}
BENCHMARK(BM_SpeakerToneAfterLongSilence)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Once a tone has opened the device again on time, a shorter silence closes
// it: how late the next tone is, opening it again, beside how late the same
// tone is on a device kept open through the same silence (opened_late_ms
// against open_late_ms, each the moment its buffer went to the device).
void BM_SpeakerToneAfterShortSilence(benchmark::State& state) {
    BenchAudio audio(state);
    if (!audio.audio.Ok()) return;
    ClockHost host;
    SetHost(&host);
    constexpr int kTones = 5;
    double opened = 0, open = 0, closed = 0;
    auto toneAfter = [&](SdlSpeaker& speaker, double silence, bool idle) {
        Deliveries d;
        const double start = SteadyMicros();
        while (SteadyMicros() - start < silence) {
            if (idle) speaker.Idle();
            Sleep(1000);
        }
        if (idle && !speaker.DeviceOpen()) ++closed;
        speaker.SetDeliveryProbe(&Deliveries::Probe, &d);
        speaker.SetTone(kTone, host.NowMicros());
        while (d.Count() < 1) Sleep(200);
        speaker.SetDeliveryProbe(nullptr, nullptr);
        Sleep(kStepMicros);
        speaker.SetTone(0, host.NowMicros());
        return d.Micros.front();
    };
    for (auto _ : state) {
        SdlSpeaker speaker;
        speaker.Open(50);
        // The first tone after a long silence shows what opening again costs.
        toneAfter(speaker, SdlSpeaker::kCloseAfterSilenceMicros + 100000, true);
        state.counters["reopens_on_time"] = speaker.ReopensOnTime() ? 1 : 0;
        const double silence = SdlSpeaker::kCloseAfterSilenceOnTimeMicros + 100000;
        for (int i = 0; i < kTones; ++i) {
            opened += toneAfter(speaker, silence, true);
        }
        for (int i = 0; i < kTones; ++i) open += toneAfter(speaker, silence, false);
        speaker.Close();
    }
    // The first tone's opening counts too: one more than kTones at most.
    state.counters["closed_before_tone"] = closed;
    state.counters["opened_late_ms"] = opened / kTones / 1000;
    state.counters["open_late_ms"] = open / kTones / 1000;
    SetHost(nullptr);
}
BENCHMARK(BM_SpeakerToneAfterShortSilence)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
