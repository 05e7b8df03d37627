// Episode contents: the level list and story pages read from the episode's
// files, and where in the list the game stands.
#include "world/episode.h"

#include <cctype>
#include <functional>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/runtime.h"
#include "world/buffered_file.h"
#include "world/huffman_file.h"

namespace jex::world {

EpisodeModule Episode;

namespace {

// One table of 100 names at 81 bytes each, 8100 bytes; the titles and the map names take one table
// each.
constexpr int kNameTableBytes = kMaxLevels * 81;

// Gives back one page's reservation for each page held, so a second call in a row releases nothing
// more.
void ReleasePages() {
    for (int i = 0; i < kMaxStoryPages; ++i) {
        if (Episode.StoryPages[i]) {
            Episode.StoryPages[i].reset();
            platform::HeapRelease(kStoryPageRecordBytes);
        }
    }
    Episode.StoryPageCount = 0;
}

// Runs from InitEpisode and as the exit step; TablesReserved keeps the tables from being released
// twice.
void ReleaseEpisode() {
    ReleasePages();
    if (Episode.TablesReserved) {
        platform::HeapRelease(2 * kNameTableBytes);
        Episode.TablesReserved = false;
    }
}

std::string Cut(std::string s, std::size_t length) {
    if (s.size() > length) s.resize(length);
    return s;
}

// Refreshes the two stored copies. It has to run after a change to LevelCount, LevelsRemaining or
// the titles, or the fields fall behind the functions they mirror.
void SyncCurrentLevel() {
    Episode.CurrentLevelIndex = CurrentLevelIndex();
    Episode.CurrentLevelTitle = CurrentLevelTitle();
}

// Returns only when NameProblem finds nothing, which includes an empty name. The error is reported
// against cameFrom, the file that supplied the name.
void RequirePlainName(std::string_view name, const std::string& cameFrom, const char* what) {
    std::string_view problem = NameProblem(name);
    if (problem.empty()) return;
    platform::RaiseRuntimeError(platform::kPathNotFound, cameFrom,
                                std::string(what) + " \"" + std::string(name) + "\" " + std::string(problem));
}


bool IsWindowsDeviceName(std::string_view name) { return platform::IsWindowsDeviceName(name); }

// One more level pair; a 101st pair overwrites the first.
void AddLevel(const std::string& title, const std::string& mapName, const std::string& source) {
    // Checked before the count moves, so a refused name leaves the list as it was.
    RequirePlainName(mapName, source, "map name");
    ++Episode.LevelCount;
    // With 101 pairs LevelCount ends at 1 and slot 1 holds the last pair; slots 2 to 100 keep
    // their text but are no longer counted.
    if (Episode.LevelCount > kMaxLevels) Episode.LevelCount = 1;
    Episode.LevelTitles[Episode.LevelCount] = Cut(title, kLevelNameLength);
    Episode.MapNames[Episode.LevelCount] = Cut(mapName, kLevelNameLength);
}

bool IsSeparator(const std::string& line) { return !line.empty() && line[0] == '*'; }

// The story pages, from any line source: a page ends after 17 lines or at a
// separator line ("*..."); an empty line is a separator when the last
// non-empty line before it was one. The buffer's lines are not cleared
// between pages, as on DOS (lines past the count are never shown).
void ReadPages(const std::function<bool()>& atEnd, const std::function<std::string()>& readLine,
               bool lastNonEmptyWasSeparator) {
    ReleasePages();
    StoryPage buffer;
    while (!atEnd() && Episode.StoryPageCount < kMaxStoryPages) {
        while (!atEnd() && buffer.LineCount < kStoryPageLines) {
            std::string line = readLine();
            // Tested before the flag is updated for this line. The lines "A", "*", an empty one
            // and "B" give three pages, the second with a LineCount of 0.
            bool separator = IsSeparator(line) || (line.empty() && lastNonEmptyWasSeparator);
            if (!line.empty()) lastNonEmptyWasSeparator = IsSeparator(line);
            if (separator) break;
            buffer.Lines[buffer.LineCount++] = Cut(line, kStoryLineLength);
        }
        platform::HeapReserve(kStoryPageRecordBytes, "story page");
        // Stores a copy, since the buffer goes on to collect the next page. The reservation above
        // is made once per stored page, which is what ReleasePages counts on.
        Episode.StoryPages[Episode.StoryPageCount++] = std::make_unique<StoryPage>(buffer);
        buffer.LineCount = 0;
    }
}

void LoadHuffmanEpisode(const std::string& path) {
    HuffmanReader reader;
    OpenHuffman(reader, path);  // closed on the way out, an error included
    Episode.LevelCount = 0;
    std::string line = ReadHuffmanLine(reader);
    // The title is read ahead, so the list stops at a separator before a map name is taken, and a
    // title that reaches the end of the file adds no level.
    while (!HuffmanAtEnd(reader) && !IsSeparator(line)) {
        std::string title = line;
        std::string mapName = ReadHuffmanLine(reader);
        AddLevel(title, mapName, path);
        line = ReadHuffmanLine(reader);
    }
    Episode.LevelsRemaining = Episode.LevelCount;
    // The separator that ended the level list was already consumed, so ReadPages is told about it;
    // an empty line right after it then counts as a separator too.
    ReadPages([&] { return HuffmanAtEnd(reader); }, [&] { return ReadHuffmanLine(reader); }, IsSeparator(line));
    CloseHuffman(reader);
}

void LoadPlainEpisode(std::string_view directory) {
    std::string listPath = EpisodeFilePath(directory, "maps.lst");
    BufferedReader list;
    list.Open(listPath);
    Episode.LevelCount = 0;
    // Unlike the packed list, this one runs to the end of the file and gives "*" no meaning. A
    // last title without a map name gets an empty one, because ReadLine past the end returns an
    // empty line.
    while (!list.AtEnd()) {
        std::string title = list.ReadLine();
        std::string mapName = list.ReadLine();
        AddLevel(title, mapName, listPath);
    }
    list.Close();
    Episode.LevelsRemaining = Episode.LevelCount;
    // ReadPages would release the old pages itself, but it is not called when episode.txt is
    // missing, and the previous episode's story would remain.
    ReleasePages();
    std::string storyPath = EpisodeFilePath(directory, "episode.txt");
    if (platform::FileExists(storyPath)) {
        BufferedReader story;
        story.Open(storyPath);
        ReadPages([&] { return story.AtEnd(); }, [&] { return story.ReadLine(); }, false);
        story.Close();
    }
}

}  // namespace

// Returns views of string literals, so a result stays valid after the call. An empty result means
// the name passes.
std::string_view NameProblem(std::string_view name) {
    constexpr std::string_view kLeaves = "would leave the game's folder (use a plain name)";
    for (char c : name) {
        // A drive ("c:"), a stream ("map:x") or a folder on either system.
        if (c == '/' || c == '\\' || c == ':') return kLeaves;
    }
    // "..", and on Windows "...", ". ." and the like, which it trims to "..".
    if (name.size() > 1 && name.find_first_not_of(". ") == std::string_view::npos) return kLeaves;
    if (IsWindowsDeviceName(name)) return "names a device on Windows (use another name)";
    return {};
}

bool IsPlainName(std::string_view name) { return NameProblem(name).empty(); }

std::string EpisodeFilePath(std::string_view directory, std::string_view name) {
    std::string inFolder = std::string(directory) + "/" + std::string(name);
    return platform::DataFolder().empty() ? "./" + inFolder : platform::DataFilePath(inFolder);
}

void InitEpisode() {
    // Must precede the assignment below, which would drop the pages and clear TablesReserved
    // without giving their reserved bytes back.
    ReleaseEpisode();
    Episode = EpisodeModule{};
    platform::HeapReserve(2 * kNameTableBytes, "level name tables");
    Episode.TablesReserved = true;
    platform::RegisterExitStep(ReleaseEpisode);
}

void LoadEpisode(std::string_view directory, std::string_view cameFrom) {
    // The name is checked before it becomes part of any path.
    RequirePlainName(directory, std::string(cameFrom), "episode directory");
    std::string d = Cut(std::string(directory), 255);
    std::string hufPath = EpisodeFilePath(d, "episode.huf");
    if (platform::FileExists(hufPath)) {
        LoadHuffmanEpisode(hufPath);
    } else {
        LoadPlainEpisode(d);
    }
    // Reached only when the lists were read to the end; a runtime error on the way leaves the
    // previous name in place.
    Episode.EpisodeName = d;
    // Last, because it reads the counts and titles the loaders have just set.
    SyncCurrentLevel();
}

// Tests only that a list file exists, without checking the name or opening the file. The name is
// cut to 255 characters as in LoadEpisode, so both look at the same path.
bool EpisodeIsThere(std::string_view directory) {
    std::string d = Cut(std::string(directory), 255);
    return platform::FileExists(EpisodeFilePath(d, "episode.huf")) ||
           platform::FileExists(EpisodeFilePath(d, "maps.lst"));
}

// Levels count from 1: with 5 levels, 5 remaining gives 0, before the first level, and 2 remaining
// gives level 3.
int16_t CurrentLevelIndex() { return static_cast<int16_t>(Episode.LevelCount - Episode.LevelsRemaining); }

std::string CurrentLevelTitle() {
    int i = CurrentLevelIndex();
    // Index 0 has no title, and SetLevelsRemaining accepts any value, so the index can fall
    // outside the array; such cases give an empty title.
    return i >= 1 && i <= kMaxLevels ? Episode.LevelTitles[i] : std::string();
}

void SetLevelsRemaining(int16_t remaining) {
    Episode.LevelsRemaining = remaining;
    SyncCurrentLevel();
}

// Pages count from 0, unlike levels. The caller gets its own copy, which outlasts a later load,
// and page is left unchanged when the result is false.
bool GetStoryPage(int n, StoryPage& page) {
    if (n < 0 || n >= Episode.StoryPageCount || !Episode.StoryPages[n]) return false;
    page = *Episode.StoryPages[n];
    return true;
}

}  // namespace jex::world
