// The page of the episode's story before a level, or the short intro in which
// the hero walks across the screen under the level's title.
#include "frontend/story_pages.h"

#include "creatures/monsters.h"
#include "frontend/menu_input.h"
#include "frontend/menu_screen.h"
#include "frontend/menu_style.h"
#include "graphics/drawing.h"
#include "graphics/font.h"
#include "graphics/sprite_numbers.h"
#include "input/keyboard.h"
#include "input/timer.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "sound/sound_effects.h"

namespace jex::frontend {

void ShowStoryPage(const std::string& title, const world::StoryPage& page) {
    // Only a fresh press turns the page: fire held at the end tile repeats.
    FlushKeys();
    input::UseUpHeldKeys();
    if (page.LineCount <= 0) return;
    OpenMenuScreen();
    Menus.RebuildViewOnExit = 1;
    graphics::DrawText(10, 10, graphics::kTextSize, kHeadingColour, title);
    for (int i = 0; i < page.LineCount && i < world::kStoryPageLines; ++i) {
        graphics::DrawText(10, static_cast<int16_t>(20 + 10 * i), graphics::kTextSize, kPageTextColour,
                           page.Lines[i]);
    }
    // Only Enter and Space turn the page; every other key is read and dropped.
    uint8_t key = 0;
    while (key != platform::kKeyEnter && key != platform::kKeySpace) {
        sound::SoundIdle();
        if (input::KeyWaiting()) {
            key = input::GetKey();
        } else {
            platform::Host().Yield();
        }
    }
    input::UseUpHeldKeys();  // the Space that turned the page does not fire
    creatures::RemoveAllMonsters();
    CloseMenuScreen();
}

void ShowLevelIntro(const std::string& title) {
    FlushKeys();
    input::UseUpHeldKeys();
    OpenMenuScreen();
    Menus.RebuildViewOnExit = 1;
    graphics::DrawText(100, 20, graphics::kTextSize, kHeadingColour, title);
    int16_t x = 0;
    graphics::DrawSprite(0, 40, graphics::kSpriteHeroRight, graphics::kDrawXor);
    uint16_t next = static_cast<uint16_t>(input::TickCount() + input::TimerRatio());
    while (!input::KeyWaiting() && x < 310) {
        if (static_cast<int16_t>(input::TickCount() - next) < 0) {
            platform::Host().Yield();
            continue;
        }
        next = static_cast<uint16_t>(input::TickCount() + input::TimerRatio());
        graphics::DrawSprite(x, 40, static_cast<int16_t>(graphics::kSpriteHeroRight + (x / 2) % 2),
                             graphics::kDrawXor);
        x = static_cast<int16_t>(x + 2);
        graphics::DrawSprite(x, 40, static_cast<int16_t>(graphics::kSpriteHeroRight + (x / 2) % 2),
                             graphics::kDrawXor);
        sound::SoundIdle();
    }
    if (input::KeyWaiting() && input::GetKey() == 0) input::GetKey();
    input::UseUpHeldKeys();
    creatures::RemoveAllMonsters();
    CloseMenuScreen();
}

}  // namespace jex::frontend
