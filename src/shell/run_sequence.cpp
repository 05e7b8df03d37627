/*
 * Runs one game from module set-up to exit code. RunGame calls InitAllModules, then StartUp, which
 * loads settings and reads the options, then MainLoop, which alternates between menu and play, and
 * last ShutDown, which saves settings and prints a report. MainLoop is steered by the shared game
 * state: Lives, LevelDone, MenuRequested and QuitRequested. Ways out deeper in the game are
 * exceptions, and which try block catches them decides whether ShutDown still runs.
 */
#include "shell/run_sequence.h"

#include <memory>
#include <new>

#include "config/settings.h"
#include "creatures/buckets.h"
#include "frontend/high_score_table.h"
#include "frontend/high_scores.h"
#include "frontend/main_menu.h"
#include "frontend/settings_file.h"
#include "frontend/story_pages.h"
#include "frontend/title_screen.h"
#include "game/effects.h"
#include "game/game_state.h"
#include "graphics/display.h"
#include "graphics/font.h"
#include "graphics/sprite_set.h"
#include "input/joystick.h"
#include "input/keyboard.h"
#include "input/timer.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "platform/runtime.h"
#include "play/frame_loop.h"
#include "play/level_sequence.h"
#include "play/level_start.h"
#include "shell/demo_settings.h"
#include "sound/music_player.h"
#include "sound/sound_effects.h"
#include "world/episode.h"
#include "world/level_map.h"
#include "world/saved_game.h"

