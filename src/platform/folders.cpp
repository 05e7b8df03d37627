#include "platform/folders.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/runtime.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace jex::platform {

namespace fs = std::filesystem;

FoldersState Folders;

namespace {

// The environment variable's value as a path; empty when unset.
fs::path EnvironmentPath(const char* name) {
#ifdef _WIN32
    // The wide form keeps names outside the ANSI code page whole.
    std::wstring wide(name, name + std::char_traits<char>::length(name));
    if (const wchar_t* v = _wgetenv(wide.c_str())) return fs::path(v);
#else
    if (const char* v = std::getenv(name)) return fs::path(v);
#endif
    return {};
}

}  // namespace

void SetDataFolder(std::string folder) { Folders.DataFolder = std::move(folder); }

const std::string& DataFolder() { return Folders.DataFolder; }

std::string DataFilePath(std::string_view name) {
    if (Folders.DataFolder.empty()) return std::string(name);
    return NameOf(PathOf(Folders.DataFolder) / PathOf(name));
}

std::string ExecutableFolder() {
    fs::path program;
#ifdef _WIN32
    // The buffer grows until the whole name fits (long paths pass MAX_PATH).
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        if (n < buffer.size()) {
            program = fs::path(std::wstring(buffer.data(), n));
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
#else
    std::error_code ec;
    program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
#endif
    return NameOf(program.parent_path());
}

bool FolderIsWritable(const std::string& folder) {
    std::error_code ec;
    fs::path dir = folder.empty() ? fs::path(".") : PathOf(folder);
    if (!fs::is_directory(dir, ec)) return false;
    // Tried with a file of a name of its own, made exclusively, so that a
    // link planted under a fixed name cannot have the check write elsewhere.
    std::string probe;
    try {
        std::FILE* f = CreateTempFileBeside(NameOf(dir / "jexvorz-write-check"), probe, "jexvorz-write-check");
        std::fclose(f);
    } catch (const RuntimeError&) {
        return false;
    }
    RemoveFile(probe);
    return true;
}

std::string UserFilesFolder(std::string_view program) {
#ifdef _WIN32
    fs::path base = EnvironmentPath("APPDATA");
#else
    fs::path base = EnvironmentPath("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and ignored, as desktops treat it:
    // it would name a folder wherever the game started.
    if (base.is_relative()) base.clear();
    if (base.empty()) {
        fs::path home = EnvironmentPath("HOME");
        if (!home.empty()) base = home / ".local" / "share";
    }
#endif
    if (base.empty()) return {};
    return NameOf(base / PathOf(program));
}

}  // namespace jex::platform
