// The story page and level intro shown between levels.
#pragma once

#include <string>

#include "world/episode.h"

void ShowStoryPage(const std::string& title, const StoryPage& page);
void ShowLevelIntro(const std::string& title);
