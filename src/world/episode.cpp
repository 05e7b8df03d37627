// Stand-in until the world data is built.
#include "world/episode.h"

#include "play/game_state.h"

EpisodeModule Episode;

void InitEpisode() { Episode = EpisodeModule{}; }
void LoadCustomLevel(std::string_view) { Episode.LevelsRemaining = 0; }
void AdvanceLevel() { Game.LevelDone = false; }
bool GetStoryPage(int, StoryPage&) { return false; }
