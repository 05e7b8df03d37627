/*
 * Holds the shared Play record; resetting assigns a default-built one.
 */
#include "play/play_module.h"

namespace jex::play {

PlayModule Play;

void ResetPlay() { Play = PlayModule{}; }

}  // namespace jex::play
