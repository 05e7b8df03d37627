// The host's own options (long options on the command line), apart from the
// game's parameters and never stored in "jex.cfg".
#pragma once

#include <cstdint>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "util/picture_scaler.h"

namespace jex::hosts::common {

struct TickFile {
    uint64_t Tick = 0;
    std::string File;
};

// How the window host shows the picture: on its own it takes a renderer the
// graphics card runs, else the window's own surface scaled by the game.
enum class PresentPath { Automatic, Renderer, Surface };

struct HostOptions {
    bool Headless = false;
    // Where the game's own files are read from when the current folder has
    // none: --data, else the program's folder (the entry point fills it in).
    std::string DataFolder;
    std::string ScriptFile;
    std::string PlayFile;    // --play: a demo, header and events
    std::string RecordFile;  // --record: the demo to write
    // --play ends the run at the first yield at or after this tick.
    std::optional<uint64_t> EndAtYield;
    std::optional<uint32_t> Seed;
    std::optional<uint64_t> ExitAfter;
    std::vector<TickFile> Screenshots;
    std::vector<TickFile> States;
    bool EnhancedKeyboard = false;
    std::string SpeakerLog;
    int Volume = 50;  // 0..100; 0 silences
    bool NoSound = false;
    bool FullScreen = false;
    int Scale = 0;  // window scale; 0 picks one that fits the desktop
    util::PictureScaling Scaling = util::PictureScaling::Sharp;
    PresentPath Present = PresentPath::Automatic;
    bool Help = false;     // --help or -h: the options, and nothing run
    bool Version = false;  // --version: the name and version, and nothing run

    // The file the input events come from (--script or --play), if any.
    const std::string& InputFile() const { return PlayFile.empty() ? ScriptFile : PlayFile; }
    // Whether the host keeps time tick by tick as the headless host does, so
    // that what is recorded or played runs the same on either host.
    bool TickExact() const { return !PlayFile.empty() || !RecordFile.empty(); }
};

// Takes the long options out of args (the program name excluded) and leaves
// the game's own parameters in order. Returns an error message, or empty.
std::string ParseHostOptions(std::vector<std::string>& args, HostOptions& options);

// The bounds of --volume and --scale.
constexpr int kLowestVolume = 0;
constexpr int kHighestVolume = 100;
constexpr int kLowestScale = 1;
constexpr int kHighestScale = 16;

// One host option: its name ("--seed"), a short alias ("-h") or none, the
// value it takes as --help shows it ("N"; empty for a flag), the lines of
// its help, the message for a missing or bad value, and how it takes one.
struct HostOptionInfo {
    const char* Name;
    const char* Alias;                // "" for none
    const char* Value;                // "" for a flag
    std::array<const char*, 3> Help;  // its lines; nullptr after the last
    const char* Error;
    bool (*Take)(HostOptions& options, const std::string& value);
};

// Every option the parser takes, in the order --help lists them.
std::span<const HostOptionInfo> HostOptionList();

// What --help prints of the host's options.
std::string HostOptionsHelp();


}  // namespace jex::hosts::common
