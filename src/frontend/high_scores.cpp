// Stand-in until the high-score table is built: no table is loaded and no
// name is asked for.
#include "frontend/high_scores.h"

#include "frontend/menu_screen.h"

void InitFrontEnd() { ResetMenuScreens(); }
void EnterHighScore(int32_t) {}
void ShowHighScores() {}
