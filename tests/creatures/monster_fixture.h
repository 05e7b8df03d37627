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
#include "world/tile_codes.h"

class MonsterTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        jex::graphics::InitLowLevelGraphics();
        jex::graphics::InitSpriteSets();
        jex::graphics::InitGraphicsFront();
        jex::game::ClearEffects();
        jex::graphics::SetCgaMode();
        scratch_.Write("gdata.cga", [] {
            auto bytes = PatternSpriteFile(170);
            return std::string(bytes.begin(), bytes.end());
        }());
        jex::graphics::LoadSpriteSet((scratch_ / "gdata.cga").string());
        jex::graphics::ClearScreen();
        savedCpu_ = jex::graphics::Display.Cpu286OrLater;
        jex::graphics::Display.Cpu286OrLater = 1;
        jex::game::ClearEffects();
        jex::game::Game.Screen.MonsterCount = 0;
        jex::game::Game.Screen.ProjectileCount = 0;
        jex::game::Game.Hero.Score = 0;
        jex::game::Game.Hero.Health = 100;
        jex::game::Game.Hero.DamageCooldown = 0;
        jex::game::Game.Hero.Frame = 1;
        jex::game::Randomize(1234);
    }
    void TearDown() override {
        jex::graphics::Display.Cpu286OrLater = savedCpu_;
        jex::graphics::FreeSpriteSet();
        PlayTest::TearDown();
    }

    // A monster of that kind spawned from cell (column, row), as the screen
    // entry would make it.
    static jex::game::Monster& Spawn(uint8_t kind, int16_t column, int16_t row) {
        jex::world::SetViewTile(column, row, kind);
        jex::creatures::SpawnMonster(column, row);
        return jex::game::Game.Screen.Monsters[jex::game::Game.Screen.MonsterCount++];
    }
    // The same, awake and shown already.
    static jex::game::Monster& SpawnAwake(uint8_t kind, int16_t column, int16_t row) {
        jex::game::Monster& m = Spawn(kind, column, row);
        m.Awake = 1;
        return m;
    }
    // Updates of one monster.
    static void Update(jex::game::Monster& m, int times = 1) {
        for (int i = 0; i < times; ++i) jex::creatures::UpdateMonster(m);
    }
    // Walls in the cells left and right of (column, row).
    static void Pen(int16_t column, int16_t row) {
        jex::world::SetViewTile(static_cast<int16_t>(column - 1), row, jex::world::kTileWallFirst);
        jex::world::SetViewTile(static_cast<int16_t>(column + 1), row, jex::world::kTileWallFirst);
    }
    // The first sprite of each effect in the table: 102 burst, 98 rise or
    // fall, 111 quiet.
    static std::vector<int> EffectSprites() {
        std::vector<int> s;
        for (int i = 0; i < jex::game::Effects.EffectCount; ++i) s.push_back(jex::game::Effects.Effects[i].Frame);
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
inline constexpr DifficultyCase kDifficulties[] = {{jex::config::kDifficultyEasy, "Easy"},
                                                   {jex::config::kDifficultyMedium, "Medium"},
                                                   {jex::config::kDifficultyHard, "Hard"},
                                                   {jex::config::kDifficultyInsane, "InSaNe"}};
