// The table of the ten best scores and the name entry.
#pragma once

#include <cstdint>

// The front end's start-up step: loads the high-score table.
void InitFrontEnd();
void EnterHighScore(int32_t score);
void ShowHighScores();
