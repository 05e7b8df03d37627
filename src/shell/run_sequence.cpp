#include "shell/run_sequence.h"

#include <memory>

#include "creatures/buckets.h"
#include "frontend/high_scores.h"
#include "frontend/main_menu.h"
#include "frontend/settings.h"
#include "frontend/story_pages.h"
#include "frontend/title_screen.h"
#include "graphics/display.h"
#include "graphics/font.h"
#include "graphics/sprite_set.h"
#include "input/joystick.h"
#include "input/keyboard.h"
#include "input/timer.h"
#include "platform/platform.h"
#include "platform/runtime.h"
#include "play/game_state.h"
#include "play/level_start.h"
#include "sound/music_player.h"
#include "sound/sound_effects.h"
#include "world/episode.h"
#include "world/level_map.h"

ShellState Shell;

namespace {

constexpr int kStoryPageBytes = 1379;

void CheckPoint() {
    int32_t free = FreeHeap();
    if (free < Shell.LowestFreeMemory) Shell.LowestFreeMemory = free;
}

constexpr std::size_t kOptionParams = 4;

void PrintHelp() {
    for (const std::string& line : GameHelpLines()) ConsoleLine(line);
}

void StartUp(const std::vector<std::string>& params) {
    Shell.PitDoubling = true;
    Shell.StartFreeMemory = FreeHeap();
    ConsoleLine("loading conf");
    LoadSettings();
    Shell.CustomLevel = false;
    Game.Lives = 0;
    // Only the first four parameters are options, each seen with the one
    // after it, so the fifth can only be the file name of -c.
    for (std::size_t i = 0; i < kOptionParams; ++i) {
        std::string option = i < params.size() ? params[i] : "";
        std::string value = i + 1 < params.size() ? params[i + 1] : "";
        ParseOptionPair(option.substr(0, 255), value.substr(0, 255));
    }
    Config.DisplayDriver = 0;
    ConsoleLine("memory:" + std::to_string(Shell.StartFreeMemory));
    ConsoleLine(std::string("setting pitdbl:") + (Shell.PitDoubling ? "TRUE" : "FALSE"));
    if (Shell.PitDoubling) SetTimerRatio(2);
    ConsoleLine("loading font");
    LoadFont("litt.chr");
    ConsoleLine("starting sound");
    StartSound();
    ConsoleLine("starting graphics");
    SelectGraphicsMode();
    Shell.LowestFreeMemory = FreeHeap();
    Game.QuitRequested = false;
    TitleScreen();
    if (Shell.CustomLevel) {
        EnterScreen(Map.ScreenColumn, Map.CurrentBand);
        DrawHero();
    }
}

void MainLoop() {
    while (!Game.QuitRequested) {
        if (!Game.LevelDone && Game.Lives == 0) MainMenu();
        {
            // The controller is the joystick here; elsewhere it steers the menus.
            InputContextScope play(InputContext::Play);
            while (Game.Lives > 0 && !Game.LevelDone) {
                FrameTick();
                if (Game.MenuRequested) {
                    CheckPoint();
                    MainMenu();
                    Game.MenuRequested = false;
                } else if (!FrameRan()) {
                    Host().Yield();
                }
                if (Game.QuitRequested) break;
            }
        }
        CheckPoint();
        if (!Game.QuitRequested && Game.Score > 0 && !Game.LevelDone) {
            EnterHighScore(Game.Score);
            Game.Score = 0;
            MainMenu();
        }
        if (Episode.LevelsRemaining > 0 && Game.LevelDone) GoToNextLevel();
        if (Episode.LevelsRemaining <= 0 && Game.LevelDone) {
            EnterHighScore(Game.Score);
            Game.Score = 0;
            MainMenu();
        }
    }
}

void ShutDown() {
    ShutdownGraphics();
    SaveSettings();
    FreeFont();
    int32_t heapUsed = Shell.StartFreeMemory - Shell.LowestFreeMemory;
    if (Config.FmDevice == 3) ConsoleLine("OPL2LPT on LPT1");
    if (Config.FmDevice == 4) ConsoleLine("OPL2LPT on LPT2");
    ConsoleLine("Memory details...");
    ConsoleLine("memory available after load " + std::to_string(Shell.StartFreeMemory));
    ConsoleLine("heap used " + std::to_string(heapUsed));
    ConsoleLine("Max free cycles " + std::to_string(Game.MaxIdleCycles));
    uint8_t adapter = DetectAdapter();
    std::string name = AdapterName(adapter);
    if (name.empty()) {
        ConsoleText("Graphics detected ");
    } else {
        ConsoleLine("Graphics detected " + name);
    }
}

}  // namespace

void InitAllModules() {
    ResetHeap();
    InitLowLevelGraphics();
    InitSpriteSets();
    InitLevelMap();
    InstallTimer();
    InitMusicPlayer();
    InitSoundEffects();
    DetectCpu();
    InitGraphicsFront();
    InitJoystick();
    InstallKeyboard();
    InitBuckets();
    InitGamePlay();
    InitEpisode();
    InitFrontEnd();
}

void ParseOptionPair(const std::string& option, const std::string& value) {
    if (option == "-cga") {
        Config.DisplayDriver = 0;
    } else if (option == "-np") {
        Shell.PitDoubling = false;
    } else if (option == "-c") {
        Game.Lives = 3;
        Shell.CustomLevel = true;
        LoadCustomLevel(value);
    } else if (option == "?" || option == "/?") {
        PrintHelp();
        throw ProgramHalt{0};
    }
}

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
    HeapReserve(kStoryPageBytes, "story page");
    AdvanceLevel();
    StoryPage page;
    if (GetStoryPage(Episode.CurrentLevelIndex, page)) {
        ShowStoryPage(Episode.CurrentLevelTitle, page);
    } else {
        ShowLevelIntro(Episode.CurrentLevelTitle);
    }
    HeapRelease(kStoryPageBytes);
}

int RunGame(const std::vector<std::string>& params) {
    Shell = ShellState{};
    int exitCode = 0;
    try {
        InitAllModules();
        try {
            StartUp(params);
            MainLoop();
        } catch (const CloseRequest&) {
            // The window was closed: the normal way out.
        }
        ShutDown();
    } catch (const ProgramHalt& halt) {
        exitCode = halt.ExitCode;
    } catch (const RuntimeError& e) {
        ConsoleLine(e.Report());
        exitCode = 1;
    } catch (const CloseRequest&) {
        exitCode = 0;
    }
    try {
        RunExitSteps();
    } catch (const RuntimeError& e) {
        ConsoleLine(e.Report());
        if (exitCode == 0) exitCode = 1;
    }
    return exitCode;
}
