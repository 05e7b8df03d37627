// Shared set-up of jextool's world commands.
#include "tools/world_tool_support.h"

#include <algorithm>
#include <filesystem>

#include "platform/files.h"
#include "platform/runtime.h"
#include "world/episode.h"
#include "world/level_map.h"

using namespace jex::platform;
using namespace jex::world;

namespace fs = std::filesystem;

void StartWorldModules() {
    ResetHeap();
    InitLevelMap();
    InitEpisode();
}

// Changes the current directory of the whole process, so other relative paths must be resolved
// before this call.
std::string EnterEpisodeParent(const std::string& path) {
    fs::path p = PathOf(path).lexically_normal();
    // "games/EP1/" has an empty filename; its parent_path is "games/EP1", without which the
    // episode's own folder would be entered and an empty name returned.
    if (p.has_filename() == false) p = p.parent_path();
    fs::path absolute = fs::absolute(p);
    std::error_code ec;
    // With ec, a failed lookup yields false instead of throwing, so a missing path raises the same
    // error as a plain file.
    if (!fs::is_directory(absolute, ec)) {
        RaiseRuntimeError(kPathNotFound, path, "is not a folder");
    }
    fs::current_path(absolute.parent_path());
    return NameOf(absolute.filename());
}

std::string OptionValue(const Args& args, const std::string& option) {
    // The first match wins, and an option standing last has no value.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == option) return args[i + 1];
    }
    return "";
}

std::string OutputOption(const Args& args) {
    std::string o = OptionValue(args, "-o");
    return o.empty() ? OptionValue(args, "--output") : o;
}

bool HasFlag(const Args& args, const std::string& flag) {
    return std::find(args.begin(), args.end(), flag) != args.end();
}

Args Positional(const Args& args, const std::vector<std::string>& optionsWithValues) {
    Args out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (std::find(optionsWithValues.begin(), optionsWithValues.end(), args[i]) != optionsWithValues.end()) {
            // Skips the value too, even one starting with a dash.
            ++i;
            continue;
        }
        // A lone "-" stays as a word.
        if (args[i].size() > 1 && args[i][0] == '-') continue;
        out.push_back(args[i]);
    }
    return out;
}
