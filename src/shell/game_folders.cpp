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
// An install lays the data here, below the prefix that holds the program's
// folder (games/ or bin/), as Debian's games are laid out.
constexpr const char* kInstalledDataBelowPrefix = "share/games/jexvorz";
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

// From here on the player's files are kept in the folder given: the
// command line's names are anchored first, the data folder made absolute.
bool MovePlayerFilesTo(const std::string& folder, hosts::common::HostOptions& options,
                       std::vector<std::string>& params) {
    std::error_code ec;
    fs::path data = fs::absolute(
        platform::DataFolder().empty() ? fs::path(".") : platform::PathOf(platform::DataFolder()), ec);
    if (ec) return false;
    AnchorCommandLineFiles(options, params);
    fs::current_path(platform::PathOf(folder), ec);
    if (ec) return false;
    platform::SetDataFolder(platform::NameOf(data.lexically_normal()));
    return true;
}

// The user's own folder for the game, made when missing; "" when the
// environment names none or it cannot be written. made tells whether this
// run made it.
std::string ReadyUserFolder(bool& made) {
    made = false;
    std::string user = platform::UserFilesFolder(kUserFolderName);
    if (user.empty()) return {};
    std::error_code ec;
    made = fs::create_directories(platform::PathOf(user), ec);
    if (ec || !platform::FolderIsWritable(user)) return {};
    return user;
}

// A game unpacked where the player may not write (Program Files, a read-only
// share) still keeps its settings, saves and high scores: in the user's own
// folder, which every user may write, and the data stays where it is.
void MovePlayerFilesIfUnwritable(hosts::common::HostOptions& options, std::vector<std::string>& params) {
    if (platform::FolderIsWritable(".")) return;
    bool made = false;
    std::string user = ReadyUserFolder(made);
    if (user.empty()) {
        std::string named = platform::UserFilesFolder(kUserFolderName);
        std::fprintf(stderr,
                     "jexvorz: the current folder cannot be written, nor the user's own folder%s%s: settings, "
                     "saved games and high scores cannot be kept\n",
                     named.empty() ? "" : " ", named.c_str());
        return;
    }
    if (!MovePlayerFilesTo(user, options, params)) return;
    std::fprintf(stderr,
                 "jexvorz: the current folder cannot be written; settings, saved games and high "
                 "scores are kept in %s\n",
                 user.c_str());
}

// An installed game keeps the player's files in the user's own folder
// wherever it is started from, and says where the first time, when it makes
// the folder. Where that folder cannot be had, the current one serves.
void KeepPlayerFilesInTheUsersFolder(hosts::common::HostOptions& options, std::vector<std::string>& params) {
    bool made = false;
    std::string user = ReadyUserFolder(made);
    if (user.empty()) {
        std::string named = platform::UserFilesFolder(kUserFolderName);
        std::fprintf(stderr,
                     "jexvorz: the user's own folder%s%s cannot be made or written; settings, saved games "
                     "and high scores are kept in the current folder\n",
                     named.empty() ? "" : " ", named.c_str());
        MovePlayerFilesIfUnwritable(options, params);
        return;
    }
    if (MovePlayerFilesTo(user, options, params) && made) {
        std::fprintf(stderr, "jexvorz: settings, saved games and high scores are kept in %s\n", user.c_str());
    }
}

bool SameFolder(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::equivalent(platform::PathOf(a), platform::PathOf(b), ec);
}

}  // namespace

bool HoldsGameData(const std::string& folder) {
    for (const char* name : kDataFiles) {
        if (platform::FileExists(platform::NameOf(platform::PathOf(folder) / name))) return true;
    }
    return false;
}

std::string InstalledDataFolder() {
    std::string program = platform::ExecutableFolder();
    if (program.empty()) return {};
    std::string share =
        platform::NameOf((platform::PathOf(program).parent_path() / kInstalledDataBelowPrefix).lexically_normal());
    if (HoldsGameData(share)) return share;
    if (HoldsGameData(program) &&
        platform::FileExists(platform::NameOf(platform::PathOf(program) / kInstalledMarker)))
        return program;
    return {};
}

std::string SetUpGameFolders(hosts::common::HostOptions& options, std::vector<std::string>& params) {
    if (!options.DataFolder.empty()) {
        std::error_code ec;
        if (!fs::is_directory(platform::PathOf(options.DataFolder), ec)) {
            return "--data: \"" + options.DataFolder + "\" is not a folder";
        }
        platform::SetDataFolder(options.DataFolder);
        MovePlayerFilesIfUnwritable(options, params);
        return "";
    }
    // A folder of the game's data that is not the install's own is a game
    // folder, as the game always had: the player's files beside the data.
    std::string installed = InstalledDataFolder();
    if (!installed.empty() && (!HoldsGameData(".") || SameFolder(".", installed))) {
        platform::SetDataFolder(installed);
        KeepPlayerFilesInTheUsersFolder(options, params);
        return "";
    }
    if (HoldsGameData(".")) {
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
