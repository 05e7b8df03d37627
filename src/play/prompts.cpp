// The pause and quit boxes are drawn over a saved piece of the screen and
// put it back when they close. The level bonus counts up in steps of 250,
// or of 1000 once a key is waiting, about three steps a second.
#include "play/prompts.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "config/settings.h"
#include "creatures/monsters.h"
#include "game/game_state.h"
#include "graphics/back_buffer.h"
#include "graphics/colours.h"
#include "graphics/drawing.h"
#include "graphics/font.h"
#include "input/keyboard.h"
#include "input/timer.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "play/frame_loop.h"
#include "play/status_bar.h"
#include "world/level_map.h"

namespace jex::play {

namespace {

constexpr int16_t kBoxEdge = graphics::kLightBlue;
constexpr int16_t kBoxInside = graphics::kBlue;
constexpr int kBonusStepTicks = 6;
constexpr int32_t kBonusFirstStep = 250;
constexpr int32_t kBonusFastStep = 1000;

// Shows a one-word box at the top of the playfield and returns the key that
// closed it. An extended key is used up whole: its second code would
// otherwise reach play as a letter (the down arrow's is "P" and would pause
// again at once).
uint8_t PromptBox(std::string_view text) {
    graphics::SaveBackground(100, 0, 80, 20);
    graphics::FillBox(110, 0, 170, 19, kBoxEdge);
    graphics::FillBox(111, 1, 169, 18, kBoxInside);
    graphics::DrawText(120, 0, graphics::kTextSize, kBoxEdge, text);
    uint8_t key = WaitKey();
    if (key == platform::kKeyNone) input::GetKey();
    // The answer is not also a move: "N" would switch the weapon.
    input::UseUpHeldKeys();
    graphics::RestoreBackground();
    ResyncFrameTimer();
    return key;
}

bool Among(uint8_t code, std::initializer_list<uint8_t> codes) {
    for (uint8_t c : codes) {
        if (c == code) return true;
    }
    return false;
}

}  // namespace

void PauseGame() { PromptBox("Paused"); }

void QuitPrompt() {
    uint8_t key = PromptBox("Quit?");
    if (key == 'q' || key == 'Q' || key == 'y' || key == 'Y') {
        game::Game.QuitRequested = true;
        game::Game.Hero.Lives = 0;
    }
}

int32_t ComputeLevelBonus(int16_t difficulty) {
    int monsters = 0;
    int treasures = 0;
    int switchesLeft = 0;
    int switchesUsed = 0;
    // Border columns belong to two screens and are counted twice; only
    // whether a count is zero matters.
    for (int16_t band = 0; band < world::Map.BandCount; ++band) {
        for (int16_t sc = 1; sc <= world::kScreensPerBand; ++sc) {
            for (int16_t c = 0; c < world::kScreenTileColumns; ++c) {
                for (int16_t r = 0; r < world::kScreenTileRows; ++r) {
                    uint8_t t = world::TileAt(c, r, sc, band);
                    if (Among(t, {28, 30, 32, 34, 36, 38, 40, 42,  43,  45,
                                  55, 57, 60, 62, 64, 66, 77, 121, 123, 138})) {
                        ++monsters;
                    } else if ((t >= 22 && t <= 27) || t == 125) {
                        ++treasures;
                    } else if (Among(t, {85, 153, 154})) {
                        ++switchesLeft;
                    } else if (Among(t, {86, 155, 156})) {
                        ++switchesUsed;
                    }
                }
            }
        }
    }
    int32_t bonus = 0;
    if (monsters == 0) bonus += 2000;
    if (treasures == 0) bonus += 3000;
    if (switchesUsed > 0 && switchesLeft == 0) bonus += 1000;
    if (difficulty < config::kDifficultyMedium) bonus *= 2;
    if (difficulty > config::kDifficultyMedium) bonus /= 2;
    return bonus;
}

void LevelBonus() {
    creatures::RemoveAllMonsters();
    int32_t bonus = ComputeLevelBonus(config::Config.Difficulty);
    if (bonus == 0) return;

    graphics::FillBox(90, 0, 210, 22, kBoxEdge);
    graphics::FillBox(91, 1, 209, 21, kBoxInside);
    graphics::DrawText(120, 1, graphics::kTextSize, kBoxEdge, "BONUS POINTS!");
    graphics::DrawText(140, 11, graphics::kTextSize, kBoxEdge, std::to_string(bonus));

    int32_t step = kBonusFirstStep;
    int32_t counted = 0;
    int32_t shown = bonus;
    while (counted < bonus) {
        uint16_t due = static_cast<uint16_t>(input::TickCount() + kBonusStepTicks * input::TimerRatio());
        while (static_cast<int16_t>(input::TickCount() - due) < 0) platform::Host().Yield();
        graphics::DrawText(140, 11, graphics::kTextSize, kBoxInside, std::to_string(shown));
        game::AddScore(step);
        counted += step;
        if (input::KeyWaiting()) step = kBonusFastStep;  // the key stays for play to read
        int32_t rest = bonus - counted;
        if (rest < step) step = rest;
        UpdateStatusBar();
        graphics::DrawText(140, 11, graphics::kTextSize, kBoxEdge, std::to_string(rest));
        shown = rest;
    }
    // Let the final count show before the next page is drawn.
    platform::Host().Yield();
}

}  // namespace jex::play
