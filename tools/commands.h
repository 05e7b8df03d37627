// jextool's subcommands. Each takes the words after its name and returns the
// exit code; each file holds one family of them.
#pragma once

#include <string>
#include <vector>

using Args = std::vector<std::string>;

int SpritesCommand(const Args& args);
int FontCommand(const Args& args);
int MusicCommand(const Args& args);
int MapCommand(const Args& args);
int HufCommand(const Args& args);
int EpisodeCommand(const Args& args);
int CheckCommand(const Args& args);
