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
#include "graphics/sprite_numbers.h"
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

// The text repeats values that live elsewhere and has to be kept in step with them by hand: the
// icon's default sprite 107 stands for kSpriteHeroRight in Options. SpritesCommand prints it to
// stdout when help is asked for. A wrong call gets it on stderr, with 2 as the result.
constexpr const char* kUsage =
    "usage: jextool sprites build SOURCE -o gdata.cga\n"
    "       jextool sprites dump FILE [--names SOURCE] [-o SOURCE]\n"
    "       jextool sprites boxes FILE\n"
    "       jextool sprites sheet FILE -o sheet.png [--zoom N]\n"
    "       jextool sprites icon FILE --size N [--size N...] [--sprite N] -o icon.png|icon.ico\n"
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
    "sheet   every sprite enlarged, with its number beside it, as a PNG picture\n"
    "icon    the program's icon: one sprite (the hero, 107, unless --sprite) enlarged\n"
    "        by whole multiples on the screen's black, in a square of N pixels with\n"
    "        round corners; one size as a PNG, or several as a Windows .ico\n";

// One record serves all five actions, so an option that an action has no use for is parsed,
// checked and then ignored. Each action judges for itself which fields must be filled.
struct Options {
    std::vector<std::string> Positional;
    // Empty when no output was named. Build, Sheet and Icon answer that with the usage text, while
    // Dump hands the empty name on to WriteText.
    std::string Output;
    std::string Names;
    int Zoom = 4;
    // In the order given, which is also the order of the images in an .ico; repeated sizes are
    // kept.
    std::vector<int> Sizes;
    // Counted from 1. ParseOptions checks the lower bound only, since the upper one is known once
    // Icon has loaded a set.
    int Sprite = kSpriteHeroRight;
};

// An icon's sides: 16 to 256 pixels, as desktops and Windows' .ico use them.
constexpr int kIconSmallest = 16;
// IconFile also uses this as the modulus that turns a side of 256 into the byte 0, so another
// value here would change the bytes written there, not just the limit.
constexpr int kIconLargest = 256;

// Reads the words after the action (`from` is 1) and checks the numbers before any file is opened.
// Bad values leave as exceptions rather than as the usage text.
Options ParseOptions(const Args& args, std::size_t from) {
    ToolArgs words(args, {kOutputOption, {{"--names"}}, {{"--zoom"}}, {{"--size"}}, {{"--sprite"}}}, from);
    Options o;
    o.Positional = words.Positional();
    o.Output = words.Value("-o");
    o.Names = words.Value("--names");
    if (words.Has("--zoom")) {
        std::string v = words.Value("--zoom");
        // atoi gives 0 for text that does not begin with a number, and the range test below
        // refuses 0, so "--zoom big" ends in the same message as "--zoom 0".
        o.Zoom = std::atoi(v.c_str());
        if (o.Zoom < 1 || o.Zoom > 16) throw std::runtime_error("--zoom takes 1 to 16, not " + v);
    }
    // --size may be given several times. Each value is checked on its own, and the message quotes
    // the one that failed.
    for (const std::string& v : words.Values("--size")) {
        int size = std::atoi(v.c_str());
        if (size < kIconSmallest || size > kIconLargest)
            throw std::runtime_error("--size takes 16 to 256, not " + v);
        o.Sizes.push_back(size);
    }
    if (words.Has("--sprite")) {
        std::string v = words.Value("--sprite");
        o.Sprite = std::atoi(v.c_str());
        if (o.Sprite < 1) throw std::runtime_error("--sprite takes a sprite number, not " + v);
    }
    return o;
}

