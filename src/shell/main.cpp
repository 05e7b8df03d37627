// The entry point: takes the host options out of the command line, picks
// the window or the headless host, and runs the game.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/host/host_options.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/game_folders.h"
#include "shell/run_sequence.h"
#include "shell/state_report.h"

int main(int argc, char** argv) {
    std::vector<std::string> params(argv + 1, argv + argc);
    jex::host::HostOptions options;
    if (std::string error = jex::host::ParseHostOptions(params, options); !error.empty()) {
        std::fprintf(stderr, "jexvorz: %s\n", error.c_str());
        return 2;
    }
    if (std::string error = jex::shell::SetUpGameFolders(options, params); !error.empty()) {
        std::fprintf(stderr, "jexvorz: %s\n", error.c_str());
        return 2;
    }
    std::unique_ptr<jex::platform::Platform> host;
    try {
        if (options.Headless) {
            host = std::make_unique<jex::headless::HeadlessPlatform>(options);
        } else {
            host = jex::sdl::CreateSdlPlatform(options);
            if (!host) return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "jexvorz: %s\n", e.what());
        return 2;
    }
    jex::platform::SetHost(host.get());
    jex::platform::SetStateReporter(jex::shell::PlayStateJson);
    int code = jex::shell::RunGame(params);
    host.reset();
    jex::platform::SetHost(nullptr);
    return code;
}
