#include <cstdio>

#include "tools/commands.h"

int MapCommand(const Args&) {
    std::fputs("jextool map: not built yet\n", stderr);
    return 2;
}
