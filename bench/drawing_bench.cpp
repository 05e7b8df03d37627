// The cost of the drawing the frame loop does most: sprites drawn opaque and
// by exclusive-or at every x mod 4, a whole playfield of tiles, and a line
// of text.
#include <benchmark/benchmark.h>

#include "bench_sprites.h"

#include <vector>

#include "game/effects.h"
#include "game/playfield.h"
#include "graphics/cga_draw.h"
#include "graphics/display.h"
#include "graphics/drawing.h"
#include "graphics/sprite_set.h"
#include "hosts/headless/headless_platform.h"
#include "platform/runtime.h"
#include "world/level_map.h"

using namespace jex::game;
using namespace jex::graphics;
using namespace jex::hosts::headless;
using namespace jex::hosts::common;
using namespace jex::platform;
using namespace jex::world;

namespace {

// A headless machine with the CGA mode on and 169 busy 10 x 10 sprites
// loaded by the game's loader; the level map filled with walls.
class Screen {
public:
    Screen() : host_(HostOptions{}) {
        SetHost(&host_);
        ResetHeap();
        InitLowLevelGraphics();
        InitSpriteSets();
        InitLevelMap();
        InitGraphicsFront();
        ClearEffects();
        SetCgaMode();
        LoadBusySprites(169, "bench-gdata.cga");
        for (int16_t row = 0; row < 16; ++row) {
            for (int16_t column = 0; column < 31; ++column)
                SetViewTile(column, row, static_cast<uint8_t>(1 + (row + column) % 8));
        }
    }
    ~Screen() {
        FreeSpriteSet();
        RunExitSteps();
        SetHost(nullptr);
    }

private:
    HeadlessPlatform host_;
};

void BM_DrawSpriteOpaque(benchmark::State& state) {
    Screen screen;
    int16_t x = 0;
    for (auto _ : state) {
        DrawSprite(x, 77, 107, kDrawOpaque);
        x = static_cast<int16_t>((x + 1) % 300);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawSpriteOpaque);

void BM_DrawSpriteExclusiveOr(benchmark::State& state) {
    Screen screen;
    int16_t x = 0;
    for (auto _ : state) {
        DrawSprite(x, 77, 107, kDrawXor);
        x = static_cast<int16_t>((x + 1) % 300);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawSpriteExclusiveOr);

// The worst screen's moving things: 51 monsters, 51 shots, 61 effects, each
// drawn and erased.
void BM_XorImageWorstFrame(benchmark::State& state) {
    Screen screen;
    const uint8_t* image = Sprites.Images[30].data();
    for (auto _ : state) {
        for (int i = 0; i < 163; ++i) {
            int16_t x = static_cast<int16_t>((i * 37) % 300), y = static_cast<int16_t>((i * 13) % 150);
            XorImage(x, y, image);
            XorImage(x, y, image);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_XorImageWorstFrame);

void BM_DrawPlayfield(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        DrawPlayfield();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawPlayfield);

void BM_FillBoxWholeScreen(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        FillBox(0, 0, 319, 199, 9);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillBoxWholeScreen);

}  // namespace
