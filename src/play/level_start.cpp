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
#include "play/play_module.h"
#include "play/status_bar.h"
#include "world/level_map.h"
#include "world/map_file.h"
#include "world/tile_codes.h"

namespace jex::play {

void LoadLevel(std::string_view prefix, std::string_view fileName) {
    creatures::RemoveAllMonsters();
    game::Game.Hero.DamageCooldown = 0;
    game::Game.Hero.X = 0;
    game::Game.Hero.Y = 0;
    game::Game.Hero.Keys = 0;
    game::Game.Hero.Flying = 0;
    game::Game.Hero.Walking = false;
    game::Game.Hero.FacingRight = 1;
    game::Game.Hero.Frame = 1;
    Play.WalkToggle = false;
    world::LoadMap(std::string(prefix) + std::string(fileName));
    world::SetScreenColumn(1);
    if (world::Map.TallLevel) world::SetBand(0);
    world::MapPosition start{0, 0, static_cast<uint8_t>(world::Map.ScreenColumn),
                             static_cast<uint8_t>(world::Map.CurrentBand)};
    world::MapPosition target;
    if (world::FindLinkInsideLevel(start, &target)) {
        game::Game.Hero.X = world::CellToPixel(target.Column);
        game::Game.Hero.Y = world::CellToPixel(target.Row);
        if (target.ScreenColumn != world::Map.ScreenColumn || target.Band != world::Map.CurrentBand) {
            world::SetScreenColumn(target.ScreenColumn);
            if (world::Map.TallLevel) world::SetBand(target.Band);
        }
    }
}

void EnterScreen(int16_t screenColumn, int16_t band) {
    game::Game.Hero.DamageCooldown = 0;
    game::Game.Screen.TrackedMonsterSprite = 0;
    game::ClearEffects();
    graphics::ClearScreen();
    ForceStatusRedraw();
    game::Game.Hero.Bullets = 0;
    game::Game.Screen.ProjectileCount = 0;
    game::Game.Hero.FireCooldown = 0;
    creatures::RemoveAllMonsters();
    world::SetScreenColumn(screenColumn);
    if (world::Map.TallLevel) world::SetBand(band);
    // Row by row, left to right; monster tiles past the 51st stay tiles.
    for (int16_t row = 0; row < world::kScreenTileRows; ++row) {
        for (int16_t column = 0; column < world::kScreenTileColumns; ++column) {
            if (game::Game.Screen.MonsterCount >= game::kMaxMonsters) break;
            if (!world::IsMonsterTile(world::GetViewTile(column, row))) continue;
            creatures::SpawnMonster(column, row);
            ++game::Game.Screen.MonsterCount;
        }
    }
    game::DrawPlayfield();
    ResyncFrameTimer();
}

}  // namespace jex::play
