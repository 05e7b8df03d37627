// The host's own options (long options on the command line), apart from the
// game's parameters and never stored in "jex.cfg".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace jex::host {

struct TickFile {
    uint64_t Tick = 0;
    std::string File;
};

struct HostOptions {
    bool Headless = false;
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
    int Scale = 0;           // window scale; 0 picks one that fits the desktop
    std::string DataFolder;  // where the data files are; "" lets the game look

    // The file the input events come from (--script or --play), if any.
    const std::string& InputFile() const { return PlayFile.empty() ? ScriptFile : PlayFile; }
    // Whether the host keeps time tick by tick as the headless host does, so
    // that what is recorded or played runs the same on either host.
    bool TickExact() const { return !PlayFile.empty() || !RecordFile.empty(); }
};

// Takes the long options out of args (the program name excluded) and leaves
// the game's own parameters in order. Returns an error message, or empty.
std::string ParseHostOptions(std::vector<std::string>& args, HostOptions& options);

}  // namespace jex::host
