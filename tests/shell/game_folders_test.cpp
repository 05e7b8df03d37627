// Where the game reads its data and writes the player's files: the data
// beside the program wherever it is started from, or in the folder --data
// names; jex.cfg in the current folder, or in the user's own folder when the
// current one cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/folder_lock.h"
#include "support/game_run.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kTitleRun = {"--headless",   "--seed",       "1", "--screenshot",
                                            "40:title.png", "--exit-after", "50"};

// The title as the game shows it started in its own folder.
std::string TitleShownInTheGameFolder() {
    ScratchDir game;
    RunResult r = RunGame(game, kTitleRun);
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    return game.Read("title.png");
}

TEST(GameFolders, AProgramStartedElsewhereReadsTheDataBesideItAndWritesHere) {
    ScratchDir game;
    fs::copy_file(JEX_GAME, game / "jexvorz");
    ScratchDir here(false);
    RunResult r = RunProgramIn(here.Path(), (game / "jexvorz").string(), kTitleRun);
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_EQ(here.Read("title.png"), TitleShownInTheGameFolder());
    EXPECT_EQ(here.Read("jex.cfg").size(), 21u);
    EXPECT_FALSE(game.Exists("jex.cfg"));
}

TEST(GameFolders, DataNamesTheFolderOfTheDataFiles) {
    ScratchDir data;
    ScratchDir here(false);
    std::vector<std::string> args = kTitleRun;
    args.insert(args.end(), {"--data", data.Path().string()});
    RunResult r = RunGame(here, args);
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_EQ(here.Read("title.png"), TitleShownInTheGameFolder());
    EXPECT_TRUE(here.Exists("jex.cfg"));
    EXPECT_FALSE(data.Exists("jex.cfg"));

    // The bundled episodes are read from there too.
    here.Write("keys.txt", "5 down 28\n6 up 28\n");
    RunResult level =
        RunGame(here, {"--headless", "--data", data.Path().string(), "-c", (data / "vaults/road.map").string(),
                       "--script", "keys.txt", "--state", "30:s.json", "--exit-after", "31"});
    ASSERT_EQ(level.ExitCode, 0) << level.Output;
    EXPECT_TRUE(here.Exists("s.json"));
}

TEST(GameFolders, DataNamingNoFolderIsRefusedByName) {
    ScratchDir here;
    for (std::string bad : {"no-such-folder", "gdata.cga"}) {
        RunResult r = RunGame(here, {"--headless", "--data", bad, "--exit-after", "5"});
        EXPECT_EQ(r.ExitCode, 2) << bad;
        EXPECT_NE(r.Output.find("\"" + bad + "\" is not a folder"), std::string::npos) << r.Output;
    }
    RunResult missing = RunGame(here, {"--headless", "--data"});
    EXPECT_EQ(missing.ExitCode, 2);
    EXPECT_NE(missing.Output.find("--data needs a folder"), std::string::npos) << missing.Output;
}

// /proc refuses new files even to root, so this holds for every user. The
// command line's relative names still mean what they meant from /proc.
TEST(GameFolders, AFolderThatCannotBeWrittenSendsThePlayersFilesToTheUsersFolder) {
    ScratchDir user(false);
    ScratchDir out;
    const std::string fromProc = "../" + out.Path().relative_path().string() + "/";
    const std::vector<std::string> environment = {"XDG_DATA_HOME=" + user.Path().string()};
    RunResult r = RunProgramIn(
        "/proc", JEX_GAME,
        {"--headless", "--seed", "1", "--screenshot", "40:" + fromProc + "title.png", "--exit-after", "50"},
        environment);
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("kept in " + (user / "JexVorz").string()), std::string::npos) << r.Output;
    EXPECT_EQ(user.Read("JexVorz/jex.cfg").size(), 21u);
    EXPECT_EQ(out.Read("title.png"), TitleShownInTheGameFolder());

    out.Write("keys.txt", "5 down 28\n6 up 28\n");
    r = RunProgramIn("/proc", JEX_GAME,
                     {"--headless", "-c", fromProc + "vaults/road.map", "--script", fromProc + "keys.txt",
                      "--state", "30:" + fromProc + "s.json", "--exit-after", "31"},
                     environment);
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(out.Read("s.json").find("\"LevelDone\""), std::string::npos);

    // A relative XDG_DATA_HOME is ignored, as the base directory rules say:
    // the files go under HOME.
    ScratchDir home(false);
    r = RunProgramIn("/proc", JEX_GAME, {"--headless", "--exit-after", "50"},
                     {"XDG_DATA_HOME=relative/data", "HOME=" + home.Path().string()});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_TRUE(home.Exists(".local/share/JexVorz/jex.cfg")) << r.Output;

    // Nowhere to write: said at the start, then the settings file is named.
    r = RunProgramIn("/proc", JEX_GAME, {"--headless", "--exit-after", "50"}, {"XDG_DATA_HOME=/proc"});
    EXPECT_NE(r.ExitCode, 0);
    EXPECT_NE(r.Output.find("nor the user's own folder /proc/JexVorz"), std::string::npos) << r.Output;
    EXPECT_NE(r.Output.find("jex.cfg: cannot create the file"), std::string::npos) << r.Output;
}

// ---- an installed game ------------------------------------------------------

