#include "hosts/common/program_output.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#endif

namespace jex::hosts::common {

#ifdef _WIN32

namespace {

constexpr const wchar_t* kLogName = L"jexvorz.log";
constexpr const wchar_t* kTitle = L"Jex`s Vorz";

// Set once at start-up by the program, as the host is: not game state.
struct ProgramOutputState {
    bool Seen = true;  // a console, a file or a pipe takes the messages
    std::wstring Log;  // without one: the log file, as a full name
};
ProgramOutputState Output;

DWORD StandardHandleType(DWORD which) {
    HANDLE h = GetStdHandle(which);
    if (h == nullptr || h == INVALID_HANDLE_VALUE) return FILE_TYPE_UNKNOWN;
    return GetFileType(h);
}

bool SentToFileOrPipe(DWORD which) {
    DWORD type = StandardHandleType(which);
    return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

std::wstring Wide(const std::string& text) {
    int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

std::string Narrow(const std::wstring& text) {
    int n =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), n, nullptr,
                        nullptr);
    return narrow;
}

// Points a stream at a file. The old C library (msvcrt, and Wine's) reopens
// no stream that had no handle at start-up, as in a program of the window
// subsystem started without a console: it is handed one first, the null
// device's.
bool PointStreamAt(std::FILE* stream, int descriptor, const std::wstring& file, const wchar_t* mode) {
    std::fflush(stream);
    if (_wfreopen(file.c_str(), mode, stream)) return true;
#ifndef _UCRT
    int null = _wopen(L"NUL", _O_WRONLY);
    if (null < 0) return false;
    _dup2(null, descriptor);
    _close(null);
    stream->_file = descriptor;
    return _wfreopen(file.c_str(), mode, stream) != nullptr;
#else
    return false;
#endif
}

// Both streams to the log, the second appending, so that their lines keep
// their order.
bool SendOutputTo(const std::wstring& file, const wchar_t* mode) {
    if (!PointStreamAt(stdout, 1, file, mode) || !PointStreamAt(stderr, 2, file, L"a")) return false;
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    return true;
}

std::string ReadLog() {
    std::ifstream in(std::filesystem::path(Output.Log), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

void StartProgramOutput() {
    bool out = SentToFileOrPipe(STD_OUTPUT_HANDLE), err = SentToFileOrPipe(STD_ERROR_HANDLE);
    if (out && err) return;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!out) PointStreamAt(stdout, 1, L"CONOUT$", L"w");
        if (!err) PointStreamAt(stderr, 2, L"CONOUT$", L"w");
        return;
    }
    // Wine hands a program started from a terminal that terminal.
    if (out || StandardHandleType(STD_OUTPUT_HANDLE) == FILE_TYPE_CHAR) return;
    wchar_t folder[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, folder);
    if (n == 0 || n > MAX_PATH) return;
    std::wstring log = std::wstring(folder, n) + L"jexvorz-" + std::to_wstring(GetCurrentProcessId()) + L".log";
    if (!SendOutputTo(log, L"w")) return;
    Output.Seen = false;
    Output.Log = log;
}

void KeepLogBesideSettings() {
    if (Output.Seen) return;
    std::fflush(stdout);
    std::string early = ReadLog();
    std::wstring early_name = Output.Log;
    wchar_t full[MAX_PATH * 4];
    DWORD n = GetFullPathNameW(kLogName, MAX_PATH * 4, full, nullptr);
    if (n == 0 || n >= MAX_PATH * 4) return;
    std::wstring log(full, n);
    if (!SendOutputTo(log, L"w")) {
        // The folder took no log: the one in the temporary folder goes on.
        SendOutputTo(early_name, L"a");
        return;
    }
    std::fwrite(early.data(), 1, early.size(), stdout);
    std::fflush(stdout);
    Output.Log = log;
    DeleteFileW(early_name.c_str());
}

bool OutputIsSeen() { return Output.Seen; }

void ShowInMessageBox(const std::string& text, bool error) {
    MessageBoxW(nullptr, Wide(text).c_str(), kTitle,
                MB_OK | MB_SETFOREGROUND | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

void ShowEndingMessage(int exitCode) {
    if (Output.Seen || exitCode == 0) return;
    std::fflush(stdout);
    std::fflush(stderr);
    std::string last;
    std::istringstream lines(ReadLog());
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) last = line;
    }
    if (last.empty()) last = "The game ended with an error.";
    ShowInMessageBox(last + "\n\nThe game's messages are in " + Narrow(Output.Log) + ".", true);
}

#else

void StartProgramOutput() {}
void KeepLogBesideSettings() {}
bool OutputIsSeen() { return true; }
void ShowInMessageBox(const std::string&, bool) {}
void ShowEndingMessage(int) {}

#endif

}  // namespace jex::hosts::common
