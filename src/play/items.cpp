// Items, switches and tile effects. A taken tile is removed from the display
// by drawing it again in the exclusive-or way; a replaced tile is drawn out
// and its successor drawn in the same way.
#include "play/items.h"

#include <algorithm>
#include <array>

#include "config/settings.h"
#include "game/effects.h"
#include "game/game_state.h"
#include "game/switches.h"
#include "graphics/drawing.h"
#include "play/level_start.h"
#include "play/prompts.h"
#include "sound/sound_effects.h"

namespace {

constexpr int kSupplyDifficulty = 3;  // below it (Hard, InSaNe) supplies are bigger

void Take(int16_t column, int16_t row) {
    DrawSprite(static_cast<int16_t>(column * 10), static_cast<int16_t>(row * 10), GetViewTile(column, row), 1);
    SetViewTile(column, row, 0);
}

void Replace(int16_t column, int16_t row, uint8_t code) {
    int16_t x = static_cast<int16_t>(column * 10);
    int16_t y = static_cast<int16_t>(row * 10);
    DrawSprite(x, y, GetViewTile(column, row), 1);
    SetViewTile(column, row, code);
    DrawSprite(x, y, code, 1);
}

void TakeTreasure(int16_t column, int16_t row, int points) {
    PlayEffect(8);
    Take(column, row);
    Game.Score += points;
}

MapPosition Here(int16_t column, int16_t row) {
    return MapPosition{static_cast<uint8_t>(column), static_cast<uint8_t>(row),
                       static_cast<uint8_t>(Map.ScreenColumn), static_cast<uint8_t>(Map.CurrentBand)};
}

void Health(int16_t column, int16_t row) {
    if (Game.Health == 100 && Game.HealthBottles < kMaxHealthBottles) {
        Take(column, row);
        ++Game.HealthBottles;
        if (Game.HealthBottles >= kBottlesPerLife && Game.Lives != kMaxLives) {
            ++Game.Lives;
            Game.HealthBottles = static_cast<int16_t>(Game.HealthBottles - kBottlesPerLife);
        }
    }
    if (Game.Health < 100) {
        Take(column, row);
        PlayEffect(5);
        Game.Health = static_cast<int16_t>(std::min(100, Game.Health + 10));
    }
}

void Teleport(int16_t column, int16_t row) {
    AddEffect(EffectFall, static_cast<int16_t>(column * 10), static_cast<int16_t>(row * 10));
    MapPosition target;
    if (FindLink(Here(column, row), &target)) {
        Game.HeroX = static_cast<int16_t>(target.Column * 10);
        Game.HeroY = static_cast<int16_t>(target.Row * 10);
        if (target.ScreenColumn != Map.ScreenColumn || target.Band != Map.CurrentBand) {
            EnterScreen(target.ScreenColumn, target.Band);
        }
    }
    AddEffect(EffectRise, Game.HeroX, Game.HeroY);
}

void Checkpoint(int16_t column, int16_t row) {
    if (HasLink(kStartPointKey)) RemoveLinks(kStartPointKey);
    AddLink(kStartPointKey, Here(column, row));
    Replace(column, row, kTileCheckpointUsed);
}

}  // namespace

void TouchTiles() {
    TouchTile(static_cast<int16_t>((Game.HeroX + 3) / 10), static_cast<int16_t>(Game.HeroY / 10));
    TouchTile(static_cast<int16_t>((Game.HeroX + 6) / 10), static_cast<int16_t>(Game.HeroY / 10));
}

void TouchTile(int16_t column, int16_t row) {
    uint8_t t = GetViewTile(column, row);
    bool bigSupplies = Config.Difficulty < kSupplyDifficulty;
    switch (t) {
        case kTileHealth: Health(column, row); break;
        case kTileInvincibility:
            PlayEffect(9);
            Take(column, row);
            Game.Invincibility = kInvincibilityTime;
            break;
        case 11:
        case 12:
        case 13: HurtHero(kHazardDamage); break;
        case kTileLevelEnd:
            if (!Game.BossPresent) {
                Take(column, row);
                Game.LevelDone = true;
                LevelBonus();
            }
            break;
        case 22: TakeTreasure(column, row, 25); break;
        case 23: TakeTreasure(column, row, 50); break;
        case 24: TakeTreasure(column, row, 75); break;
        case 25: TakeTreasure(column, row, 100); break;
        case 26: TakeTreasure(column, row, 125); break;
        case 27: TakeTreasure(column, row, 150); break;
        case 125: TakeTreasure(column, row, 300); break;
        case kTileLightningSupply:
            PlayEffect(9);
            Take(column, row);
            Game.LightningBolts = static_cast<int16_t>(Game.LightningBolts + 50 + (bigSupplies ? 20 : 0));
            break;
        case kTileGrenadeSupply:
            PlayEffect(9);
            Take(column, row);
            Game.Grenades = static_cast<int16_t>(Game.Grenades + 5 + (bigSupplies ? 3 : 0));
            break;
        case kTileTeleport: Teleport(column, row); break;
        case kTileSwitch:
            Replace(column, row, kTileSwitchUsed);
            TriggerLink(Here(column, row));
            break;
        case kTileStartFlying:
            if (!Game.Flying) {
                Game.Flying = 1;
                Game.JumpCounter = 12;
                AddEffect(EffectRise, Game.HeroX, Game.HeroY);
            }
            break;
        case kTileStopFlying:
            if (Game.Flying) {
                Game.Flying = 0;
                Game.JumpCounter = 0;
                AddEffect(EffectRise, Game.HeroX, Game.HeroY);
            }
            break;
        case kTileKey1:
        case kTileKey2: {
            int16_t bit = t == kTileKey1 ? 1 : 2;
            if (!(Game.Keys & bit)) {
                Game.Keys = static_cast<int16_t>(Game.Keys | bit);
                Take(column, row);
            }
            break;
        }
        case kTileLock1:
        case kTileLock2: {
            int16_t bit = t == kTileLock1 ? 1 : 2;
            if (Game.Keys & bit) {
                Game.Keys = static_cast<int16_t>(Game.Keys & ~bit);
                Replace(column, row, t == kTileLock1 ? kTileLock1Open : kTileLock2Open);
                TriggerLink(Here(column, row));
            }
            break;
        }
        case kTileCheckpoint: Checkpoint(column, row); break;
        default: break;
    }
}