// The game laid out as an install lays it: the program in PREFIX/games, its
// data in PREFIX/share/games/jexvorz.
struct Installed {
    ScratchDir Prefix{false};
    fs::path Program = Prefix / "games/jexvorz";
    fs::path Data = Prefix / "share/games/jexvorz";
    Installed() {
        fs::create_directories(Program.parent_path());
        fs::copy_file(JEX_GAME, Program);
        ScratchDir data;
        fs::create_directories(Data.parent_path());
        fs::copy(data.Path(), Data, fs::copy_options::recursive);
    }
};

// Every file under the folder, as paths relative to it.
// The player's files under a folder; the lock file of a folder the game
// wrote in is not one of them.
std::vector<std::string> FilesUnder(const fs::path& folder) {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (e.is_regular_file() && e.path().filename() != jex::platform::kFolderLockFileName) {
            files.push_back(fs::relative(e.path(), folder).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(GameFolders, AnInstalledGameKeepsThePlayersFilesInTheUsersFolderAndSaysWhereOnce) {
    Installed game;
    ScratchDir here(false);
    ScratchDir user(false);
    const std::vector<std::string> environment = {"XDG_DATA_HOME=" + user.Path().string()};
    RunResult first = RunProgramIn(here.Path(), game.Program.string(), kTitleRun, environment);
    ASSERT_EQ(first.ExitCode, 0) << first.Output;
    const std::string said = "settings, saved games and high scores are kept in " + (user / "JexVorz").string();
    EXPECT_NE(first.Output.find(said), std::string::npos) << first.Output;
    // The screenshot named on the command line is the only file here.
    EXPECT_EQ(FilesUnder(here.Path()), std::vector<std::string>{"title.png"});
    EXPECT_EQ(here.Read("title.png"), TitleShownInTheGameFolder());
    EXPECT_EQ(FilesUnder(user.Path()), std::vector<std::string>{"JexVorz/jex.cfg"});

    RunResult again =
        RunProgramIn(here.Path(), game.Program.string(), {"--headless", "--exit-after", "20"}, environment);
    ASSERT_EQ(again.ExitCode, 0) << again.Output;
    EXPECT_EQ(again.Output.find(said), std::string::npos) << again.Output;

    // Without XDG_DATA_HOME, under the home folder's .local/share.
    ScratchDir home(false);
    RunResult homed = RunProgramIn(here.Path(), game.Program.string(), {"--headless", "--exit-after", "20"},
                                   {"XDG_DATA_HOME=", "HOME=" + home.Path().string()});
    ASSERT_EQ(homed.ExitCode, 0) << homed.Output;
    EXPECT_EQ(FilesUnder(home.Path()), std::vector<std::string>{".local/share/JexVorz/jex.cfg"});
}

TEST(GameFolders, AnInstalledGameStartedInAGameFolderOrWithDataKeepsThePlayersFilesThere) {
    Installed game;
    ScratchDir user(false);
    const std::vector<std::string> environment = {"XDG_DATA_HOME=" + user.Path().string()};
    ScratchDir folder;  // a game folder of the player's own
    RunResult r = RunProgramIn(folder.Path(), game.Program.string(), kTitleRun, environment);
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_TRUE(folder.Exists("jex.cfg"));
    ScratchDir here(false);
    r = RunProgramIn(here.Path(), game.Program.string(),
                     {"--headless", "--exit-after", "20", "--data", game.Data.string()}, environment);
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_TRUE(here.Exists("jex.cfg"));
    EXPECT_TRUE(FilesUnder(user.Path()).empty());

    // Started in its own data folder, it is still the installed game.
    r = RunProgramIn(game.Data, game.Program.string(), {"--headless", "--exit-after", "20"}, environment);
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_FALSE(fs::exists(game.Data / "jex.cfg"));
    EXPECT_EQ(FilesUnder(user.Path()), std::vector<std::string>{"JexVorz/jex.cfg"});
}

TEST(GameFolders, TheInstallersMarkMakesTheProgramsFolderAnInstalledOne) {
    ScratchDir game;
    fs::copy_file(JEX_GAME, game / "jexvorz");
    game.Write("installed.txt", "installed\r\n");
    ScratchDir user(false);
    const std::vector<std::string> environment = {"XDG_DATA_HOME=" + user.Path().string()};
    for (const fs::path& start : {game.Path(), fs::temp_directory_path()}) {
        RunResult r =
            RunProgramIn(start, (game / "jexvorz").string(), {"--headless", "--exit-after", "20"}, environment);
        ASSERT_EQ(r.ExitCode, 0) << r.Output;
        EXPECT_FALSE(game.Exists("jex.cfg")) << start;
        EXPECT_EQ(FilesUnder(user.Path()), std::vector<std::string>{"JexVorz/jex.cfg"}) << start;
    }
}

TEST(GameFolders, AnInstalledGamePlaysABundledDemoToItsEndFromAnotherFolder) {
    Installed game;
    ScratchDir here(false);
    ScratchDir user(false);
    ScratchDir out(false);
    const fs::path demo = fs::path(JEX_SOURCE_DIR) / "assets/demos/vaults/road.txt";
    std::ifstream in(demo, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string done;
    for (const std::string& line : Lines(text.str())) {
        if (line.rfind("done ", 0) == 0) done = line.substr(5);
    }
    ASSERT_FALSE(done.empty());
    RunResult r =
        RunProgramIn(here.Path(), game.Program.string(),
                     {"--headless", "--play", demo.string(), "--state", done + ":" + (out / "s.json").string()},
                     {"XDG_DATA_HOME=" + user.Path().string()});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(out.Read("s.json").find("\"LevelDone\": true"), std::string::npos) << r.Output;
    EXPECT_TRUE(FilesUnder(here.Path()).empty());
}

}  // namespace
