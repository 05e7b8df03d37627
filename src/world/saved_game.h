// A saved game's slot: "saveN.map", the level map as it now stands, and
// "saveN.dat", the description, the episode, the position in it and the
// hero's 23-byte record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The hero record's fields as stored: little-endian, field by field.
struct StoredHero {
    int16_t HeroX = 0;
    int16_t HeroY = 0;
    int32_t Score = 0;
    int16_t Invincibility = 0;
    int16_t Health = 0;
    int16_t Lives = 0;
    int16_t HealthBottles = 0;
    int16_t Grenades = 0;
    int16_t LightningBolts = 0;
    int16_t Keys = 0;
    uint8_t Flying = 0;
};
StoredHero DecodeStoredHero(const std::array<uint8_t, kHeroRecordBytes>& bytes);

// The most that play gives of each stored value (and the least, where it is
// not 0): a saved game beyond them was not written by the game.
// The hero's right edge may reach the last pixel of the last screen: x + 7
// is at most 309.
constexpr int16_t kStoredHeroXMost = 302;
constexpr int16_t kStoredHeroYMost = 150;  // standing on the bottom row
constexpr int16_t kStoredLivesMost = 10;
constexpr int16_t kStoredHealthMost = 100;
// A hero hurt below 0 in the frame a menu opened dies when play goes on;
// no blow takes more than this.
constexpr int16_t kStoredHealthLeast = -100;
constexpr int16_t kStoredInvincibilityMost = 300;
constexpr int16_t kStoredBottlesMost = 40;
constexpr int16_t kStoredKeyBits = 3;  // the two keys
constexpr int kStoredScreenColumns = 4;

// Empty when the record is one the game could have written for a map of
// mapBands bands; else what is wrong, in words for the load screen.
std::string CheckSlotRecord(const SlotRecord& record, int mapBands);

// A slot refused before any of it was loaded: the game goes on as it was.
struct SlotRefused {
    std::string Reason;
};

// "save1.map", "save1.dat", ...
std::string SlotFileName(int slot, std::string_view extension);
bool SlotExists(int slot);
// Writes the level map as it now stands and the record, both whole under
// temporary names; then a commit record naming the two ("saveN.new") is
// put in place, and only then are they renamed over the old ones. A failure
// before the commit record leaves the old slot as it was; a kill after it
// is finished by RecoverSlots at the next start.
void WriteSlot(int slot, const SlotRecord& record);
// Reads "saveN.dat" and checks it. The raw bytes are read before anything
// changes; a file cut short or a record that fails CheckSlotRecord against
// the slot's map raises SlotRefused (past its end the reader would give 10s).
// A file that cannot be read, a missing map and an episode that is not
// there are refused the same way.
SlotRecord ReadSlotRecord(int slot);
// The same, raising the run-time error of a file that cannot be read.
SlotRecord ReadCheckedSlotRecord(int slot);
// At start-up: finishes every slot save that a kill interrupted after its
// commit record, so that each slot is the old one whole or the new one whole,
// then removes the commit records and the temporary files left behind.
void RecoverSlots();
// The names of every file of the slots (for the leftover clean-up).
std::vector<std::string> SlotFileNames();

}  // namespace jex::world
