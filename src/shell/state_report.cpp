/*
 * Collects the state of play from the game, map, episode, timer and settings globals and writes it
 * out as one indented JSON text. Single values go in first, then three arrays: the screen's tile
 * codes, the monsters and the projectiles. Nothing is cached between calls, so the text shows the
 * values as they stand while the call runs.
 */
#include "shell/state_report.h"

#include <nlohmann/json.hpp>

#include "config/settings.h"
#include "input/timer.h"
#include "platform/machine.h"
#include "game/game_state.h"
#include "world/episode.h"
#include "world/level_map.h"

namespace jex::shell {

std::string PlayStateJson() {
    // An ordered_json writes its keys in the order they are first assigned, where the library's
    // default object would sort them by name; moving a line below moves its key in the output.
    nlohmann::ordered_json j;
    j["tick"] = platform::TicksSinceStart();
    j["HeroX"] = game::Game.Hero.X;
    j["HeroY"] = game::Game.Hero.Y;
    j["Score"] = game::Game.Hero.Score;
    j["Invincibility"] = game::Game.Hero.Invincibility;
    j["Health"] = game::Game.Hero.Health;
    j["Lives"] = game::Game.Hero.Lives;
    j["HealthBottles"] = game::Game.Hero.HealthBottles;
    j["Grenades"] = game::Game.Hero.Grenades;
    j["LightningBolts"] = game::Game.Hero.LightningBolts;
    j["Keys"] = game::Game.Hero.Keys;
    j["Flying"] = game::Game.Hero.Flying;
    j["ScreenColumn"] = world::Map.ScreenColumn;
    j["CurrentBand"] = world::Map.CurrentBand;
    j["BandCount"] = world::Map.BandCount;
    j["LinkCount"] = world::Map.LinkCount;
    j["MonsterCount"] = game::Game.Screen.MonsterCount;
    j["ProjectileCount"] = game::Game.Screen.ProjectileCount;
    j["LevelDone"] = game::Game.LevelDone;
    j["MenuRequested"] = game::Game.MenuRequested;
    j["QuitRequested"] = game::Game.QuitRequested;
    j["LevelsRemaining"] = world::Episode.LevelsRemaining;
    j["HeroFrame"] = game::Game.Hero.Frame;
    j["JumpCounter"] = game::Game.Hero.JumpCounter;
    j["FacingRight"] = game::Game.Hero.FacingRight;
    j["Walking"] = game::Game.Hero.Walking;
    j["Airborne"] = game::Game.Hero.Airborne;
    j["LightningSelected"] = game::Game.Hero.LightningSelected;
    j["HeroBullets"] = game::Game.Hero.Bullets;
    j["FireCooldown"] = game::Game.Hero.FireCooldown;
    j["DamageCooldown"] = game::Game.Hero.DamageCooldown;
    j["TickCount"] = input::Timer.TickCount;
    j["TimerRatio"] = input::Timer.TimerRatio;
    j["GameSpeed"] = config::Config.GameSpeed;
    j["Difficulty"] = config::Config.Difficulty;
    // The tile codes of the current screen, row by row.
    nlohmann::ordered_json screen = nlohmann::ordered_json::array();
    for (int16_t r = 0; r < world::kScreenTileRows; ++r) {
        nlohmann::ordered_json row = nlohmann::ordered_json::array();
        // GetViewTile takes the column first, but the array is nested by row: the tile in column 5
        // of row 2 is screen[2][5].
        for (int16_t c = 0; c < world::kScreenTileColumns; ++c) row.push_back(world::GetViewTile(c, r));
        screen.push_back(row);
    }
    // The assignment copies the array, so it has to come after the loop that fills it.
    j["screen"] = screen;
    // The live entries of the two tables, in table order (the order the
    // passes run them in).
    nlohmann::ordered_json monsters = nlohmann::ordered_json::array();
    // The second bound keeps the index inside the table even if the count were larger.
    // MonsterCount above is written uncapped, so it need not equal the length of this array.
    for (int i = 0; i < game::Game.Screen.MonsterCount && i < game::kMaxMonsters; ++i) {
        const game::Monster& m = game::Game.Screen.Monsters[i];
        // A braced list whose items are all pairs starting with a string becomes an object; an
        // item of another shape would turn the entry into an array.
        monsters.push_back({{"kind", m.Kind},
                            {"X", m.X},
                            {"Y", m.Y},
                            {"State", m.State},
                            {"Frame", m.Frame},
                            {"HitPoints", m.HitPoints},
                            {"Awake", m.Awake}});
    }
    j["monsters"] = monsters;
    nlohmann::ordered_json projectiles = nlohmann::ordered_json::array();
    for (int i = 0; i < game::Game.Screen.ProjectileCount && i < game::kMaxProjectiles; ++i) {
        const game::Projectile& p = game::Game.Screen.Projectiles[i];
        projectiles.push_back({{"kind", static_cast<unsigned>(p.Kind)},
                               {"X", p.X},
                               {"Y", p.Y},
                               {"direction", static_cast<unsigned>(p.Direction)},
                               {"hostile", p.Hostile}});
    }
    j["projectiles"] = projectiles;
    return j.dump(2);
}

}  // namespace jex::shell
