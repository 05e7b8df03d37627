#include <cstdio>

#include "tools/commands.h"

int SpritesCommand(const Args&) {
    std::fputs("jextool sprites: not built yet\n", stderr);
    return 2;
}
