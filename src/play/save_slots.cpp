#include "play/save_slots.h"

#include "creatures/monsters.h"
#include "game/game_state.h"
#include "world/episode.h"
#include "world/level_map.h"
#include "world/map_file.h"

void SaveGameSlot(int slot, std::string_view description) {
    RemoveAllMonsters();
    SlotRecord record;
    record.Description = std::string(description);
    record.EpisodeName = Episode.EpisodeName;
    record.LevelsRemaining = static_cast<uint8_t>(Episode.LevelsRemaining & 0xFF);
    record.ScreenColumn = static_cast<uint8_t>(Map.ScreenColumn);
    record.Band = static_cast<uint8_t>(Map.CurrentBand);
    record.Hero = PackHeroRecord(Game);
    WriteSlot(slot, record);
}

std::string LoadGameSlot(int slot) {
    RemoveAllMonsters();
    LoadMap(SlotFileName(slot, "map"));
    SlotRecord record = ReadSlotRecord(slot);
    if (record.EpisodeName.empty()) {
        // A game begun with "-c": there is no episode to read lists from.
        Episode.EpisodeName.clear();
        Episode.LevelCount = 0;
    } else {
        LoadEpisode(record.EpisodeName, SlotFileName(slot, "dat"));
    }
    SetLevelsRemaining(record.LevelsRemaining);
    SetScreenColumn(record.ScreenColumn);
    SetBand(record.Band);
    UnpackHeroRecord(record.Hero.data(), Game);
    Game.LevelDone = false;
    return record.Description;
}
