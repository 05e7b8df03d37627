/*
 * Turns key codes into BIOS keystrokes through two parallel character tables, and searches the
 * same tables backwards for the key that types a character. Codes of 128 and up are settled first,
 * then the tables' own codes, the function keys and the keypad. A code without a keystroke gives
 * nullopt.
 */
#include "hosts/common/us_keyboard.h"

#include <cstring>

namespace jex::hosts::common {

namespace {

// Scan codes 0..57 with their plain and shifted characters.
constexpr const char* kPlain =
    "\0\x1b"
    "1234567890-=\b\tqwertyuiop[]\r\0asdfghjkl;'`\0\\zxcvbnm,./\0*\0 ";
// One code indexes either table, so both must keep the same layout. In kPlain the break after \x1b
// keeps the digits out of the hex escape.
constexpr const char* kShift =
    "\0\x1b"
    "!@#$%^&*()_+\b\tQWERTYUIOP{}\r\0ASDFGHJKL:\"~\0|ZXCVBNM<>?\0*\0 ";
constexpr int kTableSize = 58;

}  // namespace

std::optional<platform::BiosKeystroke> UsKeystroke(uint8_t code, bool shift, bool ctrl) {
    if (code >= 128) {
        uint8_t scan = static_cast<uint8_t>(code - 128);
        switch (scan) {
            case 28: return platform::BiosKeystroke{13, 28};
            case 53: return platform::BiosKeystroke{'/', 53};
            case 71:
            case 72:
            case 73:
            case 75:
            case 77:
            case 79:
            case 80:
            case 81:
            case 82:
            case 83: return platform::BiosKeystroke{0, scan};
            default: return std::nullopt;
        }
    }
    if (code < kTableSize) {
        char c = (shift ? kShift : kPlain)[code];
        if (c == 0) return std::nullopt;  // shift, control, alt
        // Control keeps a letter's low five bits, so c (0x63) gives 3; other characters pass
        // unchanged.
        if (ctrl && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            return platform::BiosKeystroke{static_cast<uint8_t>(c & 0x1F), code};
        }
        return platform::BiosKeystroke{static_cast<uint8_t>(c), code};
    }
    if (code >= 59 && code <= 68) {  // F1..F10
        return platform::BiosKeystroke{0, static_cast<uint8_t>(shift ? code + 25 : code)};
    }
    if (code >= 71 && code <= 83) {  // the keypad, with NumLock off
        if (code == 74) return platform::BiosKeystroke{'-', code};
        if (code == 78) return platform::BiosKeystroke{'+', code};
        if (code == 76) return std::nullopt;
        if (shift) {
            // Indexed from code 71, so 80 gives '2'; '-', '5' and '+' only hold places, their
            // codes having returned above.
            static constexpr const char kDigits[] = "789-456+1230.";
            return platform::BiosKeystroke{static_cast<uint8_t>(kDigits[code - 71]), code};
        }
        return platform::BiosKeystroke{0, code};
    }
    if (code == 87) return platform::BiosKeystroke{0, 133};  // F11
    if (code == 88) return platform::BiosKeystroke{0, 134};  // F12
    return std::nullopt;
}

std::optional<TypedKey> UsKeyForCharacter(char ch) {
    if (ch == 0) return std::nullopt;
    // Unshifted keys win: '*' comes out as code 55, not as shifted 9.
    for (int code = 1; code < kTableSize; ++code) {
        if (kPlain[code] == ch) return TypedKey{static_cast<uint8_t>(code), false};
    }
    for (int code = 1; code < kTableSize; ++code) {
        if (kShift[code] == ch) return TypedKey{static_cast<uint8_t>(code), true};
    }
    return std::nullopt;
}

}  // namespace jex::hosts::common
