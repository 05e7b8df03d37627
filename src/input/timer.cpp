#include "input/timer.h"

#include "platform/machine.h"
#include "platform/platform.h"
#include "platform/runtime.h"

namespace jex::input {

TimerModule Timer;

namespace {
void TimerExit() {
    platform::HookTimerInterrupt(nullptr);
    ProgramPit(65535);  // 65535, not the BIOS's 65536, whatever the ratio was
}
}  // namespace

void InstallTimer() {
    Timer = TimerModule{};
    platform::HookTimerInterrupt(TimerInterrupt);
    platform::RegisterExitStep(TimerExit);
}

void ProgramPit(uint16_t divisor) { platform::ProgramPitDivisor(divisor); }

void SetTimerRatio(uint8_t ratio) {
    if (ratio == 0) return;  // never requested; a division by zero on the PC
    ProgramPit(static_cast<uint16_t>(65535u / ratio));
    Timer.TimerRatio = ratio;
}

void HookUserTick(void (*handler)()) { Timer.UserTick = handler; }

uint16_t TickCount() {
    platform::Host().Poll();
    return Timer.TickCount;
}

uint16_t TimerRatio() { return Timer.TimerRatio; }

void TimerInterrupt() {
    ++Timer.TickCount;
    // INT 1Ch is raised once per interrupt either way: by us, or by the BIOS
    // handler on every ratio-th one, which also advances its clock.
    if (Timer.TickCount % Timer.TimerRatio == 0) ++Timer.BiosTicks;
    if (Timer.UserTick) Timer.UserTick();
}

}  // namespace jex::input
