// The help pages and the credits: five fixed pages of 16 lines, turned with
// PageUp and PageDown, left with Esc.
#pragma once

#include <array>
#include <cstdint>

namespace jex::frontend {

constexpr int kHelpPageCount = 5;
constexpr int kHelpPageLines = 16;
constexpr int kHelpTextLength = 45;

// One line: a sprite drawn in front of it (0 for none) and its text.
struct HelpLine {
    int16_t Sprite = 0;
    const char* Text = "";
};

using HelpPage = std::array<HelpLine, kHelpPageLines>;

// Page 1..5.
const HelpPage& GetHelpPage(int page);
// Draws the 16 lines of the page: each sprite at x 10, each text at x 25,
// line i at y 10i + 5.
void DrawHelpPage(int page);
void HelpScreen();

}  // namespace jex::frontend
