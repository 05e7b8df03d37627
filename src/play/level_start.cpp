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

namespace jex::play {

void LoadLevel(std::string_view prefix, std::string_view fileName) {
    creatures::RemoveAllMonsters();
    game::Game.DamageCooldown = 0;
    game::Game.HeroX = 0;
    game::Game.HeroY = 0;
    game::Game.Keys = 0;
    game::Game.Flying = 0;
    game::Game.Walking = false;
    game::Game.FacingRight = 1;
    game::Game.HeroFrame = 1;
    game::Game.WalkToggle = false;
    world::LoadMap(std::string(prefix) + std::string(fileName));
    world::SetScreenColumn(1);
    if (world::Map.TallLevel) world::SetBand(0);
    world::MapPosition start{0, 0, static_cast<uint8_t>(world::Map.ScreenColumn),
                             static_cast<uint8_t>(world::Map.CurrentBand)};
    world::MapPosition target;
    if (world::FindLinkInsideLevel(start, &target)) {
        game::Game.HeroX = static_cast<int16_t>(target.Column * 10);
        game::Game.HeroY = static_cast<int16_t>(target.Row * 10);
        if (target.ScreenColumn != world::Map.ScreenColumn || target.Band != world::Map.CurrentBand) {
            world::SetScreenColumn(target.ScreenColumn);
            if (world::Map.TallLevel) world::SetBand(target.Band);
        }
    }
}

void EnterScreen(int16_t screenColumn, int16_t band) {
    game::Game.DamageCooldown = 0;
    game::Game.TrackedMonsterSprite = 0;
    game::ClearEffects();
    graphics::ClearScreen();
    ForceStatusRedraw();
    game::Game.HeroBullets = 0;
    game::Game.ProjectileCount = 0;
    game::Game.FireCooldown = 0;
    creatures::RemoveAllMonsters();
    world::SetScreenColumn(screenColumn);
    if (world::Map.TallLevel) world::SetBand(band);
    // Row by row, left to right; monster tiles past the 51st stay tiles.
    for (int16_t row = 0; row < world::kScreenTileRows; ++row) {
        for (int16_t column = 0; column < world::kScreenTileColumns; ++column) {
            if (game::Game.MonsterCount >= game::kMaxMonsters) break;
            if (!world::IsMonsterTile(world::GetViewTile(column, row))) continue;
            creatures::SpawnMonster(column, row);
            ++game::Game.MonsterCount;
        }
    }
    game::DrawPlayfield();
    ResyncFrameTimer();
}

}  // namespace jex::play
