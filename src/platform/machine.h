// The parts of the PC the game programmed directly, kept as plain state so
// that any host can drive them: the CGA video memory, the timer chip's
// channel 0, the keyboard data port and the BIOS keyboard buffer.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace jex::platform {

constexpr int kVideoBytes = 16384;
using VideoMemory = std::array<uint8_t, kVideoBytes>;

// The picture at segment 0xB800 in CGA layout (even lines, then odd lines at
// 0x2000).
VideoMemory& Video();

// ---- Programmable interval timer, channel 0 ----------------------------
constexpr uint32_t kPitClock = 1193182;
using InterruptHandler = void (*)();

// Installs the handler run at every timer interrupt (INT 8); nullptr unhooks.
void HookTimerInterrupt(InterruptHandler handler);
// Loads channel 0's divisor (0 counts as 65536); the next tick comes one new
// period after the latest one.
void ProgramPitDivisor(uint16_t divisor);
uint16_t PitDivisor();
// Runs every tick that is due by the host clock; returns how many ran.
int ServiceTimer(uint64_t nowMicros);
// The moment the next tick falls due.
uint64_t NextTickMicros();
// The nominal time of the tick being handled (or of the latest one).
uint64_t CurrentTickMicros();
// Ticks delivered since start-up, never wrapping (the scripts' clock).
uint64_t TicksSinceStart();
// Resets the timer chip (tests and start-up): divisor 65535 from time t.
void ResetPit(uint64_t nowMicros);

// ---- Keyboard controller and BIOS keyboard buffer -----------------------
struct BiosKeystroke {
    uint8_t Char = 0;
    uint8_t Scan = 0;
};

// Installs the handler run for every byte from the keyboard (INT 9).
void HookKeyboardInterrupt(InterruptHandler handler);
// A byte arrives from the keyboard; the BIOS makes the keystroke of it, if any.
void DeliverKeyByte(uint8_t byte, std::optional<BiosKeystroke> keystroke);
// What the keyboard handler reads from port 0x60.
uint8_t KeyboardPort();
// The BIOS's own INT 9 work for the current byte: queue its keystroke.
void BiosKeyboardHandler();

// The BIOS data area's ring of 16 two-byte entries at 0040:001E..003D with
// its head and tail offsets, as the keyboard handler trims it.
struct BiosKeyBuffer {
    uint16_t Head = 0x1E;
    uint16_t Tail = 0x1E;
    std::array<BiosKeystroke, 16> Entries{};
};
BiosKeyBuffer& BiosKeys();
bool BiosKeyAvailable();
// Removes the oldest keystroke; the buffer must not be empty.
BiosKeystroke BiosTakeKey();
// Counts key bytes delivered, so a host can tell whether input arrived.
uint64_t KeyBytesDelivered();
// The keyboard port and the BIOS ring emptied, the hooked handler kept.
void ResetKeyboardMachine();

// ---- The machine's state, in one record ----------------------------------
struct PitState {
    uint16_t Divisor = 65535;
    uint64_t PhaseStart = 0;  // when the divisor was loaded
    uint64_t TicksInPhase = 0;
    uint64_t TicksTotal = 0;
    uint64_t CurrentTick = 0;
    bool InService = false;
    InterruptHandler Handler = nullptr;
};

struct KeyboardMachine {
    uint8_t Port = 0;
    std::optional<BiosKeystroke> Pending;
    InterruptHandler Handler = nullptr;
    BiosKeyBuffer Buffer;
    uint64_t BytesDelivered = 0;
};

struct MachineState {
    PitState Pit;
    KeyboardMachine Keyboard;
    VideoMemory Video{};
};
extern MachineState Machine;

}  // namespace jex::platform