int Build(const Options& o) {
    if (o.Positional.size() != 1 || o.Output.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Parsing and encoding are both finished before the write starts, so a mistake in the source
    // leaves an existing sprite file as it was. The file name is passed a second time for use in
    // messages.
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
    // Dump decodes the file directly, without a ToolScreen or the shared Sprites that Boxes, Sheet
    // and Icon go through. The size limit bounds how much is read from a file that may not be a
    // sprite file at all.
    SpriteFileContents c = DecodeSpriteFile(ReadWholeFile(file, kToolFileMostBytes), file);
    std::vector<std::string> names;
    // Just the names are taken from this second source; its pixels are parsed and dropped. Without
    // --names the list stays empty and FormatSpriteSource has to name the sprites itself.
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
    // The screen object is made before the set is loaded and lives until the function returns.
    // Sheet and Icon keep the same order.
    ToolScreen screen;
    LoadSpriteSet(o.Positional[0]);
    std::string out = std::to_string(Sprites.Count) + " " + std::to_string(Sprites.Width) + " " +
                      std::to_string(Sprites.Height) + "\n";
    // Sprite numbers start at 1, so Boxes is read from index 1 up to and including Count.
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

// Lays the sprites out in a grid of equal cells, each with the number at its left and the framed
// sprite at its right. Every sprite is drawn in turn at the corner of the one CGA screen and
// copied from there into the picture, so the screen is just a workspace.
int Sheet(const Options& o) {
    if (o.Positional.size() != 1 || o.Output.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    ToolScreen screen;
    LoadSpriteSet(o.Positional[0]);
    const int count = Sprites.Count, w = Sprites.Width, h = Sprites.Height, z = o.Zoom;
    // At most ten to a row, with the row count rounded up: 23 sprites give 10 columns and (23 + 9)
    // / 10 = 3 rows. The outer max keeps an empty set at one column, which also avoids dividing by
    // zero in the next line.
    const int columns = std::max(1, std::min(10, count));
    const int rows = std::max(1, (count + columns - 1) / columns);
    const int label = 2 * 4 * 3 + 6;  // three digits at twice their size, and a gap
    // With sprites 16 pixels wide at zoom 4 a cell is 30 + 64 + 10 = 104 pixels wide. The height
    // is never less than 20, because a number is 10 pixels tall even where a sprite is not.
    const int cellW = label + w * z + 10, cellH = std::max(h * z, 10) + 10;
    const int width = columns * cellW + 6, height = rows * cellH + 6;
    const uint32_t background = 0x202028, frame = 0x484858;
    std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * height, background);
    // Drops points outside the picture, so the drawing loops below need no bounds tests of their
    // own.
    auto put = [&](int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<std::size_t>(y) * width + x] = c;
    };
    for (int k = 1; k <= count; ++k) {
        // Sprite 12 in ten columns has k - 1 = 11, so it goes to column 1 of row 1, both counted
        // from 0.
        int cx = 6 + ((k - 1) % columns) * cellW, cy = 6 + ((k - 1) / columns) * cellH;
        std::string number = std::to_string(k);
        for (std::size_t d = 0; d < number.size(); ++d) {
            const uint8_t* glyph = kDigits[number[d] - '0'];
            for (int gy = 0; gy < 5; ++gy) {
                for (int gx = 0; gx < 3; ++gx) {
                    // The highest of the three bits is the left column. The row value 6 is binary
                    // 110, so it lights columns 0 and 1 and leaves column 2 dark.
                    if (!(glyph[gy] >> (2 - gx) & 1)) continue;
                    // The four steps paint one digit pixel as a 2 x 2 block: s % 2 moves right and
                    // s / 2 moves down. A digit is thus 6 pixels wide, and the advance of 8 leaves
                    // 2 between digits.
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
        // The frame lies one pixel outside the sprite, from -1 to h * z inclusive, so it covers no
        // sprite pixel and its corners are closed.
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
                // Whole division maps a block of z by z picture pixels to one screen pixel: at
                // zoom 4, x 0 to 3 all read screen column 0.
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

// The icon of one side: the sprite's coloured pixels, cut to their box and
// enlarged by the largest whole multiple that leaves a margin, centred on
// the CGA screen's black in a square with round corners, clear outside.
std::vector<uint32_t> IconPicture(int size, int16_t sprite) {
    ClearScreen();
    DrawSprite(0, 0, sprite, kDrawOpaque);
    // The box starts inside out, so the first coloured pixel sets all four edges. If none is
    // found, right stays at -1, which is the test for an all-black sprite.
    int left = Sprites.Width, right = -1, top = Sprites.Height, bottom = -1;
    for (int y = 0; y < Sprites.Height; ++y) {
        for (int x = 0; x < Sprites.Width; ++x) {
            if (GetPixel(static_cast<int16_t>(x), static_cast<int16_t>(y)) == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (right < 0) throw std::runtime_error("sprite " + std::to_string(sprite) + " is all black: no icon");
    const int w = right - left + 1, h = bottom - top + 1;
    // A side of 64 has a margin of 4 and 56 pixels of room. A box of 14 x 12 then gets zoom min(56
    // / 14, 56 / 12) = 4, and starts at x (64 - 56) / 2 = 4 and y (64 - 48) / 2 = 8.
    const int margin = size / 16, room = size - 2 * margin;
    // A box larger than the room would give 0, and the zoom is a divisor below. At 1 the sprite
    // simply uses up the margin.
    const int zoom = std::max(1, std::min(room / w, room / h));
    const int ox = (size - w * zoom) / 2, oy = (size - h * zoom) / 2;
    const int radius = size / 6;
    constexpr uint32_t kOpaque = 0xFF000000;
    std::vector<uint32_t> pixels(static_cast<std::size_t>(size) * size, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance past the corner's circle, measured from its centre.
            int dx = std::max({radius - x, x - (size - 1 - radius), 0});
            int dy = std::max({radius - y, y - (size - 1 - radius), 0});
            // At size 64 the radius is 10. Pixel (0, 0) has dx = dy = 10, and 200 is more than
            // 100, so it stays clear; pixel (2, 4) has 8 and 6, which gives exactly 100, so it is
            // painted. Along the straight edges one of the two is 0 and nothing is cut.
            if (dx * dx + dy * dy > radius * radius) continue;
            uint32_t colour = kCgaPalette[0];
            int sx = (x - ox) / zoom + left, sy = (y - oy) / zoom + top;
            // The screen is read just inside the enlarged box. Outside it sx and sy mean nothing,
            // and the pixel keeps the palette's black.
            if (x >= ox && y >= oy && x < ox + w * zoom && y < oy + h * zoom)
                colour = kCgaPalette[GetPixel(static_cast<int16_t>(sx), static_cast<int16_t>(sy))];
            pixels[static_cast<std::size_t>(y) * size + x] = kOpaque | colour;
        }
    }
    return pixels;
}

// Appends the lowest byte first, whatever the machine's own order: 38 in 4 bytes becomes 38, 0, 0,
// 0.
void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A Windows icon file of PNG images, one per size (Windows Vista and later
// read PNG at every size).
std::vector<uint8_t> IconFile(const std::vector<std::vector<uint8_t>>& pngs, const std::vector<int>& sizes) {
    constexpr uint32_t kHeaderBytes = 6, kEntryBytes = 16, kIconType = 1, kPlanes = 1, kBitsPerPixel = 32;
    std::vector<uint8_t> out;
    PutLittleEndian(out, 0, 2);
    PutLittleEndian(out, kIconType, 2);
    PutLittleEndian(out, static_cast<uint32_t>(pngs.size()), 2);
    // Image data begins after the header and all entries. Two PNGs of 300 and 500 bytes start at 6
    // + 2 * 16 = 38 and at 338.
    uint32_t offset = kHeaderBytes + kEntryBytes * static_cast<uint32_t>(pngs.size());
    for (std::size_t i = 0; i < pngs.size(); ++i) {
        // A side of 256 is written as 0.
        out.push_back(static_cast<uint8_t>(sizes[i] % kIconLargest));
        out.push_back(static_cast<uint8_t>(sizes[i] % kIconLargest));
        out.push_back(0);  // no palette
        out.push_back(0);
        PutLittleEndian(out, kPlanes, 2);
        PutLittleEndian(out, kBitsPerPixel, 2);
        PutLittleEndian(out, static_cast<uint32_t>(pngs[i].size()), 4);
        PutLittleEndian(out, offset, 4);
        offset += static_cast<uint32_t>(pngs[i].size());
    }
    // The images must follow in the order of the entries, with nothing between them, or the
    // offsets written above would point elsewhere.
    for (const std::vector<uint8_t>& png : pngs) out.insert(out.end(), png.begin(), png.end());
    return out;
}

// The size test comes first because the subtraction is unsigned and would wrap for a text shorter
// than the ending. Letter case counts.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int Icon(const Options& o) {
    const bool ico = EndsWith(o.Output, ".ico");
    // A PNG holds one picture, so it needs exactly one --size; an .ico takes one or more.
    if (o.Positional.size() != 1 || o.Output.empty() || o.Sizes.empty() || (!ico && o.Sizes.size() != 1)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    ToolScreen screen;
    LoadSpriteSet(o.Positional[0]);
    // This has to wait for the loaded set, and it comes before the number is narrowed to int16_t
    // for IconPicture.
    if (o.Sprite > Sprites.Count) {
        throw std::runtime_error(o.Positional[0] + " has " + std::to_string(Sprites.Count) + " sprites, no " +
                                 std::to_string(o.Sprite));
    }
    // All images are coded before the output is written, so a failure at a later size leaves no
    // half-made icon behind.
    std::vector<std::vector<uint8_t>> pngs;
    for (int size : o.Sizes) {
        pngs.push_back(EncodePngWithAlpha(size, size, IconPicture(size, static_cast<int16_t>(o.Sprite))));
        if (pngs.back().empty()) throw std::runtime_error(o.Output + ": cannot code the picture");
    }
    WriteFileAtomically(o.Output, ico ? IconFile(pngs, o.Sizes) : pngs.front());
    return 0;
}

}  // namespace

// Results are 0 for success and 2 for a wrong call; failures while reading, drawing or writing
// pass through as exceptions.
int SpritesCommand(const Args& args) {
    // Tested before ParseOptions, which starts at the second word and therefore relies on there
    // being a first.
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::fputs(kUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    // The options are read before the action is known, so a bad --zoom is reported even when the
    // action is misspelled too.
    Options o = ParseOptions(args, 1);
    if (args[0] == "build") return Build(o);
    if (args[0] == "dump") return Dump(o);
    if (args[0] == "boxes") return Boxes(o);
    if (args[0] == "sheet") return Sheet(o);
    if (args[0] == "icon") return Icon(o);
    std::fprintf(stderr, "jextool sprites: unknown action '%s'\n\n%s", args[0].c_str(), kUsage);
    return 2;
}
