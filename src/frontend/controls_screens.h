// The input set-up screens of the settings menu: the keyboard controls (the
// custom-keys switch and a key for each of the seven game controls) and the
// joystick calibration (the stick's centre, joystick control on or off, and a
// function for each of the four buttons).
#pragma once

#include <array>
#include <cstdint>

namespace jex::frontend {

// The seven game controls' names, [1..7] as numbered in KeyBindings.
constexpr int kGameControls = 7;
extern const std::array<const char*, kGameControls + 1> kControlNames;
// The joystick functions' names: 0 "none", 1 "Fire" .. 4 "Health".
constexpr int kJoystickFunctions = 4;
extern const std::array<const char*, kJoystickFunctions + 1> kJoystickFunctionNames;
// The buttons A, B, C, D and their bits in the game-port byte (0 while held).
constexpr int kJoystickButtons = 4;
constexpr std::array<uint8_t, kJoystickButtons> kButtonBits{16, 32, 64, 128};

void KeyboardControlsScreen();
// Waits for a key and binds its scan code (plus 128 for the grey keys of an
// enhanced keyboard) to control 1..7.
void CaptureKey(int control);
void JoystickScreen();

// The calibration screen's working copy: the function (0..4) of each button
// A..D, made from JoystickButtonMask and written back into it. Of two buttons
// with the same function, the later of A, B, C, D keeps it.
using ButtonFunctions = std::array<uint8_t, kJoystickButtons>;
ButtonFunctions ButtonFunctionsFromMasks(const std::array<uint8_t, 4>& masks);
std::array<uint8_t, 4> MasksFromButtonFunctions(const ButtonFunctions& functions);

}  // namespace jex::frontend
