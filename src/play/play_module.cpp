#include "play/play_module.h"

namespace jex::play {

PlayModule Play;

}  // namespace jex::play
