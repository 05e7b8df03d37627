// The story page and level intro shown between levels.
#pragma once

#include <string>

#include "world/episode.h"

namespace jex::frontend {

void ShowStoryPage(const std::string& title, const world::StoryPage& page);
void ShowLevelIntro(const std::string& title);

}  // namespace jex::frontend
