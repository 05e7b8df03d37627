// Buffered file access: the reader hands out bytes and lines from a 4096-byte
// read-ahead, the writer collects up to 4097 bytes before each write.
#include "world/buffered_file.h"

#include "platform/runtime.h"

namespace jex::world {

BufferedFilesState BufferedFiles;

void SetWriteFailureHook(WriteFailureHook hook) { BufferedFiles.BeforeWrite = hook; }

// ---- Reader -----------------------------------------------------------------

BufferedReader::~BufferedReader() { Close(); }

void BufferedReader::Open(std::string_view name, uint64_t maxBytes) {
    // Reopening first gives back the previous buffer and its heap reservation.
    Close();
    name_ = std::string(name);
    platform::HeapReservation reservation(kFileBufferBytes, "file buffer");
    auto buffer = std::make_unique<uint8_t[]>(kFileBufferBytes);
    count_ = 0;
    position_ = 0;
    consumed_ = 0;
    file_ = std::make_unique<platform::InputFile>(name);  // a missing file: nothing stays reserved
    if (file_->Size() > maxBytes) {
        // The size is saved for the message because file_ is dropped before the error is raised.
        uint64_t size = file_->Size();
        file_.reset();
        platform::RaiseRuntimeError(platform::kReadFault, name_,
                                    "the file is " + std::to_string(size) + " bytes, more than the " +
                                        std::to_string(maxBytes) + " it can have");
    }
    buffer_ = std::move(buffer);
    reservation.Keep();
    // ReadByte never fills the buffer before reading, so the first chunk must be loaded here.
    Refill();
}

bool BufferedReader::FileAtEnd() const { return !file_ || file_->Position() >= file_->Size(); }

// Loads the next chunk only once the current one is used up, so unread bytes are never
// overwritten. At the end of the file position_ stays equal to count_, which is what AtEnd tests.
void BufferedReader::Refill() {
    if (position_ < count_) return;
    if (FileAtEnd()) return;
    std::size_t got = file_->Read(buffer_.get(), kReadChunkBytes);
    count_ = static_cast<uint16_t>(got);
    position_ = 0;
}

uint8_t BufferedReader::ReadByte() {
    // Reads past the end don't count in consumed_.
    if (position_ >= count_) return kReadPastEndByte;
    uint8_t value = buffer_[position_++];
    ++consumed_;
    // Refilling right after the last buffered byte keeps the next byte visible to ReadLine and
    // AtEnd.
    if (position_ == count_) Refill();
    return value;
}

std::string BufferedReader::ReadLine() {
    std::string line;
    // Past the end ReadByte gives 10, so this loop always ends.
    for (;;) {
        uint8_t b = ReadByte();
        if (b == 13 || b == 10) break;
        // Excess characters are consumed but dropped: a line of 300 gives its first 255, and the
        // next call starts after its line end.
        if (line.size() < kMaxLineLength) line.push_back(static_cast<char>(b));
    }
    // The byte after the line end is looked at in the buffer itself; the
    // refill after each ReadByte makes a line end split across two fills
    // (CR the last byte of one, LF the first of the next) still one line end.
    if (position_ < count_ && (buffer_[position_] == 10 || buffer_[position_] == 13)) {
        // This skips a byte without ReadByte, so it must count it itself, and the refill below
        // must follow.
        ++position_;
        ++consumed_;
    }
    if (position_ >= count_) Refill();
    return line;
}

bool BufferedReader::AtEnd() const { return position_ >= count_ && FileAtEnd(); }

// Can be called repeatedly: the heap is released only while buffer_ exists. name_ and consumed_
// survive for later messages.
void BufferedReader::Close() {
    file_.reset();
    if (buffer_) {
        buffer_.reset();
        platform::HeapRelease(kFileBufferBytes);
    }
    count_ = 0;
    position_ = 0;
}

// ---- Writer -----------------------------------------------------------------

BufferedWriter::~BufferedWriter() { Abandon(); }

void BufferedWriter::Open(std::string_view name) {
    Abandon();
    name_ = std::string(name);
    target_ = platform::ResolveFileName(name);
    count_ = 0;
    writes_ = 0;
    platform::HeapReservation reservation(kFileBufferBytes, "file buffer");
    file_ = platform::CreateTempFileBeside(target_, temp_, name_);
    // Set as soon as the temporary file exists, so that Abandon removes it even if allocating the
    // buffer throws.
    pending_ = true;
    buffer_ = std::make_unique<uint8_t[]>(kFileBufferBytes);
    reservation.Keep();
}

// Needs an open writer, since buffer_ exists only from Open until Finish or Abandon. Flushing at
// the last slot leaves room for the next byte.
void BufferedWriter::WriteByte(uint8_t value) {
    buffer_[count_++] = value;
    if (count_ == kFileBufferBytes) Flush();
}

void BufferedWriter::WriteBytes(std::string_view bytes) {
    for (char c : bytes) WriteByte(static_cast<uint8_t>(c));
}

void BufferedWriter::Flush() {
    if (count_ == 0 || !file_) return;
    ++writes_;
    bool ok = !BufferedFiles.BeforeWrite || BufferedFiles.BeforeWrite(name_, writes_);
    ok = ok && std::fwrite(buffer_.get(), 1, count_, file_) == count_;
    ok = ok && std::fflush(file_) == 0;
    count_ = 0;
    if (!ok) {
        Abandon();
        platform::RaiseRuntimeError(platform::kWriteFault, name_,
                                    "write fault (disk full?); the old file is kept");
    }
}

void BufferedWriter::Close() {
    Finish();
    Commit();
    platform::SyncFolderOf(target_);
}

void BufferedWriter::Finish() {
    if (!file_) return;
    Flush();
    // Synced before it can be renamed into place: a rename that outlives a
    // power cut must not name an empty file.
    bool ok = platform::SyncFile(file_, temp_);
    ok = (std::fclose(file_) == 0) && ok;
    file_ = nullptr;
    buffer_.reset();
    platform::HeapRelease(kFileBufferBytes);
    if (!ok) {
        Abandon();
        platform::RaiseRuntimeError(platform::kWriteFault, name_,
                                    "write fault (disk full?); the old file is kept");
    }
}

void BufferedWriter::Commit() {
    // Does nothing while the file is still open or when no temporary file waits, so a second
    // Commit is harmless.
    if (!pending_ || file_) return;
    if (!platform::RenameIntoPlace(temp_, target_)) {
        Abandon();
        platform::RaiseRuntimeError(platform::kAccessDenied, name_,
                                    "cannot replace the file; the old file is kept");
    }
    pending_ = false;
}

void BufferedWriter::Abandon() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (pending_) {
        platform::RemoveFile(temp_);
        pending_ = false;
    }
    if (buffer_) {
        buffer_.reset();
        platform::HeapRelease(kFileBufferBytes);
    }
    count_ = 0;
}

}  // namespace jex::world
