// The stroked font "litt.chr" and DrawText.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jex::graphics {

// Where the parts of the font file lie.
constexpr int kFontHeaderOffset = 128;
constexpr int kFontHeaderBytes = 16;
constexpr int kFontTablesOffset = kFontHeaderOffset + kFontHeaderBytes;  // 144

struct FontState {
    std::array<uint8_t, kFontHeaderBytes> Header{};
    std::array<uint16_t, 256> Offsets{};
    std::array<uint8_t, 256> Widths{};
    std::vector<uint8_t> Strokes;  // the rest of the file
    bool Loaded = false;
};

extern FontState Font;

// The header's fields that the game reads.
int FontCharacterCount(const FontState& f);  // n
int FontFirstCharacter(const FontState& f);  // f
int FontCapHeight(const FontState& f);       // cap, unsigned
int FontDescent(const FontState& f);         // dec, signed

// Reads the file's bytes into a FontState; raises a runtime error naming the
// file when its tables reach past its end or past character 255.
FontState ParseFont(const std::vector<uint8_t>& bytes, const std::string& fileName);

void LoadFont(std::string_view fileName);
void FreeFont();
void DrawText(int16_t x, int16_t y, int16_t size, int16_t colour, std::string_view text);
// The size of the text of every menu, page and prompt and of the status bar;
// the game's name on the title is drawn twice as large.
constexpr int16_t kTextSize = 4;
constexpr int16_t kTitleTextSize = 2 * kTextSize;

// The signed 7-bit value of a stroke byte (bit 6 the sign).
constexpr int StrokeValue(uint8_t b) { return (b & 0x40) ? static_cast<int>(b & 0x7F) - 128 : (b & 0x3F); }
// The operation of a stroke: 0 end, 1 nothing, 2 move, 3 line.
constexpr int StrokeOperation(uint8_t xb, uint8_t yb) { return (xb >> 7) * 2 + (yb >> 7); }

}  // namespace jex::graphics
