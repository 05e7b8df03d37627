// jextool font: the stroked font "litt.chr" built from its text source, and
// read back (source, a sample picture) through the game's own loader and
// DrawText.
#include <algorithm>
#include <cstdio>
#include <string>

#include "graphics/cga_draw.h"
#include "graphics/display.h"
#include "graphics/drawing.h"
#include "graphics/font.h"
#include "graphics/font_source.h"
#include "graphics/sprite_set.h"
#include "platform/files.h"
#include "hosts/headless/headless_platform.h"
#include "platform/runtime.h"
#include "tools/commands.h"
#include "tools/tool_args.h"
#include "tools/tool_screen.h"
#include "util/cga_picture.h"
#include "util/png_file.h"

using namespace jex::graphics;
using namespace jex::platform;
using namespace jex::util;

namespace {

// Goes to stderr with exit code 2 when a call is wrong, and to stdout with 0 when help is asked
// for.
constexpr const char* kUsage =
    "usage: jextool font build SOURCE -o litt.chr\n"
    "       jextool font dump FILE [-o SOURCE]\n"
    "       jextool font sample FILE \"TEXT\" -o sample.png [--size N] [--colour C] [--zoom Z]\n"
    "\n"
    "build   compiles the font source (see the top of assets/font/litt.txt) into\n"
    "        the game's font file\n"
    "dump    writes a font file back as source\n"
    "sample  the text drawn by the game's DrawText (size 4 as in the menus, 8 as\n"
    "        on the title; colour 0..15 as the game maps it, 9 by default) on a\n"
    "        320 x 200 screen, cut to the text and enlarged Z times (2 by\n"
    "        default); \"\\n\" in the text starts a new line, 10 x size/4 pixels\n"
    "        lower, as the menus set their lines\n";

// One set of options serves all three actions. Each action tests for itself the words it needs,
// and ignores the options it has no use for.
struct Options {
    std::vector<std::string> Positional;
    std::string Output;
    int Size = 4;
    int Colour = 9;
    int Zoom = 2;
};

// Both limits are included. strtol stops at the first character it can't use, so "4x" leaves end
// on the 'x' and is refused. The empty string needs its own test: strtol gives 0 for it with *end
// already zero, and --size would accept that 0. A number too large for a long comes back as the
// largest long, which the range test then refuses. The exception ends up in main, which prints it
// and exits with 1.
int Number(const std::string& option, const std::string& v, int low, int high) {
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end || n < low || n > high) {
        throw std::runtime_error(option + " takes " + std::to_string(low) + " to " + std::to_string(high) +
                                 ", not '" + v + "'");
    }
    return static_cast<int>(n);
}

// from is the index of the first word to read, past the action's name. The Has tests leave the
// defaults of Options in place for whatever was not given.
Options ParseOptions(const Args& args, std::size_t from) {
    ToolArgs words(args, {kOutputOption, {{"--size"}}, {{"--colour", "--color"}}, {{"--zoom"}}}, from);
    Options o;
    o.Positional = words.Positional();
    o.Output = words.Value("-o");
    if (words.Has("--size")) o.Size = Number("--size", words.Value("--size"), 0, 64);
    if (words.Has("--colour")) o.Colour = Number("--colour", words.Value("--colour"), 0, 15);
    if (words.Has("--zoom")) o.Zoom = Number("--zoom", words.Value("--zoom"), 1, 16);
    return o;
}

