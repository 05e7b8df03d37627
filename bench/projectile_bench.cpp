// The cost of one projectile pass with the table full: 51 shots of every
// kind in flight over a screen with a floor, against 20 awake monsters
// filed in the buckets, and the filing of a full monster table.
#include <benchmark/benchmark.h>

#include "bench_sprites.h"

#include <array>
#include <cstdio>
#include <vector>

#include "creatures/buckets.h"
#include "creatures/projectiles.h"
#include "game/effects.h"
#include "game/game_state.h"
#include "graphics/display.h"
#include "graphics/drawing.h"
#include "graphics/sprite_set.h"
#include "hosts/headless/headless_platform.h"
#include "platform/runtime.h"
#include "play/frame_loop.h"
#include "sound/music_player.h"
#include "sound/sound_effects.h"
#include "world/level_map.h"

using namespace jex::creatures;
using namespace jex::game;
using namespace jex::graphics;
using namespace jex::hosts::headless;
using namespace jex::hosts::common;
using namespace jex::platform;
using namespace jex::play;
using namespace jex::sound;
using namespace jex::world;

namespace {

// A headless machine with the CGA mode, 169 busy sprites, an empty screen
// with a floor, 20 awake walkers filed, and a snapshot of 51 shots.
class Range {
public:
    // SetHost comes first, and SetCgaMode must precede LoadBusySprites, which needs the CGA mode
    // on. The game state set up here is global, so the destructor has to take it down again.
    Range() : host_(HostOptions{}) {
        SetHost(&host_);
        ResetHeap();
        InitLowLevelGraphics();
        InitSpriteSets();
        InitLevelMap();
        InitGraphicsFront();
        ClearEffects();
        SetCgaMode();
        InitMusicPlayer();
        InitSoundEffects();
        InitBuckets();
        InitGamePlay();
        LoadBusySprites(169, "bench-shots-gdata.cga");
        for (int16_t column = 0; column < kScreenTileColumns; ++column) SetViewTile(column, 15, 1);
        Game.Hero.X = 150;
        Game.Hero.Y = 140;
        Game.Screen.MonsterCount = 20;
        // Walkers stand on a diagonal, 15 right and 7 down from one to the next: i = 19 is at
        // (285, 133). The number filed is the monster's index in the table, so the two must stay
        // in step.
        for (int i = 0; i < 20; ++i) {
            Monster& m = Game.Screen.Monsters[i];
            m = Monster{};
            m.X = static_cast<int16_t>(15 * i);
            m.Y = static_cast<int16_t>(7 * i);
            m.Kind = 30;
            m.HitPoints = 1000;
            m.Awake = 1;
            FileObject(m.X, m.Y, static_cast<uint8_t>(i));
        }
        // Taken once the walkers are filed. Reset puts this table back without filing again, so
        // the positions in it must stay the ones filed above.
        monsters_ = Game.Screen.Monsters;
        for (int i = 0; i < kMaxProjectiles; ++i) {
            auto kind = static_cast<ShotKind>(i % 4);
            ShotDirection direction = kind == ShotKind::Grenade   ? static_cast<ShotDirection>(3 + i % 2)
                                      : kind == ShotKind::Dropped ? ShotDirection::Down
                                                                  : static_cast<ShotDirection>(i % 2);
            // The multipliers scatter the shots: x stays in 20..279 and y in 5..104, except that
            // grenades start at 140. For i = 5, 265 % 260 gives x = 25 and 145 % 100 gives y = 50.
            FireProjectile(static_cast<int16_t>(20 + (i * 53) % 260),
                           static_cast<int16_t>(kind == ShotKind::Grenade ? 140 : 5 + (i * 29) % 100), kind,
                           direction, i % 3 == 0);
        }
        shots_ = Game.Screen.Projectiles;
        heroShots_ = Game.Hero.Bullets;
    }
    // The global host pointer is cleared last, after the exit steps, and before host_ itself is
    // destroyed as a member.
    ~Range() {
        FreeSpriteSet();
        RunExitSteps();
        SetHost(nullptr);
    }
    // Back to the snapshot: the same 51 shots at the same places.
    void Reset() {
        // A pass changes these tables and counts, so without the copies later iterations would
        // time a different load from the first.
        Game.Screen.Projectiles = shots_;
        Game.Screen.ProjectileCount = kMaxProjectiles;
        Game.Hero.Bullets = heroShots_;
        Game.Screen.Monsters = monsters_;
        Game.Hero.DamageCooldown = 5;
    }

private:
    HeadlessPlatform host_;
    std::array<Projectile, kMaxProjectiles> shots_{};
    std::array<Monster, kMaxMonsters> monsters_{};
    int16_t heroShots_ = 0;
};

void BM_ProjectilePassOf51Shots(benchmark::State& state) {
    Range range;
    for (auto _ : state) {
        // Reset runs inside the timed loop, so copying the two tables is part of the measured
        // time.
        range.Reset();
        ProjectilePass();
        benchmark::DoNotOptimize(Game.Screen.ProjectileCount);
    }
}
BENCHMARK(BM_ProjectilePassOf51Shots);

void BM_FilingFiftyOneMonsters(benchmark::State& state) {
    // Filing needs no screen, sprites or host here, so no Range is built.
    InitBuckets();
    for (auto _ : state) {
        // Without this each iteration would file 51 more entries on top of the last ones.
        ClearBuckets();
        for (int i = 0; i < kMaxMonsters; ++i) {
            // Spreads the entries over x 0..299 and y 0..149: i = 8 lands at (28, 34).
            FileObject(static_cast<int16_t>((i * 41) % 300), static_cast<int16_t>((i * 23) % 150),
                       static_cast<uint8_t>(i));
        }
        benchmark::DoNotOptimize(BucketAt(150, 75).Count);
    }
}
BENCHMARK(BM_FilingFiftyOneMonsters);

}  // namespace
