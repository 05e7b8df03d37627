// Level start and screen changes. A screen is always built afresh from the
// map: the monsters of the screen left were written back as tiles, so the
// new one makes its monsters from whatever tiles it now holds.
#include "play/level_start.h"

#include <string>

#include "creatures/monsters.h"
#include "creatures/projectiles.h"
#include "graphics/drawing.h"
#include "game/effects.h"
#include "game/game_state.h"
#include "game/playfield.h"
#include "play/frame_loop.h"
#include "play/status_bar.h"
#include "world/level_map.h"
#include "world/map_file.h"
#include "world/tile_codes.h"

void LoadLevel(std::string_view prefix, std::string_view fileName) {
    RemoveAllMonsters();
    Game.DamageCooldown = 0;
    Game.HeroX = 0;
    Game.HeroY = 0;
    Game.Keys = 0;
    Game.Flying = 0;
    Game.Walking = false;
    Game.FacingRight = 1;
    Game.HeroFrame = 1;
    Game.WalkToggle = false;
    LoadMap(std::string(prefix) + std::string(fileName));
    SetScreenColumn(1);
    if (Map.TallLevel) SetBand(0);
    MapPosition start{0, 0, static_cast<uint8_t>(Map.ScreenColumn), static_cast<uint8_t>(Map.CurrentBand)};
    MapPosition target;
    if (FindLink(start, &target)) {
        Game.HeroX = static_cast<int16_t>(target.Column * 10);
        Game.HeroY = static_cast<int16_t>(target.Row * 10);
        if (target.ScreenColumn != Map.ScreenColumn || target.Band != Map.CurrentBand) {
            SetScreenColumn(target.ScreenColumn);
            if (Map.TallLevel) SetBand(target.Band);
        }
    }
}

void EnterScreen(int16_t screenColumn, int16_t band) {
    Game.DamageCooldown = 0;
    Game.TrackedMonsterSprite = 0;
    ClearEffects();
    ClearScreen();
    ForceStatusRedraw();
    Game.HeroBullets = 0;
    Game.ProjectileCount = 0;
    Game.FireCooldown = 0;
    RemoveAllMonsters();
    SetScreenColumn(screenColumn);
    if (Map.TallLevel) SetBand(band);
    // Row by row, left to right; monster tiles past the 51st stay tiles.
    for (int16_t row = 0; row < kScreenTileRows; ++row) {
        for (int16_t column = 0; column < kScreenTileColumns; ++column) {
            if (Game.MonsterCount >= kMaxMonsters) break;
            if (!IsMonsterTile(GetViewTile(column, row))) continue;
            SpawnMonster(column, row);
            ++Game.MonsterCount;
        }
    }
    DrawPlayfield();
    ResyncFrameTimer();
}
