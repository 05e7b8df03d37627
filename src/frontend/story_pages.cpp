#include "frontend/story_pages.h"

void ShowStoryPage(const std::string&, const StoryPage&) {}
void ShowLevelIntro(const std::string&) {}
