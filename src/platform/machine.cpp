// The emulated PC parts: timer channel 0 paced by the host clock, the
// keyboard port and the BIOS keyboard ring.
#include "platform/machine.h"

namespace jex::platform {

namespace {

__extension__ typedef unsigned __int128 Wide;

struct PitState {
    uint16_t Divisor = 65535;
    uint64_t PhaseStart = 0;  // when the divisor was loaded
    uint64_t TicksInPhase = 0;
    uint64_t TicksTotal = 0;
    uint64_t CurrentTick = 0;
    bool InService = false;
    InterruptHandler Handler = nullptr;
};
PitState Pit;

struct KeyboardMachine {
    uint8_t Port = 0;
    std::optional<BiosKeystroke> Pending;
    InterruptHandler Handler = nullptr;
    BiosKeyBuffer Buffer;
    uint64_t BytesDelivered = 0;
};
KeyboardMachine Kbd;

VideoMemory VideoRam{};

uint32_t EffectiveDivisor() { return Pit.Divisor == 0 ? 65536u : Pit.Divisor; }

uint64_t DueTime(uint64_t tickInPhase) {
    return Pit.PhaseStart + static_cast<uint64_t>(Wide(tickInPhase) * EffectiveDivisor() * 1000000u / kPitClock);
}

// A host that was stopped (a debugger, a suspended laptop) does not get a
// burst of thousands of ticks afterwards: the timer starts again from now.
constexpr uint64_t kMaxCatchUpMicros = 1000000;

}  // namespace

VideoMemory& Video() { return VideoRam; }

void HookTimerInterrupt(InterruptHandler handler) { Pit.Handler = handler; }

void ProgramPitDivisor(uint16_t divisor) {
    // Keep the phase of the running count when a tick is being handled, so
    // the new rate starts from that tick's own moment.
    uint64_t start = Pit.InService ? Pit.CurrentTick : DueTime(Pit.TicksInPhase);
    Pit.Divisor = divisor;
    Pit.PhaseStart = start;
    Pit.TicksInPhase = 0;
}

uint16_t PitDivisor() { return Pit.Divisor; }

int ServiceTimer(uint64_t nowMicros) {
    if (Pit.InService) return 0;
    Pit.InService = true;
    int ran = 0;
    uint64_t due = DueTime(Pit.TicksInPhase + 1);
    if (nowMicros > due && nowMicros - due > kMaxCatchUpMicros) {
        Pit.PhaseStart = nowMicros;
        Pit.TicksInPhase = 0;
        due = DueTime(1);
    }
    while (due <= nowMicros) {
        ++Pit.TicksInPhase;
        ++Pit.TicksTotal;
        Pit.CurrentTick = due;
        if (Pit.Handler) Pit.Handler();
        ++ran;
        due = DueTime(Pit.TicksInPhase + 1);
    }
    Pit.InService = false;
    return ran;
}

uint64_t NextTickMicros() { return DueTime(Pit.TicksInPhase + 1); }
uint64_t CurrentTickMicros() { return Pit.CurrentTick; }
uint64_t TicksSinceStart() { return Pit.TicksTotal; }

void ResetPit(uint64_t nowMicros) {
    InterruptHandler handler = Pit.Handler;
    Pit = PitState{};
    Pit.PhaseStart = nowMicros;
    Pit.CurrentTick = nowMicros;
    Pit.Handler = handler;
}

void HookKeyboardInterrupt(InterruptHandler handler) { Kbd.Handler = handler; }

void DeliverKeyByte(uint8_t byte, std::optional<BiosKeystroke> keystroke) {
    Kbd.Port = byte;
    Kbd.Pending = keystroke;
    ++Kbd.BytesDelivered;
    if (Kbd.Handler) {
        Kbd.Handler();
    } else {
        BiosKeyboardHandler();
    }
    Kbd.Pending.reset();
}

uint8_t KeyboardPort() { return Kbd.Port; }

void BiosKeyboardHandler() {
    if (!Kbd.Pending) return;
    BiosKeyBuffer& b = Kbd.Buffer;
    uint16_t next = static_cast<uint16_t>(b.Tail + 2);
    if (next > 0x3C) next = 0x1E;
    if (next != b.Head) {  // a full ring drops the keystroke (the BIOS beeped)
        b.Entries[(b.Tail - 0x1E) / 2] = *Kbd.Pending;
        b.Tail = next;
    }
    Kbd.Pending.reset();
}

BiosKeyBuffer& BiosKeys() { return Kbd.Buffer; }

bool BiosKeyAvailable() { return Kbd.Buffer.Head != Kbd.Buffer.Tail; }

BiosKeystroke BiosTakeKey() {
    BiosKeyBuffer& b = Kbd.Buffer;
    BiosKeystroke k = b.Entries[(b.Head - 0x1E) / 2];
    b.Head = static_cast<uint16_t>(b.Head + 2);
    if (b.Head > 0x3C) b.Head = 0x1E;
    return k;
}

uint64_t KeyBytesDelivered() { return Kbd.BytesDelivered; }

void ResetKeyboardMachine() {
    InterruptHandler handler = Kbd.Handler;
    Kbd = KeyboardMachine{};
    Kbd.Handler = handler;
}

}  // namespace jex::platform
