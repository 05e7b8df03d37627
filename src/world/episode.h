// The episode: its level list, story pages and where play stands in it. An
// episode is a directory of the data folder with "maps.lst" and
// "episode.txt", or both packed into "episode.huf", and the level maps.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace jex::world {

constexpr int kMaxLevels = 100;
constexpr int kMaxStoryPages = 101;
constexpr int kStoryPageLines = 17;
constexpr int kStoryLineLength = 80;
constexpr int kLevelNameLength = 80;
constexpr int kStoryPageRecordBytes = 1379;  // 17 lines of 81 bytes and a count

struct StoryPage {
    std::array<std::string, 17> Lines;  // up to 80 characters each
    int16_t LineCount = 0;
};

struct EpisodeModule {
    int16_t LevelsRemaining = 0;
    // Kept equal to CurrentLevelIndex() and CurrentLevelTitle() by every
    // operation of this module that moves through the episode.
    int16_t CurrentLevelIndex = 0;
    std::string CurrentLevelTitle;

    std::string EpisodeName;  // up to 255 characters
    int16_t LevelCount = 0;
    std::array<std::string, kMaxLevels + 1> LevelTitles;  // numbered 1..100
    std::array<std::string, kMaxLevels + 1> MapNames;     // base names, no ".map"
    std::array<std::unique_ptr<StoryPage>, kMaxStoryPages> StoryPages;
    int16_t StoryPageCount = 0;
    bool TablesReserved = false;
};

extern EpisodeModule Episode;

// Start-up step: the level name tables, and the exit step.
void InitEpisode();
// Reads the episode's lists from directory d ("episode.huf" when present,
// else "maps.lst" and "episode.txt"). cameFrom names the file that gave the
// directory name, for the message when the name would leave the data
// folder.
void LoadEpisode(std::string_view directory, std::string_view cameFrom = "epps.lst");
// Page n of the episode's story, when there is one.
bool GetStoryPage(int n, StoryPage& page);
int16_t CurrentLevelIndex();
std::string CurrentLevelTitle();
// Sets LevelsRemaining (a loaded game does) and the current level fields.
void SetLevelsRemaining(int16_t remaining);

// Whether a name from a data file may become a file or directory name on
// Linux and Windows alike: a plain name inside the data folder, with no path
// separator of either system, no drive, not ".." (nor dots and spaces alone)
// and no device name of Windows ("CON", "nul.map", "COM1"). Empty names pass
// (they name nothing outside). NameProblem says why a name is refused
// ("would leave the game's folder ..."), or is empty when it passes.
bool IsPlainName(std::string_view name);
std::string_view NameProblem(std::string_view name);
// Whether episode d's lists are there ("episode.huf" or "maps.lst").
bool EpisodeIsThere(std::string_view directory);
// The path of a file of episode d: "./d/name".
std::string EpisodeFilePath(std::string_view directory, std::string_view name);

}  // namespace jex::world
