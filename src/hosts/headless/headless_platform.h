// The headless host: no window, no audio device, a virtual clock. A yield
// with nothing to do moves time straight to the next tick, and every poll
// moves it a little, so a minute of play runs in milliseconds and the same
// script and seed give the same run every time.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>

#include "hosts/common/host_options.h"
#include "hosts/common/input_script.h"
#include "hosts/common/output_files.h"
#include "platform/platform.h"
#include "hosts/common/tick_actions.h"

namespace jex::hosts::headless {

class HeadlessPlatform : public platform::Platform {
public:
    explicit HeadlessPlatform(const hosts::common::HostOptions& options);
    ~HeadlessPlatform() override;

    uint64_t NowMicros() override;
    void Poll() override;
    void Yield() override;
    void SetSpeaker(uint16_t divisor, uint64_t atMicros) override;
    platform::JoystickReading ReadJoystick() override { return joystick_; }
    uint32_t RandomSeed() override;
    void OpenDisplay() override {}
    void CloseDisplay() override {}
    void Present() override {}

    // For tests: a stick to read, and the speaker's latest divisor.
    void SetJoystick(const platform::JoystickReading& r) { joystick_ = r; }
    uint16_t SpeakerDivisor() const { return speaker_; }

    static constexpr uint64_t kPollStepMicros = 20;

private:
    void Service();

    hosts::common::HostOptions options_;
    uint64_t now_ = 0;
    std::optional<hosts::common::InputScript> script_;
    hosts::common::TickActions actions_;
    uint64_t lastTicks_ = 0;
    uint64_t lastKeyBytes_ = 0;
    uint16_t speaker_ = 0;
    std::unique_ptr<hosts::common::LineOutput> speakerLog_;
    platform::JoystickReading joystick_{};
};

}  // namespace jex::hosts::headless
