// Buffered byte and line reading, and buffered byte writing, for every data
// file the game reads or writes byte by byte: maps, episode lists, Huffman-
// coded files, saved games.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace jex::world {

constexpr int kFileBufferBytes = 4097;
constexpr int kReadChunkBytes = 4096;
constexpr int kMaxLineLength = 255;
// The largest file read byte by byte: far past any of the game's (a map of
// twelve bands is about 50 KB, an episode's story text a few hundred).
constexpr uint64_t kBufferedFileMostBytes = 16ull << 20;
// What ReadByte gives once the file is exhausted: a line feed.
constexpr uint8_t kReadPastEndByte = 10;

class BufferedReader {
public:
    BufferedReader() = default;
    ~BufferedReader();
    BufferedReader(const BufferedReader&) = delete;
    BufferedReader& operator=(const BufferedReader&) = delete;

    // Runtime error 2 when the file is missing, 5 when it is not a regular
    // file, 100 when it is larger than maxBytes (read byte by byte, a file of
    // a hundred gigabytes would hold the game for hours).
    void Open(std::string_view name, uint64_t maxBytes = kBufferedFileMostBytes);
    uint8_t ReadByte();
    // The next line without its line end, cut to 255 characters. One line end
    // is CR or LF, and the byte after it is swallowed too when it is CR or LF
    // (so CR LF, LF CR, but also CR CR and LF LF end one line).
    std::string ReadLine();
    bool AtEnd() const;
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Name() const { return name_; }
    // How many bytes have been handed out so far (for messages).
    uint64_t Offset() const { return consumed_; }

private:
    void Refill();
    bool FileAtEnd() const;

    std::unique_ptr<platform::InputFile> file_;
    std::unique_ptr<uint8_t[]> buffer_;
    uint16_t count_ = 0;
    uint16_t position_ = 0;
    uint64_t consumed_ = 0;
    std::string name_;
};

// Writes through a buffer of 4097 bytes. The bytes go to a temporary file
// beside the target, which Close renames over the old file: a crash or a
// full disk mid-write leaves the old file whole.
class BufferedWriter {
public:
    BufferedWriter() = default;
    // A writer dropped without Close (an error on the way) removes its
    // temporary file and leaves the old file alone.
    ~BufferedWriter();
    BufferedWriter(const BufferedWriter&) = delete;
    BufferedWriter& operator=(const BufferedWriter&) = delete;

    // Runtime error 5 when the temporary file cannot be created.
    void Open(std::string_view name);
    void WriteByte(uint8_t value);
    void WriteBytes(std::string_view bytes);
    // Runtime error 101 when the write fails.
    void Flush();
    // Flushes, closes and renames the file into place.
    void Close();
    // Close in two steps, so that several files can be written whole before
    // any of them replaces its old file: Finish flushes and closes the
    // temporary file, Commit renames it into place.
    void Finish();
    void Commit();
    // Writes done so far (each Flush that had bytes counts one), for tests.
    int WriteCount() const { return writes_; }
    const std::string& TempName() const { return temp_; }

private:
    void Abandon();

    std::FILE* file_ = nullptr;
    bool pending_ = false;  // a temporary file exists that is not yet renamed
    std::unique_ptr<uint8_t[]> buffer_;
    uint16_t count_ = 0;
    int writes_ = 0;
    std::string name_;
    std::string target_;
    std::string temp_;
};

// Test hook: called before each write of a BufferedWriter with the target's
// name and the number of the write (1, 2, ...); returning false makes that
// write fail as a full disk would. Null (the default) lets every write pass.
using WriteFailureHook = bool (*)(const std::string& name, int writeNumber);
void SetWriteFailureHook(WriteFailureHook hook);

struct BufferedFilesState {
    WriteFailureHook BeforeWrite = nullptr;
};
extern BufferedFilesState BufferedFiles;

}  // namespace jex::world
