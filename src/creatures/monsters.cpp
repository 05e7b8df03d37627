// Monsters are tiles in the map until their screen is entered: then each
// becomes a record and its cell is cleared; when the screen is left the
// living ones go back into the map as their codes.
#include "creatures/monsters.h"

#include "frontend/settings.h"
#include "play/game_state.h"
#include "play/random.h"
#include "world/level_map.h"

namespace {

int16_t BaseHitPoints(uint8_t kind) {
    switch (kind) {
        case 16: case 42: case 60: return 6;
        case 28: return 90;
        case 43: return 9;
        case 45: case 66: return 40;
        case 55: return 5;
        case 62: return 7;
        case 64: return 25;
        case 77: return 50;
        case 138: return 10;
        default: return 3;
    }
}

}  // namespace

int16_t SpawnHitPoints(uint8_t kind, int16_t difficulty) {
    int16_t hp = BaseHitPoints(kind);
    if (difficulty == -3) return static_cast<int16_t>(hp * 2);
    if (difficulty == 1) return static_cast<int16_t>(hp + hp / 2);
    if (difficulty == 5) return static_cast<int16_t>(hp / 2);
    return hp;
}

void SpawnMonster(int16_t column, int16_t row) {
    if (Game.MonsterCount < 0 || Game.MonsterCount >= kMaxMonsters) return;
    Monster& m = Game.Monsters[Game.MonsterCount];
    m.State = 0;
    m.Cooldown = 0;
    m.Awake = 0;
    m.Kind = GetViewTile(column, row);
    SetViewTile(column, row, 0);
    m.Column = column;
    m.Row = row;
    m.Frame = 0;
    m.X = static_cast<int16_t>(10 * column);
    m.Y = static_cast<int16_t>(10 * row);
    // The DOS game left the facing as the slot's previous monster had it;
    // every monster starts facing left here.
    m.FacingRight = 0;
    m.HitPoints = SpawnHitPoints(m.Kind, Config.Difficulty);
    if (m.Kind == kGuardianKind) Game.BossPresent = true;
    if (m.Kind == 57) SetViewTile(column, row, kJumperNestTile);
    if (m.Kind == 147) SetViewTile(column, row, kRockHookTile);
    if (m.Kind == 142) m.State = static_cast<int16_t>(Random(14));
}

void RemoveMonster(Monster& m) {
    if (Config.MonsterRespawn || m.HitPoints > 0) SetViewTile(m.Column, m.Row, m.Kind);
    if (m.Kind == kGuardianKind) Game.BossPresent = false;
}

void RemoveAllMonsters() {
    for (int i = 0; i < Game.MonsterCount && i < kMaxMonsters; ++i) RemoveMonster(Game.Monsters[i]);
    Game.MonsterCount = 0;
}

void MonsterPass() {}

// Stand-ins until the monster pass is built.
bool ShotHitsMonster(int16_t, int16_t, uint8_t, int16_t, uint8_t, Monster&) { return false; }

bool BoxesOverlap(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    int d1 = x1 - x2;
    int d2 = y1 - y2;
    return d1 > -10 && d1 < 10 && d2 > -10 && d2 < 10;
}
