// The analogue joystick: two axis readings with a positive centre (65535 for
// a missing axis), four buttons, a centre and a dead zone of one fifth.
#pragma once

#include <cstdint>

namespace jex::input {

struct JoystickState {
    uint16_t X = 0;
    uint16_t Y = 0;
    uint16_t CentreX = 0;
    uint16_t CentreY = 0;
    uint8_t Buttons = 0;
    bool Present = false;
};

extern JoystickState Joystick;

// Start-up step: one poll to learn whether a stick is there; joystick
// control off.
void InitJoystick();
void PollJoystick();
void CentreJoystick();
bool JoystickXCentred();
bool JoystickYCentred();
// Function 1 Fire, 2 Jump, 3 Weapon, 4 Health.
bool JoystickButton(int function);

}  // namespace jex::input
