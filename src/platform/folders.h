// The folders the game uses: the data folder, where the data files and
// episodes are read from (the current folder unless set), and the places a
// host may pick it or the folder for the player's own files from.
#pragma once

#include <string>
#include <string_view>

namespace jex::platform {

// "" stands for the current folder.
void SetDataFolder(std::string folder);
const std::string& DataFolder();
// The name of a data file or folder as it is opened: the name itself while
// the data folder is the current one, else inside the data folder.
std::string DataFilePath(std::string_view name);

// Set once at start-up by the program, as the host is: not game state.
struct FoldersState {
    std::string DataFolder;  // "" for the current folder
};
extern FoldersState Folders;

// The folder that holds the running program; "" when it cannot be told.
std::string ExecutableFolder();
// Whether a file can be made in the folder (one is made and removed).
bool FolderIsWritable(const std::string& folder);
// The player's own folder for a program's files: "%APPDATA%\program" on
// Windows, "$XDG_DATA_HOME/program" or "~/.local/share/program" elsewhere;
// "" when the environment names none.
std::string UserFilesFolder(std::string_view program);

}  // namespace jex::platform
