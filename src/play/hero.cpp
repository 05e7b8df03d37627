// The hero. The input steps only record intentions (walk, jump) or act at
// once (fire, drink, prompts); UpdateHero applies the intentions once a frame
// through the collision probes, passes to the neighbouring screen or band,
// touches the tiles under the hero and plays the death sequence.
#include "play/hero.h"

#include <algorithm>

#include "config/settings.h"
#include "creatures/monsters.h"
#include "creatures/probes.h"
#include "creatures/projectiles.h"
#include "game/effects.h"
#include "game/game_state.h"
#include "game/playfield.h"
#include "game/random.h"
#include "graphics/drawing.h"
#include "input/joystick.h"
#include "input/keyboard.h"
#include "input/timer.h"
#include "platform/platform.h"
#include "play/frame_loop.h"
#include "play/items.h"
#include "play/level_start.h"
#include "play/prompts.h"
#include "sound/sound_effects.h"
#include "world/level_map.h"

namespace {

// The cheat key: a capital letter (typed with Shift) that no help page or
// menu mentions. It is not the second code of any extended key either, so an
// arrow or function key left in the buffer cannot set it off.
constexpr uint8_t kCheatKey = 'J';
constexpr int16_t kCheatInvincibility = 300;

constexpr uint8_t kKeyEsc = 27;
constexpr uint8_t kKeySpace = ' ';
constexpr uint8_t kScanUp = 72;
constexpr uint8_t kScanDown = 80;
constexpr uint8_t kScanLeft = 75;
constexpr uint8_t kScanRight = 77;

constexpr int16_t kWalkStep = 2;
constexpr int16_t kFallStep = 2;
constexpr int16_t kLongestProbe = 8;  // a rise is probed at most 8 pixels at a time
constexpr int16_t kBottleHealth = 10;
constexpr int16_t kFullHealth = 100;
constexpr int16_t kRemainsSprite = 135;
// The death sequence's waits, in ticks times TimerRatio.
constexpr int kDeathEffectTicks = 2;
constexpr int kDeathPauseTicks = 91;  // about five seconds

uint8_t PrevButtonC = 0;
uint8_t PrevButtonD = 0;

void Jump() {
    if (!Game.Flying && !Game.Airborne) {
        Game.JumpCounter = kJumpRise;
    } else if (Game.Flying) {
        Game.JumpCounter = kFlyingStroke;
    }
}

// Waits until the tick count reaches the given value; the signed difference
// keeps the wait short across the wrap of the 16-bit count.
void WaitForTick(uint16_t due) {
    while (static_cast<int16_t>(TickCount() - due) < 0) Host().Yield();
}

// A tile the hero may pass into between bands: empty, or any passable code.
bool OpenTile(uint8_t code) { return code == 0 || code >= 9; }

void Rise() {
    int16_t s = Game.JumpCounter;
    if (Game.JumpCounter > 8) s = static_cast<int16_t>(s - 2);
    int16_t r;
    if (s <= kLongestProbe) {
        r = ProbeUpSpan(static_cast<int16_t>(Game.HeroX + 2), Game.HeroY, 5, s);
    } else {
        r = ProbeUpSpan(static_cast<int16_t>(Game.HeroX + 2), Game.HeroY, 5, kLongestProbe);
        // The original measured the rest of a long rise from the starting
        // place too, which could leave the hero inside a tile above; here it
        // is measured from where the first 8 pixels took the hero.
        if (r == kLongestProbe) {
            r = static_cast<int16_t>(r + ProbeUpSpan(static_cast<int16_t>(Game.HeroX + 2),
                                                     static_cast<int16_t>(Game.HeroY - kLongestProbe), 5,
                                                     static_cast<int16_t>(s - kLongestProbe)));
        }
    }
    Game.HeroY = static_cast<int16_t>(Game.HeroY - r);
    if (Game.HeroY & 1) Game.HeroY = static_cast<int16_t>(Game.HeroY + 1);
    --Game.JumpCounter;
    if (Game.Flying && Game.JumpCounter > kFlyingStroke) AddEffect(EffectQuiet, Game.HeroX, Game.HeroY);
}

void Walk() {
    if (Game.HeroX == kHeroRightmostX && Game.FacingRight == 1 && Map.ScreenColumn != kScreensPerBand) {
        EnterScreen(static_cast<int16_t>(Map.ScreenColumn + 1), Map.CurrentBand);
        Game.HeroX = 0;
    }
    if (Game.HeroX == 0 && Game.FacingRight == 0 && Map.ScreenColumn != 1) {
        EnterScreen(static_cast<int16_t>(Map.ScreenColumn - 1), Map.CurrentBand);
        Game.HeroX = kHeroRightmostX;
    }
    int16_t d;
    if (Game.FacingRight) {
        d = ProbeRightSpan(static_cast<int16_t>(Game.HeroX + 7), Game.HeroY, 9, kWalkStep);
    } else {
        d = static_cast<int16_t>(-ProbeLeftSpan(static_cast<int16_t>(Game.HeroX + 2), Game.HeroY, 9, kWalkStep));
    }
    Game.HeroX = static_cast<int16_t>(Game.HeroX + d);
    if (Game.HeroX < 0) Game.HeroX = 0;
    if (!Game.Flying && d != 0) {
        Game.WalkToggle = !Game.WalkToggle;
        Game.HeroFrame = static_cast<int16_t>((Game.FacingRight ? 1 : 3) + (Game.WalkToggle ? 1 : 0));
    }
}

void Gravity() {
    if (Game.GravityPause != 0) {
        --Game.GravityPause;
        return;
    }
    int16_t f = ProbeLanding(Game.HeroX, Game.HeroY, kFallStep);
    if (Game.JumpCounter == 0) Game.HeroY = static_cast<int16_t>(Game.HeroY + f);
    Game.Airborne = f > 0;
    if (f > 0 && !Game.Flying) Game.WalkToggle = false;
}

void PassBands() {
    if (!Map.TallLevel) return;
    int16_t p = static_cast<int16_t>((Game.HeroX + 3) / 10);
    int16_t q = static_cast<int16_t>((Game.HeroX + 6) / 10);
    int16_t sc = Map.ScreenColumn;
    if (Game.HeroY == kHeroLowestY && Map.CurrentBand < Map.BandCount - 1 && Game.JumpCounter == 0) {
        int16_t below = static_cast<int16_t>(Map.CurrentBand + 1);
        if (OpenTile(TileAt(p, 0, sc, below)) && OpenTile(TileAt(q, 0, sc, below))) {
            EnterScreen(sc, below);
            Game.HeroY = 0;
        }
    }
    if (Game.HeroY <= 0 && Game.JumpCounter > 0 && Map.CurrentBand > 0) {
        int16_t above = static_cast<int16_t>(Map.CurrentBand - 1);
        if (OpenTile(TileAt(p, kScreenTileRows - 1, sc, above)) &&
            OpenTile(TileAt(q, kScreenTileRows - 1, sc, above))) {
            EnterScreen(sc, above);
            Game.HeroY = kHeroLowestY;
        } else {
            Game.HeroY = 0;
        }
    }
}

void LoseLife() {
    DrawHero();
    --Game.Lives;
    Game.Health = kFullHealth;
    int v = static_cast<int>(Random(10));
    if (Game.Flying) v = 6;
    AddEffect(v > 5 ? EffectBurst : EffectLongBurst, Game.HeroX, Game.HeroY);
    PlayEffect(7);

    // The effects run to their end at their own pace; NextFrameTick times the
    // waits and is pulled back by ResyncFrameTimer afterwards.
    uint16_t ratio = TimerRatio();
    Game.NextFrameTick = static_cast<uint16_t>(TickCount() + ratio);
    while (EffectCount() > 0) {
        WaitForTick(Game.NextFrameTick);
        Game.NextFrameTick = static_cast<uint16_t>(TickCount() + kDeathEffectTicks * ratio);
        AnimateEffects();
    }
    if (v < 6) DrawSprite(Game.HeroX, Game.HeroY, kRemainsSprite, 1);

    Host().Present();
    Game.NextFrameTick = static_cast<uint16_t>(TickCount() + kDeathPauseTicks * ratio);
    while (static_cast<int16_t>(TickCount() - Game.NextFrameTick) < 0 && !KeyWaiting()) Host().Yield();
    while (KeyWaiting()) GetKey();

    RemoveAllMonsters();
    Game.HeroX = 0;
    Game.HeroY = 0;
    Game.Walking = false;
    Game.HeroFrame = 1;
    Game.WalkToggle = false;
    EnterScreen(1, 0);
    MapPosition target;
    MapPosition start{0, 0, static_cast<uint8_t>(Map.ScreenColumn), static_cast<uint8_t>(Map.CurrentBand)};
    if (FindLink(start, &target)) {
        Game.HeroX = static_cast<int16_t>(target.Column * 10);
        Game.HeroY = static_cast<int16_t>(target.Row * 10);
        if (target.ScreenColumn != Map.ScreenColumn || target.Band != Map.CurrentBand) {
            EnterScreen(target.ScreenColumn, target.Band);
        }
    }
    RedrawPlayfield();
}

}  // namespace

