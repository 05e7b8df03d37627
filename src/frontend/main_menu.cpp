// The main menu: seven lines, Up and Down to choose, Enter to act, Esc to
// close. The screens it opens run inside it, and it closes after each.
#include "frontend/main_menu.h"

#include <array>

#include "frontend/episode_picker.h"
#include "frontend/help_pages.h"
#include "frontend/high_scores.h"
#include "frontend/menu_screen.h"
#include "frontend/menu_style.h"
#include "frontend/save_screens.h"
#include "frontend/settings_menu.h"
#include "graphics/drawing.h"
#include "graphics/font.h"
#include "graphics/sprite_numbers.h"
#include "input/keyboard.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "game/game_state.h"
#include "sound/sound_effects.h"

namespace jex::frontend {

namespace {

// Entry k - 1 is the text of line k, and RunAction picks the action by the same k. Reorder the two
// together.
constexpr std::array<const char*, 7> kLines = {
    "Begin a new game", "Save current game", "Load a game", "Change game settings", "Help",
    "View High Scores", "Quit Jex`s Vorz",
};

int16_t LineY(int k) { return static_cast<int16_t>(65 + 10 * (k - 1)); }

// A screen opened here returns only when the player leaves it; MainMenu then closes itself.
void RunAction(int line) {
    switch (line) {
        case 1: EpisodePicker(); break;
        case 2: SaveGameScreen(); break;
        case 3: LoadGameScreen(); break;
        case 4: SettingsScreen(); break;
        case 5: HelpScreen(); break;
        case 6: ShowHighScores(); break;
        case 7:
            // Nothing ends here. The lives and the flag are only set, and the menu still closes in
            // the usual way.
            game::Game.Hero.Lives = 0;
            game::Game.QuitRequested = true;
            break;
        default: break;
    }
}

}  // namespace

// The input context is set to Menu for as long as this function runs, the screens opened from it
// included.
void MainMenu() {
    platform::InputContextScope menu(platform::InputContext::Menu);
    OpenMenuScreen();
    for (int k = 1; k <= 7; ++k)
        graphics::DrawText(110, LineY(k), graphics::kTextSize, kChoiceColour, kLines[k - 1]);
    int selected = 1;
    for (;;) {
        // While no key waits, the picked line and its pointer are drawn over and over, so a change
        // of selection shows on the next round. SoundIdle and Yield are called on each round too.
        while (!input::KeyWaiting()) {
            sound::SoundIdle();
            graphics::DrawText(110, LineY(selected), graphics::kTextSize, kPickedColour, kLines[selected - 1]);
            graphics::DrawSprite(99, static_cast<int16_t>(68 + 10 * (selected - 1)), graphics::kSpriteMenuPointer,
                                 graphics::kDrawOpaque);
            platform::Host().Yield();
        }
        uint8_t key = input::GetKey();
        if (key == platform::kKeyEsc) break;
        if (key == platform::kKeyEnter) {
            RunAction(selected);
            break;
        }
        if (key == platform::kKeyNone) {
            uint8_t scan = input::GetKey();
            // Puts the old line back in its normal colour. This has to come before selected
            // changes, or the wrong line would be repainted.
            graphics::DrawText(110, LineY(selected), graphics::kTextSize, kChoiceColour, kLines[selected - 1]);
            // Covers the pointer's whole column, since the pointer stands anywhere from y 68 to y
            // 128.
            graphics::FillBox(99, 65, 109, 145, kEraseColour);
            if (scan == platform::kScanUp) selected = selected == 1 ? 7 : selected - 1;
            if (scan == platform::kScanDown) selected = selected == 7 ? 1 : selected + 1;
        }
    }
    CloseMenuScreen();
}

}  // namespace jex::frontend
