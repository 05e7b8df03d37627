// The status bar: score, health and lives on the left, bottles, grenades,
// lightning bolts and keys in the middle, the weapon and a large monster's
// hit points on the right. It keeps a copy of the hero record as last drawn
// and redraws a value only when it differs, so a value covered by a menu
// stays hidden until ForceStatusRedraw.
#include "play/status_bar.h"

#include <cstdint>
#include <string>

#include "graphics/drawing.h"
#include "graphics/font.h"
#include "game/game_state.h"

namespace jex::play {

namespace {

constexpr int16_t kTextSize = 4;
constexpr int16_t kTextColour = 7;
constexpr int16_t kClearColour = 0;
constexpr int16_t kLowHealthColour = 13;
constexpr int16_t kBottleSprite = 9;
constexpr int16_t kGrenadeSprite = 49;
constexpr int16_t kLightningSprite = 50;
constexpr int16_t kBulletSprite = 47;
constexpr int16_t kKey1Sprite = 151;
constexpr int16_t kKey2Sprite = 152;
// What the tracked monster's hit points are set to when nothing is shown:
// no monster has that many, so the next update draws them.
constexpr int16_t kNothingShown = INT16_MIN;

struct ShownValues {
    int32_t Score = -1;
    int16_t Invincibility = 0;
    int16_t Health = 0;
    int16_t Lives = 0;
    int16_t HealthBottles = -1;
    int16_t Grenades = -1;
    int16_t LightningBolts = -1;
    int16_t Keys = 0;
    bool ShownWeapon = true;
    bool RedrawStatusLabels = true;
    int16_t ShownTrackedHealth = kNothingShown;
};

ShownValues Shown;

void Number(int16_t x, int16_t y, int16_t x2, int16_t y2, int32_t value, int16_t colour = kTextColour) {
    graphics::FillBox(x, y, x2, y2, kClearColour);
    graphics::DrawText(x, y, kTextSize, colour, std::to_string(value));
}

}  // namespace

int16_t HealthColour(int16_t health, int16_t invincibility) {
    if (invincibility > 10) return invincibility >= 100 ? 31 : static_cast<int16_t>(21 + invincibility / 10);
    // Colour 4 would map to CGA black and hide the readout on the black bar
    // just when it matters; 13 maps to CGA colour 1, which no palette makes
    // black and which differs from the magenta of the other health levels.
    if (health <= 25) return kLowHealthColour;
    if (health <= 50) return 14;
    if (health <= 75) return 2;
    return 10;
}

void ForceStatusRedraw() {
    Shown.RedrawStatusLabels = true;
    Shown.Health = 0;
    Shown.Lives = 0;
    Shown.Keys = 0;
    Shown.HealthBottles = -1;
    Shown.Score = -1;
    Shown.Grenades = -1;
    Shown.LightningBolts = -1;
    Shown.ShownWeapon = !game::Game.LightningSelected;
    // Also the tracked monster's hit points, which the original left alone:
    // after a menu covered them they would otherwise stay hidden.
    Shown.ShownTrackedHealth = kNothingShown;
}

void UpdateStatusBar() {
    if (Shown.RedrawStatusLabels) {
        Shown.RedrawStatusLabels = false;
        graphics::DrawText(5, 165, kTextSize, kTextColour, "Score");
        graphics::DrawText(5, 185, kTextSize, kTextColour, "Lives");
        graphics::DrawSprite(155, 165, kBottleSprite, 0);
        graphics::DrawSprite(155, 178, kGrenadeSprite, 0);
        graphics::DrawSprite(155, 188, kLightningSprite, 0);
        graphics::DrawText(250, 165, kTextSize, kTextColour, "Weapon");
    }
    if (game::Game.Score != Shown.Score) Number(45, 165, 90, 174, game::Game.Score);
    if (game::Game.Health != Shown.Health || game::Game.Invincibility / 10 != Shown.Invincibility / 10) {
        int16_t colour = HealthColour(game::Game.Health, game::Game.Invincibility);
        graphics::FillBox(45, 175, 65, 184, kClearColour);
        graphics::DrawText(5, 175, kTextSize, colour, "Health");
        graphics::DrawText(45, 175, kTextSize, colour, std::to_string(game::Game.Health));
    }
    if (game::Game.Lives != Shown.Lives) Number(45, 185, 50, 194, game::Game.Lives);
    if (game::Game.HealthBottles != Shown.HealthBottles) Number(165, 165, 180, 174, game::Game.HealthBottles);
    if (game::Game.Keys != Shown.Keys) {
        graphics::FillBox(200, 165, 220, 175, kClearColour);
        if (game::Game.Keys & 1) graphics::DrawSprite(200, 165, kKey1Sprite, 0);
        if (game::Game.Keys & 2) graphics::DrawSprite(210, 165, kKey2Sprite, 0);
    }
    if (game::Game.Grenades != Shown.Grenades) Number(165, 175, 180, 184, game::Game.Grenades);
    if (game::Game.LightningBolts != Shown.LightningBolts) Number(165, 185, 185, 194, game::Game.LightningBolts);
    if (Shown.ShownWeapon != game::Game.LightningSelected) {
        Shown.ShownWeapon = game::Game.LightningSelected;
        graphics::DrawSprite(300, 167, game::Game.LightningSelected ? kLightningSprite : kBulletSprite, 0);
    }
    if (game::Game.TrackedMonsterSprite > 0) {
        graphics::DrawSprite(250, 180, game::Game.TrackedMonsterSprite, 0);
        if (game::Game.TrackedMonsterHealth != Shown.ShownTrackedHealth) {
            Number(265, 180, 280, 189, game::Game.TrackedMonsterHealth);
            Shown.ShownTrackedHealth = game::Game.TrackedMonsterHealth;
        }
    }
    Shown.Score = game::Game.Score;
    Shown.Invincibility = game::Game.Invincibility;
    Shown.Health = game::Game.Health;
    Shown.Lives = game::Game.Lives;
    Shown.HealthBottles = game::Game.HealthBottles;
    Shown.Grenades = game::Game.Grenades;
    Shown.LightningBolts = game::Game.LightningBolts;
    Shown.Keys = game::Game.Keys;
}

}  // namespace jex::play
