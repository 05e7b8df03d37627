// jextool episode dump: an episode's levels and story pages as the game's
// episode reader sees them ("episode.huf" when present, else the plain files).
#include <cstdio>
#include <string>

#include "tools/commands.h"
#include "tools/world_tool_support.h"
#include "world/episode.h"

namespace {

constexpr const char* kUsage = "usage: jextool episode dump DIR\n";

}  // namespace

int EpisodeCommand(const Args& args) {
    if (args.size() != 2 || args[0] != "dump") {
        bool help = !args.empty() && (args[0] == "--help" || args[0] == "-h");
        std::fputs(kUsage, help ? stdout : stderr);
        return help ? 0 : 2;
    }
    StartWorldModules();
    std::string name = EnterEpisodeParent(args[1]);
    LoadEpisode(name, args[1]);
    std::string out = "levels " + std::to_string(Episode.LevelCount) + "\n";
    for (int i = 1; i <= Episode.LevelCount; ++i) {
        out += Episode.LevelTitles[i] + "\t" + Episode.MapNames[i] + "\n";
    }
    out += "pages " + std::to_string(Episode.StoryPageCount) + "\n";
    for (int n = 0; n < Episode.StoryPageCount; ++n) {
        StoryPage page;
        GetStoryPage(n, page);
        out += "page " + std::to_string(n) + " " + std::to_string(page.LineCount) + "\n";
        for (int l = 0; l < page.LineCount; ++l) out += page.Lines[l] + "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
