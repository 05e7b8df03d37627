// The small prompts of play ("Paused", "Quit?") and the bonus counted at the
// end of a level.
#pragma once

#include <cstdint>

namespace jex::play {

// Shows "Paused" until a key is pressed (the key is used up).
void PauseGame();
// Shows "Quit?"; Q or Y (either case) ends the game and the program.
void QuitPrompt();

// What the level's tiles earn: 2000 with no monster left, 3000 with no
// treasure left, 1000 when a switch was used and none is left to use;
// doubled on Hard and InSaNe, halved on Easy.
int32_t ComputeLevelBonus(int16_t difficulty);
// Puts the monsters back on the map, counts the bonus into the score in a
// box over the playfield; the box stays until the next page.
void LevelBonus();

}  // namespace jex::play
