// Stand-in until the hero is built: keys are read and dropped, so that menus
// and prompts see no stale keystrokes; Esc asks for the menu.
#include "play/hero.h"

#include "input/keyboard.h"
#include "play/game_state.h"

void HandleKeyCommand() {
    uint8_t key = GetKey();
    if (key == 0) {
        GetKey();
    } else if (key == 27) {
        Game.MenuRequested = true;
    }
}

void ApplyJoystick() {}
void ApplyKeyState() {}
void UpdateHero() {}
