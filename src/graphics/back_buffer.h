// The back buffer (a second whole picture in system memory, used while the
// sprites load and to keep the game picture under the menus) and the saved
// background under the small pop-up boxes.
#pragma once

#include <cstdint>
#include <vector>

namespace jex::graphics {

struct BackBufferState {
    // 0: none. 1: held, and drawing goes to it. 2: held, drawing goes to the
    // screen.
    uint8_t BackBufferMode = 0;
    std::vector<uint8_t> Buffer;  // 16384 bytes while the mode is not 0
    bool ScreenSaved = false;
    bool BackgroundSaved = false;
    int16_t BackgroundX = 0;
    int16_t BackgroundY = 0;
    std::vector<uint8_t> BackgroundImage;
    uint8_t* Target = nullptr;  // where drawing goes; the screen when null
};

extern BackBufferState BackBuffer;

// Part of the CGA module's start-up: no back buffer, nothing saved, drawing
// on the screen.
void ResetBackBuffer();
// Reserves, switches or frees the back buffer; false when graphics are off or
// the heap has no 16384-byte block.
bool SetBackBufferMode(uint8_t mode);
// Whole-picture copies between the back buffer and the screen.
void PresentBackBuffer();
void CaptureScreen();
// Keeping the game picture under the menus: captured once, put back once.
void SaveScreen();
void RestoreScreen();
// Copies (w div 4) + 1 bytes of each of h lines from the byte holding pixel
// x: direction 0 from the back buffer to the screen, else the other way.
void CopyRect(int16_t x, int16_t y, int16_t w, int16_t h, int16_t direction);
// Keeps the rectangle from (x, y) to (x + w, y + h), corners included.
void SaveBackground(int16_t x, int16_t y, int16_t w, int16_t h);
void RestoreBackground();
// Lets go of a held background without drawing it (shut-down).
void ReleaseSavedBackground();

}  // namespace jex::graphics
