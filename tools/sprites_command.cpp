// jextool sprites: the sprite set "gdata.cga" built from its text source,
// and read back (source, boxes, a sheet picture) through the game's own
// loader, so that what the tool shows is what the game sees.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "graphics/cga_draw.h"
#include "graphics/display.h"
#include "graphics/drawing.h"
#include "graphics/sprite_set.h"
#include "graphics/sprite_source.h"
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

constexpr const char* kUsage =
    "usage: jextool sprites build SOURCE -o gdata.cga\n"
    "       jextool sprites dump FILE [--names SOURCE] [-o SOURCE]\n"
    "       jextool sprites boxes FILE\n"
    "       jextool sprites sheet FILE -o sheet.png [--zoom N]\n"
    "\n"
    "build   compiles the text source (\"size W H\", then per sprite \"sprite N NAME\"\n"
    "        and H rows of W pixels: . black, c cyan, m magenta, w light grey)\n"
    "        into the game's sprite file, each sprite in the shorter record form\n"
    "dump    writes a sprite file back as source; the file holds no names, so\n"
    "        sprites are called spriteN unless --names takes them from a source.\n"
    "        Rows with pixel bytes other than 0..3 (such as the 10s read past the\n"
    "        end of a short file) are written as W numbers\n"
    "boxes   the header as \"count W H\", then \"N RIGHT LEFT BOTTOM TOP\" per\n"
    "        sprite: the collision boxes exactly as the game's loader makes them\n"
    "sheet   every sprite enlarged, with its number beside it, as a PNG picture\n";

struct Options {
    std::vector<std::string> Positional;
    std::string Output;
    std::string Names;
    int Zoom = 4;
};

Options ParseOptions(const Args& args, std::size_t from) {
    ToolArgs words(args, {kOutputOption, {{"--names"}}, {{"--zoom"}}}, from);
    Options o;
    o.Positional = words.Positional();
    o.Output = words.Value("-o");
    o.Names = words.Value("--names");
    if (words.Has("--zoom")) {
        std::string v = words.Value("--zoom");
        o.Zoom = std::atoi(v.c_str());
        if (o.Zoom < 1 || o.Zoom > 16) throw std::runtime_error("--zoom takes 1 to 16, not " + v);
    }
    return o;
}

int Build(const Options& o) {
    if (o.Positional.size() != 1 || o.Output.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    SpriteSource source = ParseSpriteSource(ReadText(o.Positional[0]), o.Positional[0]);
    WriteFileAtomically(o.Output, EncodeSpriteFile(source.Contents));
    return 0;
}

int Dump(const Options& o) {
    if (o.Positional.size() != 1) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string& file = o.Positional[0];
    SpriteFileContents c = DecodeSpriteFile(ReadWholeFile(file, kToolFileMostBytes), file);
    std::vector<std::string> names;
    if (!o.Names.empty()) names = ParseSpriteSource(ReadText(o.Names), o.Names).Names;
    std::string comment = file + ": " + std::to_string(c.Count) + " sprites of " + std::to_string(c.Width) +
                          " x " + std::to_string(c.Height) + " pixels\n" +
                          "pixels: . black, c cyan, m magenta, w light grey";
    WriteText(o.Output, FormatSpriteSource(c, names, comment));
    return 0;
}

int Boxes(const Options& o) {
    if (o.Positional.size() != 1) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    ToolScreen screen;
    LoadSpriteSet(o.Positional[0]);
    std::string out = std::to_string(Sprites.Count) + " " + std::to_string(Sprites.Width) + " " +
                      std::to_string(Sprites.Height) + "\n";
    for (int i = 1; i <= Sprites.Count; ++i) {
        const SpriteBox& b = Sprites.Boxes[i];
        out += std::to_string(i) + " " + std::to_string(b.Right) + " " + std::to_string(b.Left) + " " +
               std::to_string(b.Bottom) + " " + std::to_string(b.Top) + "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

// Digits of 3 x 5 pixels for the sheet's numbers, one row in each 3 bits.
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

int Sheet(const Options& o) {
    if (o.Positional.size() != 1 || o.Output.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    ToolScreen screen;
    LoadSpriteSet(o.Positional[0]);
    const int count = Sprites.Count, w = Sprites.Width, h = Sprites.Height, z = o.Zoom;
    const int columns = std::max(1, std::min(10, count));
    const int rows = std::max(1, (count + columns - 1) / columns);
    const int label = 2 * 4 * 3 + 6;  // three digits at twice their size, and a gap
    const int cellW = label + w * z + 10, cellH = std::max(h * z, 10) + 10;
    const int width = columns * cellW + 6, height = rows * cellH + 6;
    const uint32_t background = 0x202028, frame = 0x484858;
    std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * height, background);
    auto put = [&](int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<std::size_t>(y) * width + x] = c;
    };
    for (int k = 1; k <= count; ++k) {
        int cx = 6 + ((k - 1) % columns) * cellW, cy = 6 + ((k - 1) / columns) * cellH;
        std::string number = std::to_string(k);
        for (std::size_t d = 0; d < number.size(); ++d) {
            const uint8_t* glyph = kDigits[number[d] - '0'];
            for (int gy = 0; gy < 5; ++gy) {
                for (int gx = 0; gx < 3; ++gx) {
                    if (!(glyph[gy] >> (2 - gx) & 1)) continue;
                    for (int s = 0; s < 4; ++s) {
                        put(cx + static_cast<int>(d) * 8 + gx * 2 + s % 2, cy + 2 + gy * 2 + s / 2, 0xD0D0D0);
                    }
                }
            }
        }
        // Drawn by the game's DrawSprite onto a cleared screen, read back.
        ClearScreen();
        DrawSprite(0, 0, static_cast<int16_t>(k), kDrawOpaque);
        int sx = cx + label;
        for (int y = -1; y <= h * z; ++y) {
            put(sx - 1, cy + y, frame);
            put(sx + w * z, cy + y, frame);
        }
        for (int x = -1; x <= w * z; ++x) {
            put(sx + x, cy - 1, frame);
            put(sx + x, cy + h * z, frame);
        }
        for (int y = 0; y < h * z; ++y) {
            for (int x = 0; x < w * z; ++x) {
                put(sx + x, cy + y,
                    kCgaPalette[GetPixel(static_cast<int16_t>(x / z), static_cast<int16_t>(y / z))]);
            }
        }
    }
    if (!WritePng(o.Output, width, height, pixels)) {
        throw std::runtime_error(o.Output + ": cannot write the picture");
    }
    return 0;
}

}  // namespace

int SpritesCommand(const Args& args) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::fputs(kUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    Options o = ParseOptions(args, 1);
    if (args[0] == "build") return Build(o);
    if (args[0] == "dump") return Dump(o);
    if (args[0] == "boxes") return Boxes(o);
    if (args[0] == "sheet") return Sheet(o);
    std::fprintf(stderr, "jextool sprites: unknown action '%s'\n\n%s", args[0].c_str(), kUsage);
    return 2;
}
