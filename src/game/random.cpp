#include "game/random.h"

namespace jex::game {

namespace {
uint32_t Seed = 0;
}

void Randomize(uint32_t seed) { Seed = seed; }

int Random(int n) {
    Seed = Seed * 134775813u + 1u;
    if (n <= 0) return 0;
    return static_cast<int>((static_cast<uint64_t>(Seed) * static_cast<uint32_t>(n)) >> 32);
}

}  // namespace jex::game
