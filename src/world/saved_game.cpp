// Writing and reading the two files of a saved-game slot. The ".dat" file is
// two text lines (description, episode) then 26 raw bytes, CR and LF
// included, so it is read byte by byte after the lines.
#include "world/saved_game.h"

#include "creatures/monsters.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "play/game_state.h"
#include "world/buffered_file.h"
#include "world/episode.h"
#include "world/level_map.h"
#include "world/map_file.h"

std::string SlotFileName(int slot, std::string_view extension) {
    return "save" + std::to_string(slot) + "." + std::string(extension);
}

bool SlotExists(int slot) { return FileExists(SlotFileName(slot, "dat")); }

void SaveGameSlot(int slot, std::string_view description) {
    RemoveAllMonsters();
    BufferedWriter mapFile;
    mapFile.Open(SlotFileName(slot, "map"));
    WriteMap(mapFile);
    mapFile.Finish();

    BufferedWriter data;
    data.Open(SlotFileName(slot, "dat"));
    data.WriteBytes(description);
    data.WriteBytes("\r\n");
    data.WriteBytes(Episode.EpisodeName);
    data.WriteBytes("\r\n");
    data.WriteByte(static_cast<uint8_t>(Episode.LevelsRemaining & 0xFF));
    data.WriteByte(static_cast<uint8_t>(Map.ScreenColumn));
    data.WriteByte(static_cast<uint8_t>(Map.CurrentBand));
    for (uint8_t b : PackHeroRecord(Game)) data.WriteByte(b);
    data.Finish();

    mapFile.Commit();
    data.Commit();
}

std::string LoadGameSlot(int slot) {
    RemoveAllMonsters();
    LoadMap(SlotFileName(slot, "map"));
    std::string dataName = SlotFileName(slot, "dat");
    BufferedReader in;
    in.Open(dataName);
    std::string description = in.ReadLine();
    if (description.size() > kSlotDescriptionLength) description.resize(kSlotDescriptionLength);
    std::string episode = in.ReadLine();
    // The 26 raw bytes are read before anything changes, so that a file cut
    // short is refused whole (past its end the reader would give 10s).
    uint8_t tail[3 + kHeroRecordBytes];
    for (uint8_t& b : tail) {
        if (in.AtEnd()) RaiseRuntimeError(kReadFault, dataName, "the saved game is cut short");
        b = in.ReadByte();
    }
    in.Close();
    if (episode.empty()) {
        // A game begun with "-c": there is no episode to read lists from.
        Episode.EpisodeName.clear();
        Episode.LevelCount = 0;
    } else {
        LoadEpisode(episode, dataName);
    }
    SetLevelsRemaining(tail[0]);
    SetScreenColumn(tail[1]);
    SetBand(tail[2]);
    const uint8_t* hero = tail + 3;
    UnpackHeroRecord(hero, Game);
    Game.LevelDone = false;
    return description;
}
