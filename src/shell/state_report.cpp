/*
 * Gathers the state of play into one JSON text. Scalars are read straight from the game, world,
 * input and config globals, then the visible tiles are fetched cell by cell, and last come the
 * occupied entries of the monster and projectile tables. Nothing is kept between calls, so each
 * text shows the globals as they stand while it is built.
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

// ordered_json keeps keys in the order they are first assigned, where the plain json type would
// sort them by name, so moving an assignment moves its key in the text.
std::string PlayStateJson() {
    nlohmann::ordered_json j;
    j["tick"] = platform::TicksSinceStart();
    j["HeroX"] = game::Game.HeroX;
    j["HeroY"] = game::Game.HeroY;
    j["Score"] = game::Game.Score;
    j["Invincibility"] = game::Game.Invincibility;
    j["Health"] = game::Game.Health;
    j["Lives"] = game::Game.Lives;
    j["HealthBottles"] = game::Game.HealthBottles;
    j["Grenades"] = game::Game.Grenades;
    j["LightningBolts"] = game::Game.LightningBolts;
    j["Keys"] = game::Game.Keys;
    j["Flying"] = game::Game.Flying;
    j["ScreenColumn"] = world::Map.ScreenColumn;
    j["CurrentBand"] = world::Map.CurrentBand;
    j["BandCount"] = world::Map.BandCount;
    j["LinkCount"] = world::Map.LinkCount;
    j["MonsterCount"] = game::Game.MonsterCount;
    j["ProjectileCount"] = game::Game.ProjectileCount;
    j["LevelDone"] = game::Game.LevelDone;
    j["MenuRequested"] = game::Game.MenuRequested;
    j["QuitRequested"] = game::Game.QuitRequested;
    j["LevelsRemaining"] = world::Episode.LevelsRemaining;
    j["HeroFrame"] = game::Game.HeroFrame;
    j["JumpCounter"] = game::Game.JumpCounter;
    j["FacingRight"] = game::Game.FacingRight;
    j["Walking"] = game::Game.Walking;
    j["Airborne"] = game::Game.Airborne;
    j["LightningSelected"] = game::Game.LightningSelected;
    j["HeroBullets"] = game::Game.HeroBullets;
    j["FireCooldown"] = game::Game.FireCooldown;
    j["DamageCooldown"] = game::Game.DamageCooldown;
    j["TickCount"] = input::Timer.TickCount;
    j["TimerRatio"] = input::Timer.TimerRatio;
    j["GameSpeed"] = config::Config.GameSpeed;
    j["Difficulty"] = config::Config.Difficulty;
    // The tile codes of the current screen, row by row.
    nlohmann::ordered_json screen = nlohmann::ordered_json::array();
    for (int16_t r = 0; r < world::kScreenTileRows; ++r) {
        nlohmann::ordered_json row = nlohmann::ordered_json::array();
        // The outer index of the result is the row, giving screen[r][c], while GetViewTile takes
        // the column first.
        for (int16_t c = 0; c < world::kScreenTileColumns; ++c) row.push_back(world::GetViewTile(c, r));
        screen.push_back(row);
    }
    j["screen"] = screen;
    // The live entries of the two tables, in table order (the order the
    // passes run them in).
    nlohmann::ordered_json monsters = nlohmann::ordered_json::array();
    // The second bound keeps the index inside the table if the count ever passes its capacity;
    // MonsterCount above is still reported as it stands.
    for (int i = 0; i < game::Game.MonsterCount && i < game::kMaxMonsters; ++i) {
        const game::Monster& m = game::Game.Monsters[i];
        // A braced list made up only of pairs that start with a string becomes a JSON object; one
        // element of another shape would turn the whole entry into an array.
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
    for (int i = 0; i < game::Game.ProjectileCount && i < game::kMaxProjectiles; ++i) {
        const game::Projectile& p = game::Game.Projectiles[i];
        projectiles.push_back(
            {{"kind", p.Kind}, {"X", p.X}, {"Y", p.Y}, {"direction", p.Direction}, {"hostile", p.Hostile}});
    }
    j["projectiles"] = projectiles;
    return j.dump(2);
}

}  // namespace jex::shell
