/*
 * Runs the game on a clock that moves only when the game polls or yields. Both go through Service,
 * which runs the timer up to the clock, feeds the script at the resulting tick and ends the run by
 * throwing CloseRequest. A yield then leaves its due files and the recorder to the tick actions.
 */
#include "hosts/headless/headless_platform.h"

#include <ctime>
#include <stdexcept>

#include "platform/machine.h"
#include "platform/runtime.h"

namespace jex::hosts::headless {

HeadlessPlatform::HeadlessPlatform(const hosts::common::HostOptions& options)
    : options_(options), actions_(options) {
    if (!options_.InputFile().empty()) {
        script_ = hosts::common::InputScript::Load(options_.InputFile());
        hosts::common::RecordDeliveries(*script_);
    }
    if (!options_.SpeakerLog.empty()) {
        speakerLog_ = std::make_unique<hosts::common::LineOutput>(options_.SpeakerLog);
    }
    platform::ResetPit(now_);
}

HeadlessPlatform::~HeadlessPlatform() = default;

uint64_t HeadlessPlatform::NowMicros() { return now_; }

void HeadlessPlatform::Service() {
    platform::ServiceTimer(now_);
    if (script_) script_->Feed(platform::TicksSinceStart());
    if (actions_.ExitDue(platform::TicksSinceStart())) {
        // The throw skips the AtYield of this yield, so files due by the last tick are written
        // here.
        actions_.RunDue(platform::TicksSinceStart());
        throw platform::CloseRequest{};
    }
}

void HeadlessPlatform::Poll() {
    now_ += kPollStepMicros;
    Service();
}

void HeadlessPlatform::Yield() {
    Service();
    // Ticks or key bytes that came since the last yield hold the clock back, so the game can
    // handle them first.
    bool somethingNew =
        platform::TicksSinceStart() != lastTicks_ || platform::KeyBytesDelivered() != lastKeyBytes_;
    if (!somethingNew) {
        uint64_t next = platform::NextTickMicros();
        if (next > now_) now_ = next;
        Service();
    }
    // Taken after the jump, so the tick just run does not count as new next time.
    lastTicks_ = platform::TicksSinceStart();
    lastKeyBytes_ = platform::KeyBytesDelivered();
    actions_.AtYield(platform::TicksSinceStart());
}

void HeadlessPlatform::SetSpeaker(uint16_t divisor, uint64_t) {
    // Only changes reach the log, stamped with the tick; silence at the start writes nothing.
    if (divisor == speaker_) return;
    speaker_ = divisor;
    if (speakerLog_) {
        try {
            speakerLog_->WriteLine(std::to_string(platform::TicksSinceStart()) + " " + std::to_string(divisor));
        } catch (const platform::RuntimeError&) {
            // The run ends with the error; the exit chain's silence finds no
            // log to write to.
            speakerLog_.reset();
            throw;
        }
    }
}

uint32_t HeadlessPlatform::RandomSeed() {
    if (options_.Seed) return *options_.Seed;
    return static_cast<uint32_t>(std::time(nullptr));
}

}  // namespace jex::hosts::headless
