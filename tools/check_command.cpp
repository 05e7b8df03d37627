#include <cstdio>

#include "tools/commands.h"

int CheckCommand(const Args&) {
    std::fputs("jextool check: not built yet\n", stderr);
    return 2;
}
