// The page of the episode's story before a level, or the short intro in which
// the hero walks across the screen under the level's title.
#include "frontend/story_pages.h"

#include "creatures/monsters.h"
#include "frontend/menu_input.h"
#include "frontend/menu_screen.h"
#include "graphics/drawing.h"
#include "graphics/font.h"
#include "input/keyboard.h"
#include "input/timer.h"
#include "platform/platform.h"
#include "sound/sound_effects.h"

namespace {
constexpr int16_t kIntroHeroSprite = 107;
constexpr int16_t kXorMode = 1;
}  // namespace

void ShowStoryPage(const std::string& title, const StoryPage& page) {
    FlushKeys();
    if (page.LineCount <= 0) return;
    OpenMenuScreen();
    Menus.RebuildViewOnExit = 1;
    DrawText(10, 10, 4, 9, title);
    for (int i = 0; i < page.LineCount && i < kStoryPageLines; ++i) {
        DrawText(10, static_cast<int16_t>(20 + 10 * i), 4, 7, page.Lines[i]);
    }
    // Only Enter and Space turn the page; every other key is read and dropped.
    uint8_t key = 0;
    while (key != 13 && key != 32) {
        SoundIdle();
        if (KeyWaiting()) {
            key = GetKey();
        } else {
            Host().Yield();
        }
    }
    RemoveAllMonsters();
    CloseMenuScreen();
}

void ShowLevelIntro(const std::string& title) {
    FlushKeys();
    OpenMenuScreen();
    Menus.RebuildViewOnExit = 1;
    DrawText(100, 20, 4, 9, title);
    int16_t x = 0;
    DrawSprite(0, 40, kIntroHeroSprite, kXorMode);
    uint16_t next = static_cast<uint16_t>(TickCount() + TimerRatio());
    while (!KeyWaiting() && x < 310) {
        if (static_cast<int16_t>(TickCount() - next) < 0) {
            Host().Yield();
            continue;
        }
        next = static_cast<uint16_t>(TickCount() + TimerRatio());
        DrawSprite(x, 40, static_cast<int16_t>(kIntroHeroSprite + (x / 2) % 2), kXorMode);
        x = static_cast<int16_t>(x + 2);
        DrawSprite(x, 40, static_cast<int16_t>(kIntroHeroSprite + (x / 2) % 2), kXorMode);
        SoundIdle();
    }
    if (KeyWaiting() && GetKey() == 0) GetKey();
    RemoveAllMonsters();
    CloseMenuScreen();
}
