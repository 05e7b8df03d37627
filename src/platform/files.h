// Files named relative to the current directory. Where the exact name is
// missing, a name that differs only in letter case is used, as DOS would.
// Every failure raises the "Runtime error" of runtime.h.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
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
bool FileExists(std::string_view name);

// Whole-file reading; runtime error 2 when missing, 100 when unreadable.
std::vector<uint8_t> ReadWholeFile(std::string_view name);

// Writes the bytes under a temporary name beside the file, then renames it
// over the old one, so that a crash or a full disk leaves the old file whole.
// Runtime error 5 when the folder refuses, 101 when the write fails.
void WriteFileAtomically(std::string_view name, const std::vector<uint8_t>& bytes);

// A file open for reading in bytes, for readers that go through a buffer.
class InputFile {
public:
    explicit InputFile(std::string_view name);  // runtime error 2 when missing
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
