// What jextool's world commands share: setting up the level map and the
// episode tables outside the game, and finding an episode by its path.
#pragma once

#include <string>

#include "tools/commands.h"

// The heap, the level map and the episode module as the game starts them.
void StartWorldModules();
// The episode reader names files relative to the current directory, as the
// game does: go to the folder that holds the episode and return its name.
std::string EnterEpisodeParent(const std::string& path);
