// The table of the ten best scores as it lies in "hiscorez.dat": ten entries
// of 35 bytes, a name of up to 30 characters with its length byte in front
// and a signed 32-bit score, least significant byte first. The order comes
// from the insertion rule alone; the table is never sorted.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jex::frontend {

constexpr int kHighScorePlaces = 10;
constexpr int kHighScoreNameLength = 30;
constexpr int kHighScoreEntryBytes = 1 + kHighScoreNameLength + 4;            // 35
constexpr int kHighScoreFileBytes = kHighScorePlaces * kHighScoreEntryBytes;  // 350
constexpr const char* kHighScoreFileName = "hiscorez.dat";
// The table is 350 bytes; a file many times that is no high-score file.
constexpr uint64_t kHighScoreFileMostBytes = 4096;
constexpr const char* kNobodyName = "no body";
// What the DOS game's text reader gave past the end of a short file.
constexpr uint8_t kShortFileByte = 26;

struct HighScoreEntry {
    // The name field as stored: the length, then 30 characters of which only
    // the first `NameLength` count. Storing a shorter name leaves the tail of
    // the earlier one in the field, and the file keeps it, as the DOS game's.
    uint8_t NameLength = 0;
    std::array<uint8_t, kHighScoreNameLength> NameField{};
    int32_t Score = 0;

    std::string Name() const;
    // Stores the name cut to 30 characters; the rest of the field stays.
    void SetName(std::string_view name);
};

struct HighScoreTable {
    std::array<HighScoreEntry, kHighScorePlaces> Entries{};
};

// Every place ("no body", 0), with zeros after the name.
HighScoreTable DefaultHighScoreTable();
// Sets every entry to ("no body", 0) in place (the old name tails stay).
void ClearHighScores(HighScoreTable& table);
// The first place (0..9) whose score is strictly less than the new one, or
// -1 when the score earns no place: an equal score goes below.
int HighScorePlace(const HighScoreTable& table, int32_t score);
// Moves places place..8 one down, drops place 9 and puts the new entry in.
void InsertHighScore(HighScoreTable& table, int place, std::string_view name, int32_t score);

// The 350 bytes of the file.
std::vector<uint8_t> EncodeHighScores(const HighScoreTable& table);
// Reads the file's bytes field by field. A file shorter than 350 bytes reads
// as if the missing bytes were 26; bytes past 350 are ignored; a name
// length above 30 is cut to 30. Every such fault is described in `problems`
// (one line each, naming the file), empty for a sound file.
HighScoreTable DecodeHighScores(const std::vector<uint8_t>& bytes, std::vector<std::string>& problems);

}  // namespace jex::frontend
