// A saved game's slot: "saveN.map", the level map as it now stands, and
// "saveN.dat", the description, the episode, the position in it and the
// hero's 23-byte record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace jex::world {

constexpr int kSaveSlots = 9;
constexpr int kSlotDescriptionLength = 50;
constexpr int kHeroRecordBytes = 23;

// What "saveN.dat" holds, as its bytes say.
struct SlotRecord {
    std::string Description;  // cut to 50 when read
    std::string EpisodeName;  // empty for a game begun with "-c"
    uint8_t LevelsRemaining = 0;
    uint8_t ScreenColumn = 0;
    uint8_t Band = 0;
    std::array<uint8_t, kHeroRecordBytes> Hero{};
};

// "save1.map", "save1.dat", ...
std::string SlotFileName(int slot, std::string_view extension);
bool SlotExists(int slot);
// Writes the level map as it now stands and the record, both whole under
// temporary names, and only then renames them over the old ones: a failure
// on the way leaves the old slot as it was.
void WriteSlot(int slot, const SlotRecord& record);
// Reads "saveN.dat". The raw bytes are read before anything changes, so that
// a file cut short is refused whole (past its end the reader would give 10s).
SlotRecord ReadSlotRecord(int slot);

}  // namespace jex::world
