// The files a run writes besides the player's own: the demo of --record, the
// pictures of --screenshot, the states of --state and the speaker's log of
// --speaker-log. Each is checked as the run starts, so that a name that
// cannot work is said at once and not at its tick after minutes of play;
// each whole file is written under a temporary name and renamed into place,
// so that a full disk leaves the old one whole; and none is ever opened so
// that a pipe or a device could hold the game.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "hosts/common/host_options.h"

namespace jex::hosts::common {

// Empty when the file may be written; else what is wrong: one of the game's
// own files (gameFiles, letter case aside), a folder that does not exist,
// something that is not a file (a folder, a pipe, a device) in its place,
// or on Windows a device name ("nul", "CON.txt").
std::string OutputProblem(const std::string& name, const std::vector<std::string>& gameFiles);
// The first output of the options that cannot be written, as
// "--record jex.cfg: ...", or empty.
std::string CheckOutputs(const HostOptions& options, const std::vector<std::string>& gameFiles);

// Writes a whole output file (runtime error 5 when something other than a
// file is in its place or the folder refuses, 101 when the write fails).
void WriteOutputFile(const std::string& name, const std::function<bool(std::FILE*)>& write);

// An output written line by line (the speaker's log): opened without
// waiting, refused when it is not a file, and every write checked.
class LineOutput {
public:
    explicit LineOutput(const std::string& name);  // runtime error 5 when refused
    ~LineOutput();
    LineOutput(const LineOutput&) = delete;
    LineOutput& operator=(const LineOutput&) = delete;
    // Runtime error 101 when the line cannot be written (a full disk).
    void WriteLine(const std::string& line);

private:
    std::string name_;
    std::FILE* file_ = nullptr;
};

}  // namespace jex::hosts::common
