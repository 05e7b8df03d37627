// The cost of the monster pass, the largest loop of a frame: a full table of
// 51 monsters of mixed kinds awake around the hero, walking, turning, firing
// and being redrawn, with the exact distance or the 8086's coarse one.
#include <benchmark/benchmark.h>

#include "bench_sprites.h"

#include <cstdio>
#include <vector>

#include "config/settings.h"
#include "creatures/monsters.h"
#include "game/effects.h"
#include "game/game_state.h"
#include "game/random.h"
#include "graphics/display.h"
#include "graphics/drawing.h"
#include "graphics/sprite_set.h"
#include "hosts/headless/headless_platform.h"
#include "platform/runtime.h"
#include "play/frame_loop.h"
#include "world/level_map.h"

using namespace jex::config;
using namespace jex::creatures;
using namespace jex::game;
using namespace jex::graphics;
using namespace jex::hosts::headless;
using namespace jex::hosts::common;
using namespace jex::platform;
using namespace jex::play;
using namespace jex::world;

namespace {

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
        InitGamePlay();
        Config = Settings{};
        LoadBusySprites(170, "bench-monsters.cga");
        Randomize(1);
        // Floors on every other row, monsters of mixed kinds on them.
        for (int16_t row = 0; row < 16; ++row) {
            for (int16_t column = 0; column < 31; ++column) SetViewTile(column, row, row % 3 == 2 ? 1 : 0);
        }
        static constexpr uint8_t kKinds[] = {29, 30, 43, 35, 16, 42, 62, 121, 166, 142, 51};
        Game.Screen.MonsterCount = 0;
        for (int i = 0; i < kMaxMonsters; ++i) {
            int16_t row = static_cast<int16_t>(1 + 3 * (i % 5));
            int16_t column = static_cast<int16_t>(2 + (i * 3) % 27);
            SetViewTile(column, row, kKinds[i % 11]);
            SpawnMonster(column, row);
            Game.Screen.Monsters[Game.Screen.MonsterCount].HitPoints = 30000;
            ++Game.Screen.MonsterCount;
        }
        Game.Hero.X = 150;
        Game.Hero.Y = 70;
        Game.Hero.Invincibility = 0;
    }
    ~Screen() {
        FreeSpriteSet();
        RunExitSteps();
        SetHost(nullptr);
    }

private:
    HeadlessPlatform host_;
};

void Pass(benchmark::State& state, bool exact) {
    Screen screen;
    Display.Cpu286OrLater = exact ? 1 : 0;
    // All shown: none is farther than 200 (or 150 on an axis) from the hero,
    // so they stay awake.
    for (int i = 0; i < Game.Screen.MonsterCount; ++i) Game.Screen.Monsters[i].Awake = 1;
    for (auto _ : state) {
        Game.Screen.ProjectileCount = 0;
        Game.Hero.Health = 100;
        Game.Hero.DamageCooldown = 0;
        MonsterPass();
        if (Effects.EffectCount > 50) ClearEffects();
    }
    int awake = 0;
    for (int i = 0; i < Game.Screen.MonsterCount; ++i) awake += Game.Screen.Monsters[i].Awake;
    state.counters["awake"] = awake;
}

void BM_MonsterPass51Awake(benchmark::State& state) { Pass(state, true); }
void BM_MonsterPass51AwakeCoarse(benchmark::State& state) { Pass(state, false); }

void BM_Distance(benchmark::State& state) {
    int16_t x = 0;
    for (auto _ : state) {
        x = static_cast<int16_t>((x + 7) % 310);
        benchmark::DoNotOptimize(Distance(x, 40, 150, 120));
    }
}

BENCHMARK(BM_MonsterPass51Awake);
BENCHMARK(BM_MonsterPass51AwakeCoarse);
BENCHMARK(BM_Distance);

}  // namespace
