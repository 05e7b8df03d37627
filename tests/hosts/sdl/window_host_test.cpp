// The window host, driven through SDL's dummy video driver: it keeps real
// time, takes scripted input and ends the normal way at --exit-after.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/game_run.h"

namespace {

TEST(WindowHost, TakesScriptedKeysAndEndsTheNormalWayAtExitAfter) {
    ScratchDir dir;
    dir.Write("keys.txt", "20 down 28\n21 up 28\n");
    RunResult r = RunGameWithEnvironment(
        dir, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"},
        {"--no-sound", "--script", "keys.txt", "--state", "30:s.json", "--exit-after", "40"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("Graphics detected VGA"), std::string::npos) << r.Output;
    auto state = nlohmann::json::parse(dir.Read("s.json"));
    EXPECT_GE(state["tick"].get<int>(), 30);
    EXPECT_EQ(dir.Read("jex.cfg").size(), 21u);
}

// SDL's dummy audio driver aborts the program when its device closes; the
// game takes it for no audio device and plays on silently to the end.
TEST(WindowHost, TheDummyAudioDriverIsNoDeviceAndTheRunEndsTheNormalWay) {
    ScratchDir dir;
    RunResult r =
        RunGameWithEnvironment(dir, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, {"--exit-after", "40"});
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("no audio device (SDL's dummy driver): the game plays silently"), std::string::npos)
        << r.Output;
}

}  // namespace
