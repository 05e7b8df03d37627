// The high-score table's records and their 350 bytes in the file.
#include "frontend/high_score_table.h"

#include <algorithm>

namespace jex::frontend {

std::string HighScoreEntry::Name() const {
    // NameLength is a public field and may hold more than 30; the limit keeps the copy inside
    // NameField.
    std::size_t n = std::min<std::size_t>(NameLength, kHighScoreNameLength);
    return std::string(NameField.begin(), NameField.begin() + static_cast<std::ptrdiff_t>(n));
}

// "Al" stored over "no body" leaves "Al body" in the field, but Name() gives "Al".
void HighScoreEntry::SetName(std::string_view name) {
    std::size_t n = std::min<std::size_t>(name.size(), kHighScoreNameLength);
    NameLength = static_cast<uint8_t>(n);
    std::copy_n(name.begin(), n, NameField.begin());
}

HighScoreTable DefaultHighScoreTable() {
    HighScoreTable table;
    ClearHighScores(table);
    return table;
}

void ClearHighScores(HighScoreTable& table) {
    for (HighScoreEntry& e : table.Entries) {
        e.SetName(kNobodyName);
        e.Score = 0;
    }
}

// With scores 500, 300, 300, 0 a new 300 gets place 3. A score of 0 earns no place even in a
// cleared table.
int HighScorePlace(const HighScoreTable& table, int32_t score) {
    for (int i = 0; i < kHighScorePlaces; ++i) {
        if (table.Entries[i].Score < score) return i;
    }
    return -1;
}

void InsertHighScore(HighScoreTable& table, int place, std::string_view name, int32_t score) {
    // Also takes the -1 of HighScorePlace, leaving the table as it was.
    if (place < 0 || place >= kHighScorePlaces) return;
    // Runs from the bottom up so that each entry is copied before it is overwritten; from the top
    // down, the entry at `place` would fill all the places below.
    for (int j = kHighScorePlaces - 1; j > place; --j) table.Entries[j] = table.Entries[j - 1];
    table.Entries[place].SetName(name);
    table.Entries[place].Score = score;
}

std::vector<uint8_t> EncodeHighScores(const HighScoreTable& table) {
    std::vector<uint8_t> bytes;
    bytes.reserve(kHighScoreFileBytes);
    for (const HighScoreEntry& e : table.Entries) {
        bytes.push_back(e.NameLength);
        bytes.insert(bytes.end(), e.NameField.begin(), e.NameField.end());
        // Unsigned, so that the shifts are plain bit moves for a negative score too. 1000 is
        // written as 232, 3, 0, 0.
        uint32_t s = static_cast<uint32_t>(e.Score);
        for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(s >> (8 * k)));
    }
    return bytes;
}

HighScoreTable DecodeHighScores(const std::vector<uint8_t>& bytes, std::vector<std::string>& problems) {
    problems.clear();
    std::size_t at = 0;
    // Past the end `at` still counts on, and each read gives the filler byte.
    auto next = [&]() -> uint8_t { return at < bytes.size() ? bytes[at++] : (++at, kShortFileByte); };
    if (bytes.size() < static_cast<std::size_t>(kHighScoreFileBytes)) {
        problems.push_back(std::string(kHighScoreFileName) + ": the high-score table is cut short (" +
                           std::to_string(bytes.size()) + " of " + std::to_string(kHighScoreFileBytes) +
                           " bytes); the missing bytes read as 26");
    }
    HighScoreTable table;
    for (int i = 0; i < kHighScorePlaces; ++i) {
        HighScoreEntry& e = table.Entries[i];
        e.NameLength = next();
        // The whole field is read whatever the length says, so the score and the next entry stay
        // in step even when the length is bad.
        for (uint8_t& c : e.NameField) c = next();
        uint32_t s = 0;
        for (int k = 0; k < 4; ++k) s |= static_cast<uint32_t>(next()) << (8 * k);
        e.Score = static_cast<int32_t>(s);
        if (e.NameLength > kHighScoreNameLength) {
            problems.push_back(std::string(kHighScoreFileName) + ": place " + std::to_string(i + 1) +
                               " has a name of " + std::to_string(e.NameLength) +
                               " characters (at most 30); it is cut to 30");
            e.NameLength = kHighScoreNameLength;
        }
    }
    return table;
}

}  // namespace jex::frontend
