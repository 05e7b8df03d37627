// Start-up step: where the data files are read from and where the player's
// own files (jex.cfg, saved games, high scores) are written.
#pragma once

#include <string>
#include <vector>

#include "hosts/common/host_options.h"

namespace jex::shell {

// Whether the folder holds any of the game's data files.
bool HoldsGameData(const std::string& folder);
// The file the Windows installer lays beside the program and its data to
// mark the copy as installed.
inline constexpr const char* kInstalledMarker = "installed.txt";
// The data folder of an installed game, or "" when the program is not one:
// share/games/jexvorz beside the program's folder (bin/ or games/), or the
// program's own folder when it holds the installer's marker and the data.
std::string InstalledDataFolder();
// Sets the data folder: the one --data names; else the current folder when
// it holds data files (as the game always did); else the program's own
// folder when that holds them, so that the game starts from anywhere; else
// the current folder, whose missing files are then reported. An installed
// game (one started from outside a game folder of its own) reads its
// install's data and keeps the player's files in the user's own folder for
// the game, saying where the first time. Otherwise, when the
// current folder cannot be written, the player's files go to the user's
// own folder for the game instead, and the relative file names of the
// command line (options and the game's parameters) are made absolute first,
// so they still name what they did. Returns an error message, or empty.
std::string SetUpGameFolders(hosts::common::HostOptions& options, std::vector<std::string>& params);

}  // namespace jex::shell
