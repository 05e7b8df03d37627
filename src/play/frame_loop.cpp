/*
 * Paces play by a 16-bit tick count. FrameTick serves the sound and one waiting key, then runs a
 * frame only once the count has reached NextFrameTick: input first, then the hero, monsters and
 * projectiles. The state lives in game::Game and Play, which InitGamePlay sets up before the first
 * tick. ResyncFrameTimer repairs the deadline after other code has borrowed NextFrameTick for its
 * own waits.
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

// Ticks from one frame to the next, so a higher GameSpeed plays slower: a ratio of 4 and a speed
// of 3 give 6.
uint16_t FramePeriod() { return static_cast<uint16_t>((input::TimerRatio() * config::Config.GameSpeed) / 2); }

}  // namespace

void InitGamePlay() {
    game::Game = game::GameState{};
    Play.LastFrameRan = false;
    ResetHeroControls();
    game::Randomize(platform::Host().RandomSeed());
    input::PollJoystick();
    input::CentreJoystick();
}

void FrameTick() {
    Play.LastFrameRan = false;
    sound::SoundIdle();
    if (input::KeyWaiting()) HandleKeyCommand();

    game::Game.LastTick = input::TickCount();
    ++game::Game.IdleCycles;
    // The original compared the 16-bit counts directly and could stall for a
    // whole wrap of the counter; the signed difference keeps frames coming.
    if (static_cast<int16_t>(game::Game.LastTick - game::Game.NextFrameTick) < 0) return;

    Play.LastFrameRan = true;
    game::Game.NextFrameTick = static_cast<uint16_t>(game::Game.LastTick + FramePeriod());
    if (game::Game.IdleCycles > game::Game.MaxIdleCycles) game::Game.MaxIdleCycles = game::Game.IdleCycles;
    game::Game.IdleCycles = 0;
    game::Game.HalfRateToggle = !game::Game.HalfRateToggle;

    if (input::Joystick.Present && config::Config.JoystickEnabled) ApplyJoystick();
    if (config::Config.CustomKeys) ApplyKeyState();
    if (game::Game.DamageCooldown > 0) --game::Game.DamageCooldown;
    UpdateHero();
    UpdateStatusBar();
    if (game::Game.FireCooldown > 0) --game::Game.FireCooldown;
    if (game::Game.Invincibility > 0) game::Game.Health = 100;

    // Monsters move on every second frame and Invincibility drops on every fourth, so a value of
    // 300 lasts about 1200 frames.
    if (game::Game.HalfRateToggle) {
        game::Game.QuarterRateToggle = !game::Game.QuarterRateToggle;
        if (game::Game.Invincibility > 0 && game::Game.QuarterRateToggle) --game::Game.Invincibility;
        creatures::MonsterPass();
    }
    creatures::ProjectilePass();
}

bool FrameRan() { return Play.LastFrameRan; }

void ResyncFrameTimer() {
    // The unsigned distance catches a deadline already passed as well as one far ahead: 100
    // against a LastTick of 105 gives 65531.
    uint16_t d = static_cast<uint16_t>(game::Game.NextFrameTick - game::Game.LastTick);
    if (d > 16u * input::TimerRatio()) {
        game::Game.NextFrameTick = static_cast<uint16_t>(game::Game.LastTick + FramePeriod());
    }
}

uint8_t WaitKey() {
    // A prompt in play waits for a key as a menu does.
    platform::InputContext now = platform::CurrentInputContext();
    platform::InputContextScope waiting(now == platform::InputContext::Play ? platform::InputContext::Menu : now);
    while (!input::KeyWaiting()) {
        sound::SoundIdle();
        platform::Host().Yield();
    }
    return input::GetKey();
}

}  // namespace jex::play
