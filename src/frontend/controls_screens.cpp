// The keyboard controls and joystick calibration screens, two sub-screens of
// the settings menu; both end back on it with a fresh frame.
#include "frontend/controls_screens.h"

#include "config/settings.h"
#include "frontend/menu_input.h"
#include "frontend/menu_screen.h"
#include "frontend/menu_style.h"
#include "game/game_state.h"
#include "graphics/drawing.h"
#include "graphics/font.h"
#include "graphics/sprite_numbers.h"
#include "input/joystick.h"
#include "input/keyboard.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "play/frame_loop.h"
#include "sound/sound_effects.h"

namespace jex::frontend {

const std::array<const char*, kGameControls + 1> kControlNames = {
    "", "Left", "Right", "Fire", "Jump", "Select weapon", "Use bottle", "Toss Grenade",
};

const std::array<const char*, kJoystickFunctions + 1> kJoystickFunctionNames = {
    "none", "Fire", "Jump", "Weapon", "Health",
};

namespace {


// ---- Keyboard controls ---------------------------------------------------

constexpr int kCustomKeysLine = 0;
constexpr int kKeysDoneLine = 8;

int16_t KeysLineY(int line) { return static_cast<int16_t>(40 + 10 * line); }

void DrawCustomKeysLine() {
    graphics::DrawText(40, KeysLineY(kCustomKeysLine), graphics::kTextSize,
                       config::Config.CustomKeys ? kPickedColour : kChoiceColour, "Custom Keyboard controls");
}

void DrawControlLine(int control, int16_t colour) {
    int16_t y = KeysLineY(control);
    graphics::DrawText(40, y, graphics::kTextSize, colour, kControlNames[control]);
    graphics::DrawText(130, y, graphics::kTextSize, colour,
                       input::KeyName(config::Config.KeyBindings[control - 1]));
}

void DrawKeysPointer(int line, int16_t mode) {
    graphics::DrawSprite(29, static_cast<int16_t>(43 + 10 * line), graphics::kSpriteMenuPointer, mode);
}

bool IsControlLine(int line) { return line >= 1 && line <= kGameControls; }

// Up and Down; with the custom keys off only the switch and "Done" are
// reachable.
int MoveKeysLine(int line, uint8_t scan) {
    if (scan == platform::kScanUp) {
        line = line == 0 ? kKeysDoneLine : line - 1;
        if (!config::Config.CustomKeys && line == kGameControls) line = kCustomKeysLine;
    }
    if (scan == platform::kScanDown) {
        line = line == kKeysDoneLine ? 0 : line + 1;
        if (!config::Config.CustomKeys && line == 1) line = kKeysDoneLine;
    }
    return line;
}

// ---- Joystick calibration ------------------------------------------------

// Row -1 is "Joystick Enabled", rows 0..3 the buttons A..D, row 4 "Done".
constexpr int kEnabledRow = -1;
constexpr int kJoystickDoneRow = 4;

constexpr int16_t kColourLabelOff = graphics::kGreen;
constexpr int16_t kColourLabelOn = graphics::kLightGreen;

constexpr std::array<const char*, kJoystickButtons> kButtonLabels = {"Button A", "Button B", "Button C",
                                                                     "Button D"};

// Row -1 falls at y 70, level with "Joystick Enabled", and row 4 at y 120, level with "Done".
int16_t RowY(int row) { return static_cast<int16_t>(80 + 10 * row); }

void DrawFunctionNames(const ButtonFunctions& functions) {
    for (int b = 0; b < kJoystickButtons; ++b) {
        graphics::DrawText(100, RowY(b), graphics::kTextSize, kPageTextColour,
                           kJoystickFunctionNames[functions[b]]);
    }
}

// Drawing by XOR a second time at the same place restores what was there, so a call that removes
// the pointer must use the row it was last drawn on.
void ToggleRowPointer(int row) {
    graphics::DrawSprite(6, RowY(row), graphics::kSpriteMenuPointer, graphics::kDrawXor);
}

// The grey square with the stick's dot: in the middle while the stick is in
// the dead zone, at an edge or corner when it is pushed.
void DrawStick() {
    int16_t x = 45;
    int16_t y = 45;
    if (!input::JoystickXCentred()) x = input::Joystick.X < input::Joystick.CentreX ? 30 : 60;
    if (!input::JoystickYCentred()) y = input::Joystick.Y < input::Joystick.CentreY ? 30 : 60;
    // The square is filled again on every call to wipe the last dot, so it must come before the
    // dot. It spans 29 to 61, which holds the two-pixel dot at its extremes, 30 and 60.
    graphics::FillBox(29, 29, 61, 61, graphics::kDarkGrey);
    graphics::FillBox(x, y, static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1), graphics::kLightBlue);
}

void DrawLiveLabels() {
    graphics::DrawText(20, 70, graphics::kTextSize,
                       config::Config.JoystickEnabled ? kColourLabelOn : kColourLabelOff, "Joystick Enabled");
    for (int b = 0; b < kJoystickButtons; ++b) {
        bool held = (input::Joystick.Buttons & kButtonBits[b]) == 0;
        graphics::DrawText(20, RowY(b), graphics::kTextSize, held ? kColourLabelOn : kColourLabelOff,
                           kButtonLabels[b]);
    }
}

}  // namespace

