/*
 * Turns the bytes of the keyboard port into two views of the keyboard: a table of keys held down,
 * which ControlDown reads, and keystrokes in the BIOS buffer, which GetKey takes.
 * KeyboardInterrupt feeds both once InstallKeyboard has hooked it. Held keys, bindings and names
 * share one numbering: the scan code, plus kScanExtended if the prefix byte came first.
 */
#include "input/keyboard.h"

#include "config/settings.h"
#include "platform/key_codes.h"
#include "platform/machine.h"
#include "platform/platform.h"
#include "platform/runtime.h"

namespace jex::input {

KeyboardModule Keyboard;

namespace {

// The byte the keyboard port sends before the code of a grey key.
constexpr uint8_t kExtendedPrefix = 0xE0;

// Names of the plain scan codes 1..88, at most 12 characters each.
// clang-format off
constexpr const char* kPlainNames[89] = {
    "Unknown",     "ESCAPE",     "1",           "2",           "3",
    "4",           "5",          "6",           "7",           "8",
    "9",           "0",          "-",           "=",           "BACKSPACE",
    "TAB",         "Q",          "W",           "E",           "R",
    "T",           "Y",          "U",           "I",           "O",
    "P",           "[",          "]",           "ENTER",       "LEFT CTRL",
    "A",           "S",          "D",           "F",           "G",
    "H",           "J",          "K",           "L",           ";",
    "\"",          "`",          "LEFT SHIFT",  "Unknown",     "Z",
    "X",           "C",          "V",           "B",           "N",
    "M",           ",",          ".",           "/",           "RIGHT SHIFT",
    "KEYPAD *",    "LEFT ALT",   "SPACE",       "CAPSLOCK",    "F1",
    "F2",          "F3",         "F4",          "F5",          "F6",
    "F7",          "F8",         "F9",          "F10",         "NUMLOCK",
    "SCROLL LOCK", "KEYPAD 7",   "KEYPAD 8",    "KEYPAD 9",    "KEYPAD -",
    "KEYPAD 4",    "KEYPAD 5",   "KEYPAD 6",    "KEYPAD +",    "KEYPAD 1",
    "KEYPAD 2",    "KEYPAD 3",   "KEYPAD 0",    "KEYPAD .",    "Unknown",
    "Unknown",     "Unknown",    "F11",         "F12",
};
// clang-format on

const char* ExtendedName(uint8_t code) {
    switch (code) {
        case 28: return "KEYPAD ENTER";
        case 29: return "RIGHT CONTROL";
        // Keyboards send Print Screen as two prefixed codes, 42 and 55, so both carry its name.
        case 42: return "PRINT SCREEN";
        case 53: return "KEYPAD /";
        case 55: return "PRINT SCREEN";
        case 56: return "RIGHT ALT";
        case 71: return "HOME";
        case 72: return "UP";
        case 73: return "PAGE UP";
        case 75: return "LEFT";
        case 77: return "RIGHT";
        case 79: return "END";
        case 80: return "DOWN";
        case 81: return "PAGE DOWN";
        case 82: return "INSERT";
        case 83: return "DELETE";
        case 111: return "MACRO";
        default: return "Unknown";
    }
}

void KeyboardExit() { platform::HookKeyboardInterrupt(nullptr); }

// At most three keystrokes wait, so key repeat in play cannot pile up
// characters for the next menu.
void TrimBiosBuffer() {
    platform::BiosKeyBuffer& b = platform::BiosKeys();
    int n = b.Tail - b.Head;
    // The ring runs from 0x1E to 0x3C in steps of two bytes. With Head 0x3A and Tail 0x22 the
    // difference is negative, and the wrapped length is 4 + 4 = 8 bytes, or four keystrokes.
    if (n < 0) n = (b.Tail - 0x1E) + (0x3E - b.Head);
    if (n > 6) {
        uint16_t old = b.Head;
        // Moving Head drops the oldest keystroke, one per call; the newest stay.
        b.Head = static_cast<uint16_t>(b.Head + 2);
        if (b.Head > 0x3C) b.Head = 0x1E;
        if (b.Head == b.Tail) b.Head = old;
    }
}

}  // namespace

void InstallKeyboard() {
    platform::RegisterExitStep(KeyboardExit);
    platform::HookKeyboardInterrupt(KeyboardInterrupt);
    Keyboard = KeyboardModule{};
}

void KeyboardInterrupt() {
    uint8_t b = platform::KeyboardPort();
    uint8_t k = static_cast<uint8_t>(b & ~platform::kScanReleased);
    // Taken before the BIOS handler runs, so that a keystroke it adds can be withdrawn below by
    // putting Tail back.
    uint16_t tailBefore = platform::BiosKeys().Tail;
    platform::BiosKeyboardHandler();
    if (b == kExtendedPrefix && !Keyboard.PrefixFlag) {
        Keyboard.PrefixFlag = true;
    } else {
        // Keeps grey keys apart from the keypad: plain 72 is KEYPAD 8, while 72 after the prefix
        // is UP.
        uint8_t code = Keyboard.PrefixFlag ? static_cast<uint8_t>(k + platform::kScanExtended) : k;
        Keyboard.PrefixFlag = false;
        bool pressed = b < platform::kScanReleased;
        // Letting go ends the used-up state, so the next press counts again.
        if (!pressed) Keyboard.UsedUp[code] = 0;
        if (pressed && Keyboard.UsedUp[code]) {
            // A repeat of a key already used up: no keystroke, not held.
            platform::BiosKeys().Tail = tailBefore;
        } else {
            Keyboard.KeyState[code] = pressed ? 1 : 0;
        }
        // Set on releases and on ignored repeats too, so it does not show that a key is down.
        Keyboard.LastKeyCode = code;
    }
    TrimBiosBuffer();
}

bool KeyWaiting() {
    if (Keyboard.PendingExtended != 0) return true;
    platform::Host().Poll();
    return platform::BiosKeyAvailable();
}

// Waits for a keystroke. A key without a character takes two calls: with scan code 72 the first
// returns 0 and the second 72.
uint8_t GetKey() {
    if (Keyboard.PendingExtended != 0) {
        uint8_t code = Keyboard.PendingExtended;
        Keyboard.PendingExtended = 0;
        return code;
    }
    platform::Host().Poll();
    while (!platform::BiosKeyAvailable()) platform::Host().Yield();
    platform::BiosKeystroke key = platform::BiosTakeKey();
    if (key.Char != platform::kKeyNone) return key.Char;
    Keyboard.PendingExtended = key.Scan;
    return key.Scan != 0 ? 0 : 3;  // scan 0 is the BIOS's Ctrl-Break entry
}

uint8_t LastScanCode() { return Keyboard.LastKeyCode; }

bool ControlDown(int control) {
    if (control < 1 || control > 7) return false;
    return Keyboard.KeyState[config::Config.KeyBindings[control - 1]] != 0;
}

// Unlike UseUpHeldKeys, this leaves UsedUp alone, so a key still held counts as down again at its
// next repeat.
void ReleaseControl(int control) {
    if (control < 1 || control > 7) return;
    Keyboard.KeyState[config::Config.KeyBindings[control - 1]] = 0;
}

std::optional<uint8_t> BoundKeyOf(platform::BoundControl control) {
    if (!config::Config.CustomKeys) return std::nullopt;
    // The enum value is the index itself, without the minus one that ControlDown applies to its 1
    // to 7.
    auto index = static_cast<std::size_t>(control);
    if (index >= config::Config.KeyBindings.size()) return std::nullopt;
    return config::Config.KeyBindings[index];
}

// Keys held now read as up, and their repeats are ignored, until each is let go and pressed
// afresh.
void UseUpHeldKeys() {
    for (std::size_t code = 0; code < Keyboard.KeyState.size(); ++code) {
        if (Keyboard.KeyState[code] != 0) {
            Keyboard.KeyState[code] = 0;
            Keyboard.UsedUp[code] = 1;
        }
    }
}

std::string KeyName(uint8_t code) {
    if (code >= platform::kScanExtended) return ExtendedName(static_cast<uint8_t>(code - platform::kScanExtended));
    // The table ends at 88; codes between it and kScanExtended have no name.
    if (code <= 88) return kPlainNames[code];
    return "Unknown";
}

}  // namespace jex::input
