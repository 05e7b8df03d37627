#include "play/save_slots.h"

#include <optional>

#include "creatures/monsters.h"
#include "game/game_state.h"
#include "platform/folder_lock.h"
#include "world/episode.h"
#include "world/level_map.h"
#include "world/map_file.h"

namespace jex::play {

void SaveGameSlot(int slot, std::string_view description) {
    creatures::RemoveAllMonsters();
    world::SlotRecord record;
    record.Description = std::string(description);
    record.EpisodeName = world::Episode.EpisodeName;
    record.LevelsRemaining = static_cast<uint8_t>(world::Episode.LevelsRemaining & 0xFF);
    record.ScreenColumn = static_cast<uint8_t>(world::Map.ScreenColumn);
    record.Band = static_cast<uint8_t>(world::Map.CurrentBand);
    record.Hero = game::PackHeroRecord(game::Game.Hero);
    try {
        world::WriteSlot(slot, record);
    } catch (const platform::FolderBusy& busy) {
        throw world::SlotRefused{world::SlotFileName(slot, "dat") + ": " + busy.Reason()};
    }
}

std::string LoadGameSlot(int slot) {
    // Held while both files are read, so that another game's save of the
    // slot cannot come between the record and the map.
    std::optional<platform::FolderLock> lock;
    try {
        lock.emplace();
    } catch (const platform::FolderBusy& busy) {
        throw world::SlotRefused{world::SlotFileName(slot, "dat") + ": " + busy.Reason()};
    }
    // The record is read and checked before anything changes: a refused
    // slot leaves the game as it was.
    world::SlotRecord record = world::ReadSlotRecord(slot);
    creatures::RemoveAllMonsters();
    world::LoadMap(world::SlotFileName(slot, "map"));
    if (record.EpisodeName.empty()) {
        // A game begun with "-c": there is no episode to read lists from.
        world::Episode.EpisodeName.clear();
        world::Episode.LevelCount = 0;
    } else {
        world::LoadEpisode(record.EpisodeName, world::SlotFileName(slot, "dat"));
    }
    world::SetLevelsRemaining(record.LevelsRemaining);
    world::SetScreenColumn(record.ScreenColumn);
    world::SetBand(record.Band);
    game::UnpackHeroRecord(record.Hero.data(), game::Game.Hero);
    game::Game.LevelDone = false;
    return record.Description;
}

}  // namespace jex::play
