// Files named relative to the current directory. Where the exact name is
// missing, a name that differs only in letter case is used, as DOS would.
// Every failure raises the "Runtime error" of runtime.h.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace jex::platform {

// File names are UTF-8 everywhere in the game; these turn them into paths
// and back. On Linux they are the bytes as they are; on Windows a narrow
// path would be read in the local code page, which is not always UTF-8.
std::filesystem::path PathOf(std::string_view name);
std::string NameOf(const std::filesystem::path& path);

// The name to open: the exact one when it exists, else a case-insensitive
// match in the same folder, else the name unchanged.
std::string ResolveFileName(std::string_view name);
// Whether anything is there under the name (a folder or a pipe too, so that
// opening it says what is wrong instead of the game taking it for missing).
bool FileExists(std::string_view name);

// Whole-file reading of a regular file of at most maxBytes: runtime error 2
// when missing, 5 when it may not be read or is a folder, a pipe or a
// device, 100 when it is larger than maxBytes or the read fails. The size is
// checked before any memory is taken for it.
std::vector<uint8_t> ReadWholeFile(std::string_view name, uint64_t maxBytes);

// Writes the bytes under a temporary name beside the file, then renames it
// over the old one, so that a crash or a full disk leaves the old file whole.
// Runtime error 5 when the folder refuses, 101 when the write fails.
void WriteFileAtomically(std::string_view name, const std::vector<uint8_t>& bytes);
// The same with the bytes written by write into the open temporary file
// (false when it failed).
void WriteFileAtomically(std::string_view name, const std::function<bool(std::FILE*)>& write);

// A new file beside target for writing, under a name of its own
// ("<target>.<unique>.tmp~"), created exclusively and never through a link,
// so a planted file or link of that name cannot redirect the write. Returns
// the open file and sets tempName; runtime error 5 (naming displayName)
// when it cannot be created.
std::FILE* CreateTempFileBeside(const std::string& target, std::string& tempName, std::string_view displayName);
// The name of the write-check probe (folders.h), whose leftovers a killed
// run may leave in the player's folder.
inline constexpr std::string_view kWriteCheckName = "jexvorz-write-check";
// The ending of every temporary file the game writes.
inline constexpr std::string_view kTempFileSuffix = ".tmp~";
// Whether name is a temporary file the game made for target (of this naming
// or the older "<target>.tmp~"), letter case aside.
bool IsTempFileFor(std::string_view name, std::string_view target);
// Removes the temporary files a killed run left beside these targets in the
// current directory. Links are removed themselves, never followed.
void RemoveLeftoverTempFiles(const std::vector<std::string>& targets);

// Whether the name is a regular file itself, not a link to one nor a folder.
bool IsRegularFileHere(const std::string& name);
// Whether something other than a file or a link is under the name (a
// folder, a pipe, a device): what a rename into place would fail on, or
// would replace without a word.
bool IsNonFileHere(const std::string& name);
// Removes the file or link of that name (a link itself, never what it names);
// nothing happens when there is none.
void RemoveFile(const std::string& name);

// Renames a finished file into place (the one way every writer does it), so
// that a test can stop the program at a chosen rename. False when it fails.
// On Windows the rename is written through to the disk before it returns.
bool RenameIntoPlace(const std::string& from, const std::string& to);
// Test hook: called with the target before each rename of RenameIntoPlace.
using RenameHook = void (*)(const std::string& target);
void SetRenameHook(RenameHook hook);

// A rename is atomic but not durable: after a power cut the new name may
// point at a file whose bytes never reached the disk. So each file is
// synced before it is renamed into place, and its folder after, as careful
// stores do. SyncFile flushes and syncs an open file (fsync;
// FlushFileBuffers on Windows): false when it fails. SyncFolderOf syncs the
// folder that holds name, so that its renames and removals last (Windows
// writes a rename through by itself).
bool SyncFile(std::FILE* file, const std::string& name);
void SyncFolderOf(const std::string& name);
// Test hook: told of each sync, of a file (with its name) or a folder.
enum class SyncKind : uint8_t { File, Folder };
using SyncHook = void (*)(SyncKind kind, const std::string& name);
void SetSyncHook(SyncHook hook);
// Whether the durability steps run (a benchmark measures a save without).
void SetSyncEnabled(bool enabled);

// Windows opens a device, not a file, for these base names, whatever the
// extension, the letter case or the dots and spaces after them ("nul.map",
// "Con .txt", "COM1").
bool IsWindowsDeviceName(std::string_view leaf);

// What the file functions keep between calls: the test hook and how many
// temporary names this run has made (each is new: pid and count).
struct FilesState {
    RenameHook BeforeRename = nullptr;
    unsigned TempNamesMade = 0;
    SyncHook OnSync = nullptr;
    bool SyncEnabled = true;
};
extern FilesState Files;

// A file open for reading in bytes, for readers that go through a buffer.
// Only regular files open: a pipe would wait for a writer for ever.
class InputFile {
public:
    explicit InputFile(std::string_view name);  // runtime error 2 when missing, 5 when refused
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Reads up to count bytes; returns how many came (0 at the end).
    std::size_t Read(uint8_t* into, std::size_t count);
    uint64_t Size() const { return size_; }
    uint64_t Position() const { return position_; }
    void Seek(uint64_t position);
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    std::FILE* file_ = nullptr;
    uint64_t size_ = 0;
    uint64_t position_ = 0;
};

}  // namespace jex::platform
