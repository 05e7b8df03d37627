// Shared set-up of jextool's world commands.
#include "tools/world_tool_support.h"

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

std::string EnterEpisodeParent(const std::string& path) {
    fs::path p = PathOf(path).lexically_normal();
    // A trailing slash leaves an empty file name: "a/b/" becomes "a/b", whose last part is the
    // episode's name.
    if (p.has_filename() == false) p = p.parent_path();
    fs::path absolute = fs::absolute(p);
    std::error_code ec;
    if (!fs::is_directory(absolute, ec)) {
        RaiseRuntimeError(kPathNotFound, path, "is not a folder");
    }
    // This moves the whole process, so relative paths used later resolve from the new folder;
    // absolute was worked out beforehand.
    fs::current_path(absolute.parent_path());
    return NameOf(absolute.filename());
}