int Build(const Options& o) {
    if (o.Positional.size() != 1 || o.Output.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::vector<uint8_t> text = ReadWholeFile(o.Positional[0], kToolFileMostBytes);
    std::vector<uint8_t> font = BuildFont(std::string(text.begin(), text.end()), o.Positional[0]);
    // Has to stay ahead of the write: if this throws, the output file has not been touched. The
    // parsed result itself is not needed.
    ParseFont(font, o.Output);  // what the game will refuse, refused here
    WriteFileAtomically(o.Output, font);
    return 0;
}

// Unlike the other two actions this one doesn't insist on -o, so Output may be empty when it
// reaches WriteText.
int Dump(const Options& o) {
    if (o.Positional.size() != 1) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string& file = o.Positional[0];
    FontState font = ParseFont(ReadWholeFile(file, kToolFileMostBytes), file);
    std::string text =
        FormatFontSource(font, file + ": " + std::to_string(FontCharacterCount(font)) + " characters from code " +
                                   std::to_string(FontFirstCharacter(font)));
    WriteText(o.Output, text);
    return 0;
}

// Starts with one empty line, so the result always has at least one entry, even for an empty text.
// A break at the very end adds an empty last line, which later counts towards the picture's
// height.
std::vector<std::string> SampleLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Takes a real line feed as well as the two characters '\' and 'n', which is what a shell
        // usually passes on. A backslash before any other letter, or at the end of the text, is
        // kept as text.
        if (text[i] == '\n' || (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n')) {
            // Steps onto the 'n', so that the loop's own ++i passes both characters.
            if (text[i] == '\\') ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

int Sample(const Options& o) {
    if (o.Positional.size() != 2 || o.Output.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    ToolScreen screen;
    LoadFont(o.Positional[0]);
    std::vector<std::string> lines = SampleLines(o.Positional[1]);
    // Whole-number division: sizes 4 to 7 give 1, 8 to 11 give 2. The max covers sizes 0 to 3,
    // whose lines would otherwise all land on the same row. At size 8 the lines start at y = 4,
    // 24, 44.
    int scale = std::max(1, o.Size / 4);
    const int margin = 4;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        DrawText(margin, static_cast<int16_t>(margin + 10 * scale * static_cast<int>(i)),
                 static_cast<int16_t>(o.Size), static_cast<int16_t>(o.Colour), lines[i]);
    }
    // Cut to what was drawn, keeping the top-left corner where text starts.
    int right = margin + 8, bottom = margin + 10 * scale * static_cast<int>(lines.size());
    // right and bottom are one past the last pixel, hence the + 1 below. They begin at a least
    // size, so a text that sets no pixel still gives a picture: one line at size 4 makes it 16 x
    // 18 before the zoom.
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (GetPixel(static_cast<int16_t>(x), static_cast<int16_t>(y)) == 0) continue;
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    // The screen's size is the upper limit, because the copy below reads screenPixels at these
    // coordinates.
    int w = std::min(kScreenWidth, right + margin), h = std::min(kScreenHeight, bottom + margin);
    std::vector<uint32_t> screenPixels = CgaPictureToRgb(DrawTarget());
    const int z = o.Zoom;
    std::vector<uint32_t> pixels(static_cast<std::size_t>(w * z) * (h * z));
    // Each screen pixel becomes a z x z block through the whole-number division: with z = 2, x = 6
    // and x = 7 both read column 3. Source rows are kScreenWidth apart, target rows only w * z.
    for (int y = 0; y < h * z; ++y) {
        for (int x = 0; x < w * z; ++x) {
            pixels[static_cast<std::size_t>(y) * (w * z) + x] =
                screenPixels[static_cast<std::size_t>(y / z) * kScreenWidth + x / z];
        }
    }
    if (!WritePng(o.Output, w * z, h * z, pixels))
        throw std::runtime_error(o.Output + ": cannot write the picture");
    return 0;
}

}  // namespace

// The options are read before the action is looked at, so a bad option is reported ahead of an
// unknown action. Exceptions are not caught here but left to main.
int FontCommand(const Args& args) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::fputs(kUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    Options o = ParseOptions(args, 1);
    if (args[0] == "build") return Build(o);
    if (args[0] == "dump") return Dump(o);
    if (args[0] == "sample") return Sample(o);
    std::fprintf(stderr, "jextool font: unknown action '%s'\n\n%s", args[0].c_str(), kUsage);
    return 2;
}
