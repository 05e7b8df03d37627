// The stroked font: a table of stroke offsets and advance widths per
// character, and for each character pen moves and lines on a small grid,
// drawn with DrawLine and scaled by a whole factor.
#include "graphics/font.h"

#include "graphics/drawing.h"
#include "platform/files.h"
#include "platform/runtime.h"

namespace jex::graphics {

FontState Font;

int FontCharacterCount(const FontState& f) { return f.Header[1] | f.Header[2] << 8; }
int FontFirstCharacter(const FontState& f) { return f.Header[4]; }
int FontCapHeight(const FontState& f) { return f.Header[8]; }
int FontDescent(const FontState& f) { return static_cast<int8_t>(f.Header[10]); }

FontState ParseFont(const std::vector<uint8_t>& bytes, const std::string& fileName) {
    FontState f;
    if (bytes.size() < static_cast<std::size_t>(kFontTablesOffset)) {
        platform::RaiseRuntimeError(platform::kReadFault, fileName,
                                    "a font file has a header at bytes 128 to 143, this one has only " +
                                        std::to_string(bytes.size()) + " bytes");
    }
    for (int i = 0; i < kFontHeaderBytes; ++i) f.Header[i] = bytes[kFontHeaderOffset + i];
    int n = FontCharacterCount(f);
    int first = FontFirstCharacter(f);
    if (first + n > 256) {
        platform::RaiseRuntimeError(platform::kReadFault, fileName,
                                    "the font's " + std::to_string(n) + " characters from code " +
                                        std::to_string(first) + " reach past character 255");
    }
    std::size_t tablesEnd = kFontTablesOffset + 3 * static_cast<std::size_t>(n);
    if (tablesEnd > bytes.size()) {
        platform::RaiseRuntimeError(platform::kReadFault, fileName,
                                    "the tables of " + std::to_string(n) + " characters need " +
                                        std::to_string(tablesEnd) + " bytes, the file has " +
                                        std::to_string(bytes.size()));
    }
    for (int i = 0; i < n; ++i) {
        std::size_t at = kFontTablesOffset + 2 * static_cast<std::size_t>(i);
        f.Offsets[first + i] = static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
        f.Widths[first + i] = bytes[kFontTablesOffset + 2 * static_cast<std::size_t>(n) + i];
    }
    f.Strokes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(tablesEnd), bytes.end());
    f.Loaded = true;
    return f;
}

void LoadFont(std::string_view fileName) {
    FreeFont();
    std::string name(fileName);
    // The strokes go onto the game's heap: a file larger than it is no font.
    FontState f = ParseFont(platform::ReadWholeFile(name, platform::kHeapSize), name);
    // The stroke data's block is one byte longer than the data.
    platform::HeapReserve(f.Strokes.size() + 1, "font strokes");
    Font = std::move(f);
}

void FreeFont() {
    if (Font.Loaded) platform::HeapRelease(Font.Strokes.size() + 1);
    Font = FontState{};
}

namespace {

void DrawGlyph(uint8_t ch, int x0, int y0, int scale, int16_t colour) {
    int baseline = y0 + (FontCapHeight(Font) - FontDescent(Font)) * scale;
    int penX = x0, penY = y0;
    // A glyph without its end mark stops at the end of the stroke data.
    for (std::size_t at = Font.Offsets[ch]; at + 1 < Font.Strokes.size(); at += 2) {
        uint8_t xb = Font.Strokes[at], yb = Font.Strokes[at + 1];
        int op = StrokeOperation(xb, yb);
        if (op == 0) return;
        if (op == 1) continue;
        // Sixteen-bit screen arithmetic: anything off screen is refused by
        // DrawLine, whole strokes at a time.
        int px = static_cast<int16_t>(x0 + StrokeValue(xb) * scale);
        int py = static_cast<int16_t>(baseline - StrokeValue(yb) * scale);
        if (op == 3) {
            DrawLine(static_cast<int16_t>(penX), static_cast<int16_t>(penY), static_cast<int16_t>(px),
                     static_cast<int16_t>(py), colour);
        }
        penX = px;
        penY = py;
    }
}

}  // namespace

void DrawText(int16_t x, int16_t y, int16_t size, int16_t colour, std::string_view text) {
    if (!Font.Loaded) return;
    int scale = static_cast<uint16_t>(size) / 4;
    int penX = x;
    for (char c : text) {
        uint8_t ch = static_cast<uint8_t>(c);
        DrawGlyph(ch, penX, y, scale, colour);
        penX = static_cast<int16_t>(penX + Font.Widths[ch] * scale);
    }
}

}  // namespace jex::graphics
