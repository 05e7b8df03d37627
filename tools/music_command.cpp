// jextool music: plays a music string on the game's own speaker player with
// a virtual timer tick, and prints the speaker's changes or renders them
// through the synthesiser the game plays through into a WAV file.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "input/timer.h"
#include "platform/files.h"
#include "hosts/headless/headless_platform.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "hosts/common/speaker_synth.h"
#include "sound/music_player.h"
#include "tools/commands.h"
#include "tools/tool_args.h"

using namespace jex::hosts::headless;
using namespace jex::hosts::common;
using namespace jex::input;
using namespace jex::platform;
using namespace jex::sound;

namespace {

constexpr int kDefaultRate = 48000;
constexpr int kLowestRate = 8000;
// The usage text and the message for --rate spell out both limits as numbers, so they have to be
// changed along with these.
constexpr int kHighestRate = 192000;
// A WAV longer than this is refused: a string of long dotted rests can play
// for hours, which nobody wants written to disk by accident.
constexpr double kLongestWavSeconds = 3600;
// Quiet after the last change, so a player of the file hears the fade out.
constexpr double kTailSeconds = 0.02;

void Usage(std::FILE* out) {
    std::fputs(
        "usage: jextool music log STRING [--ratio N]\n"
        "       jextool music wav STRING -o FILE.wav [--ratio N] [--rate HZ]\n"
        "\n"
        "Plays the music string on the game's speaker player, one timer tick at a\n"
        "time from tick 1.\n"
        "  log   prints 'TICK DIVISOR' for every tick on which the speaker changes\n"
        "        (0 for silence), up to the tick on which the player falls idle\n"
        "  wav   renders the same through the game's synthesiser (16-bit mono)\n"
        "  --ratio N   the timer ratio: 1 for the normal timer, 2 for the doubled\n"
        "              one (the game's default); 1 unless given\n"
        "  --rate HZ   the WAV's sample rate, 8000..192000; 48000 unless given\n",
        out);
}

// The log prints Tick and Divisor; the WAV is placed by Micros. A Divisor of 0 is silence.
struct SpeakerChange {
    uint64_t Tick;
    uint16_t Divisor;
    uint64_t Micros;
};

// A headless host that keeps every change the player tells the speaker.
class RecordingHost : public jex::hosts::headless::HeadlessPlatform {
public:
    RecordingHost() : HeadlessPlatform(HostOptions{}) {}
    // The base class still gets the call, so the host behaves as it would without the recording.
    void SetSpeaker(uint16_t divisor, uint64_t atMicros) override {
        HeadlessPlatform::SetSpeaker(divisor, atMicros);
        Changes.push_back({TicksSinceStart(), divisor, atMicros});
    }
    std::vector<SpeakerChange> Changes;
};

// Holds plain copies, so it can be used after the host and the player are gone. FirstTickMicros is
// the WAV's time zero.
struct Performance {
    std::vector<SpeakerChange> Changes;
    uint64_t FirstTickMicros = 0;
    uint64_t LastTick = 0;
    uint64_t LastTickMicros = 0;
};

// The host for one performance, taken back with the exit steps run however
// the performance ends.
struct PerformanceHost {
    explicit PerformanceHost(RecordingHost& host) { SetHost(&host); }
    // The exit steps run while the host is still set, so they can reach it; only then is it taken
    // away.
    ~PerformanceHost() {
        RunExitSteps();
        SetHost(nullptr);
    }
    // A copy would run the exit steps and clear the host a second time.
    PerformanceHost(const PerformanceHost&) = delete;
    PerformanceHost& operator=(const PerformanceHost&) = delete;
};

// PlayMusic, then the player's tick from tick 1 until the first tick on
// which it is idle (and so silent).
Performance Perform(const std::string& text, uint8_t ratio) {
    // Declared outside the block below, so that it outlives the PerformanceHost that points to it
    // and is still there when its changes are moved out.
    RecordingHost host;
    Performance p;
    {
        // Comes first in the block, so that the timer and the player are set up with a host in
        // place.
        PerformanceHost machine(host);
        ResetHeap();
        ResetPit(0);
        InstallTimer();
        SetTimerRatio(ratio);
        InitMusicPlayer();
        PlayMusic(text);
        host.Changes.clear();  // PlayMusic's own silence, before tick 1
        // The tick is served before the idle test, so even a string that plays nothing gets one.
        // Each round hands the timer the time of its next tick instead of waiting for it, so a
        // long piece needs no real time to play.
        do {
            ServiceTimer(NextTickMicros());
            if (TicksSinceStart() == 1) p.FirstTickMicros = CurrentTickMicros();
        } while (!MusicIdle());
        p.LastTick = TicksSinceStart();
        p.LastTickMicros = CurrentTickMicros();
    }
    p.Changes = std::move(host.Changes);
    return p;
}

// Low byte first, as WAV files want it: 0x1234 is stored as 34 12. Bits above the sixteenth are
// dropped by the casts.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Exactly four characters and no closing zero, so a shorter tag needs its own padding, as "fmt "
// has.
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

std::vector<uint8_t> WavFile(const std::vector<int16_t>& samples, int rate) {
    // Fits in 32 bits thanks to the one-hour limit in MusicCommand: 3600 s at 192000 Hz is about
    // 1.38 billion bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 of header less 8 is 36, plus the samples.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, static_cast<uint32_t>(rate));
    // Bytes a second: one channel of 2 bytes, so 96000 at 48000 Hz. The 2 and 16 that follow are
    // the bytes of a sample frame and the bits of a sample; all three change together with the
    // format.
    Put32(b, static_cast<uint32_t>(rate) * 2);
    Put16(b, 2);
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (int16_t s : samples) Put16(b, static_cast<uint16_t>(s));
    return b;
}

// Schedules every change at its place in samples, then has the synthesiser render the whole piece
// in one call.
std::vector<int16_t> Render(const Performance& p, int rate) {
    SpeakerSynth synth(rate, 100);
    // Half a second at 48000 Hz is 500000 * 48000 / 1e6 = sample 24000. The subtraction is
    // unsigned, so a time before the first tick would become a huge number; Perform drops the
    // changes made before the ticks start.
    auto sampleOf = [&](uint64_t micros) { return static_cast<double>(micros - p.FirstTickMicros) * rate / 1e6; };
    double end = sampleOf(p.LastTickMicros);
    for (const SpeakerChange& c : p.Changes) {
        double at = sampleOf(c.Micros);
        synth.Schedule(c.Divisor, at);
        end = std::max(end, at);
    }
    // Room beyond the end for the synthesiser's ramp, the quiet tail and its lookahead, so the
    // last change is heard in full.
    const std::size_t total = static_cast<std::size_t>(end + (SpeakerSynth::kRampSeconds + kTailSeconds) * rate) +
                              SpeakerSynth::kLookahead;
    std::vector<float> buffer(total);
    synth.Render(buffer.data(), buffer.size());
    std::vector<int16_t> samples(total);
    for (std::size_t i = 0; i < total; ++i) {
        // Limited before scaling, because a value beyond 1 would not fit the 16-bit sample. The
        // ends become 32767 and -32767.
        float v = std::clamp(buffer[i], -1.0f, 1.0f);
        samples[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
    return samples;
}

// Digits only, so a sign, a space or a fraction is refused. Nine digits at most stay below the
// limit of a 32-bit long, so strtol can't overflow.
std::optional<long> WholeNumber(const std::string& s) {
    if (s.empty() || s.size() > 9) return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    return std::strtol(s.c_str(), nullptr, 10);
}

// Gives back the exit code for a wrong call, so a check can report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "jextool music: %s\n", message.c_str());
    return 2;
}

}  // namespace

// All arguments are checked before the string is played, and each kind of mistake has its own
// message.
int MusicCommand(const Args& args) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        Usage(args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    const std::string& action = args[0];
    if (action != "log" && action != "wav") {
        Fail("unknown action '" + action + "' (log or wav)");
        Usage(stderr);
        return 2;
    }
    std::optional<ToolArgs> parsed;
    // Caught here so that a bad option exits with 2 like the other wrong calls, where main would
    // make it 1. The optional lets the words be built inside the try and used after it.
    try {
        parsed.emplace(
            args, std::vector<ToolOption>{{{"--help", "-h"}, false}, {{"--ratio"}}, {{"--rate"}}, {{"-o"}}}, 1);
    } catch (const ToolArgsError& e) {
        return Fail(e.what());
    }
    const ToolArgs& words = *parsed;
    if (words.Has("--help")) {
        Usage(stdout);
        return 0;
    }
    long ratio = 1;
    if (words.Has("--ratio")) {
        auto n = WholeNumber(words.Value("--ratio"));
        if (!n || (*n != 1 && *n != 2)) return Fail("--ratio needs 1 (the normal timer) or 2 (the doubled timer)");
        ratio = *n;
    }
    long rate = kDefaultRate;
    // Remembered apart from the value, since 'log' refuses --rate even when it names the default.
    bool rateGiven = words.Has("--rate");
    if (rateGiven) {
        auto n = WholeNumber(words.Value("--rate"));
        if (!n || *n < kLowestRate || *n > kHighestRate)
            return Fail("--rate needs a sample rate from 8000 to 192000 Hz");
        rate = *n;
    }
    std::string output = words.Value("-o");
    // Tested here because an empty name would later look the same as no -o at all.
    if (words.Has("-o") && output.empty()) return Fail("-o needs a file name");
    if (words.Positional().size() > 1)
        return Fail("one music string only (quote it if it has spaces): '" + words.Positional()[1] + "'");
    // Tells a missing string from an empty one: "" is accepted and played.
    std::optional<std::string> text;
    if (!words.Positional().empty()) text = words.Positional()[0];
    if (!text) return Fail("no music string given");
    if (action == "log" && (!output.empty() || rateGiven)) return Fail("-o and --rate belong to 'music wav'");
    if (action == "wav" && output.empty()) return Fail("'music wav' needs -o FILE.wav");
    // Only a warning; the piece is still played.
    if (text->size() > kMusicStringMax) {
        std::fprintf(stderr, "jextool music: the string has %zu characters; the player reads only the first %zu\n",
                     text->size(), kMusicStringMax);
    }

    Performance p = Perform(*text, static_cast<uint8_t>(ratio));
    if (action == "log") {
        for (const SpeakerChange& c : p.Changes) {
            std::printf("%llu %u\n", static_cast<unsigned long long>(c.Tick), static_cast<unsigned>(c.Divisor));
        }
        return 0;
    }
    // Measured in timer time before rendering, so a piece that is too long is refused before its
    // samples take up memory. 7200 seconds are reported as 120 minutes.
    double seconds = static_cast<double>(p.LastTickMicros - p.FirstTickMicros) / 1e6;
    if (seconds > kLongestWavSeconds) {
        return Fail("the string plays for " + std::to_string(static_cast<long>(seconds / 60)) +
                    " minutes; 'music wav' renders at most 60");
    }
    std::vector<int16_t> samples = Render(p, static_cast<int>(rate));
    WriteFileAtomically(output, WavFile(samples, static_cast<int>(rate)));
    // The length printed is that of the file, tail included, and so a little more than the playing
    // time tested above.
    std::printf("%s: %zu samples at %ld Hz, %.3f s\n", output.c_str(), samples.size(), rate,
                static_cast<double>(samples.size()) / static_cast<double>(rate));
    return 0;
}
