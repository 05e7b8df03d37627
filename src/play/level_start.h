// Level start and screen changes: building the view of a screen from the map.
#pragma once

#include <cstdint>

void EnterScreen(int16_t screenColumn, int16_t band);
void DrawHero();
