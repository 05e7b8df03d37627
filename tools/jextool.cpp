// jextool: builds and inspects every data format of the game, on the game's
// own readers and writers.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "hosts/common/program_version.h"
#include "platform/runtime.h"
#include "tools/commands.h"

using namespace jex::platform;

namespace {

// Run gets the words after the command's name and returns the exit code of the program.
struct Command {
    const char* Name;
    int (*Run)(const Args&);
    const char* Summary;
};

// Usage lists the rows in this order and main searches them the same way, so a new command needs
// only a row here. Names of up to 8 characters keep the summaries aligned.
constexpr Command kCommands[] = {
    {"sprites", SpritesCommand, "build, dump, boxes, sheet, icon: the sprite set (gdata.cga)"},
    {"font", FontCommand, "build, dump, sample: the stroked font (litt.chr)"},
    {"music", MusicCommand, "log, wav: play a music string on the speaker player"},
    {"map", MapCommand, "build, source, dump, render: level maps (.map)"},
    {"huf", HufCommand, "pack, cat, lines: Huffman-coded files (.huf)"},
    {"episode", EpisodeCommand, "dump, pack, text: an episode's levels and story pages"},
    {"check", CheckCommand, "check an episode or a map for what would break play"},
};

void Usage(std::FILE* out) {
    std::fputs("usage: jextool COMMAND [ARGS...]\n\ncommands:\n", out);
    for (const Command& c : kCommands) std::fprintf(out, "  %-8s %s\n", c.Name, c.Summary);
    std::fputs("\n'jextool COMMAND --help' tells more about each; 'jextool --version' the version.\n", out);
}

}  // namespace

// Exits with 2 for a wrong call and 1 for an exception; otherwise the command's own result is
// passed on.
int main(int argc, char** argv) {
    // argc has to be tested first, since argv[1] is read in the next two tests.
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        Usage(stdout);
        return argc < 2 ? 2 : 0;
    }
    if (!std::strcmp(argv[1], "--version")) {
        std::fputs(jex::hosts::common::VersionText("jextool").c_str(), stdout);
        return 0;
    }
    // With no words after the command this is an empty list, which the commands answer with their
    // usage text.
    Args args(argv + 2, argv + argc);
    for (const Command& c : kCommands) {
        if (std::strcmp(argv[1], c.Name) != 0) continue;
        // RuntimeError comes first because its text is taken from Report(); the second clause
        // handles other standard exceptions, such as the runtime_error of a bad font option.
        try {
            return c.Run(args);
        } catch (const RuntimeError& e) {
            std::fprintf(stderr, "jextool: %s\n", e.Report().c_str());
            return 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "jextool: %s\n", e.what());
            return 1;
        }
    }
    // A matching row has returned by now, whether it worked or threw.
    std::fprintf(stderr, "jextool: unknown command '%s'\n\n", argv[1]);
    Usage(stderr);
    return 2;
}
