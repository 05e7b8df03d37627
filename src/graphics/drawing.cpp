// Stand-in until the drawing module is built: nothing is drawn.
#include "graphics/drawing.h"

void DrawSprite(int16_t, int16_t, int16_t, int16_t) {}
void DrawLine(int16_t, int16_t, int16_t, int16_t, int16_t) {}
void FillBox(int16_t, int16_t, int16_t, int16_t, int16_t) {}
void ClearScreen() {}
void DrawPlayfield() {}
bool SpritesOverlap(int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) { return false; }
void AddEffect(int, int16_t, int16_t) {}
void AnimateEffects() {}
void ClearEffects() {}
int EffectCount() { return 0; }
