#include "play/level_sequence.h"

#include <string>

#include "game/game_state.h"
#include "platform/runtime.h"
#include "play/level_start.h"
#include "world/episode.h"

void AdvanceLevel() {
    SetLevelsRemaining(static_cast<int16_t>(Episode.LevelsRemaining - 1));
    int i = CurrentLevelIndex();
    if (i < 1 || i > Episode.LevelCount) {
        // Only a saved game with a levels-remaining byte the episode does not
        // have can get here; DOS read a name past its table.
        RaiseRuntimeError(kFileNotFound, EpisodeFilePath(Episode.EpisodeName, "maps.lst"),
                          "the episode has no level " + std::to_string(i));
    }
    LoadLevel(EpisodeFilePath(Episode.EpisodeName, ""), Episode.MapNames[i] + ".map");
    Game.LevelDone = false;
}

void LoadCustomLevel(std::string_view fileName) {
    LoadLevel("", fileName);
    SetLevelsRemaining(0);
}
