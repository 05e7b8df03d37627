// The frame every front-end screen opens with, and the way back to the game
// view when the last screen closes.
#pragma once

#include <cstdint>

namespace jex::frontend {

struct MenuScreenState {
    // Open front-end screens; the game view returns when it falls to 0.
    int16_t MenuDepth = 0;
    // Set by a screen that changed the level: the view is rebuilt from the
    // map instead of put back from the back buffer.
    uint8_t RebuildViewOnExit = 0;
};

extern MenuScreenState Menus;

// The front end's part of start-up: no screen open.
void ResetMenuScreens();
// Keeps (or gives up) the game picture, clears the screen, draws the
// bevelled frame with a random wall sprite in each corner; MenuDepth + 1.
void OpenMenuScreen();
// MenuDepth - 1; when it reaches 0 the game view comes back.
void CloseMenuScreen();
// How a sub-screen ends: back to the parent's depth with a fresh frame.
void ReturnToParentScreen();
int16_t MenuDepth();

}  // namespace jex::frontend
