// The entry point: takes the host options out of the command line, picks
// the window or the headless host (in a web page, the page's own), and runs
// the game; for --play it reads the demo's header first, for --record it
// writes the demo at the end.
#include <cstdio>
#include <ctime>
#include <exception>
#include <new>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "config/settings.h"
#include "frontend/high_score_table.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "hosts/common/demo_recorder.h"
#include "hosts/common/output_files.h"
#include "hosts/common/host_options.h"
#include "hosts/common/input_script.h"
#include "hosts/common/program_output.h"
#include "hosts/common/program_version.h"
#include "input/keyboard.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "platform/platform.h"
#ifdef __EMSCRIPTEN__
#include "frontend/settings_file.h"
#include "platform/runtime.h"
#include "hosts/web/web_platform.h"
#include "hosts/web/web_storage.h"
#include "sound/sound_effects.h"
#else
#include "hosts/headless/headless_platform.h"
#include "hosts/sdl/sdl_platform.h"
#endif
#include "shell/demo_header.h"
#include "shell/demo_settings.h"
#include "shell/game_folders.h"
#include "shell/run_sequence.h"
#include "shell/state_report.h"
#include "world/saved_game.h"

namespace {

// Null when no window can be opened (the window host has said why).
std::unique_ptr<jex::platform::Platform> MakeHost(const jex::hosts::common::HostOptions& options,
                                                  const std::vector<std::string>& params) {
#ifdef __EMSCRIPTEN__
    (void)params;
    return jex::hosts::web::CreateWebPlatform(options);
#else
    // The game's own help is printed before the window would open, so it
    // needs no display either.
    if (options.Headless || jex::shell::AsksForGameHelp(params)) {
        return std::make_unique<jex::hosts::headless::HeadlessPlatform>(options);
    }
    return jex::hosts::sdl::CreateSdlPlatform(options);
#endif
}

#ifdef __EMSCRIPTEN__
// In a page the settings are stored as soon as they change: the page may be
// closed at any moment, and the browser waits for no write when it is. The
// first look takes what the game started with.
void SaveSettingsWhenChanged() {
    static std::vector<uint8_t> stored;
    std::vector<uint8_t> now = jex::config::EncodeSettings(jex::config::Config, jex::sound::FmPresent());
    if (stored.empty()) stored = now;
    if (now == stored || jex::shell::PlayingDemo()) return;
    stored = now;
    try {
        jex::frontend::SaveSettings();
    } catch (const jex::platform::FolderBusy& busy) {
        jex::platform::ConsoleLine("the settings were not saved: " + busy.Reason());
    }
}
#endif

// The demo's header goes to the host options and the game's parameters.
// Returns an error message, or empty.
std::string PrepareToPlay(jex::hosts::common::HostOptions& options, std::vector<std::string>& params) {
    try {
        jex::hosts::common::InputScript demo = jex::hosts::common::InputScript::Load(options.PlayFile);
        jex::shell::DemoHeader header = jex::shell::ReadDemoHeader(demo.Header(), options.PlayFile);
        return jex::shell::PrepareDemoPlay(header, options, params, demo.LastTick());
    } catch (const std::bad_alloc&) {
        return jex::platform::RuntimeError(jex::platform::kHeapOverflow, options.PlayFile, "out of memory")
            .Report();
    } catch (const std::exception& e) {
        return e.what();
    }
}

// The game's own files, which no output of the command line may overwrite.
std::vector<std::string> GameOwnFiles() {
    std::vector<std::string> names = jex::world::SlotFileNames();
    for (const char* name : {jex::config::kSettingsFileName, jex::frontend::kHighScoreFileName,
                             jex::platform::kFolderLockFileName, "gdata.cga", "litt.chr", "epps.lst"}) {
        names.push_back(name);
    }
    return names;
}

// Written whole under a temporary name, then renamed over the old demo: a
// full disk leaves the old one as it was. Empty, or what went wrong.
std::string WriteDemo(const jex::hosts::common::HostOptions& options,
                      const jex::hosts::common::DemoRecorder& recorder, uint64_t endTick) {
    jex::shell::DemoHeader header = jex::shell::RunSettings();
    header.Seed = options.Seed;
    header.EnhancedKeyboard = options.EnhancedKeyboard;
    header.Done = recorder.DoneTick();
    header.End = endTick;
    for (const jex::hosts::common::TrackPoint& p : recorder.Track()) {
        header.Tracks.push_back({p.Tick, p.Seen.HeroX, p.Seen.HeroY, p.Seen.ScreenColumn, p.Seen.Band});
    }
    std::string text = jex::shell::FormatDemoHeader(header) + recorder.EventLines();
    try {
        jex::hosts::common::WriteOutputFile(options.RecordFile, [&text](std::FILE* f) {
            return std::fwrite(text.data(), 1, text.size(), f) == text.size();
        });
    } catch (const jex::platform::RuntimeError& e) {
        return e.Report();
    }
    return "";
}

}  // namespace

