/*
 * Carries the error report, the exit chain, the heap account and console output. The chain and the
 * account share the Runtime record, and a reservation that does not fit is thrown as a
 * RuntimeError.
 */
#include "platform/runtime.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace jex::platform {

// The report is built once here because what() hands out a pointer into it. Empty parts are left
// out with their colon: code 203 with no file gives "Runtime error 203: heap overflow".
RuntimeError::RuntimeError(int code, std::string file, std::string reason)
    : code_(code), file_(std::move(file)), reason_(std::move(reason)) {
    report_ = "Runtime error " + std::to_string(code_);
    if (!file_.empty()) report_ += ": " + file_;
    if (!reason_.empty()) report_ += ": " + reason_;
}

std::string RuntimeError::Report() const { return report_; }

void RaiseRuntimeError(int code, std::string file, std::string reason) {
    throw RuntimeError(code, std::move(file), std::move(reason));
}

// The limit counts bytes of the input, not of the result: an escape byte 0x1B counts as one but
// comes out as the four characters "\x1b".
std::string QuotedForMessage(std::string_view text) {
    constexpr unsigned char kFirstPrintable = 0x20;
    constexpr unsigned char kDelete = 0x7F;
    static const char kDigits[] = "0123456789abcdef";
    std::string quoted;
    std::size_t shown = std::min(text.size(), kQuotedMostChars);
    for (std::size_t i = 0; i < shown; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= kFirstPrintable && c < kDelete) {
            quoted += static_cast<char>(c);
        } else {
            quoted += "\\x";
            quoted += kDigits[c >> 4];
            quoted += kDigits[c & 15];
        }
    }
    if (shown < text.size()) quoted += "...";
    return quoted;
}

RuntimeState Runtime;

void RegisterExitStep(ExitStep step) { Runtime.ExitSteps.push_back(step); }

// A step that throws leaves the earlier-registered ones in the list, so another call carries on
// with them.
void RunExitSteps() {
    // Each step is taken off before it runs, so a step that fails cannot
    // run twice.
    while (!Runtime.ExitSteps.empty()) {
        ExitStep step = Runtime.ExitSteps.back();
        Runtime.ExitSteps.pop_back();
        step();
    }
}

void ResetHeap() { Runtime.HeapFree = kHeapSize; }

// A block of exactly the free size still fits. The test comes before the subtraction, so a refused
// block leaves the account unchanged.
void HeapReserve(std::size_t bytes, std::string_view what) {
    if (static_cast<int64_t>(bytes) > Runtime.HeapFree) {
        RaiseRuntimeError(kHeapOverflow, std::string(what), "heap overflow");
    }
    Runtime.HeapFree -= static_cast<int32_t>(bytes);
}

void HeapRelease(std::size_t bytes) {
    Runtime.HeapFree += static_cast<int32_t>(bytes);
    if (Runtime.HeapFree > kHeapSize) Runtime.HeapFree = kHeapSize;
}

int32_t FreeHeap() { return Runtime.HeapFree; }

// Flushed at once, so the line is not left waiting in the buffer.
void ConsoleLine(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void ConsoleText(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

}  // namespace jex::platform
