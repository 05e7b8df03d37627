#include <cstdio>

#include "tools/commands.h"

int MusicCommand(const Args&) {
    std::fputs("jextool music: not built yet\n", stderr);
    return 2;
}
