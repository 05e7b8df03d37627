// The timer interrupt: counts ticks at 18.2 × TimerRatio per second and runs
// the user tick (the music player) once per interrupt.
#pragma once

#include <cstdint>

namespace jex::input {

struct TimerModule {
    uint16_t TickCount = 0;
    uint8_t TimerRatio = 1;
    uint32_t BiosTicks = 0;  // the BIOS time of day, every ratio-th interrupt
    void (*UserTick)() = nullptr;
};

extern TimerModule Timer;

// Start-up step: TickCount 0, ratio 1, hooks the interrupt, registers the
// exit step that unhooks it and loads divisor 65535.
void InstallTimer();
void SetTimerRatio(uint8_t ratio);
void ProgramPit(uint16_t divisor);
// The user timer hook (INT 1Ch), run once per timer interrupt.
void HookUserTick(void (*handler)());

// The counter, after running every tick that is due.
uint16_t TickCount();
uint16_t TimerRatio();

// The interrupt handler itself (the platform calls it once per tick).
void TimerInterrupt();

}  // namespace jex::input
