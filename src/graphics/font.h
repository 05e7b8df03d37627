// The stroked font "litt.chr" and DrawText.
#pragma once

#include <cstdint>
#include <string_view>

void LoadFont(std::string_view fileName);
void FreeFont();
void DrawText(int16_t x, int16_t y, int16_t size, int16_t colour, std::string_view text);