namespace jex::shell {

ShellState Shell;

namespace {

constexpr int kStoryPageBytes = 1379;

// Keeps the lowest free heap seen so far. Only the moments at which it is called count; a dip
// between two calls goes unnoticed.
void CheckPoint() {
    int32_t free = platform::FreeHeap();
    if (free < Shell.LowestFreeMemory) Shell.LowestFreeMemory = free;
}

// game_folders.cpp has the same count for making the file name after -c absolute. If the two
// differed, a -c read here could name a file relative to a folder the game has since left.
constexpr std::size_t kOptionParams = 4;

void PrintHelp() {
    for (const std::string& line : GameHelpLines()) platform::ConsoleLine(line);
}

// What a run killed while writing left: a slot save finished or undone, no
// temporary files. Done holding the folder's lock, so that a game saving
// in the same folder is never taken for a killed one.
void TidyPlayerFolder() {
    // The lock lives to the end of this block, so both steps run under it. A busy folder costs
    // only the tidying; the start goes on.
    try {
        platform::FolderLock lock;
        world::RecoverSlots();
        platform::RemoveLeftoverTempFiles(
            {config::kSettingsFileName, frontend::kHighScoreFileName, std::string(platform::kWriteCheckName)});
    } catch (const platform::FolderBusy& busy) {
        platform::ConsoleLine("the saved games were not checked: " + busy.Reason());
    }
}

void StartUp(const std::vector<std::string>& params) {
    Shell.PitDoubling = true;
    Shell.StartFreeMemory = platform::FreeHeap();
    TidyPlayerFolder();
    platform::ConsoleLine("loading conf");
    frontend::LoadSettings();
    // Must follow LoadSettings, which would otherwise overwrite the demo's values.
    ApplyDemoSettings();
    Shell.CustomLevel = false;
    // No lives makes MainLoop open the menu first. This has to precede the options, since -c sets
    // 3 lives to go straight into play.
    game::Game.Hero.Lives = 0;
    // Only the first four parameters are options, each seen with the one
    // after it, so the fifth can only be the file name of -c.
    for (std::size_t i = 0; i < kOptionParams; ++i) {
        // Every parameter takes its turn as an option, even one that was just a value: "-np -c
        // a.map" gives the pairs (-np, -c), (-c, a.map), (a.map, empty) and (empty, empty).
        std::string option = i < params.size() ? params[i] : "";
        std::string value = i + 1 < params.size() ? params[i + 1] : "";
        ParseOptionPair(option.substr(0, 255), value.substr(0, 255));
    }
    NoteRunSettings(params);
    // Overrides whatever driver the loaded settings named, with or without -cga.
    config::Config.DisplayDriver = 0;
    platform::ConsoleLine("memory:" + std::to_string(Shell.StartFreeMemory));
    platform::ConsoleLine(std::string("setting pitdbl:") + (Shell.PitDoubling ? "TRUE" : "FALSE"));
    // Waits until the options are read, because -np clears PitDoubling.
    if (Shell.PitDoubling) input::SetTimerRatio(2);
    platform::ConsoleLine("loading font");
    graphics::LoadFont(platform::DataFilePath("litt.chr"));
    platform::ConsoleLine("starting sound");
    sound::StartSound();
    platform::ConsoleLine("starting graphics");
    graphics::SelectGraphicsMode();
    // The low mark starts here, with font, sound and graphics already set up, so what they hold
    // counts as used in the final report.
    Shell.LowestFreeMemory = platform::FreeHeap();
    // Cleared before the title screen, so that a quit requested there still keeps MainLoop from
    // running.
    game::Game.QuitRequested = false;
    frontend::TitleScreen();
    // The -c level was loaded while the options were read, before graphics started, so its first
    // screen is entered only now.
    if (Shell.CustomLevel) {
        play::EnterScreen(world::Map.ScreenColumn, world::Map.CurrentBand);
        game::DrawHero();
    }
}

void MainLoop() {
    while (!game::Game.QuitRequested) {
        // Lives below 0 count as none: otherwise neither the menu nor play
        // would run and the loop would spin for ever.
        if (!game::Game.LevelDone && game::Game.Hero.Lives <= 0) frontend::MainMenu();
        {
            // The controller is the joystick here; elsewhere it steers the menus.
            platform::InputContextScope play(platform::InputContext::Play);
            while (game::Game.Hero.Lives > 0 && !game::Game.LevelDone) {
                play::FrameTick();
                if (game::Game.MenuRequested) {
                    CheckPoint();
                    frontend::MainMenu();
                    // Cleared after the menu returns, so that a request raised meanwhile does not
                    // open it again at once.
                    game::Game.MenuRequested = false;
                } else if (!play::FrameRan()) {
                    // No frame ran this time, so the host gets a turn instead of the loop
                    // spinning.
                    platform::Host().Yield();
                }
                if (game::Game.QuitRequested) break;
            }
        }
        CheckPoint();
        // Reached with a score when the lives ran out. Quitting in mid-game skips the table, and
        // zeroing the score keeps it from being entered twice.
        if (!game::Game.QuitRequested && game::Game.Hero.Score > 0 && !game::Game.LevelDone) {
            frontend::EnterHighScore(game::Game.Hero.Score);
            game::Game.Hero.Score = 0;
            frontend::MainMenu();
        }
        // The next test reads both values afresh: if this call leaves no levels remaining and
        // LevelDone still set, the episode ends in the same pass.
        if (world::Episode.LevelsRemaining > 0 && game::Game.LevelDone) GoToNextLevel();
        if (world::Episode.LevelsRemaining <= 0 && game::Game.LevelDone) {
            frontend::EnterHighScore(game::Game.Hero.Score);
            game::Game.Hero.Score = 0;
            frontend::MainMenu();
        }
    }
}

void ShutDown() {
    graphics::ShutdownGraphics();
    // A played demo's settings were the demo's, for its run only.
    if (!PlayingDemo()) {
        try {
            frontend::SaveSettings();
        } catch (const platform::FolderBusy& busy) {
            platform::ConsoleLine("the settings were not saved: " + busy.Reason());
        }
    }
    graphics::FreeFont();
    // With 300000 free at the start and a low mark of 180000, 120000 is reported.
    int32_t heapUsed = Shell.StartFreeMemory - Shell.LowestFreeMemory;
    if (config::Config.FmDevice == 3) platform::ConsoleLine("OPL2LPT on LPT1");
    if (config::Config.FmDevice == 4) platform::ConsoleLine("OPL2LPT on LPT2");
    platform::ConsoleLine("Memory details...");
    platform::ConsoleLine("memory available after load " + std::to_string(Shell.StartFreeMemory));
    platform::ConsoleLine("heap used " + std::to_string(heapUsed));
    platform::ConsoleLine("Max free cycles " + std::to_string(game::Game.MaxIdleCycles));
    uint8_t adapter = graphics::DetectAdapter();
    std::string name = graphics::AdapterName(adapter);
    if (name.empty()) {
        platform::ConsoleText("Graphics detected ");
    } else {
        platform::ConsoleLine("Graphics detected " + name);
    }
}

}  // namespace

// The heap is reset first, before the other modules are set up. RunGame calls this outside its
// inner try, so a failure here skips ShutDown but still reaches the exit steps.
void InitAllModules() {
    platform::ResetHeap();
    graphics::InitLowLevelGraphics();
    graphics::InitSpriteSets();
    world::InitLevelMap();
    input::InstallTimer();
    sound::InitMusicPlayer();
    sound::InitSoundEffects();
    graphics::DetectCpu();
    graphics::InitGraphicsFront();
    game::ClearEffects();
    input::InitJoystick();
    input::InstallKeyboard();
    creatures::InitBuckets();
    play::InitGamePlay();
    world::InitEpisode();
    frontend::InitFrontEnd();
}

// Unknown options are ignored without a message, which StartUp relies on: it also passes values
// and empty strings as options.
void ParseOptionPair(const std::string& option, const std::string& value) {
    if (option == "-cga") {
        config::Config.DisplayDriver = 0;
    } else if (option == "-np") {
        Shell.PitDoubling = false;
    } else if (option == "-c") {
        game::Game.Hero.Lives = 3;
        Shell.CustomLevel = true;
        play::LoadCustomLevel(value);
    } else if (option == "?" || option == "/?") {
        PrintHelp();
        // Passes RunGame's inner handler, so the program ends with code 0 and ShutDown saves no
        // settings.
        throw platform::ProgramHalt{0};
    }
}

// Lets main choose a host before the game runs. It must look at the same parameters, with the same
// cut to 255 characters, as StartUp and ParseOptionPair do.
bool AsksForGameHelp(const std::vector<std::string>& params) {
    for (std::size_t i = 0; i < kOptionParams && i < params.size(); ++i) {
        std::string option = params[i].substr(0, 255);
        if (option == "?" || option == "/?") return true;
    }
    return false;
}

const std::vector<std::string>& GameHelpLines() {
    static const std::vector<std::string> lines = {
        "XT Jexs vorz",
        "command line options:",
        " -cga   CGA graphics mode",
        " -np    disable doubling pit speed",
        " -c <filename.map>  load a custom level",
        "",
    };
    return lines;
}

void GoToNextLevel() {
    platform::HeapReserve(kStoryPageBytes, "story page");
    // Comes before the lookups below, which read the current level's index and title.
    play::AdvanceLevel();
    world::StoryPage page;
    if (world::GetStoryPage(world::Episode.CurrentLevelIndex, page)) {
        frontend::ShowStoryPage(world::Episode.CurrentLevelTitle, page);
    } else {
        frontend::ShowLevelIntro(world::Episode.CurrentLevelTitle);
    }
    platform::HeapRelease(kStoryPageBytes);
}

int RunGame(const std::vector<std::string>& params) {
    // A second run in the same process starts without the first one's options and memory marks.
    Shell = ShellState{};
    int exitCode = 0;
    try {
        InitAllModules();
        // A close request from the title, menu or play ends here and still gets ShutDown; a halt
        // or run-time error goes to the outer handlers and does not.
        try {
            StartUp(params);
            MainLoop();
        } catch (const platform::CloseRequest&) {
            // The window was closed: the normal way out.
        }
        ShutDown();
    } catch (const platform::ProgramHalt& halt) {
        exitCode = halt.ExitCode;
    } catch (const platform::RuntimeError& e) {
        platform::ConsoleLine(e.Report());
        exitCode = 1;
    } catch (const std::bad_alloc&) {
        // The machine's memory ran out (a file's stated size beyond what a
        // check caught): the run-time library's heap overflow, never an abort.
        platform::ConsoleLine(platform::RuntimeError(platform::kHeapOverflow, "", "out of memory").Report());
        exitCode = 1;
    } catch (const platform::CloseRequest&) {
        // Only a close raised during InitAllModules or ShutDown gets this far.
        exitCode = 0;
    }
    try {
        platform::RunExitSteps();
    } catch (const platform::RuntimeError& e) {
        platform::ConsoleLine(e.Report());
        // A failing exit step turns success into 1 but keeps an earlier code: a halt with 3 stays
        // 3.
        if (exitCode == 0) exitCode = 1;
    }
    return exitCode;
}

}  // namespace jex::shell
