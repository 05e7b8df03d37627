// The game's random source: random(n) gives 0..n-1. A 32-bit linear
// congruential generator, seeded once at start-up.
#pragma once

#include <cstdint>

namespace jex::game {

struct RandomSource {
    uint32_t Seed = 0;
};

extern RandomSource Rng;  // the seed, as the last draw left it

void Randomize(uint32_t seed);
// 0..n-1; 0 when n is 0 or below.
int Random(int n);

}  // namespace jex::game
