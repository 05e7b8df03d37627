// What play keeps from one frame to the next, in one record: the joystick
// buttons' memories, the frame loop's clock, the hero's walking step, and
// what the status bar shows.
#pragma once

#include <cstdint>

namespace jex::play {

// What the tracked monster's hit points are set to when nothing is shown:
// no monster has that many, so the next update draws them.
constexpr int16_t kNothingShown = INT16_MIN;

// The values the status bar shows, to redraw only the parts that changed.
struct StatusShown {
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

// The frame loop's clock, in the 16-bit ticks of input::TickCount.
struct FrameClock {
    uint16_t LastTick = 0;           // the tick count at the latest FrameTick
    uint16_t NextFrameTick = 0;      // the tick the next frame runs at
    uint16_t IdleCycles = 0;         // FrameTicks since the last frame ran
    bool HalfRateToggle = false;     // flips every frame: the monsters move on every other one
    bool QuarterRateToggle = false;  // flips every other frame: invincibility runs out at a quarter
};

struct PlayModule {
    // The joystick's fire and bottle buttons at the last frame: a press
    // acts once, not every frame it is held.
    uint8_t PrevButtonC = 0;
    uint8_t PrevButtonD = 0;
    bool LastFrameRan = false;  // the last FrameTick let a frame run
    FrameClock Clock;
    bool WalkToggle = false;  // which of the hero's two walking pictures is next
    StatusShown Shown;
};

extern PlayModule Play;

}  // namespace jex::play
