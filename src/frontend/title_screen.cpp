// The title: the game's name in large letters over a small picture of a
// level, shown for ten seconds or until a key.
#include "frontend/title_screen.h"

#include <cstdint>

#include "frontend/menu_screen.h"
#include "frontend/menu_style.h"
#include "graphics/drawing.h"
#include "graphics/font.h"
#include "input/keyboard.h"
#include "input/timer.h"
#include "platform/platform.h"
#include "sound/sound_effects.h"

namespace jex::frontend {

namespace {

constexpr int kSceneRows = 5;
constexpr int kSceneColumns = 30;

// Walls (2) around the edge and along the floor, the hero (108) and a few
// items; 0 draws nothing.
constexpr uint8_t kTitleScene[kSceneRows][kSceneColumns] = {
    {2, 0, 0, 0, 0, 0, 0, 0, 0, 96, 0, 0, 0, 0, 0, 93, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
    {2, 0, 108, 0, 0, 0, 2, 2, 2, 2, 0, 0, 0, 0, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 51, 0, 0, 0, 2},
    {2, 0, 5, 5, 0, 49, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 0, 0, 2},
    {2, 0, 0, 0, 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 50, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 50, 0, 29, 2},
    {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
};

// Ten seconds of the standard 18.2 Hz clock.
constexpr uint32_t kTitleTicks = 182;

}  // namespace

void TitleScreen() {
    OpenMenuScreen();
    graphics::DrawText(30, 100, graphics::kTitleTextSize, kHeadingColour, "Jex`s Vorz");
    for (int i = 1; i <= kSceneRows; ++i) {
        for (int j = 1; j <= kSceneColumns; ++j) {
            graphics::DrawSprite(static_cast<int16_t>(10 * j + 5), static_cast<int16_t>(10 * i + 120),
                                 kTitleScene[i - 1][j - 1], graphics::kDrawOpaque);
        }
    }
    // Widened, so that a counter passing 65535 keeps the title up until a
    // key, as the DOS game did.
    uint32_t end = static_cast<uint32_t>(input::TickCount()) + kTitleTicks * input::TimerRatio();
    while (!input::KeyWaiting()) {
        if (end <= static_cast<uint32_t>(input::TickCount())) break;
        sound::SoundIdle();
        platform::Host().Yield();
    }
    if (input::KeyWaiting()) {
        if (input::GetKey() == 0) input::GetKey();
    }
    Menus.MenuDepth = 0;
}

}  // namespace jex::frontend
