#include "play/frame_loop.h"

#include "creatures/monsters.h"
#include "creatures/projectiles.h"
#include "game/game_state.h"
#include "config/settings.h"
#include "input/joystick.h"
#include "input/keyboard.h"
#include "input/timer.h"
#include "platform/platform.h"
#include "play/hero.h"
#include "game/random.h"
#include "play/status_bar.h"
#include "sound/sound_effects.h"

namespace {

bool LastFrameRan = false;

uint16_t FramePeriod() { return static_cast<uint16_t>((TimerRatio() * Config.GameSpeed) / 2); }

}  // namespace

void InitGamePlay() {
    Game = GameState{};
    LastFrameRan = false;
    ResetHeroControls();
    Randomize(Host().RandomSeed());
    PollJoystick();
    CentreJoystick();
}

void FrameTick() {
    LastFrameRan = false;
    SoundIdle();
    if (KeyWaiting()) HandleKeyCommand();

    Game.LastTick = TickCount();
    ++Game.IdleCycles;
    // The original compared the 16-bit counts directly and could stall for a
    // whole wrap of the counter; the signed difference keeps frames coming.
    if (static_cast<int16_t>(Game.LastTick - Game.NextFrameTick) < 0) return;

    LastFrameRan = true;
    Game.NextFrameTick = static_cast<uint16_t>(Game.LastTick + FramePeriod());
    if (Game.IdleCycles > Game.MaxIdleCycles) Game.MaxIdleCycles = Game.IdleCycles;
    Game.IdleCycles = 0;
    Game.HalfRateToggle = !Game.HalfRateToggle;

    if (Joystick.Present && Config.JoystickEnabled) ApplyJoystick();
    if (Config.CustomKeys) ApplyKeyState();
    if (Game.DamageCooldown > 0) --Game.DamageCooldown;
    UpdateHero();
    UpdateStatusBar();
    if (Game.FireCooldown > 0) --Game.FireCooldown;
    if (Game.Invincibility > 0) Game.Health = 100;

    if (Game.HalfRateToggle) {
        Game.QuarterRateToggle = !Game.QuarterRateToggle;
        if (Game.Invincibility > 0 && Game.QuarterRateToggle) --Game.Invincibility;
        MonsterPass();
    }
    ProjectilePass();
}

bool FrameRan() { return LastFrameRan; }

void ResyncFrameTimer() {
    uint16_t d = static_cast<uint16_t>(Game.NextFrameTick - Game.LastTick);
    if (d > 16u * TimerRatio()) {
        Game.NextFrameTick = static_cast<uint16_t>(Game.LastTick + FramePeriod());
    }
}

uint8_t WaitKey() {
    while (!KeyWaiting()) {
        SoundIdle();
        Host().Yield();
    }
    return GetKey();
}
