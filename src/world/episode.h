// The episode: its level list, story pages and the level sequence.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct StoryPage {
    std::array<std::string, 17> Lines;  // up to 80 characters each
    int16_t LineCount = 0;
};

struct EpisodeModule {
    int16_t LevelsRemaining = 0;
    int16_t CurrentLevelIndex = 0;
    std::string CurrentLevelTitle;
};

extern EpisodeModule Episode;

// Start-up step: the level name tables, and the exit step.
void InitEpisode();
// The "-c" option: loads that map as a level of its own (no levels remain).
void LoadCustomLevel(std::string_view fileName);
// Loads the next level's map, places the hero at its start, clears LevelDone.
void AdvanceLevel();
// Page n of the episode's story, when there is one.
bool GetStoryPage(int n, StoryPage& page);
