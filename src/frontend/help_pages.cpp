// The help pages: a welcome and the credits, the keys, the items with their
// sprites, the status bar and the settings screen. The texts are the game's
// own, to the character, trailing spaces included.
#include "frontend/help_pages.h"

#include "frontend/menu_screen.h"
#include "frontend/menu_style.h"
#include "game/game_state.h"
#include "graphics/drawing.h"
#include "graphics/font.h"
#include "input/keyboard.h"
#include "platform/key_codes.h"
#include "play/frame_loop.h"

namespace jex::frontend {

namespace {


// Lines not listed are empty and have no sprite.
HelpPage MakePage(std::initializer_list<std::pair<int, HelpLine>> lines) {
    // The empty braces give all 16 lines their defaults, sprite 0 and the text "", so DrawHelpPage
    // can go through a page without checking for gaps.
    HelpPage page{};
    for (const auto& [number, line] : lines) page[static_cast<std::size_t>(number - 1)] = line;
    return page;
}

// The pages are built on the first call and kept until the program ends, so references handed out
// by GetHelpPage stay valid. Their order here is the order in which PageDown turns them. A page
// added here needs kHelpPageCount raised too, or the array does not compile.
const std::array<HelpPage, kHelpPageCount>& Pages() {
    static const std::array<HelpPage, kHelpPageCount> pages = {
        MakePage({
            {1, {28, "Welcome To Jex`s Vorz ..."}},
            {3, {59, "Programming: The Vorz Crew"}},
            {5, {60, "Design and playtesting:"}},
            {6, {0, "The Vorz Crew and their friends"}},
            {8, {63, "PC speaker sound unit:"}},
            {9, {0, "The Vorz Crew"}},
            {11, {86, "Special Thanks to:"}},
            {12, {0, "everyone who played the early builds"}},
            {14, {0, "press PageUp and PageDown"}},
            {15, {0, "for more information or"}},
            {16, {0, "Esc to return"}},
        }),
        MakePage({
            {1, {0, "How to play..."}},
            {2, {0, "The Keys"}},
            {3, {47, " Space bar   = fire"}},
            {4, {0, " Up arrow    = jump"}},
            {5, {0, " left arrow  = move left"}},
            {6, {0, " right arrow = move right"}},
            {7, {0, " down arrow  = stop moving"}},
            {8, {9, "     h       = use health bottle"}},
            {9, {0, "    Esc      = Menu"}},
            {10, {49, "     g       = fire a grenade"}},
            {11, {0, "     p       = pause"}},
            {12, {50, "     n       = change weapon "}},
            {13, {0, "     q       = quit"}},
            {15, {0, "Occasionally you will find blocks that"}},
            {16, {0, "you can shoot, or walk through."}},
        }),
        MakePage({
            {1, {0, "Treasures"}},
            {2, {22, "25 points"}},
            {3, {23, "50 points"}},
            {4, {24, "75 points"}},
            {5, {25, "100 points"}},
            {6, {26, "125 points"}},
            {7, {27, "150 points"}},
            {8, {125, "300 points"}},
            {9, {9, "Gives you 10 more health "}},
            {10, {10, "Makes you invincible for a short time"}},
            {11, {0, " "}},
            {12, {21, "The end of the level"}},
            {13, {84, "Teleport to another place"}},
            {14, {85, "Switch will clear or block a area"}},
            {15, {82, "Lightning bolt supply"}},
            {16, {83, "Grenade supply"}},
        }),
        MakePage({
            {1, {0, "The Stats part ..."}},
            {2, {0, "  at the bottom of the screen information"}},
            {3, {0, " about you is shown"}},
            {6, {0, "your score health and number of lives"}},
            {7, {0, "are displayed on the left hand side"}},
            {8, {0, "in the middle there is you inventory of "}},
            {9, {0, "items you have health bottles, grenades,"}},
            {10, {0, "and lightning bolts."}},
            {11, {0, "to the right it displays whether you are"}},
            {12, {0, "using the lightning bolts or ordinary"}},
            {13, {0, "bullets"}},
        }),
        MakePage({
            {1, {0, "Just in case you wanted to know"}},
            {2, {0, " here is how to use the settings"}},
            {3, {0, " screen"}},
            {5, {0, "Press up and down to select an"}},
            {6, {0, " Item and left and right to adjust"}},
            {7, {0, " the setting."}},
            {9, {0, " When calibrating the joystick"}},
            {10, {0, " pressing the return key returns"}},
            {11, {0, " to the settings menu."}},
        }),
    };
    return pages;
}

}  // namespace

// A number outside the range gives the nearest page: 0 gives the first, 9 the fifth.
const HelpPage& GetHelpPage(int page) {
    if (page < 1) page = 1;
    if (page > kHelpPageCount) page = kHelpPageCount;
    return Pages()[static_cast<std::size_t>(page - 1)];
}

// Clears nothing first. Changing to another page needs a fresh screen from OpenMenuScreen, or the
// old lines would show through the new ones.
void DrawHelpPage(int page) {
    const HelpPage& lines = GetHelpPage(page);
    for (int i = 1; i <= kHelpPageLines; ++i) {
        const HelpLine& line = lines[static_cast<std::size_t>(i - 1)];
        int16_t y = static_cast<int16_t>(10 * i + 5);
        if (line.Sprite != 0) graphics::DrawSprite(10, y, line.Sprite, graphics::kDrawOpaque);
        graphics::DrawText(25, y, graphics::kTextSize, kHeadingColour, line.Text);
    }
}

// Each page gets a menu screen of its own. newScreen means that one has to be opened before the
// next drawing; it is set by a page turn, and the old screen is closed at the end of the same
// round, so opens and closes stay paired.
void HelpScreen() {
    int page = 1;
    bool newScreen = true;
    for (;;) {
        if (newScreen) {
            OpenMenuScreen();
            newScreen = false;
        }
        // Any other key draws the lines again over themselves.
        DrawHelpPage(page);
        uint8_t key = play::WaitKey();
        if (key == platform::kKeyEsc) break;
        // kKeyNone announces an extended key, and its scan code is the next value. It has to be
        // read here even when it is neither PageUp nor PageDown, or the next WaitKey would take it
        // for a plain key.
        if (key == platform::kKeyNone) {
            uint8_t scan = input::GetKey();
            if (scan == platform::kScanPageDown) {
                ++page;
                newScreen = true;
            }
            if (scan == platform::kScanPageUp) {
                --page;
                newScreen = true;
            }
            // Past either end the page stays, and so does its screen.
            if (page < 1) {
                // PageUp on page 1 has made the page 0 and asked for a new screen. Both are
                // undone, so the open screen is neither closed nor opened again.
                page = 1;
                newScreen = false;
            }
            if (page > kHelpPageCount) {
                page = kHelpPageCount;
                newScreen = false;
            }
        }
        // Closes the old page's screen before the loop opens the next. Without this the menu depth
        // would grow by one with each turn, and the game view would not come back when the menus
        // are left.
        if (newScreen) CloseMenuScreen();
    }
    // Esc leaves the loop with the current page's screen still open, so this is the close that
    // matches its OpenMenuScreen.
    CloseMenuScreen();
}

}  // namespace jex::frontend