// ---- Keyboard controls ---------------------------------------------------

void CaptureKey(int control) {
    // A key already waiting would otherwise be taken as the answer. Esc does not cancel here:
    // WaitKey's result is dropped, and the binding is replaced whichever key ended the wait.
    FlushKeys();
    // The key itself is dropped: what counts is the scan code the keyboard
    // handler saw, so keys without a character (Shift, Ctrl) are passed over
    // and the grey keys keep their prefix.
    play::WaitKey();
    // Called while the control's old key is still in KeyBindings; the next line overwrites it. No
    // other control is looked at, so one key may end up on two controls.
    input::ReleaseControl(control);
    config::Config.KeyBindings[control - 1] = input::LastScanCode();
    // A special key leaves its scan code waiting behind kKeyNone; unless cleared,
    // KeyboardControlsScreen would read it as the next key press.
    FlushKeys();
}

// Each change goes straight into Config, so Esc and "Done" end the screen alike and neither takes
// anything back.
void KeyboardControlsScreen() {
    OpenMenuScreen();
    DrawCustomKeysLine();
    for (int c = 1; c <= kGameControls; ++c) DrawControlLine(c, 5);
    graphics::DrawText(40, KeysLineY(kKeysDoneLine), graphics::kTextSize, kHeadingColour, "Done");

    int line = kCustomKeysLine;
    DrawKeysPointer(line, 0);
    for (;;) {
        uint8_t key = play::WaitKey();
        if (key == platform::kKeyEsc) break;
        if (key == platform::kKeyEnter) {
            if (line == kKeysDoneLine) break;
            if (IsControlLine(line)) {
                // This draw has to come before CaptureKey: DrawControlLine looks the key's name up
                // in Config, so afterwards the old name could no longer be drawn over.
                DrawControlLine(line, 0);
                CaptureKey(line);
                DrawControlLine(line, 13);
            } else {
                config::Config.CustomKeys = !config::Config.CustomKeys;
                DrawCustomKeysLine();
            }
            continue;
        }
        if (key != platform::kKeyNone) continue;
        uint8_t scan = input::GetKey();
        // The pointer is drawn once on the line being left and once on the line reached, so line
        // may change only between the two calls.
        DrawKeysPointer(line, 1);
        if (IsControlLine(line)) DrawControlLine(line, 5);
        line = MoveKeysLine(line, scan);
        DrawKeysPointer(line, 1);
        if (IsControlLine(line)) DrawControlLine(line, 13);
    }
    ReturnToParentScreen();
}

