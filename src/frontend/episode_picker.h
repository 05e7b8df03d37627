// "Begin a new game": the list of episodes from "epps.lst", and the start of
// the chosen one.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace jex::frontend {

constexpr int kMaxEpisodes = 30;
constexpr std::size_t kEpisodeNameLength = 25;
constexpr std::size_t kEpisodeDirectoryLength = 8;

struct EpisodeEntry {
    std::string DisplayName;
    std::string Directory;
};

struct EpisodeList {
    std::array<EpisodeEntry, kMaxEpisodes + 1> Entries;  // 1..Count
    int Count = 0;
};

// Reads "epps.lst": pairs of lines, display name then directory, each cut to
// its length; a 31st pair starts again at entry 1. Ends at Ctrl-Z.
EpisodeList ReadEpisodeList();
EpisodeList ParseEpisodeList(const std::vector<uint8_t>& bytes);
void EpisodePicker();

}  // namespace jex::frontend
