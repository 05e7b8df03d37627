// The emulated PC parts: timer channel 0 paced by the host clock, the
// keyboard port and the BIOS keyboard ring.
#include "platform/machine.h"

namespace jex::platform {

MachineState Machine;

namespace {

__extension__ typedef unsigned __int128 Wide;

uint32_t EffectiveDivisor() { return Machine.Pit.Divisor == 0 ? 65536u : Machine.Pit.Divisor; }

uint64_t DueTime(uint64_t tickInPhase) {
    return Machine.Pit.PhaseStart +
           static_cast<uint64_t>(Wide(tickInPhase) * EffectiveDivisor() * 1000000u / kPitClock);
}

// A host that was stopped (a debugger, a suspended laptop) does not get a
// burst of thousands of ticks afterwards: the timer starts again from now.
constexpr uint64_t kMaxCatchUpMicros = 1000000;

}  // namespace

VideoMemory& Video() { return Machine.Video; }

void HookTimerInterrupt(InterruptHandler handler) { Machine.Pit.Handler = handler; }

void ProgramPitDivisor(uint16_t divisor) {
    // Keep the phase of the running count when a tick is being handled, so
    // the new rate starts from that tick's own moment.
    uint64_t start = Machine.Pit.InService ? Machine.Pit.CurrentTick : DueTime(Machine.Pit.TicksInPhase);
    Machine.Pit.Divisor = divisor;
    Machine.Pit.PhaseStart = start;
    Machine.Pit.TicksInPhase = 0;
}

uint16_t PitDivisor() { return Machine.Pit.Divisor; }

int ServiceTimer(uint64_t nowMicros) {
    if (Machine.Pit.InService) return 0;
    Machine.Pit.InService = true;
    int ran = 0;
    uint64_t due = DueTime(Machine.Pit.TicksInPhase + 1);
    if (nowMicros > due && nowMicros - due > kMaxCatchUpMicros) {
        Machine.Pit.PhaseStart = nowMicros;
        Machine.Pit.TicksInPhase = 0;
        due = DueTime(1);
    }
    while (due <= nowMicros) {
        ++Machine.Pit.TicksInPhase;
        ++Machine.Pit.TicksTotal;
        Machine.Pit.CurrentTick = due;
        if (Machine.Pit.Handler) Machine.Pit.Handler();
        ++ran;
        due = DueTime(Machine.Pit.TicksInPhase + 1);
    }
    Machine.Pit.InService = false;
    return ran;
}

uint64_t NextTickMicros() { return DueTime(Machine.Pit.TicksInPhase + 1); }
uint64_t CurrentTickMicros() { return Machine.Pit.CurrentTick; }
uint64_t TicksSinceStart() { return Machine.Pit.TicksTotal; }

void ResetPit(uint64_t nowMicros) {
    InterruptHandler handler = Machine.Pit.Handler;
    Machine.Pit = PitState{};
    Machine.Pit.PhaseStart = nowMicros;
    Machine.Pit.CurrentTick = nowMicros;
    Machine.Pit.Handler = handler;
}

void HookKeyboardInterrupt(InterruptHandler handler) { Machine.Keyboard.Handler = handler; }

void DeliverKeyByte(uint8_t byte, std::optional<BiosKeystroke> keystroke) {
    Machine.Keyboard.Port = byte;
    Machine.Keyboard.Pending = keystroke;
    ++Machine.Keyboard.BytesDelivered;
    if (Machine.Keyboard.Handler) {
        Machine.Keyboard.Handler();
    } else {
        BiosKeyboardHandler();
    }
    Machine.Keyboard.Pending.reset();
}

uint8_t KeyboardPort() { return Machine.Keyboard.Port; }

void BiosKeyboardHandler() {
    if (!Machine.Keyboard.Pending) return;
    BiosKeyBuffer& b = Machine.Keyboard.Buffer;
    uint16_t next = static_cast<uint16_t>(b.Tail + 2);
    if (next > 0x3C) next = 0x1E;
    if (next != b.Head) {  // a full ring drops the keystroke (the BIOS beeped)
        b.Entries[(b.Tail - 0x1E) / 2] = *Machine.Keyboard.Pending;
        b.Tail = next;
    }
    Machine.Keyboard.Pending.reset();
}

BiosKeyBuffer& BiosKeys() { return Machine.Keyboard.Buffer; }

bool BiosKeyAvailable() { return Machine.Keyboard.Buffer.Head != Machine.Keyboard.Buffer.Tail; }

BiosKeystroke BiosTakeKey() {
    BiosKeyBuffer& b = Machine.Keyboard.Buffer;
    BiosKeystroke k = b.Entries[(b.Head - 0x1E) / 2];
    b.Head = static_cast<uint16_t>(b.Head + 2);
    if (b.Head > 0x3C) b.Head = 0x1E;
    return k;
}

uint64_t KeyBytesDelivered() { return Machine.Keyboard.BytesDelivered; }

void ResetKeyboardMachine() {
    InterruptHandler handler = Machine.Keyboard.Handler;
    Machine.Keyboard = KeyboardMachine{};
    Machine.Keyboard.Handler = handler;
}

}  // namespace jex::platform
