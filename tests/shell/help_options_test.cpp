// Help as people ask for it: --help and -h print the host's options and the
// game's, and "?" the game's own text, with no display to open a window on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/common/host_options.h"
#include "support/game_run.h"

using namespace jex::hosts::common;
using namespace jex::util;

namespace {

// Runs the built game and calls the option parser directly. The runs are judged by exit code,
// printed text and files left behind; the parser by its error string, the options it fills in and
// the arguments it leaves. Each "-u" with a name is the form env takes to remove a variable, here
// those that could lead to a screen.
const std::vector<std::string> kNoDisplay = {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER"};

TEST(HelpOptions, HelpPrintsTheHostAndTheGameOptionsWithoutADisplay) {
    for (const char* ask : {"--help", "-h"}) {
        ScratchDir dir;
        RunResult r = RunGameWithEnvironment(dir, kNoDisplay, {"-np", ask});
        EXPECT_EQ(r.ExitCode, 0) << ask << "\n" << r.Output;
        for (const char* part : {"--headless", "--scaling sharp|smooth|integer", "--fullscreen",
                                 " -c <filename.map>  load a custom level", "only the first four"}) {
            EXPECT_NE(r.Output.find(part), std::string::npos) << ask << " lacks " << part;
        }
        // Nothing of the game ran: no settings read, none written.
        EXPECT_EQ(r.Output.find("loading conf"), std::string::npos) << ask;
        EXPECT_FALSE(dir.Exists("jex.cfg")) << ask;
    }
}

// The expected text comes from a headless run, so the two outputs must match in full and a
// complaint about the missing display would fail too.
TEST(HelpOptions, QuestionMarkPrintsTheGameHelpWithoutADisplayAsHeadless) {
    ScratchDir headless;
    RunResult expected = RunGame(headless, {"--headless", "?"});
    ASSERT_EQ(expected.ExitCode, 0) << expected.Output;
    for (const char* ask : {"?", "/?"}) {
        ScratchDir dir;
        RunResult r = RunGameWithEnvironment(dir, kNoDisplay, {"-np", ask});
        EXPECT_EQ(r.ExitCode, 0) << r.Output;
        EXPECT_EQ(r.Output, expected.Output) << ask;
    }
}

TEST(HelpOptions, ScalingAndPresentTakeTheirNamedChoicesOnly) {
    const struct {
        // On rows with Ok false, Scaling and Present are placeholders that are not compared.
        std::vector<std::string> Args;
        bool Ok;
        PictureScaling Scaling;
        PresentPath Present;
    } kCases[] = {
        {{}, true, PictureScaling::Sharp, PresentPath::Automatic},
        {{"--scaling", "smooth"}, true, PictureScaling::Smooth, PresentPath::Automatic},
        {{"--scaling=integer", "--present", "surface"}, true, PictureScaling::Integer, PresentPath::Surface},
        {{"--present=renderer"}, true, PictureScaling::Sharp, PresentPath::Renderer},
        {{"--scaling", "blurry"}, false, PictureScaling::Sharp, PresentPath::Automatic},
        {{"--scaling"}, false, PictureScaling::Sharp, PresentPath::Automatic},
        {{"--present", "gpu"}, false, PictureScaling::Sharp, PresentPath::Automatic},
    };
    for (const auto& c : kCases) {
        std::vector<std::string> args = c.Args;
        // A game option follows the host's. It also means the bare "--scaling" row is parsed as
        // "--scaling -cga", so that option is not last.
        args.push_back("-cga");
        HostOptions o;
        std::string error = ParseHostOptions(args, o);
        EXPECT_EQ(error.empty(), c.Ok) << error;
        if (!c.Ok) continue;
        EXPECT_EQ(o.Scaling, c.Scaling);
        EXPECT_EQ(o.Present, c.Present);
        // The parser edits the list: a host option leaves it together with its value, in both the
        // "--scaling smooth" and the "--scaling=integer" form.
        EXPECT_EQ(args, std::vector<std::string>{"-cga"});
    }
}

}  // namespace
