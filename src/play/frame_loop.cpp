/*
 * Paces play against the 16-bit tick counter: FrameTick is called over and over, handles a waiting
 * key each time, and runs a game frame once NextFrameTick is reached. A frame moves the hero
 * first, then monsters on alternate frames, then projectiles. InitGamePlay resets the state this
 * relies on, and FrameRan tells whether the latest call ran a frame.
 */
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
#include "play/play_module.h"
#include "game/random.h"
#include "play/status_bar.h"
#include "sound/sound_effects.h"

namespace jex::play {

namespace {

uint16_t FramePeriod() { return static_cast<uint16_t>((input::TimerRatio() * config::Config.GameSpeed) / 2); }

}  // namespace

void InitGamePlay() {
    game::Game = game::GameState{};
    Play.LastFrameRan = false;
    Play.Clock = FrameClock{};
    Play.WalkToggle = false;
    ResetHeroControls();
    game::Randomize(platform::Host().RandomSeed());
    input::PollJoystick();
    input::CentreJoystick();
}

void FrameTick() {
    Play.LastFrameRan = false;
    sound::SoundIdle();
    if (input::KeyWaiting()) HandleKeyCommand();

    Play.Clock.LastTick = input::TickCount();
    ++Play.Clock.IdleCycles;
    // The original compared the 16-bit counts directly and could stall for a
    // whole wrap of the counter; the signed difference keeps frames coming.
    if (static_cast<int16_t>(Play.Clock.LastTick - Play.Clock.NextFrameTick) < 0) return;

    Play.LastFrameRan = true;
    // Counts from now, not from the missed moment, so late frames are not made up in a burst.
    Play.Clock.NextFrameTick = static_cast<uint16_t>(Play.Clock.LastTick + FramePeriod());
    if (Play.Clock.IdleCycles > game::Game.MaxIdleCycles) game::Game.MaxIdleCycles = Play.Clock.IdleCycles;
    Play.Clock.IdleCycles = 0;
    Play.Clock.HalfRateToggle = !Play.Clock.HalfRateToggle;

    if (input::Joystick.Present && config::Config.JoystickEnabled) ApplyJoystick();
    if (config::Config.CustomKeys) ApplyKeyState();
    if (game::Game.Hero.DamageCooldown > 0) --game::Game.Hero.DamageCooldown;
    UpdateHero();
    UpdateStatusBar();
    if (game::Game.Hero.FireCooldown > 0) --game::Game.Hero.FireCooldown;
    if (game::Game.Hero.Invincibility > 0) game::Game.Hero.Health = 100;

    // Monsters move every second frame and invincibility drops every fourth, so a value of 10
    // lasts about 40 frames.
    if (Play.Clock.HalfRateToggle) {
        Play.Clock.QuarterRateToggle = !Play.Clock.QuarterRateToggle;
        if (game::Game.Hero.Invincibility > 0 && Play.Clock.QuarterRateToggle) --game::Game.Hero.Invincibility;
        creatures::MonsterPass();
    }
    creatures::ProjectilePass();
}

bool FrameRan() { return Play.LastFrameRan; }

void ResyncFrameTimer() {
    uint16_t d = static_cast<uint16_t>(Play.Clock.NextFrameTick - Play.Clock.LastTick);
    // The unsigned difference catches both cases: a frame too far ahead, and one already past,
    // since 100 - 105 wraps to 65531. Either way the next frame is set one period from LastTick.
    if (d > 16u * input::TimerRatio()) {
        Play.Clock.NextFrameTick = static_cast<uint16_t>(Play.Clock.LastTick + FramePeriod());
    }
}

uint8_t WaitKey() {
    // A prompt in play waits for a key as a menu does.
    platform::InputContext now = platform::CurrentInputContext();
    // The scope object restores the former context on return.
    platform::InputContextScope waiting(now == platform::InputContext::Play ? platform::InputContext::Menu : now);
    while (!input::KeyWaiting()) {
        sound::SoundIdle();
        platform::Host().Yield();
    }
    return input::GetKey();
}

}  // namespace jex::play
