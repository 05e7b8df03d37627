#include "play/level_sequence.h"

#include <string>

#include "game/game_state.h"
#include "platform/runtime.h"
#include "play/level_start.h"
#include "world/episode.h"

namespace jex::play {

void AdvanceLevel() {
    world::SetLevelsRemaining(static_cast<int16_t>(world::Episode.LevelsRemaining - 1));
    int i = world::CurrentLevelIndex();
    if (i < 1 || i > world::Episode.LevelCount) {
        // Only a saved game with a levels-remaining byte the episode does not
        // have can get here; DOS read a name past its table.
        platform::RaiseRuntimeError(platform::kFileNotFound,
                                    world::EpisodeFilePath(world::Episode.EpisodeName, "maps.lst"),
                                    "the episode has no level " + std::to_string(i));
    }
    LoadLevel(world::EpisodeFilePath(world::Episode.EpisodeName, ""), world::Episode.MapNames[i] + ".map");
    game::Game.LevelDone = false;
}

void LoadCustomLevel(std::string_view fileName) {
    LoadLevel("", fileName);
    world::SetLevelsRemaining(0);
}

}  // namespace jex::play
