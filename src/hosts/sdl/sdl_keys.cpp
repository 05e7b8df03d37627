/*
 * Maps a key's position, not its character, to one byte, keeping no state. Runs of neighbouring
 * scan codes are handled by a table or by arithmetic, the rest by the switch. HandleEvent in the
 * SDL platform drops a 0, and DeliverCode turns a result of 128 or more into a 0xE0 byte followed
 * by the code less 128.
 */
#include "hosts/sdl/sdl_keys.h"

namespace jex::hosts::sdl {

uint8_t PcKeyCode(SDL_Scancode sc, bool enhanced) {
    // With enhanced set, Up gives 72 + 128 = 200; without it 72, the same as keypad 8. HandleEvent
    // then also treats it as a keypad key (71 to 83) and holds it back for a text event.
    auto grey = [enhanced](uint8_t code) { return static_cast<uint8_t>(enhanced ? code + 128 : code); };
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        // Indexed by letter from A, as SDL numbers letters alphabetically while the codes follow
        // the keyboard's rows: Q is entry 16 and gives 16, A is entry 0 and gives 30.
        static constexpr uint8_t kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
        return kLetters[sc - SDL_SCANCODE_A];
    }
    // SDL puts 0 after 9, as the PC's top row does, so 1 gives 2 and 0 gives 2 + 9 = 11.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return static_cast<uint8_t>(2 + (sc - SDL_SCANCODE_1));
    // The run stops at F10 (68), because 69 is NumLock; F11 and F12 have their own cases below.
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) return static_cast<uint8_t>(59 + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_ESCAPE: return 1;
        case SDL_SCANCODE_MINUS: return 12;
        case SDL_SCANCODE_EQUALS: return 13;
        case SDL_SCANCODE_BACKSPACE: return 14;
        case SDL_SCANCODE_TAB: return 15;
        case SDL_SCANCODE_LEFTBRACKET: return 26;
        case SDL_SCANCODE_RIGHTBRACKET: return 27;
        case SDL_SCANCODE_RETURN: return 28;
        case SDL_SCANCODE_LCTRL: return 29;
        case SDL_SCANCODE_SEMICOLON: return 39;
        case SDL_SCANCODE_APOSTROPHE: return 40;
        case SDL_SCANCODE_GRAVE: return 41;
        case SDL_SCANCODE_LSHIFT: return 42;
        case SDL_SCANCODE_BACKSLASH: return 43;
        case SDL_SCANCODE_NONUSBACKSLASH: return 86;
        case SDL_SCANCODE_COMMA: return 51;
        case SDL_SCANCODE_PERIOD: return 52;
        case SDL_SCANCODE_SLASH: return 53;
        case SDL_SCANCODE_RSHIFT: return 54;
        case SDL_SCANCODE_KP_MULTIPLY: return 55;
        case SDL_SCANCODE_LALT: return 56;
        case SDL_SCANCODE_SPACE: return 57;
        case SDL_SCANCODE_CAPSLOCK: return 58;
        case SDL_SCANCODE_NUMLOCKCLEAR: return 69;
        case SDL_SCANCODE_SCROLLLOCK: return 70;
        case SDL_SCANCODE_KP_7: return 71;
        case SDL_SCANCODE_KP_8: return 72;
        case SDL_SCANCODE_KP_9: return 73;
        case SDL_SCANCODE_KP_MINUS: return 74;
        case SDL_SCANCODE_KP_4: return 75;
        case SDL_SCANCODE_KP_5: return 76;
        case SDL_SCANCODE_KP_6: return 77;
        case SDL_SCANCODE_KP_PLUS: return 78;
        case SDL_SCANCODE_KP_1: return 79;
        case SDL_SCANCODE_KP_2: return 80;
        case SDL_SCANCODE_KP_3: return 81;
        case SDL_SCANCODE_KP_0: return 82;
        case SDL_SCANCODE_KP_PERIOD: return 83;
        case SDL_SCANCODE_F11: return 87;
        case SDL_SCANCODE_F12: return 88;
        // These four carry the 128 whatever enhanced says, so keypad Enter is 156 on either
        // layout.
        case SDL_SCANCODE_KP_ENTER: return 128 + 28;
        case SDL_SCANCODE_RCTRL: return 128 + 29;
        case SDL_SCANCODE_KP_DIVIDE: return 128 + 53;
        case SDL_SCANCODE_RALT: return 128 + 56;
        case SDL_SCANCODE_HOME: return grey(71);
        case SDL_SCANCODE_UP: return grey(72);
        case SDL_SCANCODE_PAGEUP: return grey(73);
        case SDL_SCANCODE_LEFT: return grey(75);
        case SDL_SCANCODE_RIGHT: return grey(77);
        case SDL_SCANCODE_END: return grey(79);
        case SDL_SCANCODE_DOWN: return grey(80);
        case SDL_SCANCODE_PAGEDOWN: return grey(81);
        case SDL_SCANCODE_INSERT: return grey(82);
        case SDL_SCANCODE_DELETE: return grey(83);
        default: return 0;
    }
}

}  // namespace jex::hosts::sdl
