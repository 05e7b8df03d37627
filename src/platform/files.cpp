#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/runtime.h"

namespace jex::platform {

namespace fs = std::filesystem;

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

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

std::string ResolveFileName(std::string_view name) {
    std::error_code ec;
    fs::path path = PathOf(name);
    if (fs::exists(path, ec)) return NameOf(path);
    fs::path folder = path.parent_path();
    fs::path dir = folder.empty() ? fs::path(".") : folder;
    std::string leaf = NameOf(path.filename());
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
    return fs::is_regular_file(PathOf(ResolveFileName(name)), ec);
}

std::vector<uint8_t> ReadWholeFile(std::string_view name) {
    InputFile file(name);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(file.Size()));
    std::size_t got = file.Read(bytes.data(), bytes.size());
    if (got != bytes.size()) RaiseRuntimeError(kReadFault, std::string(name), "read fault");
    return bytes;
}

void WriteFileAtomically(std::string_view name, const std::vector<uint8_t>& bytes) {
    std::string target = ResolveFileName(name);
    std::string temp = target + ".tmp~";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) RaiseRuntimeError(kAccessDenied, std::string(name), "cannot create the file");
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fflush(f) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        std::remove(temp.c_str());
        RaiseRuntimeError(kWriteFault, std::string(name), "write fault (disk full?)");
    }
    std::error_code ec;
    fs::rename(PathOf(temp), PathOf(target), ec);
    if (ec) {
        std::remove(temp.c_str());
        RaiseRuntimeError(kAccessDenied, std::string(name), "cannot replace the file");
    }
}

InputFile::InputFile(std::string_view name) : name_(name) {
    std::string path = ResolveFileName(name);
    std::error_code ec;
    if (fs::is_directory(PathOf(path), ec)) {
        RaiseRuntimeError(kAccessDenied, name_, "is a folder, not a file");
    }
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) RaiseRuntimeError(kFileNotFound, name_, "file not found");
    if (std::fseek(file_, 0, SEEK_END) == 0) {
        long end = std::ftell(file_);
        if (end > 0) size_ = static_cast<uint64_t>(end);
    }
    std::fseek(file_, 0, SEEK_SET);
}

InputFile::~InputFile() {
    if (file_) std::fclose(file_);
}

std::size_t InputFile::Read(uint8_t* into, std::size_t count) {
    std::size_t got = std::fread(into, 1, count, file_);
    if (got < count && std::ferror(file_)) RaiseRuntimeError(kReadFault, name_, "read fault");
    position_ += got;
    return got;
}

void InputFile::Seek(uint64_t position) {
    if (std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0) {
        RaiseRuntimeError(kReadFault, name_, "seek failed");
    }
    position_ = position;
}

}  // namespace jex::platform
