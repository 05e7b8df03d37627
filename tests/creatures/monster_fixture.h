// A level in memory with the CGA mode on and a hand-made sprite set, and
// helpers that put monsters on the screen, for the monsters' tests.
#pragma once

#include <vector>

#include "creatures/monster_kinds.h"
#include "creatures/monsters.h"
#include "game/effects.h"
#include "game/random.h"
#include "graphics/display.h"
#include "graphics/drawing.h"
#include "graphics/graphics_fixture.h"
#include "play/play_fixture.h"

class MonsterTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        InitLowLevelGraphics();
        InitSpriteSets();
        InitGraphicsFront();
        ClearEffects();
        SetCgaMode();
        scratch_.Write("gdata.cga", [] {
            auto bytes = PatternSpriteFile(170);
            return std::string(bytes.begin(), bytes.end());
        }());
        LoadSpriteSet((scratch_ / "gdata.cga").string());
        ClearScreen();
        savedCpu_ = Display.Cpu286OrLater;
        Display.Cpu286OrLater = 1;
        ClearEffects();
        Game.MonsterCount = 0;
        Game.ProjectileCount = 0;
        Game.Score = 0;
        Game.Health = 100;
        Game.DamageCooldown = 0;
        Game.HeroFrame = 1;
        Randomize(1234);
    }
    void TearDown() override {
        Display.Cpu286OrLater = savedCpu_;
        FreeSpriteSet();
        PlayTest::TearDown();
    }

    // A monster of that kind spawned from cell (column, row), as the screen
    // entry would make it.
    static Monster& Spawn(uint8_t kind, int16_t column, int16_t row) {
        SetViewTile(column, row, kind);
        SpawnMonster(column, row);
        return Game.Monsters[Game.MonsterCount++];
    }
    // The same, awake and shown already.
    static Monster& SpawnAwake(uint8_t kind, int16_t column, int16_t row) {
        Monster& m = Spawn(kind, column, row);
        m.Awake = 1;
        return m;
    }
    // Updates of one monster.
    static void Update(Monster& m, int times = 1) {
        for (int i = 0; i < times; ++i) UpdateMonster(m);
    }
    // Walls in the cells left and right of (column, row).
    static void Pen(int16_t column, int16_t row) {
        SetViewTile(static_cast<int16_t>(column - 1), row, 1);
        SetViewTile(static_cast<int16_t>(column + 1), row, 1);
    }
    // The first sprite of each effect in the table: 102 burst, 98 rise or
    // fall, 111 quiet.
    static std::vector<int> EffectSprites() {
        std::vector<int> s;
        for (int i = 0; i < Effects.EffectCount; ++i) s.push_back(Effects.Effects[i].Frame);
        return s;
    }

    ScratchDir scratch_{false};
    uint8_t savedCpu_ = 1;
};

// The four difficulties with what they scale.
struct DifficultyCase {
    int16_t Difficulty;
    const char* Name;
};
inline constexpr DifficultyCase kDifficulties[] = {{5, "Easy"}, {3, "Medium"}, {1, "Hard"}, {-3, "InSaNe"}};
