// jextool check: the level checker. Given an episode folder it checks every
// level the episode lists; given a folder with "epps.lst" every episode in
// it; given a ".map" file that one map. Exit code 1 when it found anything.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/runtime.h"
#include "tools/commands.h"
#include "tools/world_tool_support.h"
#include "world/buffered_file.h"
#include "world/episode.h"
#include "checker/level_check.h"
#include "checker/level_reach.h"
#include "world/map_file.h"

using namespace jex::platform;
using namespace jex::checker;
using namespace jex::world;

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: jextool check [--reach] DIR|FILE.map\n"
    "  DIR: an episode folder (maps.lst or episode.huf), or a game folder with epps.lst\n"
    "  --reach: also a line per level: how many of its screens the hero can get to\n";

// Counts the problems of one run. CheckCommand resets it, Report alone raises it, and it decides
// the exit code.
int g_problems = 0;
bool g_reach = false;

void Report(const std::string& where, const std::string& what) {
    std::printf("%s: %s\n", where.c_str(), what.c_str());
    ++g_problems;
}

// Loads the map into the global level, which the checker and the reach search then read. A map
// that cannot be loaded throws RuntimeError, and the callers turn that into one reported problem.
void CheckMapFile(const std::string& path, const std::string& label) {
    LoadMap(path);
    std::vector<std::string> problems;
    CheckLoadedLevel(problems);
    for (const std::string& p : problems) Report(label, p);
    if (g_reach) {
        // The reach line is information only: it is printed without Report, so unreached screens
        // do not change the exit code by themselves.
        LevelReach reach = SearchLevelReach();
        std::printf("%s: the hero gets to %d of its %d screens\n", label.c_str(), reach.ScreensReached,
                    reach.Screens);
    }
}

// With the current directory at the episode's parent, as the game has it.
void CheckEpisode(const std::string& name, const std::string& shownAs) {
    try {
        LoadEpisode(name, shownAs);
    } catch (const RuntimeError& e) {
        Report(shownAs, e.Report());
        return;
    }
    if (Episode.LevelCount == 0) Report(shownAs, "the episode lists no levels");
    // Levels count from 1, in the map names and titles as well as in the label. A missing or
    // broken map is reported and the loop goes on to the next level.
    for (int i = 1; i <= Episode.LevelCount; ++i) {
        // Paths are built from the folder name, labels from shownAs, so messages show the folder
        // as the user typed it.
        std::string file = EpisodeFilePath(name, Episode.MapNames[i] + ".map");
        std::string label = shownAs + "/" + Episode.MapNames[i] + ".map (level " + std::to_string(i) + ", \"" +
                            Episode.LevelTitles[i] + "\")";
        if (!FileExists(file)) {
            Report(label, "missing map file");
            continue;
        }
        try {
            CheckMapFile(file, label);
        } catch (const RuntimeError& e) {
            Report(label, e.Report());
        }
    }
}

// The pairs of "epps.lst": display name, then directory.
std::vector<std::string> EpisodeDirectories() {
    std::vector<std::string> dirs;
    BufferedReader list;
    list.Open("epps.lst");
    while (!list.AtEnd()) {
        // The display name is read only to get past it.
        list.ReadLine();
        std::string dir = list.ReadLine();
        // Names are cut to 8 characters: "adventures" becomes "adventur", and that is the folder
        // looked for.
        if (dir.size() > 8) dir.resize(8);
        if (!dir.empty()) dirs.push_back(dir);
    }
    return dirs;
}

}  // namespace

// Returns 0 when nothing was found or help was asked for, 1 when there were problems and 2 for
// wrong usage. "--reach" counts only as the first word; after the folder it makes two words and
// gives the usage text.
int CheckCommand(const Args& given) {
    Args args = given;
    g_reach = !args.empty() && args[0] == "--reach";
    if (g_reach) args.erase(args.begin());
    if (args.size() != 1 || args[0] == "--help" || args[0] == "-h") {
        bool help = !args.empty() && (args[0] == "--help" || args[0] == "-h");
        std::fputs(kUsage, help ? stdout : stderr);
        return help ? 0 : 2;
    }
    StartWorldModules();
    g_problems = 0;
    int checked = 0;
    std::error_code ec;
    const std::string& target = args[0];
    // With an error code passed in, a path that does not exist gives false here instead of an
    // exception, and is then reported as a missing map.
    if (!fs::is_directory(PathOf(target), ec)) {
        if (!FileExists(target)) {
            Report(target, "missing map file");
        } else {
            try {
                CheckMapFile(target, target);
            } catch (const RuntimeError& e) {
                Report(target, e.Report());
            }
            checked = 1;
        }
    } else if (fs::exists(PathOf(target) / "epps.lst", ec)) {
        // Must come before EpisodeDirectories, which opens "epps.lst" relative to the current
        // directory, as the episode paths are too.
        fs::current_path(PathOf(target));
        for (const std::string& dir : EpisodeDirectories()) {
            if (!IsPlainName(dir)) {
                Report("epps.lst", "episode directory \"" + dir + "\" " + std::string(NameProblem(dir)));
                continue;
            }
            CheckEpisode(dir, dir);
            // CheckEpisode leaves its episode loaded in the global, so the level count is read
            // from there. The total is printed only when no problem was found.
            checked += Episode.LevelCount;
        }
    } else {
        std::string name = EnterEpisodeParent(target);
        CheckEpisode(name, target);
        checked = Episode.LevelCount;
    }
    if (g_problems == 0) std::printf("ok: %d level(s) checked, nothing found\n", checked);
    return g_problems ? 1 : 0;
}
