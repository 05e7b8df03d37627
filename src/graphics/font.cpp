#include "graphics/font.h"

void LoadFont(std::string_view) {}
void FreeFont() {}
void DrawText(int16_t, int16_t, int16_t, int16_t, std::string_view) {}
