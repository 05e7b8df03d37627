// The run's outputs (--record, --state, --screenshot, --speaker-log): a pipe
// or a device in their place is refused at once instead of holding the game
// for ever; the game's own files are never overwritten; a full disk ends
// the run with a run-time error and leaves an old demo whole.
#include "hosts/common/output_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/game_run.h"

namespace {

// The game under a limit on the size of any file it writes (in blocks of
// the shell's ulimit), as a full disk would stop it; the signal a write
// past the limit sends is ignored, so the write fails as on a full disk.
RunResult RunGameOnAFullDisk(const ScratchDir& dir, int blocks, const std::vector<std::string>& args) {
    std::vector<std::string> shell = {
        "-c", "trap '' XFSZ; ulimit -f " + std::to_string(blocks) + "; exec \"$0\" \"$@\"", JEX_GAME};
    shell.insert(shell.end(), args.begin(), args.end());
    return RunProgramIn(dir.Path(), "/bin/sh", shell);
}

// Space pressed every few ticks on the first level: shots, so sounds and
// key events, for a long log and a long demo.
std::string ManyShots() {
    std::string keys = "5 down 28\n6 up 28\n";
    for (int t = 40; t < 2000; t += 8)
        keys += std::to_string(t) + " down 57\n" + std::to_string(t + 3) + " up 57\n";
    return keys;
}

TEST(OutputFiles, APipeInPlaceOfAnOutputIsRefusedAtOnce) {
    struct Case {
        const char* Option;
        const char* Value;
    } cases[] = {{"--record", "out"}, {"--state", "30:out"}, {"--screenshot", "30:out"}, {"--speaker-log", "out"}};
    for (const Case& c : cases) {
        ScratchDir dir;
        ASSERT_EQ(::mkfifo((dir / "out").c_str(), 0600), 0);
        // Bounded, so that a game that waits for a reader fails the test
        // instead of holding it.
        RunResult r = RunProgramIn(dir.Path(), "/usr/bin/timeout",
                                   {"20", JEX_GAME, "--headless", c.Option, c.Value, "--exit-after", "60"});
        EXPECT_EQ(r.ExitCode, 2) << c.Option << "\n" << r.Output;
        EXPECT_NE(r.Output.find(std::string(c.Option) + " out: is not a file (a folder, a pipe or a device)"),
                  std::string::npos)
            << r.Output;
    }
}

TEST(OutputFiles, TheGamesOwnFilesAreNeverAnOutput) {
    for (const char* own : {"jex.cfg", "hiscorez.dat", "SAVE3.DAT", "save9.map", "gdata.cga"}) {
        ScratchDir dir;
        dir.Write(own, "the player's own");
        for (const char* option : {"--record", "--speaker-log"}) {
            RunResult r = RunGame(dir, {"--headless", option, own, "--exit-after", "30"});
            EXPECT_EQ(r.ExitCode, 2) << own << "\n" << r.Output;
            EXPECT_NE(r.Output.find("is the name of one of the game's own files"), std::string::npos) << r.Output;
        }
        RunResult r = RunGame(dir, {"--headless", "--state", std::string("20:") + own, "--exit-after", "30"});
        EXPECT_EQ(r.ExitCode, 2) << r.Output;
        EXPECT_EQ(dir.Read(own), "the player's own");
    }
}

TEST(OutputFiles, ASpeakerLogThatCannotBeWrittenEndsTheRunWithAWriteFault) {
    ScratchDir dir;
    dir.Write("keys.txt", ManyShots());
    RunResult r = RunGameOnAFullDisk(dir, 2,
                                     {"--headless", "--seed", "3", "--script", "keys.txt", "--speaker-log",
                                      "speaker.log", "--exit-after", "2000", "-c", "first/level1.map"});
    EXPECT_NE(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("Runtime error 101: "), std::string::npos) << r.Output;
    EXPECT_NE(r.Output.find("speaker.log: write fault"), std::string::npos) << r.Output;
}

TEST(OutputFiles, ADemoThatCannotBeWrittenLeavesTheOldOneWhole) {
    ScratchDir dir;
    dir.Write("keys.txt", ManyShots());
    const std::string old = "seed 1\nend 10\n";
    dir.Write("mine.txt", old);
    RunResult r = RunGameOnAFullDisk(dir, 2,
                                     {"--headless", "--seed", "3", "--script", "keys.txt", "--record", "mine.txt",
                                      "--exit-after", "2000", "-c", "first/level1.map"});
    EXPECT_NE(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("cannot write the demo"), std::string::npos) << r.Output;
    EXPECT_EQ(dir.Read("mine.txt"), old);
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        EXPECT_FALSE(e.path().filename().string().ends_with(".tmp~")) << e.path();
    }
}

TEST(OutputFiles, AStateOrScreenshotReplacesTheOldFileWhole) {
    ScratchDir dir;
    dir.Write("s.json", "old");
    RunResult r =
        RunGame(dir, {"--headless", "--state", "20:s.json", "--screenshot", "20:s.png", "--exit-after", "30"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_EQ(dir.Read("s.json").substr(0, 1), "{");
    EXPECT_EQ(dir.Read("s.png").substr(1, 3), "PNG");
}

}  // namespace