// ---- Joystick calibration ------------------------------------------------

ButtonFunctions ButtonFunctionsFromMasks(const std::array<uint8_t, 4>& masks) {
    ButtonFunctions functions{};
    for (int f = 1; f <= kJoystickFunctions; ++f) {
        for (int b = 0; b < kJoystickButtons; ++b) {
            // The masks are per function, the copy per button: {16, 32, 0, 128} gives A Fire, B
            // Jump, C none and D Health. A mask must equal one button's bit, so 48 matches no
            // button, and if two functions share a button the later function keeps it.
            if (masks[f - 1] == kButtonBits[b]) functions[b] = static_cast<uint8_t>(f);
        }
    }
    return functions;
}

std::array<uint8_t, 4> MasksFromButtonFunctions(const ButtonFunctions& functions) {
    std::array<uint8_t, 4> masks{};
    for (int f = 1; f <= kJoystickFunctions; ++f) {
        masks[f - 1] = 0;
        for (int b = 0; b < kJoystickButtons; ++b) {
            // Assigned, not ORed, so a function has one button at most: with Fire on both A and B
            // its mask ends as 32, B's bit. A function on no button keeps the mask 0.
            if (functions[b] == f) masks[f - 1] = kButtonBits[b];
        }
    }
    return masks;
}

void JoystickScreen() {
    ButtonFunctions functions = ButtonFunctionsFromMasks(config::Config.JoystickButtonMask);
    OpenMenuScreen();
    graphics::DrawText(10, 10, graphics::kTextSize, kHeadingColour, "centre joystick and press C");
    DrawFunctionNames(functions);
    graphics::DrawText(20, 120, graphics::kTextSize, kColourLabelOff, "Done");

    int row = kEnabledRow;
    ToggleRowPointer(row);
    bool done = false;
    while (!done) {
        sound::SoundIdle();
        input::PollJoystick();
        if (input::KeyWaiting()) {
            uint8_t key = input::GetKey();
            if (key == 'c' || key == 'C') input::CentreJoystick();
            if (key == platform::kKeyEsc) done = true;
            if (key == platform::kKeyEnter && row == kJoystickDoneRow) done = true;
            if (key == platform::kKeyNone) {
                uint8_t scan = input::GetKey();
                ToggleRowPointer(row);
                // DrawFunctionNames only draws text, so the column of names is cleared first; a
                // shorter name would otherwise leave the end of a longer one showing.
                graphics::FillBox(100, 80, 170, 125, kEraseColour);
                // The rows form a ring from -1 to 4: Down on "Done" gives -1, and Up on "Joystick
                // Enabled" gives 4.
                if (scan == platform::kScanDown) row = row + 1 == kJoystickDoneRow + 1 ? kEnabledRow : row + 1;
                if (scan == platform::kScanUp) row = row - 1 == kEnabledRow - 1 ? kJoystickDoneRow : row - 1;
                if (scan == platform::kScanLeft || scan == platform::kScanRight) {
                    if (row == kEnabledRow) {
                        config::Config.JoystickEnabled = !config::Config.JoystickEnabled;
                    } else if (row == kJoystickDoneRow) {
                        done = true;
                    } else {
                        // Left and Right both step forward through the five values 0 to 4, and
                        // "Health" goes back to "none": (4 + 1) % 5 = 0.
                        functions[row] = static_cast<uint8_t>((functions[row] + 1) % (kJoystickFunctions + 1));
                    }
                }
                DrawFunctionNames(functions);
                ToggleRowPointer(row);
            }
        }
        DrawStick();
        DrawLiveLabels();
        // The screen follows the stick live; between passes the machine may
        // rest until the next tick or key.
        platform::Host().Yield();
    }
    // There is no cancel: the copy goes back however the screen ends.
    config::Config.JoystickButtonMask = MasksFromButtonFunctions(functions);
    ReturnToParentScreen();
}

}  // namespace jex::frontend
