/*
 * Keeps the last joystick reading and its centre in one shared state; the axis and button tests
 * look only at that, so they are as fresh as the last PollJoystick, which must also precede
 * CentreJoystick.
 */
#include "input/joystick.h"

#include <cstdlib>

#include "config/settings.h"
#include "platform/platform.h"

namespace jex::input {

JoystickState Joystick;

void InitJoystick() {
    Joystick = JoystickState{};
    PollJoystick();
    config::Config.JoystickEnabled = false;
}

void PollJoystick() {
    platform::JoystickReading r = platform::Host().ReadJoystick();
    Joystick.X = r.X;
    Joystick.Y = r.Y;
    Joystick.Buttons = r.PortByte;
    Joystick.Present = Joystick.X != 65535 && Joystick.Y != 65535;
}

void CentreJoystick() {
    Joystick.CentreX = Joystick.X;
    Joystick.CentreY = Joystick.Y;
}

bool JoystickXCentred() {
    int32_t d = static_cast<int32_t>(Joystick.X) - Joystick.CentreX;
    // A centre of 100 accepts 80 to 120, both ends included.
    return std::abs(d) <= Joystick.CentreX / 5;
}

bool JoystickYCentred() {
    int32_t d = static_cast<int32_t>(Joystick.Y) - Joystick.CentreY;
    return std::abs(d) <= Joystick.CentreY / 5;
}

bool JoystickButton(int function) {
    if (function < 1 || function > 4) return false;
    uint8_t mask = config::Config.JoystickButtonMask[function - 1];
    // A clear bit means pressed; a zero mask never does.
    return mask != 0 && (Joystick.Buttons & mask) == 0;
}

}  // namespace jex::input
