#include <cstdio>

#include "tools/commands.h"

int EpisodeCommand(const Args&) {
    std::fputs("jextool episode: not built yet\n", stderr);
    return 2;
}
