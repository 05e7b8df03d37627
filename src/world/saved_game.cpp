// Writing and reading the two files of a saved-game slot. The ".dat" file is
// two text lines (description, episode) then 26 raw bytes, CR and LF
// included, so it is read byte by byte after the lines.
#include "world/saved_game.h"

#include "platform/files.h"
#include "platform/runtime.h"
#include "world/buffered_file.h"
#include "world/map_file.h"

namespace jex::world {

std::string SlotFileName(int slot, std::string_view extension) {
    return "save" + std::to_string(slot) + "." + std::string(extension);
}

bool SlotExists(int slot) { return platform::FileExists(SlotFileName(slot, "dat")); }

void WriteSlot(int slot, const SlotRecord& record) {
    BufferedWriter mapFile;
    mapFile.Open(SlotFileName(slot, "map"));
    WriteMap(mapFile);
    mapFile.Finish();

    BufferedWriter data;
    data.Open(SlotFileName(slot, "dat"));
    data.WriteBytes(record.Description);
    data.WriteBytes("\r\n");
    data.WriteBytes(record.EpisodeName);
    data.WriteBytes("\r\n");
    data.WriteByte(record.LevelsRemaining);
    data.WriteByte(record.ScreenColumn);
    data.WriteByte(record.Band);
    for (uint8_t b : record.Hero) data.WriteByte(b);
    data.Finish();

    mapFile.Commit();
    data.Commit();
}

SlotRecord ReadSlotRecord(int slot) {
    std::string dataName = SlotFileName(slot, "dat");
    BufferedReader in;
    in.Open(dataName);
    SlotRecord record;
    record.Description = in.ReadLine();
    if (record.Description.size() > kSlotDescriptionLength) record.Description.resize(kSlotDescriptionLength);
    record.EpisodeName = in.ReadLine();
    uint8_t tail[3 + kHeroRecordBytes];
    for (uint8_t& b : tail) {
        if (in.AtEnd()) platform::RaiseRuntimeError(platform::kReadFault, dataName, "the saved game is cut short");
        b = in.ReadByte();
    }
    in.Close();
    record.LevelsRemaining = tail[0];
    record.ScreenColumn = tail[1];
    record.Band = tail[2];
    for (int i = 0; i < kHeroRecordBytes; ++i) record.Hero[i] = tail[3 + i];
    return record;
}

}  // namespace jex::world