void FireHeroWeapon() {
    if (Game.LightningBolts == 0) Game.LightningSelected = false;
    if (!Game.LightningSelected) {
        if (Game.HeroBullets < kMaxHeroBullets && Game.FireCooldown == 0) {
            FireProjectile(Game.HeroX, Game.HeroY, 0, static_cast<uint8_t>(Game.FacingRight), false);
        }
    } else if (Game.LightningBolts > 0 && Game.FireCooldown == 0) {
        FireProjectile(Game.HeroX, Game.HeroY, 3, static_cast<uint8_t>(Game.FacingRight), false);
        --Game.LightningBolts;
    }
}

void ThrowGrenade() {
    if (Game.Grenades > 0 && !Game.Flying) {
        FireProjectile(Game.HeroX, Game.HeroY, 2, static_cast<uint8_t>(Game.FacingRight + 3), false);
        --Game.Grenades;
    }
}

void DrinkBottle() {
    if (Game.HealthBottles > 0 && Game.Health < kFullHealth) {
        --Game.HealthBottles;
        Game.Health = static_cast<int16_t>(std::min<int>(kFullHealth, Game.Health + kBottleHealth));
        PlayEffect(5);
    }
}

void HandleKeyCommand() {
    uint8_t k = GetKey();
    if (k == kCheatKey) Game.Invincibility = kCheatInvincibility;
    uint8_t upper = (k >= 'a' && k <= 'z') ? static_cast<uint8_t>(k - 'a' + 'A') : k;
    if (upper == 'Q') QuitPrompt();
    if (upper == 'P') PauseGame();
    if (k == kKeyEsc) Game.MenuRequested = true;

    if (Config.CustomKeys) {
        if (k == 0) GetKey();
        return;
    }
    if (upper == 'H') DrinkBottle();
    if (upper == 'G') ThrowGrenade();
    if (upper == 'N') Game.LightningSelected = !Game.LightningSelected;
    if (k == kKeySpace) FireHeroWeapon();
    if (k != 0) return;

    switch (GetKey()) {
        case kScanUp: Jump(); break;
        case kScanDown: Game.Walking = false; break;
        case kScanLeft:
            Game.FacingRight = 0;
            Game.Walking = true;
            break;
        case kScanRight:
            Game.FacingRight = 1;
            Game.Walking = true;
            break;
        default: break;
    }
}

