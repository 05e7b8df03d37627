/*
 * Empties the key queue and edits one line of text on the screen. The editor redraws the text,
 * waits for a key and applies it, round after round, until the text is finished. It relies on
 * extended keys arriving as two values.
 */
#include "frontend/menu_input.h"

#include "frontend/menu_style.h"
#include "game/game_state.h"
#include "graphics/font.h"
#include "input/keyboard.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "play/frame_loop.h"

namespace jex::frontend {

namespace {
constexpr std::size_t kMaxText = 255;
constexpr std::size_t kFieldLength = 27;
}  // namespace

void FlushKeys() {
    while (input::KeyWaiting()) input::GetKey();
}

std::string EditText(int16_t x, int16_t y, const std::string& initial) {
    platform::InputContextScope typing(platform::InputContext::TextEntry);
    std::string text = initial.substr(0, kMaxText);
    std::string shown = text;
    for (;;) {
        // Draws the last text and its cursor in the erase colour first; otherwise old characters
        // would remain after Backspace.
        graphics::DrawText(x, y, graphics::kTextSize, kEraseColour, shown + "_");
        graphics::DrawText(x, y, graphics::kTextSize, kPageTextColour, text + "_");
        shown = text;
        uint8_t key = play::WaitKey();
        // Only Enter, Backspace and extended keys are special: Esc and the
        // other control characters are typed into the text.
        if (key != platform::kKeyEnter && key != platform::kKeyNone && key != platform::kKeyBackspace) {
            text += static_cast<char>(key);
            if (text.size() > kMaxText) text.resize(kMaxText);
        }
        if (key == platform::kKeyBackspace && !text.empty()) text.pop_back();
        // Drops the scan code of an extended key, which would otherwise be typed as a character on
        // the next round.
        if (key == platform::kKeyNone) input::GetKey();
        bool finished = text.size() == kFieldLength || key == platform::kKeyEnter;
        if (finished && !text.empty()) return text;
    }
}

}  // namespace jex::frontend
