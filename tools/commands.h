// jextool's subcommands. Each takes the words after its name and returns the
// exit code; each file holds one family of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Args = std::vector<std::string>;

// The largest source or data file a command reads whole: sixteen times the
// game's whole heap, far past any level, sprite or story source.
constexpr unsigned long long kToolFileMostBytes = 16ull << 20;

int SpritesCommand(const Args& args);
int FontCommand(const Args& args);
int MusicCommand(const Args& args);
int MapCommand(const Args& args);
// "map to-tiled" and "map from-tiled" (tiled_command.cpp).
int MapToTiled(const Args& args);
int MapFromTiled(const Args& args);
int HufCommand(const Args& args);
int EpisodeCommand(const Args& args);
int CheckCommand(const Args& args);
