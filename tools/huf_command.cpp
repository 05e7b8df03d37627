#include <cstdio>

#include "tools/commands.h"

int HufCommand(const Args&) {
    std::fputs("jextool huf: not built yet\n", stderr);
    return 2;
}
