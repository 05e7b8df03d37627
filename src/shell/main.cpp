// The entry point: takes the host options out of the command line, picks
// the window or the headless host, and runs the game.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/host/host_options.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/run_sequence.h"
#include "shell/state_report.h"

int main(int argc, char** argv) {
    std::vector<std::string> params(argv + 1, argv + argc);
    jex::host::HostOptions options;
    if (std::string error = jex::host::ParseHostOptions(params, options); !error.empty()) {
        std::fprintf(stderr, "jexvorz: %s\n", error.c_str());
        return 2;
    }
    if (options.Help) {
        // Needs no display, no sound and no data.
        std::fputs(jex::host::HostOptionsHelp(), stdout);
        std::fputs("\ngame options (only the first four parameters count):\n", stdout);
        for (const std::string& line : jex::shell::GameHelpLines()) std::printf("%s\n", line.c_str());
        return 0;
    }
    std::error_code ec;
    if (!options.DataFolder.empty() && !std::filesystem::is_directory(options.DataFolder, ec)) {
        std::fprintf(stderr, "jexvorz: --data %s: no such folder\n", options.DataFolder.c_str());
        return 2;
    }
    // The game's own files beside the program wherever it is started from;
    // the player's files in the current folder.
    jex::platform::Files.DataFolder =
        options.DataFolder.empty() ? jex::host::ProgramFolder(argc > 0 ? argv[0] : nullptr) : options.DataFolder;
    std::unique_ptr<jex::platform::Platform> host;
    try {
        // The game's own help is printed before the window would open, so it
        // needs no display either.
        if (options.Headless || jex::shell::AsksForGameHelp(params)) {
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
