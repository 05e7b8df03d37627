#include "frontend/menu_input.h"

#include "graphics/font.h"
#include "input/keyboard.h"
#include "platform/platform.h"
#include "play/game_state.h"

namespace {
constexpr std::size_t kMaxText = 255;
constexpr std::size_t kFieldLength = 27;
}  // namespace

void FlushKeys() {
    while (KeyWaiting()) GetKey();
}

std::string EditText(int16_t x, int16_t y, const std::string& initial) {
    InputContextScope typing(InputContext::TextEntry);
    std::string text = initial.substr(0, kMaxText);
    std::string shown = text;
    for (;;) {
        DrawText(x, y, 4, 0, shown + "_");
        DrawText(x, y, 4, 7, text + "_");
        shown = text;
        uint8_t key = WaitKey();
        // Only Enter, Backspace and extended keys are special: Esc and the
        // other control characters are typed into the text.
        if (key != 13 && key != 0 && key != 8) {
            text += static_cast<char>(key);
            if (text.size() > kMaxText) text.resize(kMaxText);
        }
        if (key == 8 && !text.empty()) text.pop_back();
        if (key == 0) GetKey();
        bool finished = text.size() == kFieldLength || key == 13;
        if (finished && !text.empty()) return text;
    }
}
