/*
 * Holds the one Game object, turns its hero part into a 23-byte record and back, and runs the
 * frames that change it. InitGamePlay comes first; after that FrameTick is called over and over
 * and does a frame's work only when the tick count reaches NextFrameTick. WaitKey blocks outside
 * that rhythm while keeping sound and host served.
 */
#include "play/game_state.h"

#include "creatures/monsters.h"
#include "creatures/projectiles.h"
#include "frontend/settings.h"
#include "input/joystick.h"
#include "input/keyboard.h"
#include "input/timer.h"
#include "platform/platform.h"
#include "play/hero.h"
#include "play/random.h"
#include "play/status_bar.h"
#include "sound/sound_effects.h"

GameState Game;

namespace {

bool LastFrameRan = false;

// Low byte first, whatever the machine's own order: 300 is stored as 2C 01, and -1 as FF FF.
void Put16(uint8_t* p, int16_t v) {
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// The bytes widen to int before the shift, and the cast brings the sign back: FF FF gives 65535,
// then -1.
int16_t Get16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

uint16_t FramePeriod() {
    return static_cast<uint16_t>((TimerRatio() * Config.GameSpeed) / 2);
}

}  // namespace

std::array<uint8_t, kHeroRecordBytes> PackHeroRecord(const GameState& g) {
    std::array<uint8_t, kHeroRecordBytes> b{};
    Put16(&b[0], g.HeroX);
    Put16(&b[2], g.HeroY);
    // Shifting an unsigned copy keeps a negative score's bit pattern intact; 70000 becomes 70 11
    // 01 00.
    uint32_t score = static_cast<uint32_t>(g.Score);
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(score >> (8 * i));
    Put16(&b[8], g.Invincibility);
    Put16(&b[10], g.Health);
    Put16(&b[12], g.Lives);
    Put16(&b[14], g.HealthBottles);
    Put16(&b[16], g.Grenades);
    Put16(&b[18], g.LightningBolts);
    Put16(&b[20], g.Keys);
    b[22] = g.Flying;
    return b;
}

// Reads b[0] to b[22], so the caller must supply 23 bytes. Fields outside the record keep their
// values, and the offsets must match PackHeroRecord.
void UnpackHeroRecord(const uint8_t* b, GameState& g) {
    g.HeroX = Get16(&b[0]);
    g.HeroY = Get16(&b[2]);
    uint32_t score = 0;
    for (int i = 0; i < 4; ++i) score |= static_cast<uint32_t>(b[4 + i]) << (8 * i);
    g.Score = static_cast<int32_t>(score);
    g.Invincibility = Get16(&b[8]);
    g.Health = Get16(&b[10]);
    g.Lives = Get16(&b[12]);
    g.HealthBottles = Get16(&b[14]);
    g.Grenades = Get16(&b[16]);
    g.LightningBolts = Get16(&b[18]);
    g.Keys = Get16(&b[20]);
    g.Flying = b[22];
}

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
    // Counted from the present tick, not the old deadline, so a late frame is not followed by a
    // burst: due at 100 but run at 130 with a period of 6, the next is due at 136.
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
    // A prompt in play waits for a key as a menu does.
    InputContext now = CurrentInputContext();
    InputContextScope waiting(now == InputContext::Play ? InputContext::Menu : now);
    while (!KeyWaiting()) {
        SoundIdle();
        Host().Yield();
    }
    return GetKey();
}

// A hit starts a cooldown of 5, which FrameTick lowers once a frame; hits landing before it
// reaches 0 cost no health and make no sound.
void HurtHero(int16_t amount) {
    if (Game.DamageCooldown > 0) return;
    PlayEffect(6);
    Game.Health = static_cast<int16_t>(Game.Health - amount);
    Game.DamageCooldown = 5;
}
