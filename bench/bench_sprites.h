// The sprite set the benchmarks draw with: busy 10 x 10 sprites of every
// colour, written to a scratch file and loaded by the game's own loader (the
// CGA mode must be on).
#pragma once

#include <cstdio>
#include <vector>

#include "graphics/sprite_set.h"

inline void LoadBusySprites(int count, const char* scratchFile) {
    jex::graphics::SpriteFileContents c{count, 10, 10, {}};
    for (int k = 1; k <= count; ++k) {
        std::vector<uint8_t> p(100);
        for (int i = 0; i < 100; ++i) p[i] = static_cast<uint8_t>((i * 7 + k) % 4);
        c.Pixels.push_back(p);
    }
    std::vector<uint8_t> file = jex::graphics::EncodeSpriteFile(c);
    std::FILE* f = std::fopen(scratchFile, "wb");
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
    jex::graphics::LoadSpriteSet(scratchFile);
    std::remove(scratchFile);
}
