#include "shell/state_report.h"

#include <nlohmann/json.hpp>

#include "config/settings.h"
#include "input/timer.h"
#include "platform/machine.h"
#include "game/game_state.h"
#include "world/episode.h"
#include "world/level_map.h"

std::string PlayStateJson() {
    nlohmann::ordered_json j;
    j["tick"] = TicksSinceStart();
    j["HeroX"] = Game.HeroX;
    j["HeroY"] = Game.HeroY;
    j["Score"] = Game.Score;
    j["Invincibility"] = Game.Invincibility;
    j["Health"] = Game.Health;
    j["Lives"] = Game.Lives;
    j["HealthBottles"] = Game.HealthBottles;
    j["Grenades"] = Game.Grenades;
    j["LightningBolts"] = Game.LightningBolts;
    j["Keys"] = Game.Keys;
    j["Flying"] = Game.Flying;
    j["ScreenColumn"] = Map.ScreenColumn;
    j["CurrentBand"] = Map.CurrentBand;
    j["BandCount"] = Map.BandCount;
    j["LinkCount"] = Map.LinkCount;
    j["MonsterCount"] = Game.MonsterCount;
    j["ProjectileCount"] = Game.ProjectileCount;
    j["LevelDone"] = Game.LevelDone;
    j["MenuRequested"] = Game.MenuRequested;
    j["QuitRequested"] = Game.QuitRequested;
    j["LevelsRemaining"] = Episode.LevelsRemaining;
    j["HeroFrame"] = Game.HeroFrame;
    j["JumpCounter"] = Game.JumpCounter;
    j["FacingRight"] = Game.FacingRight;
    j["Walking"] = Game.Walking;
    j["Airborne"] = Game.Airborne;
    j["LightningSelected"] = Game.LightningSelected;
    j["HeroBullets"] = Game.HeroBullets;
    j["FireCooldown"] = Game.FireCooldown;
    j["DamageCooldown"] = Game.DamageCooldown;
    j["TickCount"] = Timer.TickCount;
    j["TimerRatio"] = Timer.TimerRatio;
    j["GameSpeed"] = Config.GameSpeed;
    j["Difficulty"] = Config.Difficulty;
    // The tile codes of the current screen, row by row.
    nlohmann::ordered_json screen = nlohmann::ordered_json::array();
    for (int16_t r = 0; r < kScreenTileRows; ++r) {
        nlohmann::ordered_json row = nlohmann::ordered_json::array();
        for (int16_t c = 0; c < kScreenTileColumns; ++c) row.push_back(GetViewTile(c, r));
        screen.push_back(row);
    }
    j["screen"] = screen;
    return j.dump(2);
}
