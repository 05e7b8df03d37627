// jextool episode: dump an episode's levels and story pages as the game's
// episode reader sees them ("episode.huf" when present, else the plain
// files), and pack the plain files into one "episode.huf" (or write the text
// it codes).
#include <cstdio>
#include <string>
#include <vector>

#include "tools/commands.h"
#include "tools/tool_args.h"
#include "tools/world_tool_support.h"
#include "platform/files.h"
#include "world/buffered_file.h"
#include "world/episode.h"
#include "world/huffman_file.h"

using namespace jex::platform;
using namespace jex::world;

namespace {

constexpr const char* kUsage =
    "usage: jextool episode dump DIR               levels, then story pages, as the game reads them\n"
    "       jextool episode pack DIR -o FILE.huf   maps.lst and episode.txt as one Huffman-coded file\n"
    "       jextool episode text DIR -o FILE       the text that pack codes, for jextool huf pack\n";

// The packed form holds the level pairs, a separator line, then the story
// text as it stands. Empty when the folder cannot be packed (said on stderr).
bool PackedText(const std::string& command, const std::string& dir, std::string& text) {
    BufferedReader list;
    list.Open(dir + "/maps.lst");
    int line = 0;
    while (!list.AtEnd()) {
        std::string title = list.ReadLine();
        std::string mapName = list.ReadLine();
        line += 2;
        if (!title.empty() && title[0] == '*') {
            std::fprintf(stderr,
                         "jextool episode %s: %s/maps.lst line %d: a title starting with '*' would end "
                         "the level list of the packed file\n",
                         command.c_str(), dir.c_str(), line - 1);
            return false;
        }
        text += title + "\r\n" + mapName + "\r\n";
    }
    list.Close();
    text += "*\r\n";
    std::string story = dir + "/episode.txt";
    if (FileExists(story)) {
        std::vector<uint8_t> bytes = ReadWholeFile(story, kToolFileMostBytes);
        // After the separator that ends the level list an empty line is a
        // separator too, so a story that opens with one reads differently.
        if (!bytes.empty() && (bytes[0] == '\r' || bytes[0] == '\n')) {
            std::fprintf(stderr,
                         "jextool episode %s: warning: %s opens with an empty line, which the packed "
                         "file reads as the end of page 0\n",
                         command.c_str(), story.c_str());
        }
        text.append(bytes.begin(), bytes.end());
    }
    return true;
}

// "pack" writes the Huffman-coded file; "text" the text it codes, which
// "jextool huf pack" turns into the same file.
int Pack(const Args& args) {
    Args rest(args.begin() + 1, args.end());
    ToolArgs words(rest, {kOutputOption});
    const Args& dirs = words.Positional();
    std::string out = words.Value("-o");
    if (dirs.size() != 1 || out.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string text;
    if (!PackedText(args[0], dirs[0], text)) return 1;
    if (args[0] == "text") {
        WriteFileAtomically(out, std::vector<uint8_t>(text.begin(), text.end()));
    } else {
        WriteFileAtomically(out, PackHuffman(TextForHuffmanLines(text)));
    }
    return 0;
}

}  // namespace

int EpisodeCommand(const Args& args) {
    if (!args.empty() && (args[0] == "pack" || args[0] == "text")) {
        StartWorldModules();
        return Pack(args);
    }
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
