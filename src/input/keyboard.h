// The keyboard interrupt handler: held keys for play in KeyState, BIOS-style
// keystrokes for menus (the BIOS ring trimmed to three), and key names.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace jex::input {

struct KeyboardModule {
    // 1 while the key with that code is held; 128 and up: 0xE0 keys.
    std::array<uint8_t, 256> KeyState{};
    uint8_t LastKeyCode = 0;
    bool PrefixFlag = false;
    uint8_t PendingExtended = 0;
    // 1 for a key that answered a prompt or closed a page while held: play
    // ignores it, and its repeats give no keystrokes, until it is released.
    std::array<uint8_t, 256> UsedUp{};
};

extern KeyboardModule Keyboard;

constexpr int kControlLeft = 1;
constexpr int kControlRight = 2;
constexpr int kControlFire = 3;
constexpr int kControlJump = 4;
constexpr int kControlSelectWeapon = 5;
constexpr int kControlUseBottle = 6;
constexpr int kControlTossGrenade = 7;

// Start-up step: hooks the handler, clears the state, registers the exit step.
void InstallKeyboard();
bool KeyWaiting();
// Waits for one keystroke; an extended key gives 0 and then its scan code.
uint8_t GetKey();
uint8_t LastScanCode();
bool ControlDown(int control);
void ReleaseControl(int control);
// The key play reads held for a control: its binding while custom keys are
// on, none while play takes the fixed keys' keystrokes (the entry point
// hands this to the seam for the hosts that press keys for the player).
std::optional<uint8_t> BoundKeyOf(platform::BoundControl control);
// Every key held now has done its work (answered a prompt, closed a page or
// a menu): play sees it again only once it is released and pressed anew.
void UseUpHeldKeys();
std::string KeyName(uint8_t code);

// The handler for one byte from the keyboard port (INT 9).
void KeyboardInterrupt();

}  // namespace jex::input
