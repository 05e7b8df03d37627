// Stand-in main menu until the menu screens are built: seven bars, Up and
// Down move the selection, Enter on the last bar quits, Esc closes it.
#include "frontend/main_menu.h"

#include "input/keyboard.h"
#include "platform/machine.h"
#include "platform/platform.h"
#include "play/game_state.h"
#include "sound/sound_effects.h"

namespace {

void DrawBars(int selected) {
    VideoMemory& v = Video();
    v.fill(0);
    for (int k = 1; k <= 7; ++k) {
        uint8_t colour = k == selected ? 0xFF : 0x55;
        for (int y = 65 + 10 * (k - 1); y < 72 + 10 * (k - 1); ++y) {
            uint8_t* line = &v[(y & 1) * 0x2000 + (y >> 1) * 80];
            for (int x = 28; x < 52; ++x) line[x] = colour;
        }
    }
}

}  // namespace

void MainMenu() {
    int selected = 1;
    DrawBars(selected);
    for (;;) {
        while (!KeyWaiting()) {
            SoundIdle();
            Host().Yield();
        }
        uint8_t key = GetKey();
        if (key == 27) break;
        if (key == 13) {
            if (selected == 7) {
                Game.Lives = 0;
                Game.QuitRequested = true;
            }
            break;
        }
        if (key == 0) {
            uint8_t scan = GetKey();
            if (scan == 72) selected = selected == 1 ? 7 : selected - 1;
            if (scan == 80) selected = selected == 7 ? 1 : selected + 1;
            DrawBars(selected);
        }
    }
    ResyncFrameTimer();
}
