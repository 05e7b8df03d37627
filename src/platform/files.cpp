/*
 * Finds, reads and replaces the player's files. A requested name first goes through
 * ResolveFileName, and the match it gives is what gets opened or replaced, while errors name what
 * the caller asked for. Reading goes through InputFile, which checks what it opened before a byte
 * is read. Writing keeps one order: temporary file beside the target, sync, close, rename, folder
 * sync; a failure up to the rename leaves the old file as it was. The hooks, the sync switch and
 * the count behind temporary names are shared through Files.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/runtime.h"

namespace jex::platform {

namespace fs = std::filesystem;

FilesState Files;

namespace {

// Tries of fresh names before a temporary file is given up on: each clash is
// a file left by a run with the same process number.
constexpr int kTempNameTries = 64;
#ifndef _WIN32
constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask
#endif

// The cast matters: tolower is undefined for negative values, which UTF-8 bytes above 127 are
// where char is signed. It works on one byte at a time, so a letter of several bytes is not folded
// as a letter.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The sizes are compared first because std::equal is given no end for b and would read past it.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Digits are put in front, lowest first: 419 gives 3, then a, then 1, so "1a3". The do loop makes
// 0 give "0" instead of an empty string.
std::string Hex(unsigned long value) {
    static const char kDigits[] = "0123456789abcdef";
    std::string s;
    do {
        s.insert(s.begin(), kDigits[value & 15]);
        value >>= 4;
    } while (value != 0);
    return s;
}

// The DOS error a failed open stands for, with its words.
[[noreturn]] void RaiseOpenError(int error, const std::string& name) {
#ifdef _WIN32
    // Windows opens a device, or finds nothing, for "CON.map": the player
    // hears why, not that the file is missing.
    if (IsWindowsDeviceName(NameOf(PathOf(name).filename()))) {
        RaiseRuntimeError(kFileNotFound, name, "is a device name on Windows, not a file (use another name)");
    }
#endif
    // No case needs a break, since RaiseRuntimeError throws.
    switch (error) {
        case ENOENT:
        case ENOTDIR: RaiseRuntimeError(kFileNotFound, name, "file not found");
        case EACCES:
        case EPERM:
        case EROFS: RaiseRuntimeError(kAccessDenied, name, "access denied");
        case EISDIR: RaiseRuntimeError(kAccessDenied, name, "is a folder, not a file");
        case ELOOP: RaiseRuntimeError(kAccessDenied, name, "is a link that leads round in a loop");
        default: RaiseRuntimeError(kReadFault, name, std::string("cannot open: ") + std::strerror(error));
    }
}

#ifdef _WIN32
unsigned long ProcessNumber() { return static_cast<unsigned long>(::_getpid()); }
#else
unsigned long ProcessNumber() { return static_cast<unsigned long>(::getpid()); }
#endif

}  // namespace

std::filesystem::path PathOf(std::string_view name) {
#ifdef _WIN32
    return fs::path(std::u8string(name.begin(), name.end()));
#else
    return fs::path(std::string(name));
#endif
}

std::string NameOf(const std::filesystem::path& path) {
#ifdef _WIN32
    std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
#else
    return path.string();
#endif
}

// Only the last part of the name is matched without regard to case; the folder part has to be
// right as given. With several matches the first the directory listing yields wins, and that order
// is not defined.
std::string ResolveFileName(std::string_view name) {
    std::error_code ec;
    fs::path path = PathOf(name);
    // symlink_status looks at the link itself, so a link to nothing still counts as the exact
    // name.
    if (fs::exists(fs::symlink_status(path, ec))) return NameOf(path);
    fs::path folder = path.parent_path();
    // "." serves only for the listing. The result is built from the original folder, so a bare
    // name comes back bare, without "./" before it.
    fs::path dir = folder.empty() ? fs::path(".") : folder;
    std::string leaf = NameOf(path.filename());
    // A folder that cannot be listed ends the loop through ec, and the name goes back unchanged
    // for the caller's open to fail on.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        fs::path candidate = it->path().filename();
        if (SameIgnoringCase(NameOf(candidate), leaf)) {
            return NameOf(folder.empty() ? candidate : folder / candidate);
        }
    }
    return NameOf(path);
}

bool FileExists(std::string_view name) {
    std::error_code ec;
    fs::path path = PathOf(ResolveFileName(name));
    if (fs::exists(path, ec)) return true;
    // A link that leads round in a loop is there, and opening it says so; a
    // link to nothing stays missing.
    return ec.value() == ELOOP;
}

bool IsRegularFileHere(const std::string& name) {
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(PathOf(name), ec));
}

// A link is never reported, even one that leads to a folder, and a name that is missing or cannot
// be examined gives false.
bool IsNonFileHere(const std::string& name) {
    std::error_code ec;
    fs::file_status st = fs::symlink_status(PathOf(name), ec);
    if (ec || !fs::exists(st)) return false;
    return !fs::is_regular_file(st) && !fs::is_symlink(st);
}

void RemoveFile(const std::string& name) {
#ifdef _WIN32
    ::_wunlink(PathOf(name).c_str());
#else
    ::unlink(name.c_str());
#endif
}

std::vector<uint8_t> ReadWholeFile(std::string_view name, uint64_t maxBytes) {
    InputFile file(name);
    if (file.Size() > maxBytes) {
        RaiseRuntimeError(kReadFault, std::string(name),
                          "the file is " + std::to_string(file.Size()) + " bytes, more than the " +
                              std::to_string(maxBytes) + " it can have");
    }
    std::vector<uint8_t> bytes(static_cast<std::size_t>(file.Size()));
    std::size_t got = file.Read(bytes.data(), bytes.size());
    // The size was taken at opening, so a file that has shrunk since then comes up short here. An
    // empty file passes, with 0 bytes wanted and 0 read.
    if (got != bytes.size()) RaiseRuntimeError(kReadFault, std::string(name), "read fault");
    return bytes;
}

std::FILE* CreateTempFileBeside(const std::string& target, std::string& tempName, std::string_view displayName) {
    for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
        // For target "SAVE.DAT", process number 4660 and count 0 this gives
        // "SAVE.DAT.1234-0.tmp~". The count rises with each try, so a clash leads to a different
        // name. IsTempFileFor must accept whatever is built here.
        tempName =
            target + "." + Hex(ProcessNumber()) + "-" + Hex(Files.TempNamesMade++) + std::string(kTempFileSuffix);
#ifdef _WIN32
        // Made new or not at all: a file or link already of that name fails it.
        int fd = ::_wopen(PathOf(tempName).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                          _S_IREAD | _S_IWRITE);
        if (fd >= 0) {
            std::FILE* f = ::_fdopen(fd, "wb");
            if (f) return f;
            ::_close(fd);
            RemoveFile(tempName);
            break;
        }
#else
        int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
        if (fd >= 0) {
            // From here the stream owns the descriptor, and the caller's fclose closes both. If no
            // stream can be made, the new file is removed again and no other name is tried, as the
            // name was not the trouble.
            std::FILE* f = ::fdopen(fd, "wb");
            if (f) return f;
            ::close(fd);
            ::unlink(tempName.c_str());
            break;
        }
#endif
        // Only a name already taken is worth another try; a refusing folder or a full disk would
        // fail the same way each time.
        if (errno != EEXIST) break;
    }
    RaiseRuntimeError(kAccessDenied, std::string(displayName), "cannot create the file");
}

bool IsTempFileFor(std::string_view name, std::string_view target) {
    // This check keeps the substr calls below in range: rest is at least as long as the suffix.
    if (name.size() < target.size() + kTempFileSuffix.size()) return false;
    if (!SameIgnoringCase(name.substr(0, target.size()), target)) return false;
    std::string_view rest = name.substr(target.size());
    if (!SameIgnoringCase(rest.substr(rest.size() - kTempFileSuffix.size()), kTempFileSuffix)) return false;
    // What stands between target and suffix decides. For "SAVE.DAT.1234-0.tmp~" it is ".1234-0", a
    // dot followed by hex digits and dashes, which passes. "SAVE.DAT.bak.tmp~" leaves ".bak" and
    // fails on the k, so such a file is kept.
    std::string_view middle = rest.substr(0, rest.size() - kTempFileSuffix.size());
    if (middle.empty()) return true;  // the older fixed name
    if (middle.size() < 2 || middle[0] != '.') return false;
    return std::all_of(middle.begin() + 1, middle.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == '-'; });
}

// The process number in a name is not compared with running games, so the caller must hold the
// folder lock, or another game's half-written file could be removed. Targets must be bare names,
// as they are compared with names that have no folder.
void RemoveLeftoverTempFiles(const std::vector<std::string>& targets) {
    std::error_code ec;
    // Names are gathered first and removed afterwards, because removing entries during a listing
    // leaves it undefined what the listing still shows.
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
        std::string leaf = NameOf(it->path().filename());
        for (const std::string& target : targets) {
            if (IsTempFileFor(leaf, target)) leftovers.push_back(it->path());
        }
    }
    for (const fs::path& p : leftovers) {
        std::error_code status;
        fs::file_status s = fs::symlink_status(p, status);
        // A folder of that name is nobody's temporary file; leave it.
        if (!status && !fs::is_directory(s)) RemoveFile(NameOf(p));
    }
}

void SetRenameHook(RenameHook hook) { Files.BeforeRename = hook; }
void SetSyncHook(SyncHook hook) { Files.OnSync = hook; }
// Off also silences OnSync, which is called only after this switch is checked; SyncFile still
// flushes.
void SetSyncEnabled(bool enabled) { Files.SyncEnabled = enabled; }

bool RenameIntoPlace(const std::string& from, const std::string& to) {
    // The hook runs while the old file is still in place, and before it is known whether the
    // rename succeeds.
    if (Files.BeforeRename) Files.BeforeRename(to);
#ifdef _WIN32
    DWORD flags = MOVEFILE_REPLACE_EXISTING | (Files.SyncEnabled ? MOVEFILE_WRITE_THROUGH : 0);
    return MoveFileExW(PathOf(from).c_str(), PathOf(to).c_str(), flags) != 0;
#else
    std::error_code ec;
    fs::rename(PathOf(from), PathOf(to), ec);
    return !ec;
#endif
}

bool SyncFile(std::FILE* file, const std::string& name) {
    // The stream's own buffer must reach the system first, since the sync below covers only what
    // the system has been given.
    if (std::fflush(file) != 0) return false;
    if (!Files.SyncEnabled) return true;
    if (Files.OnSync) Files.OnSync(SyncKind::File, name);
#ifdef _WIN32
    return FlushFileBuffers(reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file)))) != 0;
#else
    // fdatasync would leave the size out on some file systems; the file is
    // new, so its size is part of what must last.
    int fd = ::fileno(file);
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        // A file system that cannot sync (a pipe's, some special ones) has
        // nothing more to give; a failure to write is an error.
        return errno == EINVAL || errno == EROFS;
    }
    return true;
#endif
}

void SyncFolderOf(const std::string& name) {
    if (!Files.SyncEnabled) return;
    fs::path folder = PathOf(name).parent_path();
    std::string dir = folder.empty() ? std::string(".") : NameOf(folder);
    // The hook is told on Windows too, where no folder sync follows.
    if (Files.OnSync) Files.OnSync(SyncKind::Folder, dir);
#ifndef _WIN32
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // A folder that cannot be synced (a few file systems refuse) leaves the
    // renames as durable as the system makes them; nothing more can be done.
    while (::fsync(fd) != 0 && errno == EINTR) {
    }
    ::close(fd);
#endif
}

// Expects a name without its folder. "Con .txt" is cut at the first dot to "Con ", loses the space
// and becomes "CON".
bool IsWindowsDeviceName(std::string_view name) {
    std::string base(name.substr(0, name.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (base == device) return true;
    }
    constexpr std::size_t kPortNameLength = 4;  // "COM1", "LPT9"
    if (base.size() != kPortNameLength) return false;
    bool port = base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0;
    // Any digit counts, 0 included; "COM10" has five characters and was turned away above.
    return port && std::isdigit(static_cast<unsigned char>(base[3]));
}

void WriteFileAtomically(std::string_view name, const std::vector<uint8_t>& bytes) {
    WriteFileAtomically(name, [&bytes](std::FILE* f) {
        // An empty vector succeeds without a call to fwrite, since its data() may be null.
        return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    });
}

// The write callback must leave the stream open and report failure by returning false, because the
// sync and the close follow here.
void WriteFileAtomically(std::string_view name, const std::function<bool(std::FILE*)>& write) {
    std::string target = ResolveFileName(name);
    std::string temp;
    std::FILE* f = CreateTempFileBeside(target, temp, name);
    bool ok = write(f);
    ok = ok && SyncFile(f, temp);
    // The close comes first in the expression so that it happens even after a failed write. It can
    // itself report a late write error, and Windows needs the file closed before it is renamed or
    // removed.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        RemoveFile(temp);
        RaiseRuntimeError(kWriteFault, std::string(name), "write fault (disk full?)");
    }
    if (!RenameIntoPlace(temp, target)) {
        RemoveFile(temp);
        RaiseRuntimeError(kAccessDenied, std::string(name), "cannot replace the file");
    }
    // Synced only after the rename, since it is the folder's new entry that has to last.
    SyncFolderOf(target);
}

InputFile::InputFile(std::string_view name) : name_(name) {
    std::string path = ResolveFileName(name);
#ifdef _WIN32
    // Windows has no pipes nor devices under plain names (the game refuses
    // device names): what is not a regular file is refused before any read.
    fs::path file = PathOf(path);
    std::error_code ec;
    fs::file_status st = fs::status(file, ec);
    if (IsWindowsDeviceName(NameOf(file.filename()))) {
        RaiseRuntimeError(kFileNotFound, name_, "is a device name on Windows, not a file (use another name)");
    }
    if (st.type() == fs::file_type::not_found) RaiseRuntimeError(kFileNotFound, name_, "file not found");
    if (fs::is_directory(st)) RaiseRuntimeError(kAccessDenied, name_, "is a folder, not a file");
    if (ec) RaiseRuntimeError(kReadFault, name_, "cannot open: " + ec.message());
    if (!fs::is_regular_file(st)) RaiseRuntimeError(kAccessDenied, name_, "is not a file (a pipe or a device)");
    file_ = ::_wfopen(file.c_str(), L"rb");
    if (!file_) RaiseOpenError(errno, name_);
    uint64_t size = fs::file_size(file, ec);
    size_ = ec ? 0 : size;
#else
    // Opened without waiting, so that a pipe cannot hold the game until a
    // writer comes; what is not a regular file is refused before any read.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) RaiseOpenError(errno, name_);
    struct stat st {};
    // A constructor that throws never runs the destructor, so each failure from here on closes the
    // descriptor itself. errno is saved first because close may change it.
    if (::fstat(fd, &st) != 0) {
        int error = errno;
        ::close(fd);
        RaiseOpenError(error, name_);
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        RaiseRuntimeError(kAccessDenied, name_, "is a folder, not a file");
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        RaiseRuntimeError(kAccessDenied, name_, "is not a file (a pipe or a device)");
    }
    int flags = ::fcntl(fd, F_GETFL);
    // Not waiting was wanted only for the open; reads go back to the ordinary blocking mode.
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file_ = ::fdopen(fd, "rb");
    if (!file_) {
        ::close(fd);
        RaiseRuntimeError(kReadFault, name_, "cannot open");
    }
    size_ = static_cast<uint64_t>(st.st_size);
#endif
}

InputFile::~InputFile() {
    if (file_) std::fclose(file_);
}

std::size_t InputFile::Read(uint8_t* into, std::size_t count) {
    std::size_t got = std::fread(into, 1, count, file_);
    // A short count alone means the end of the file; only the stream's error flag makes it a
    // fault.
    if (got < count && std::ferror(file_)) RaiseRuntimeError(kReadFault, name_, "read fault");
    position_ += got;
    return got;
}

void InputFile::Seek(uint64_t position) {
    if (std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0) {
        RaiseRuntimeError(kReadFault, name_, "seek failed");
    }
    // Updated only after the seek succeeded, so Position keeps its old value when an error is
    // raised.
    position_ = position;
}

}  // namespace jex::platform
