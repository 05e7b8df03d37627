// The headless host's virtual clock and its speaker log: a yield with nothing
// new goes straight to the next tick, a poll moves time a little, and the log
// holds one line per change of the speaker.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "hosts/headless/headless_platform.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "shell/reset_modules.h"

using namespace jex;

namespace {

// Each test makes its own host, since the options differ, so the fixture cannot build one in
// SetUp; the test must call Start before it reads a tick.
class HeadlessClock : public ::testing::Test {
protected:
    // The PIT is reset last, from the host's own clock, so that ticks count from this host's time
    // and not from an earlier test's.
    void Start(hosts::headless::HeadlessPlatform& host) {
        shell::ResetAllModules();
        platform::SetHost(&host);
        platform::ResetPit(host.NowMicros());
    }
    void TearDown() override {
        platform::RunExitSteps();
        platform::SetHost(nullptr);
    }
};

TEST_F(HeadlessClock, AYieldWithNothingNewGoesToTheNextTickAndAPollOnlyALittle) {
    hosts::headless::HeadlessPlatform host{hosts::common::HostOptions{}};
    Start(host);
    host.Poll();
    EXPECT_EQ(host.NowMicros(), hosts::headless::HeadlessPlatform::kPollStepMicros);
    // This yield follows a poll and is not measured; the loop checks only yields that come
    // straight after another yield.
    host.Yield();
    for (int i = 1; i <= 3; ++i) {
        uint64_t before = platform::TicksSinceStart();
        host.Yield();
        EXPECT_EQ(platform::TicksSinceStart(), before + 1) << "yield " << i;
    }
}

TEST_F(HeadlessClock, TheSpeakerLogHoldsEachChangeOnceAtItsTick) {
    std::filesystem::path log = std::filesystem::path(::testing::TempDir()) / "headless_speaker.log";
    hosts::common::HostOptions options;
    options.SpeakerLog = log.string();
    std::string expected;
    {
        hosts::headless::HeadlessPlatform host{options};
        Start(host);
        host.SetSpeaker(1193, 0);
        host.SetSpeaker(1193, 0);  // no change: no line
        // Nothing since Start has moved the clock, so this is also the tick of the first change.
        // With first at 0 and the clock later at 2, the log must read "0 1193", then "2 0".
        uint64_t first = platform::TicksSinceStart();
        host.Yield();
        host.Yield();
        host.SetSpeaker(0, 0);
        expected = std::to_string(first) + " 1193\n" + std::to_string(platform::TicksSinceStart()) + " 0\n";
        EXPECT_GT(platform::TicksSinceStart(), first);
        // Called by hand while the host still exists, and the log is read only after the host is
        // gone. Googletest calls TearDown again after the body, so its steps must bear being run
        // twice.
        TearDown();
    }
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), expected);
}

TEST_F(HeadlessClock, TheRunEndsAtItsExitTickAsAClosedWindow) {
    hosts::common::HostOptions options;
    options.ExitAfter = 3;
    hosts::headless::HeadlessPlatform host{options};
    Start(host);
    int yields = 0;
    EXPECT_THROW(
        for (;;) {
            host.Yield();
            ++yields;
        },
        platform::CloseRequest);
    EXPECT_EQ(platform::TicksSinceStart(), 3u);
    // The yield that throws is not counted. The bound shows that the clock jumps from tick to tick
    // instead of creeping there.
    EXPECT_LT(yields, 10);
}

}  // namespace
