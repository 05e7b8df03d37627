// The status bar: score, health and lives on the left, bottles, grenades,
// lightning bolts and keys in the middle, the weapon and a large monster's
// hit points on the right. It keeps a copy of the hero record as last drawn
// and redraws a value only when it differs, so a value covered by a menu
// stays hidden until ForceStatusRedraw.
#include "play/status_bar.h"

#include <cstdint>
#include <string>

#include "graphics/colours.h"
#include "graphics/drawing.h"
#include "graphics/font.h"
#include "game/game_state.h"
#include "graphics/sprite_numbers.h"
#include "play/play_module.h"

namespace jex::play {

namespace {

constexpr int16_t kTextColour = graphics::kLightGrey;
constexpr int16_t kClearColour = graphics::kBlack;
constexpr int16_t kLowHealthColour = graphics::kLightMagenta;

void Number(int16_t x, int16_t y, int16_t x2, int16_t y2, int32_t value, int16_t colour = kTextColour) {
    graphics::FillBox(x, y, x2, y2, kClearColour);
    graphics::DrawText(x, y, graphics::kTextSize, colour, std::to_string(value));
}

}  // namespace

int16_t HealthColour(int16_t health, int16_t invincibility) {
    if (invincibility > 10) return invincibility >= 100 ? 31 : static_cast<int16_t>(21 + invincibility / 10);
    // Colour 4 would map to CGA black and hide the readout on the black bar
    // just when it matters; 13 maps to CGA colour 1, which no palette makes
    // black and which differs from the magenta of the other health levels.
    if (health <= 25) return kLowHealthColour;
    if (health <= 50) return graphics::kYellow;
    if (health <= 75) return graphics::kGreen;
    return graphics::kLightGreen;
}

void ForceStatusRedraw() {
    Play.Shown.RedrawStatusLabels = true;
    Play.Shown.Health = 0;
    Play.Shown.Lives = 0;
    Play.Shown.Keys = 0;
    Play.Shown.HealthBottles = -1;
    Play.Shown.Score = -1;
    Play.Shown.Grenades = -1;
    Play.Shown.LightningBolts = -1;
    Play.Shown.ShownWeapon = !game::Game.Hero.LightningSelected;
    // Also the tracked monster's hit points, which the original left alone:
    // after a menu covered them they would otherwise stay hidden.
    Play.Shown.ShownTrackedHealth = kNothingShown;
}

void UpdateStatusBar() {
    if (Play.Shown.RedrawStatusLabels) {
        Play.Shown.RedrawStatusLabels = false;
        graphics::DrawText(5, 165, graphics::kTextSize, kTextColour, "Score");
        graphics::DrawText(5, 185, graphics::kTextSize, kTextColour, "Lives");
        graphics::DrawSprite(155, 165, graphics::kSpriteBottle, graphics::kDrawOpaque);
        graphics::DrawSprite(155, 178, graphics::kSpriteGrenade, graphics::kDrawOpaque);
        graphics::DrawSprite(155, 188, graphics::kSpriteLightning, graphics::kDrawOpaque);
        graphics::DrawText(250, 165, graphics::kTextSize, kTextColour, "Weapon");
    }
    if (game::Game.Hero.Score != Play.Shown.Score) Number(45, 165, 90, 174, game::Game.Hero.Score);
    if (game::Game.Hero.Health != Play.Shown.Health ||
        game::Game.Hero.Invincibility / 10 != Play.Shown.Invincibility / 10) {
        int16_t colour = HealthColour(game::Game.Hero.Health, game::Game.Hero.Invincibility);
        graphics::FillBox(45, 175, 65, 184, kClearColour);
        graphics::DrawText(5, 175, graphics::kTextSize, colour, "Health");
        graphics::DrawText(45, 175, graphics::kTextSize, colour, std::to_string(game::Game.Hero.Health));
    }
    if (game::Game.Hero.Lives != Play.Shown.Lives) Number(45, 185, 50, 194, game::Game.Hero.Lives);
    if (game::Game.Hero.HealthBottles != Play.Shown.HealthBottles)
        Number(165, 165, 180, 174, game::Game.Hero.HealthBottles);
    if (game::Game.Hero.Keys != Play.Shown.Keys) {
        graphics::FillBox(200, 165, 220, 175, kClearColour);
        if (game::Game.Hero.Keys & 1) graphics::DrawSprite(200, 165, graphics::kSpriteKey1, graphics::kDrawOpaque);
        if (game::Game.Hero.Keys & 2) graphics::DrawSprite(210, 165, graphics::kSpriteKey2, graphics::kDrawOpaque);
    }
    if (game::Game.Hero.Grenades != Play.Shown.Grenades) Number(165, 175, 180, 184, game::Game.Hero.Grenades);
    if (game::Game.Hero.LightningBolts != Play.Shown.LightningBolts)
        Number(165, 185, 185, 194, game::Game.Hero.LightningBolts);
    if (Play.Shown.ShownWeapon != game::Game.Hero.LightningSelected) {
        Play.Shown.ShownWeapon = game::Game.Hero.LightningSelected;
        graphics::DrawSprite(
            300, 167, game::Game.Hero.LightningSelected ? graphics::kSpriteLightning : graphics::kSpriteBulletLeft,
            graphics::kDrawOpaque);
    }
    if (game::Game.Screen.TrackedMonsterSprite > 0) {
        graphics::DrawSprite(250, 180, game::Game.Screen.TrackedMonsterSprite, graphics::kDrawOpaque);
        if (game::Game.Screen.TrackedMonsterHealth != Play.Shown.ShownTrackedHealth) {
            Number(265, 180, 280, 189, game::Game.Screen.TrackedMonsterHealth);
            Play.Shown.ShownTrackedHealth = game::Game.Screen.TrackedMonsterHealth;
        }
    }
    Play.Shown.Score = game::Game.Hero.Score;
    Play.Shown.Invincibility = game::Game.Hero.Invincibility;
    Play.Shown.Health = game::Game.Hero.Health;
    Play.Shown.Lives = game::Game.Hero.Lives;
    Play.Shown.HealthBottles = game::Game.Hero.HealthBottles;
    Play.Shown.Grenades = game::Game.Hero.Grenades;
    Play.Shown.LightningBolts = game::Game.Hero.LightningBolts;
    Play.Shown.Keys = game::Game.Hero.Keys;
}

}  // namespace jex::play
