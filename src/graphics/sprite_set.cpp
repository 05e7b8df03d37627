#include "graphics/sprite_set.h"

void InitSpriteSets() {}
