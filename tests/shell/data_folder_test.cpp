// Where the game finds its files: its own beside the program (or in the
// folder --data names) wherever it is started from, the player's in the
// current folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/game_run.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFolder, StartedFromAnotherFolderTheGameFindsItsFilesBesideItAndWritesThePlayersHere) {
    ScratchDir here(false);
    const bool settingsBesideTheProgram = fs::exists(fs::path(JEX_GAME_DIR) / "jex.cfg");
    RunResult r = RunGame(here, {"--headless", "--seed", "1", "--exit-after", "120"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_EQ(r.Output.find("Runtime error"), std::string::npos) << r.Output;
    EXPECT_TRUE(here.Exists("jex.cfg")) << "the settings are saved in the current folder";
    EXPECT_FALSE(here.Exists("gdata.cga"));
    EXPECT_EQ(fs::exists(fs::path(JEX_GAME_DIR) / "jex.cfg"), settingsBesideTheProgram)
        << "nothing is written beside the program";
}

TEST(DataFolder, DataNamesTheFolderInPlaceOfTheProgramsOwn) {
    ScratchDir data;
    ScratchDir here(false);
    // The program's folder is not looked in when --data names another.
    fs::remove(data / "litt.chr");
    RunResult missing = RunGame(here, {"--headless", "--data", data.Path().string(), "--exit-after", "60"});
    EXPECT_NE(missing.ExitCode, 0);
    EXPECT_NE(missing.Output.find("Runtime error 2"), std::string::npos) << missing.Output;
    EXPECT_NE(missing.Output.find("litt.chr"), std::string::npos) << missing.Output;
}

}  // namespace
