// Drawing on the DrawTarget (the screen or the back buffer): sprites, lines
// and boxes.
#pragma once

#include <array>
#include <cstdint>

namespace jex::graphics {

// How a sprite is drawn; other modes draw nothing.
constexpr int16_t kDrawOpaque = 0;  // its pixels replace the picture's
constexpr int16_t kDrawXor = 1;     // exclusive-or: drawn twice, it is gone

void DrawSprite(int16_t x, int16_t y, int16_t sprite, int16_t mode);
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
void FillBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
void ClearScreen();
bool SpritesOverlap(int16_t x1, int16_t y1, int16_t sprite1, int16_t x2, int16_t y2, int16_t sprite2);

}  // namespace jex::graphics
