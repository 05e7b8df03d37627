// jextool huf: pack a text into a Huffman-coded file, and read one back with
// the game's reader, as raw symbols or as the lines the game would see.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/runtime.h"
#include "tools/commands.h"
#include "tools/tool_args.h"
#include "tools/world_tool_support.h"
#include "world/huffman_file.h"

using namespace jex::platform;
using namespace jex::world;

namespace {

constexpr const char* kUsage =
    "usage: jextool huf pack TEXT -o FILE.huf [--block N]   N symbols a block (default all in one)\n"
    "       jextool huf cat FILE.huf                        the decoded symbols, raw\n"
    "       jextool huf lines FILE.huf                      the lines the game reads, one a line\n";

// Every argument is checked before the text is read, so a wrong call neither reads nor writes a
// file.
int Pack(const Args& args) {
    ToolArgs words(args, {kOutputOption, {{"--block"}}});
    const Args& files = words.Positional();
    std::string out = words.Value("-o");
    if (files.size() != 1 || out.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    int block = 65535;
    std::string blockText = words.Value("--block");
    // An empty value counts as "not given" and leaves all symbols in one block, up to the 65535
    // limit.
    if (!blockText.empty()) {
        try {
            block = std::stoi(blockText);
        } catch (...) {
            // stoi throws for a text without a number and for one beyond int. Zero is outside the
            // range tested next, so these cases share its message.
            block = 0;
        }
        if (block < 1 || block > 65535) {
            std::fprintf(stderr, "jextool huf pack: --block takes 1 to 65535 symbols, not '%s'\n",
                         blockText.c_str());
            return 2;
        }
    }
    std::vector<uint8_t> bytes = ReadWholeFile(files[0], kToolFileMostBytes);
    WriteFileAtomically(out, PackHuffman(TextForHuffmanLines(std::string(bytes.begin(), bytes.end())), block));
    return 0;
}

// Both forms advance the same reader, by a line or by a symbol. The output is gathered first and
// written after the loop, so when reading fails halfway nothing of the file reaches stdout.
int Read(const Args& args, bool lines) {
    Args files = ToolArgs(args, {}).Positional();
    if (files.size() != 1) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    HuffmanReader reader;
    OpenHuffman(reader, files[0]);
    std::string out;
    while (!HuffmanAtEnd(reader)) {
        if (lines) {
            // The line feed is put back after each line, the last one included.
            out += ReadHuffmanLine(reader);
            out += '\n';
        } else {
            out += static_cast<char>(ReadSymbol(reader));
        }
    }
    CloseHuffman(reader);
    // Written by length, because raw symbols may include zero bytes, at which fputs would stop.
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace

int HufCommand(const Args& args) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::fputs(kUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    ResetHeap();
    Args rest(args.begin() + 1, args.end());
    // Only ProgramHalt is turned into an exit code here; any other exception goes on to main and
    // its message.
    try {
        if (args[0] == "pack") return Pack(rest);
        if (args[0] == "cat") return Read(rest, false);
        if (args[0] == "lines") return Read(rest, true);
    } catch (const ProgramHalt& halt) {
        // "Not a Huffman coded file" is already on the console.
        return halt.ExitCode;
    }
    std::fprintf(stderr, "jextool huf: unknown subcommand '%s'\n", args[0].c_str());
    std::fputs(kUsage, stderr);
    return 2;
}