// Shown in a message box too when no console can show it (a Windows
// shortcut that asks for it).
void PrintNote(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    if (!jex::hosts::common::OutputIsSeen()) jex::hosts::common::ShowInMessageBox(text, false);
}

int RunProgram(int argc, char** argv) {
    std::vector<std::string> params(argv + 1, argv + argc);
    jex::hosts::common::HostOptions options;
    if (std::string error = jex::hosts::common::ParseHostOptions(params, options); !error.empty()) {
        std::fprintf(stderr, "jexvorz: %s\n", error.c_str());
        return 2;
    }
    if (options.Version) {
        std::fputs(jex::hosts::common::VersionText("jexvorz").c_str(), stdout);
        return 0;
    }
    if (options.Help) {
        // Needs no display, no sound and no data.
        std::fputs(jex::hosts::common::HostOptionsHelp().c_str(), stdout);
        std::fputs("\ngame options (only the first four parameters count):\n", stdout);
        for (const std::string& line : jex::shell::GameHelpLines()) std::printf("%s\n", line.c_str());
        return 0;
    }
    if (!options.PlayFile.empty()) {
        if (std::string error = PrepareToPlay(options, params); !error.empty()) {
            std::fprintf(stderr, "jexvorz: %s\n", error.c_str());
            return 2;
        }
    }
    // After the demo's header, which may name the level, and before the demo
    // to record is tried: both are named from the folder the game started in.
    if (std::string error = jex::shell::SetUpGameFolders(options, params); !error.empty()) {
        std::fprintf(stderr, "jexvorz: %s\n", error.c_str());
        return 2;
    }
    jex::shell::PlaceDemoLevel(params);
    // The player's folder is the current one now.
    jex::hosts::common::KeepLogBesideSettings();
    // Every output is tried now rather than at its tick, after a long game.
    if (std::string error = jex::hosts::common::CheckOutputs(options, GameOwnFiles()); !error.empty()) {
        std::fprintf(stderr, "jexvorz: %s\n", error.c_str());
        return 2;
    }
    std::unique_ptr<jex::hosts::common::DemoRecorder> recorder;
    if (!options.RecordFile.empty()) {
        // One seed for the whole run, so that the demo can name it.
        if (!options.Seed) options.Seed = static_cast<uint32_t>(std::time(nullptr));
        recorder = std::make_unique<jex::hosts::common::DemoRecorder>();
        jex::hosts::common::SetActiveRecorder(recorder.get());
        jex::hosts::common::SetPlayProbe(jex::shell::GlanceAtPlay);
    }
    std::unique_ptr<jex::platform::Platform> host;
    try {
        host = MakeHost(options, params);
        if (!host) return 1;
    } catch (const std::bad_alloc&) {
        // A script too big for the machine's memory.
        std::fprintf(
            stderr, "jexvorz: %s\n",
            jex::platform::RuntimeError(jex::platform::kHeapOverflow, options.InputFile(), "out of memory")
                .Report()
                .c_str());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "jexvorz: %s\n", e.what());
        return 2;
    }
    jex::platform::SetHost(host.get());
    jex::platform::SetStateReporter(jex::shell::PlayStateJson);
    jex::platform::SetBoundKeyReader(jex::input::BoundKeyOf);
#ifdef __EMSCRIPTEN__
    jex::hosts::web::SetStorageStep(SaveSettingsWhenChanged);
#endif
    int code = jex::shell::RunGame(params);
    uint64_t endTick = jex::platform::TicksSinceStart();
    host.reset();
    jex::platform::SetHost(nullptr);
    if (recorder) {
        jex::hosts::common::SetActiveRecorder(nullptr);
        if (std::string error = WriteDemo(options, *recorder, endTick); !error.empty()) {
            std::fprintf(stderr, "jexvorz: cannot write the demo (%s); an old demo of that name is kept\n",
                         error.c_str());
            if (code == 0) code = 1;
        }
        const std::string& level = jex::shell::RunSettings().Level;
        if (!level.empty() && !jex::shell::IsLevelInGameFolder(level)) {
            std::fprintf(stderr,
                         "jexvorz: the demo's level %s lies outside the game folder: --play refuses it; play "
                         "it with --script, --seed and -c\n",
                         level.c_str());
        }
    }
#ifdef __EMSCRIPTEN__
    jex::hosts::web::TellPageGameEnded(code);
#endif
    return code;
}

int main(int argc, char** argv) {
    jex::hosts::common::StartProgramOutput();
    int code = RunProgram(argc, argv);
    jex::hosts::common::ShowEndingMessage(code);
    return code;
}
