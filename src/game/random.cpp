/*
 * Steps one shared seed per draw and scales it to the range asked for.
 */
#include "game/random.h"

namespace jex::game {

RandomSource Rng;

void Randomize(uint32_t seed) { Rng.Seed = seed; }

int Random(int n) {
    Rng.Seed = Rng.Seed * 134775813u + 1u;
    // The seed has already moved on, even for this 0.
    if (n <= 0) return 0;
    return static_cast<int>((static_cast<uint64_t>(Rng.Seed) * static_cast<uint32_t>(n)) >> 32);
}

}  // namespace jex::game
