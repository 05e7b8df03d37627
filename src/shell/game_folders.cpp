#include "shell/game_folders.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/folders.h"

namespace jex::shell {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDataFiles[] = {"gdata.cga", "litt.chr", "epps.lst"};
constexpr const char* kUserFolderName = "JexVorz";

// A game unpacked where the player may not write (Program Files, a read-only
// share) still keeps its settings, saves and high scores: in the user's own
// folder, which every user may write, and the data stays where it is.
void MovePlayerFilesIfUnwritable() {
    if (platform::FolderIsWritable(".")) return;
    std::string user = platform::UserFilesFolder(kUserFolderName);
    std::error_code ec;
    if (user.empty() || (fs::create_directories(platform::PathOf(user), ec), !platform::FolderIsWritable(user)))
        return;
    fs::path data = fs::absolute(
        platform::DataFolder().empty() ? fs::path(".") : platform::PathOf(platform::DataFolder()), ec);
    if (ec) return;
    fs::current_path(platform::PathOf(user), ec);
    if (ec) return;
    platform::SetDataFolder(platform::NameOf(data.lexically_normal()));
    std::fprintf(stderr,
                 "jexvorz: the current folder cannot be written; settings, saved games and high "
                 "scores are kept in %s\n",
                 user.c_str());
}

}  // namespace

bool HoldsGameData(const std::string& folder) {
    for (const char* name : kDataFiles) {
        if (platform::FileExists(platform::NameOf(platform::PathOf(folder) / name))) return true;
    }
    return false;
}

std::string SetUpGameFolders(const host::HostOptions& options) {
    if (!options.DataFolder.empty()) {
        std::error_code ec;
        if (!fs::is_directory(platform::PathOf(options.DataFolder), ec)) {
            return "--data: \"" + options.DataFolder + "\" is not a folder";
        }
        platform::SetDataFolder(options.DataFolder);
    } else if (HoldsGameData(".")) {
        platform::SetDataFolder("");
    } else if (std::string program = platform::ExecutableFolder(); !program.empty() && HoldsGameData(program)) {
        platform::SetDataFolder(program);
    } else {
        platform::SetDataFolder("");
    }
    MovePlayerFilesIfUnwritable();
    return "";
}

}  // namespace jex::shell
