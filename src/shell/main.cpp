// The entry point: takes the host options out of the command line, picks
// the window or the headless host (in a web page, the page's own), and runs
// the game.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/host_options.h"
#include "platform/platform.h"
#ifdef __EMSCRIPTEN__
#include "frontend/settings_file.h"
#include "platform/runtime.h"
#include "platform/web/web_platform.h"
#else
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_platform.h"
#endif
#include "shell/run_sequence.h"
#include "shell/state_report.h"

namespace {

// Null when no window can be opened (the window host has said why).
std::unique_ptr<jex::platform::Platform> MakeHost(const jex::host::HostOptions& options) {
#ifdef __EMSCRIPTEN__
    return jex::web::CreateWebPlatform(options);
#else
    if (options.Headless) return std::make_unique<jex::headless::HeadlessPlatform>(options);
    return jex::sdl::CreateSdlPlatform(options);
#endif
}

#ifdef __EMSCRIPTEN__
// A page closed keeps the settings, as a window closed does.
void SaveSettingsWhenThePageCloses() {
    try {
        jex::frontend::SaveSettings();
    } catch (const jex::platform::RuntimeError& e) {
        jex::platform::ConsoleLine(e.Report());
    }
}
#endif

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> params(argv + 1, argv + argc);
    jex::host::HostOptions options;
    if (std::string error = jex::host::ParseHostOptions(params, options); !error.empty()) {
        std::fprintf(stderr, "jexvorz: %s\n", error.c_str());
        return 2;
    }
    std::unique_ptr<jex::platform::Platform> host;
    try {
        host = MakeHost(options);
        if (!host) return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "jexvorz: %s\n", e.what());
        return 2;
    }
    jex::platform::SetHost(host.get());
    jex::platform::SetStateReporter(jex::shell::PlayStateJson);
#ifdef __EMSCRIPTEN__
    jex::web::SetPageHiddenStep(SaveSettingsWhenThePageCloses);
#endif
    int code = jex::shell::RunGame(params);
    host.reset();
    jex::platform::SetHost(nullptr);
#ifdef __EMSCRIPTEN__
    jex::web::TellPageGameEnded(code);
#endif
    return code;
}
