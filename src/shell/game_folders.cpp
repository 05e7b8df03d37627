#include "shell/game_folders.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/folders.h"

namespace jex::shell {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDataFiles[] = {"gdata.cga", "litt.chr", "epps.lst"};
constexpr const char* kUserFolderName = "JexVorz";
// The game looks for its options among this many parameters.
constexpr std::size_t kOptionParameters = 4;

// The command line's file names mean what they meant where the game was
// started, also once the player's files go elsewhere: a relative one is made
// absolute while the current folder is still the one it was given in.
void AnchorToCurrentFolder(std::string& name) {
    if (name.empty()) return;
    fs::path path = platform::PathOf(name);
    if (path.is_absolute()) return;
    std::error_code ec;
    fs::path anchored = fs::absolute(path, ec);
    if (!ec) name = platform::NameOf(anchored);
}

void AnchorCommandLineFiles(hosts::common::HostOptions& options, std::vector<std::string>& params) {
    AnchorToCurrentFolder(options.ScriptFile);
    AnchorToCurrentFolder(options.PlayFile);
    AnchorToCurrentFolder(options.RecordFile);
    AnchorToCurrentFolder(options.SpeakerLog);
    for (hosts::common::TickFile& shot : options.Screenshots) AnchorToCurrentFolder(shot.File);
    for (hosts::common::TickFile& state : options.States) AnchorToCurrentFolder(state.File);
    // The game reads options from its first parameters only, each with the one
    // after it: the level file of -c is the one after a "-c" among them.
    for (std::size_t i = 0; i < kOptionParameters && i + 1 < params.size(); ++i) {
        if (params[i] == "-c") AnchorToCurrentFolder(params[i + 1]);
    }
}

// A game unpacked where the player may not write (Program Files, a read-only
// share) still keeps its settings, saves and high scores: in the user's own
// folder, which every user may write, and the data stays where it is.
void MovePlayerFilesIfUnwritable(hosts::common::HostOptions& options, std::vector<std::string>& params) {
    if (platform::FolderIsWritable(".")) return;
    std::string user = platform::UserFilesFolder(kUserFolderName);
    std::error_code ec;
    if (user.empty() || (fs::create_directories(platform::PathOf(user), ec), !platform::FolderIsWritable(user))) {
        std::fprintf(stderr,
                     "jexvorz: the current folder cannot be written, nor the user's own folder%s%s: settings, "
                     "saved games and high scores cannot be kept\n",
                     user.empty() ? "" : " ", user.c_str());
        return;
    }
    fs::path data = fs::absolute(
        platform::DataFolder().empty() ? fs::path(".") : platform::PathOf(platform::DataFolder()), ec);
    if (ec) return;
    AnchorCommandLineFiles(options, params);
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

std::string SetUpGameFolders(hosts::common::HostOptions& options, std::vector<std::string>& params) {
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
    MovePlayerFilesIfUnwritable(options, params);
    return "";
}

}  // namespace jex::shell
