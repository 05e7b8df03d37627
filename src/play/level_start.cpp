#include "play/level_start.h"

#include "world/level_map.h"

void EnterScreen(int16_t screenColumn, int16_t band) {
    SetScreenColumn(screenColumn);
    SetBand(band);
}

void DrawHero() {}
