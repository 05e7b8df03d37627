#include <cstdio>

#include "tools/commands.h"

int FontCommand(const Args&) {
    std::fputs("jextool font: not built yet\n", stderr);
    return 2;
}