void ApplyKeyState() {
    Game.Walking = false;
    if (ControlDown(kControlLeft)) {
        Game.FacingRight = 0;
        Game.Walking = true;
    }
    if (ControlDown(kControlRight)) {
        Game.FacingRight = 1;
        Game.Walking = true;
    }
    if (ControlDown(kControlJump)) Jump();
    if (ControlDown(kControlFire) && Game.FireCooldown == 0) FireHeroWeapon();
    if (ControlDown(kControlSelectWeapon)) {
        ReleaseControl(kControlSelectWeapon);
        Game.LightningSelected = !Game.LightningSelected;
    }
    if (ControlDown(kControlTossGrenade) && Game.Grenades > 0 && !Game.Flying) {
        ReleaseControl(kControlTossGrenade);
        ThrowGrenade();
    }
    if (ControlDown(kControlUseBottle) && Game.HealthBottles > 0 && Game.Health < kFullHealth) {
        ReleaseControl(kControlUseBottle);
        DrinkBottle();
    }
}

void ApplyJoystick() {
    PollJoystick();
    bool fire = JoystickButton(1);
    bool jump = JoystickButton(2);
    uint8_t buttonC = JoystickButton(3) ? 1 : 0;
    uint8_t buttonD = JoystickButton(4) ? 1 : 0;

    if (JoystickXCentred()) {
        Game.Walking = false;
    } else {
        Game.Walking = true;
        Game.FacingRight = Joystick.X < Joystick.CentreX ? 0 : 1;
    }
    if (jump) Jump();
    if (fire && Game.FireCooldown == 0 && !buttonC) FireHeroWeapon();
    if (buttonC && buttonC != PrevButtonC) {
        if (fire) {
            ThrowGrenade();
        } else {
            Game.LightningSelected = !Game.LightningSelected;
        }
    }
    if (buttonD && buttonD != PrevButtonD) DrinkBottle();
    PrevButtonC = buttonC;
    PrevButtonD = buttonD;
}

void UpdateHero() {
    DrawHero();
    if (Game.JumpCounter > 0) Rise();
    if (Game.Walking) Walk();
    if (Game.Flying) {
        Game.WalkToggle = !Game.WalkToggle;
        Game.HeroFrame = Game.WalkToggle ? 2 : 1;
    }
    Gravity();
    PassBands();
    TouchTiles();
    DrawHero();
    if (Game.Health < 1) LoseLife();
}

void RedrawPlayfield() {
    DrawPlayfield();
    DrawHero();
    ResyncFrameTimer();
}

void ResetHeroControls() {
    PrevButtonC = 0;
    PrevButtonD = 0;
}
