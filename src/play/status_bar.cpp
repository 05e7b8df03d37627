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

namespace {

constexpr int16_t kTextSize = 4;
constexpr int16_t kTextColour = 7;
constexpr int16_t kClearColour = 0;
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
    FillBox(x, y, x2, y2, kClearColour);
    DrawText(x, y, kTextSize, colour, std::to_string(value));
}

}  // namespace

int16_t HealthColour(int16_t health, int16_t invincibility) {
    if (invincibility > 10) return invincibility >= 100 ? 31 : static_cast<int16_t>(21 + invincibility / 10);
    if (health <= 25) return 4;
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
    Shown.ShownWeapon = !Game.LightningSelected;
    // Also the tracked monster's hit points, which the original left alone:
    // after a menu covered them they would otherwise stay hidden.
    Shown.ShownTrackedHealth = kNothingShown;
}

void UpdateStatusBar() {
    if (Shown.RedrawStatusLabels) {
        Shown.RedrawStatusLabels = false;
        DrawText(5, 165, kTextSize, kTextColour, "Score");
        DrawText(5, 185, kTextSize, kTextColour, "Lives");
        DrawSprite(155, 165, kBottleSprite, 0);
        DrawSprite(155, 178, kGrenadeSprite, 0);
        DrawSprite(155, 188, kLightningSprite, 0);
        DrawText(250, 165, kTextSize, kTextColour, "Weapon");
    }
    if (Game.Score != Shown.Score) Number(45, 165, 90, 174, Game.Score);
    if (Game.Health != Shown.Health || Game.Invincibility / 10 != Shown.Invincibility / 10) {
        int16_t colour = HealthColour(Game.Health, Game.Invincibility);
        FillBox(45, 175, 65, 184, kClearColour);
        DrawText(5, 175, kTextSize, colour, "Health");
        DrawText(45, 175, kTextSize, colour, std::to_string(Game.Health));
    }
    if (Game.Lives != Shown.Lives) Number(45, 185, 50, 194, Game.Lives);
    if (Game.HealthBottles != Shown.HealthBottles) Number(165, 165, 180, 174, Game.HealthBottles);
    if (Game.Keys != Shown.Keys) {
        FillBox(200, 165, 220, 175, kClearColour);
        if (Game.Keys & 1) DrawSprite(200, 165, kKey1Sprite, 0);
        if (Game.Keys & 2) DrawSprite(210, 165, kKey2Sprite, 0);
    }
    if (Game.Grenades != Shown.Grenades) Number(165, 175, 180, 184, Game.Grenades);
    if (Game.LightningBolts != Shown.LightningBolts) Number(165, 185, 185, 194, Game.LightningBolts);
    if (Shown.ShownWeapon != Game.LightningSelected) {
        Shown.ShownWeapon = Game.LightningSelected;
        DrawSprite(300, 167, Game.LightningSelected ? kLightningSprite : kBulletSprite, 0);
    }
    if (Game.TrackedMonsterSprite > 0) {
        DrawSprite(250, 180, Game.TrackedMonsterSprite, 0);
        if (Game.TrackedMonsterHealth != Shown.ShownTrackedHealth) {
            Number(265, 180, 280, 189, Game.TrackedMonsterHealth);
            Shown.ShownTrackedHealth = Game.TrackedMonsterHealth;
        }
    }
    Shown.Score = Game.Score;
    Shown.Invincibility = Game.Invincibility;
    Shown.Health = Game.Health;
    Shown.Lives = Game.Lives;
    Shown.HealthBottles = Game.HealthBottles;
    Shown.Grenades = Game.Grenades;
    Shown.LightningBolts = Game.LightningBolts;
    Shown.Keys = Game.Keys;
}
