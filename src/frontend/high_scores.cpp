#include "frontend/high_scores.h"

void InitFrontEnd() {}
void EnterHighScore(int32_t) {}
