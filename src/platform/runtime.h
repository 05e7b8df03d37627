// Run-time support that DOS and the Pascal run-time library gave the game:
// the run-time error report, the chain of exit steps, the heap figures and
// the text console.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace jex::platform {

// DOS and run-time library error numbers used in the "Runtime error" report.
enum DosError : int {
    kFileNotFound = 2,
    kPathNotFound = 3,
    kAccessDenied = 5,
    kReadFault = 100,
    kWriteFault = 101,
    kHeapOverflow = 203,
};

// A failed file operation or an unusable file. The shell catches it, prints
// "Runtime error N" with the file and the reason, runs the exit chain and
// ends the program with a non-zero code.
class RuntimeError : public std::exception {
public:
    RuntimeError(int code, std::string file, std::string reason);
    int Code() const { return code_; }
    const std::string& File() const { return file_; }
    const std::string& Reason() const { return reason_; }
    // "Runtime error 2: jex.cfg: file not found"
    std::string Report() const;
    const char* what() const noexcept override { return report_.c_str(); }

private:
    int code_;
    std::string file_;
    std::string reason_;
    std::string report_;
};

[[noreturn]] void RaiseRuntimeError(int code, std::string file, std::string reason);

// Outside input as a message quotes it: at most kQuotedMostChars of it (a
// million-digit number is not repeated whole) with "..." after, and every
// control character and byte past ASCII as \xNN, so that a junk file
// cannot send escape codes to the player's terminal.
constexpr std::size_t kQuotedMostChars = 40;
std::string QuotedForMessage(std::string_view text);

// Ends the program at once with an exit code (help text, fatal messages);
// the exit chain still runs.
struct ProgramHalt {
    int ExitCode = 0;
};

// The player closed the window (or a headless run reached --exit-after):
// the program ends the normal way, saving settings and printing the report.
struct CloseRequest {};

// ---- Exit chain -----------------------------------------------------------
using ExitStep = void (*)();
void RegisterExitStep(ExitStep step);
// Runs the registered steps in reverse order of registration, each once.
void RunExitSteps();

// ---- Heap -----------------------------------------------------------------
// The game's heap is accounted, not real: modules reserve and release their
// blocks here so that the report's figures and the memory tests behave as on
// a 640K machine.
constexpr int32_t kHeapSize = 400000;
void ResetHeap();
// Reserves a block; a heap overflow (203) when it does not fit.
void HeapReserve(std::size_t bytes, std::string_view what);
void HeapRelease(std::size_t bytes);
int32_t FreeHeap();

// A block reserved on construction and released when the guard goes out of
// scope, an exception included, unless Keep() hands it to the record that
// frees it later.
class HeapReservation {
public:
    HeapReservation(std::size_t bytes, std::string_view what) : bytes_(bytes) { HeapReserve(bytes, what); }
    ~HeapReservation() {
        if (!kept_) HeapRelease(bytes_);
    }
    HeapReservation(const HeapReservation&) = delete;
    HeapReservation& operator=(const HeapReservation&) = delete;
    void Keep() { kept_ = true; }

private:
    std::size_t bytes_;
    bool kept_ = false;
};

// The exit chain and the heap's free bytes, in one record.
struct RuntimeState {
    std::vector<ExitStep> ExitSteps;
    int32_t HeapFree = kHeapSize;
};

extern RuntimeState Runtime;

// ---- Text console --------------------------------------------------------
void ConsoleLine(std::string_view text);
// Text without the line end (the report's last line may stay open).
void ConsoleText(std::string_view text);

}  // namespace jex::platform
