/*
 * Vets the names of a run's output files up front, then writes the files when their time comes.
 * CheckOutputs takes the names from the options and returns as text the first complaint that
 * OutputProblem makes. WriteOutputFile produces a file in one go and LineOutput one that grows
 * line by line; both look again at what stands under the name, and raise a runtime error instead
 * of returning text.
 */
#include "hosts/common/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/runtime.h"

namespace jex::hosts::common {

namespace fs = std::filesystem;

namespace {

// The sizes are compared first because this form of std::equal reads as many characters of b as a
// has. The casts keep bytes above 127 from reaching tolower as negative values, which it does not
// accept.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

constexpr const char* kNotAFile = "is not a file (a folder, a pipe or a device)";

}  // namespace

// The first test that applies gives the answer. Only the last part of the path is held against
// gameFiles, so "saves/JEX.CFG" is refused when "jex.cfg" is listed, whatever the folder.
std::string OutputProblem(const std::string& name, const std::vector<std::string>& gameFiles) {
    fs::path path = platform::PathOf(name);
    std::string leaf = platform::NameOf(path.filename());
    if (leaf.empty()) return "names a folder, not a file";
    for (const std::string& own : gameFiles) {
        if (SameIgnoringCase(leaf, own)) return "is the name of one of the game's own files; choose another name";
    }
#ifdef _WIN32
    if (platform::IsWindowsDeviceName(leaf)) return "names a device on Windows, not a file; choose another name";
#endif
    // Given an error code, is_directory returns false instead of throwing, so a folder that cannot
    // be examined is reported as missing. An empty parent is a bare name and needs no test.
    std::error_code ec;
    fs::path folder = path.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        return "the folder " + platform::QuotedForMessage(platform::NameOf(folder)) + " does not exist";
    }
    if (platform::IsNonFileHere(name)) return kNotAFile;
    return "";
}

std::string CheckOutputs(const HostOptions& o, const std::vector<std::string>& gameFiles) {
    auto check = [&](const char* option, const std::string& name) -> std::string {
        if (name.empty()) return "";
        std::string problem = OutputProblem(name, gameFiles);
        return problem.empty() ? ""
                               : std::string(option) + " " + platform::QuotedForMessage(name) + ": " + problem;
    };
    std::vector<std::string> problems = {check("--record", o.RecordFile), check("--speaker-log", o.SpeakerLog)};
    for (const TickFile& f : o.Screenshots) problems.push_back(check("--screenshot", f.File));
    for (const TickFile& f : o.States) problems.push_back(check("--state", f.File));
    for (const std::string& p : problems) {
        if (!p.empty()) return p;
    }
    return "";
}

void WriteOutputFile(const std::string& name, const std::function<bool(std::FILE*)>& write) {
    // Said again here: a pipe put in its place since the start would be
    // replaced by the rename without a word.
    if (platform::IsNonFileHere(name)) platform::RaiseRuntimeError(platform::kAccessDenied, name, kNotAFile);
    platform::WriteFileAtomically(name, write);
}

LineOutput::LineOutput(const std::string& name) : name_(name) {
#ifdef _WIN32
    // Windows has no pipes under plain names; its devices are refused by
    // name when the run starts.
    if (platform::IsNonFileHere(name)) platform::RaiseRuntimeError(platform::kAccessDenied, name, kNotAFile);
    file_ = ::_wfopen(platform::PathOf(name).c_str(), L"wb");
    if (!file_) platform::RaiseRuntimeError(platform::kAccessDenied, name, "cannot create the file");
#else
    // Opened without waiting, so that a pipe with no reader fails at once
    // and one with a reader is seen for what it is before any write.
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    // ENXIO is what a pipe without a reader gives to a non-blocking open for writing.
    if (fd < 0) {
        platform::RaiseRuntimeError(
            platform::kAccessDenied, name,
            errno == ENXIO ? kNotAFile : "cannot create the file: " + std::string(std::strerror(errno)));
    }
    // The open descriptor is examined, not the name, so what is tested is what will be written.
    // The open leaves out O_TRUNC, so nothing is emptied before it is known to be a regular file.
    // A throwing constructor runs no destructor, hence the close on each failure.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        platform::RaiseRuntimeError(platform::kAccessDenied, name, kNotAFile);
    }
    if (::ftruncate(fd, 0) != 0) {
        ::close(fd);
        platform::RaiseRuntimeError(platform::kWriteFault, name, "cannot empty the file");
    }
    // Mode "w" does not truncate here, hence the ftruncate above. Once this succeeds the stream
    // owns fd, and fclose closes both.
    file_ = ::fdopen(fd, "w");
    if (!file_) {
        ::close(fd);
        platform::RaiseRuntimeError(platform::kAccessDenied, name, "cannot create the file");
    }
#endif
}

LineOutput::~LineOutput() {
    if (file_) std::fclose(file_);
}

void LineOutput::WriteLine(const std::string& line) {
    // The flush brings a full disk to light at the line that hit it, not at a later one or at the
    // close, whose result is not looked at.
    bool ok = std::fputs(line.c_str(), file_) >= 0 && std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
    if (!ok) platform::RaiseRuntimeError(platform::kWriteFault, name_, "write fault (disk full?)");
}

}  // namespace jex::hosts::common
