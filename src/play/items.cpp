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
#include "play/hero.h"
#include "play/level_start.h"
#include "play/prompts.h"
#include "sound/sound_effects.h"
#include "world/tile_codes.h"

namespace jex::play {

namespace {


// The tile code must be read for drawing before the cell is cleared, or the wrong sprite would be
// drawn out. Clearing the cell also makes an item count once when both of the hero's touch columns
// fall in the same cell: the second touch finds 0.
void Take(int16_t column, int16_t row) {
    graphics::DrawSprite(world::CellToPixel(column), world::CellToPixel(row), world::GetViewTile(column, row),
                         graphics::kDrawXor);
    world::SetViewTile(column, row, 0);
}

// The old picture is drawn out while the map still holds its code; after SetViewTile that code is
// lost.
void Replace(int16_t column, int16_t row, uint8_t code) {
    int16_t x = world::CellToPixel(column);
    int16_t y = world::CellToPixel(row);
    graphics::DrawSprite(x, y, world::GetViewTile(column, row), graphics::kDrawXor);
    world::SetViewTile(column, row, code);
    graphics::DrawSprite(x, y, code, graphics::kDrawXor);
}

void TakeTreasure(int16_t column, int16_t row, int points) {
    sound::PlayEffect(sound::kSoundTreasure);
    Take(column, row);
    game::AddScore(points);
}

// Builds the link table's key for a cell of the current screen. The screen column and band come
// from the map, so it must be called before any change of screen.
world::MapPosition Here(int16_t column, int16_t row) {
    return world::MapPosition{static_cast<uint8_t>(column), static_cast<uint8_t>(row),
                              static_cast<uint8_t>(world::Map.ScreenColumn),
                              static_cast<uint8_t>(world::Map.CurrentBand)};
}

// At full health the item is stored as a bottle, otherwise it heals 10 at once, up to 100, so 95
// gains 5. The twentieth bottle becomes a life: 19 bottles and 3 lives turn into 0 bottles and 4
// lives. With 10 lives the bottles pile up to 40, and from then on the tile is left where it is
// while health is full.
void Health(int16_t column, int16_t row) {
    if (game::Game.Hero.Health == 100 && game::Game.Hero.HealthBottles < kMaxHealthBottles) {
        Take(column, row);
        ++game::Game.Hero.HealthBottles;
        if (game::Game.Hero.HealthBottles >= kBottlesPerLife && game::Game.Hero.Lives != kMaxLives) {
            ++game::Game.Hero.Lives;
            game::Game.Hero.HealthBottles = static_cast<int16_t>(game::Game.Hero.HealthBottles - kBottlesPerLife);
        }
    }
    if (game::Game.Hero.Health < 100) {
        Take(column, row);
        sound::PlayEffect(sound::kSoundHealth);
        game::Game.Hero.Health = static_cast<int16_t>(std::min(100, game::Game.Hero.Health + 10));
    }
}

// The hero's position is set before EnterScreen, which leaves it alone. The Rise effect has to
// come last, because EnterScreen clears the effects; after a change of screen the Fall effect
// added first is gone. Without a link the hero stays put and both effects are still added.
void Teleport(int16_t column, int16_t row) {
    game::AddEffect(game::EffectKind::Fall, world::CellToPixel(column), world::CellToPixel(row));
    world::MapPosition target;
    if (FindLinkInsideLevel(Here(column, row), &target)) {
        game::Game.Hero.X = world::CellToPixel(target.Column);
        game::Game.Hero.Y = world::CellToPixel(target.Row);
        if (target.ScreenColumn != world::Map.ScreenColumn || target.Band != world::Map.CurrentBand) {
            EnterScreen(target.ScreenColumn, target.Band);
        }
    }
    AddEffect(game::EffectKind::Rise, game::Game.Hero.X, game::Game.Hero.Y);
}

// The old link is removed first, so the start key leads to this cell alone. LoseLife looks up the
// same key and so brings the hero back here. The used tile has no case in TouchTile, so a
// checkpoint acts once.
void Checkpoint(int16_t column, int16_t row) {
    if (world::HasLink(kStartPointKey)) world::RemoveLinks(kStartPointKey);
    world::AddLink(kStartPointKey, Here(column, row));
    Replace(column, row, world::kTileCheckpointUsed);
}

}  // namespace

void TouchTiles() {
    // The second from where the first left the hero (a teleport moves it).
    TouchTile(world::PixelToCell(game::Game.Hero.X + kHeroTouchLeft), world::PixelToCell(game::Game.Hero.Y));
    TouchTile(world::PixelToCell(game::Game.Hero.X + kHeroTouchRight), world::PixelToCell(game::Game.Hero.Y));
}

// Tiles that are neither taken nor replaced act again at the next touch, which may be the hero's
// second column in the same frame. Cases that must not repeat therefore change the tile or test
// the hero's state first.
void TouchTile(int16_t column, int16_t row) {
    uint8_t t = world::GetViewTile(column, row);
    bool bigSupplies = config::Config.Difficulty < config::kDifficultyMedium;  // Hard and InSaNe
    switch (t) {
        case world::kTileHealth: Health(column, row); break;
        case world::kTileInvincibility:
            sound::PlayEffect(sound::kSoundSupply);
            Take(column, row);
            game::Game.Hero.Invincibility = kInvincibilityTime;
            break;
        case world::kTileHazardFirst:  // the three hazards
        case world::kTileHazardFirst + 1:
        case world::kTileHazardLast: game::HurtHero(kHazardDamage); break;
        case world::kTileLevelEnd:
            // While a boss is present the tile stays in place, so it can still end the level on a
            // later touch.
            if (!game::Game.Screen.BossPresent) {
                Take(column, row);
                game::Game.LevelDone = true;
                LevelBonus();
            }
            break;
        case world::kTileTreasure25: TakeTreasure(column, row, 25); break;
        case world::kTileTreasure50: TakeTreasure(column, row, 50); break;
        case world::kTileTreasure75: TakeTreasure(column, row, 75); break;
        case world::kTileTreasure100: TakeTreasure(column, row, 100); break;
        case world::kTileTreasure125: TakeTreasure(column, row, 125); break;
        case world::kTileTreasure150: TakeTreasure(column, row, 150); break;
        case world::kTileTreasure300: TakeTreasure(column, row, 300); break;
        case world::kTileLightningSupply:
            sound::PlayEffect(sound::kSoundSupply);
            Take(column, row);
            // Adds 50 bolts, or 70 on the two hardest settings; grenades below add 5 or 8. Neither
            // sum is capped here.
            game::Game.Hero.LightningBolts =
                static_cast<int16_t>(game::Game.Hero.LightningBolts + 50 + (bigSupplies ? 20 : 0));
            break;
        case world::kTileGrenadeSupply:
            sound::PlayEffect(sound::kSoundSupply);
            Take(column, row);
            game::Game.Hero.Grenades = static_cast<int16_t>(game::Game.Hero.Grenades + 5 + (bigSupplies ? 3 : 0));
            break;
        case world::kTileTeleport: Teleport(column, row); break;
        case world::kTileSwitch:
            // The switch is marked used before its link is triggered, so the second touch column
            // cannot trigger it again.
            Replace(column, row, world::kTileSwitchUsed);
            game::TriggerLink(Here(column, row));
            break;
        case world::kTileStartFlying:
            if (!game::Game.Hero.Flying) {
                game::Game.Hero.Flying = 1;
                // Twice a normal flying stroke. Rise has already had its turn in this frame, so
                // the lift begins in the next one, with a request for 10 pixels.
                game::Game.Hero.JumpCounter = 12;
                game::AddEffect(game::EffectKind::Rise, game::Game.Hero.X, game::Game.Hero.Y);
            }
            break;
        case world::kTileStopFlying:
            if (game::Game.Hero.Flying) {
                game::Game.Hero.Flying = 0;
                // Ends a stroke still under way; Gravity moves the hero down only when the counter
                // is 0.
                game::Game.Hero.JumpCounter = 0;
                game::AddEffect(game::EffectKind::Rise, game::Game.Hero.X, game::Game.Hero.Y);
            }
            break;
        case world::kTileKey1:
        case world::kTileKey2: {
            int16_t bit = t == world::kTileKey1 ? 1 : 2;
            // Keys holds one bit for each kind: holding 1 and taking the second key gives 3. A key
            // of a kind already held stays on the screen for later.
            if (!(game::Game.Hero.Keys & bit)) {
                game::Game.Hero.Keys = static_cast<int16_t>(game::Game.Hero.Keys | bit);
                Take(column, row);
            }
            break;
        }
        case world::kTileLock1:
        case world::kTileLock2: {
            int16_t bit = t == world::kTileLock1 ? 1 : 2;
            if (game::Game.Hero.Keys & bit) {
                // Opening uses up the key: with Keys at 3, the first lock leaves 2. Without the
                // matching key the lock is left unchanged.
                game::Game.Hero.Keys = static_cast<int16_t>(game::Game.Hero.Keys & ~bit);
                Replace(column, row, t == world::kTileLock1 ? world::kTileLock1Open : world::kTileLock2Open);
                game::TriggerLink(Here(column, row));
            }
            break;
        }
        case world::kTileCheckpoint: Checkpoint(column, row); break;
        default: break;
    }
}

}  // namespace jex::play
