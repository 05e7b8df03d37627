// The main menu: seven lines, Up and Down to choose, Enter to act, Esc to
// close. The screens it opens run inside it, and it closes after each.
#include "frontend/main_menu.h"

#include <array>

#include "frontend/episode_picker.h"
#include "frontend/help_pages.h"
#include "frontend/high_scores.h"
#include "frontend/menu_screen.h"
#include "frontend/save_screens.h"
#include "frontend/settings_menu.h"
#include "graphics/drawing.h"
#include "graphics/font.h"
#include "input/keyboard.h"
#include "platform/platform.h"
#include "play/game_state.h"
#include "sound/sound_effects.h"

namespace {

constexpr std::array<const char*, 7> kLines = {
    "Begin a new game", "Save current game", "Load a game", "Change game settings",
    "Help",             "View High Scores",  "Quit Jex`s Vorz",
};
constexpr int16_t kMenuPointer = 44;

int16_t LineY(int k) { return static_cast<int16_t>(65 + 10 * (k - 1)); }

void RunAction(int line) {
    switch (line) {
        case 1:
            EpisodePicker();
            break;
        case 2:
            SaveGameScreen();
            break;
        case 3:
            LoadGameScreen();
            break;
        case 4:
            SettingsScreen();
            break;
        case 5:
            HelpScreen();
            break;
        case 6:
            ShowHighScores();
            break;
        case 7:
            Game.Lives = 0;
            Game.QuitRequested = true;
            break;
        default:
            break;
    }
}

}  // namespace

void MainMenu() {
    InputContextScope menu(InputContext::Menu);
    OpenMenuScreen();
    for (int k = 1; k <= 7; ++k) DrawText(110, LineY(k), 4, 5, kLines[k - 1]);
    int selected = 1;
    for (;;) {
        while (!KeyWaiting()) {
            SoundIdle();
            DrawText(110, LineY(selected), 4, 13, kLines[selected - 1]);
            DrawSprite(99, static_cast<int16_t>(68 + 10 * (selected - 1)), kMenuPointer, 0);
            Host().Yield();
        }
        uint8_t key = GetKey();
        if (key == 27) break;
        if (key == 13) {
            RunAction(selected);
            break;
        }
        if (key == 0) {
            uint8_t scan = GetKey();
            DrawText(110, LineY(selected), 4, 5, kLines[selected - 1]);
            FillBox(99, 65, 109, 145, 0);
            if (scan == 72) selected = selected == 1 ? 7 : selected - 1;
            if (scan == 80) selected = selected == 7 ? 1 : selected + 1;
        }
    }
    CloseMenuScreen();
}
