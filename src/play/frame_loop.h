// The frame loop that plays a game: one frame when the tick count says one
// is due, and the waits that keep it in step.
#pragma once

#include <cstdint>

namespace jex::play {

// Start-up step: every field to its start value, the random generator seeded
// from the clock, the joystick's present position taken as its centre.
void InitGamePlay();
void FrameTick();
// Whether the latest FrameTick ran a frame (the shell yields when not).
bool FrameRan();
void ResyncFrameTimer();
uint8_t WaitKey();

}  // namespace jex::play
