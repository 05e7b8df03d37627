// The game's start-up and shut-down as a player sees them on the console,
// run headless in a scratch copy of the game directory.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/key_codes.h"
#include "support/game_run.h"

namespace {

// Runs the built game and checks what it leaves: exit code, console lines, settings, state dumps
// and pictures. Each test works in its own ScratchDir, where settings, scripts and saved games are
// written before the run and results read after it. The runs are timed in ticks: --exit-after ends
// one, "tick:file" values pick the moment of a dump or picture, and script lines give the tick of
// a key.
const std::vector<std::string> kHelp = {"XT Jexs vorz",
                                        "command line options:",
                                        " -cga   CGA graphics mode",
                                        " -np    disable doubling pit speed",
                                        " -c <filename.map>  load a custom level",
                                        ""};

// Takes ints so that zeros and values above 127 can be listed; a plain string literal would end at
// its first zero byte.
std::string Bytes(std::initializer_list<int> v) {
    std::string s;
    for (int b : v) s += static_cast<char>(b);
    return s;
}

// The whole file is 21 bytes. The tests below change offset 2 (game speed), 3 (difficulty) and 4
// (respawn).
const std::string kDefaultCfg = Bytes({0, 1, 2, 3, 0, 0, 15, 0, 0, 255, 75, 77, 57, 72, 49, 35, 34, 0, 0, 0, 0});

TEST(RunSequence, TheHelpTextComesAfterTheSettingsAndEndsTheRun) {
    // Host options are not counted as the game's parameters: in the last case "?" comes fifth on
    // the command line but is the game's fourth, so it still works.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--headless", "?"}, {"--headless", "/?"}, {"a", "b", "--headless", "c", "?"}}) {
        ScratchDir dir;
        RunResult r = RunGame(dir, args);
        EXPECT_EQ(r.ExitCode, 0);
        std::vector<std::string> expected = {"loading conf"};
        expected.insert(expected.end(), kHelp.begin(), kHelp.end());
        EXPECT_EQ(Lines(r.Output), expected);
        EXPECT_FALSE(dir.Exists("jex.cfg"));  // settings are written at a normal end only
    }
}

TEST(RunSequence, OnlyTheFirstFourParametersAreOptions) {
    ScratchDir dir;
    // Without the host options "?" is the fifth parameter, one too many to be read.
    RunResult r = RunGame(dir, {"--headless", "--exit-after", "20", "1", "2", "3", "4", "?"});
    EXPECT_EQ(r.ExitCode, 0);
    // The memory line in second place shows the start-up went on where the help would have been.
    // rfind with position 0 can match only at the start, so it tests for a prefix.
    EXPECT_EQ(Lines(r.Output).at(1).rfind("memory:", 0), 0u) << r.Output;
}

TEST(RunSequence, UpperCaseOptionsAreIgnored) {
    ScratchDir dir;
    RunResult r = RunGame(dir, {"--headless", "--exit-after", "20", "-NP"});
    // Read as -np, the option would have printed FALSE here.
    EXPECT_NE(r.Output.find("setting pitdbl:TRUE"), std::string::npos) << r.Output;
}

TEST(RunSequence, AFirstRunPrintsTheStartUpAndTheReportAndWritesDefaultSettings) {
    ScratchDir dir;
    RunResult r = RunGame(dir, {"--headless", "--exit-after", "400"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    std::vector<std::string> lines = Lines(r.Output);
    // Six start-up lines and five of the report, the least a full run prints; the fixed indexes
    // below rely on it.
    ASSERT_GE(lines.size(), 11u) << r.Output;
    EXPECT_EQ(lines[0], "loading conf");
    EXPECT_EQ(lines[1].rfind("memory:", 0), 0u);
    EXPECT_GT(std::stol(lines[1].substr(7)), 0);
    EXPECT_EQ(lines[2], "setting pitdbl:TRUE");
    EXPECT_EQ(lines[3], "loading font");
    EXPECT_EQ(lines[4], "starting sound");
    EXPECT_EQ(lines[5], "starting graphics");
    // The report is searched for, not indexed, so other lines may stand between it and the
    // start-up.
    auto at = std::find(lines.begin(), lines.end(), "Memory details...");
    ASSERT_NE(at, lines.end()) << r.Output;
    // Covers at[1] to at[4] below.
    ASSERT_GE(lines.end() - at, 5);
    // The text after "memory:" is reused as it stands, so both lines must show the same figure.
    EXPECT_EQ(at[1], "memory available after load " + lines[1].substr(7));
    EXPECT_EQ(at[2].rfind("heap used ", 0), 0u);
    EXPECT_EQ(at[3].rfind("Max free cycles ", 0), 0u);
    EXPECT_EQ(at[4], "Graphics detected VGA");
    EXPECT_EQ(dir.Read("jex.cfg"), kDefaultCfg);
}

TEST(RunSequence, WithoutPitDoublingTheTimerKeepsItsRate) {
    ScratchDir dir;
    RunResult r = RunGame(dir, {"--headless", "-np", "--state", "50:s.json", "--exit-after", "60"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("setting pitdbl:FALSE"), std::string::npos);
    auto state = nlohmann::json::parse(dir.Read("s.json"));
    EXPECT_EQ(state["TimerRatio"], 1);
    EXPECT_EQ(state["tick"], 50);
}

TEST(RunSequence, AHandMadeSettingsFileIsReadAndWrittenBackByTheRules) {
    ScratchDir dir;
    std::string cfg = kDefaultCfg;
    cfg[3] = static_cast<char>(255);  // InSaNe
    cfg[4] = 1;                       // respawn: on only for 255
    cfg[9] = static_cast<char>(255);  // custom keys on
    cfg[2] = 4;
    // The file is now longer than the 21 bytes of settings; the size check below shows that the
    // rest is not written back.
    dir.Write("jex.cfg", cfg + "extra bytes are ignored");
    RunResult r = RunGame(dir, {"--headless", "--state", "30:s.json", "--exit-after", "40"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    auto state = nlohmann::json::parse(dir.Read("s.json"));
    // Byte 255 becomes difficulty -3 in the game and is stored as 255 again at the end.
    EXPECT_EQ(state["Difficulty"], -3);
    EXPECT_EQ(state["GameSpeed"], 4);
    std::string back = dir.Read("jex.cfg");
    ASSERT_EQ(back.size(), 21u);
    // Where char is signed, the byte would read as -1 and never equal 255, hence the cast.
    EXPECT_EQ(static_cast<uint8_t>(back[3]), 255);
    // The 1 was read as off, and off is written as 0.
    EXPECT_EQ(back[4], 0);
    EXPECT_EQ(static_cast<uint8_t>(back[9]), 255);
}

TEST(RunSequence, AShortSettingsFileStopsTheRunWithARuntimeError) {
    ScratchDir dir;
    // Twelve of the 21 bytes, so the file ends in the middle of the settings.
    dir.Write("jex.cfg", kDefaultCfg.substr(0, 12));
    RunResult r = RunGame(dir, {"--headless", "--exit-after", "40"});
    EXPECT_NE(r.ExitCode, 0);
    std::vector<std::string> lines = Lines(r.Output);
    // Exactly two lines: nothing of the start-up runs after the error.
    ASSERT_EQ(lines.size(), 2u) << r.Output;
    EXPECT_EQ(lines[0], "loading conf");
    EXPECT_EQ(lines[1].rfind("Runtime error 100", 0), 0u);
    EXPECT_NE(lines[1].find("jex.cfg"), std::string::npos);
    // The failed run must not replace the player's file with defaults.
    EXPECT_EQ(dir.Read("jex.cfg"), kDefaultCfg.substr(0, 12));
}

TEST(RunSequence, ScriptedKeysReachTheGameAtTheirTicks) {
    ScratchDir dir;
    // Enter on the title at tick 30 ends it before its ten seconds; Esc
    // closes the menu, which opens again.
    dir.Write("keys.txt", "# enter, then escape\n30 down 28\n31 up 28\n60 down 1\n61 up 1\n");
    RunResult r =
        RunGame(dir, {"--headless", "--script", "keys.txt", "--state", "40:s.json", "--exit-after", "80"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    auto state = nlohmann::json::parse(dir.Read("s.json"));
    // Tick 40 lies between the Enter at 30 and the Esc at 60, so the dump shows the game after the
    // title, with no lives as no play has begun.
    EXPECT_EQ(state["tick"], 40);
    EXPECT_EQ(state["Lives"], 0);
}

TEST(RunSequence, BadHostOptionsAndScriptsAreNamed) {
    ScratchDir dir;
    RunResult r = RunGame(dir, {"--headless", "--exit-after", "soon"});
    EXPECT_EQ(r.ExitCode, 2);
    EXPECT_NE(r.Output.find("--exit-after"), std::string::npos);
    dir.Write("bad.txt", "10 down 28\n12 press 28\n");
    r = RunGame(dir, {"--headless", "--script", "bad.txt"});
    EXPECT_EQ(r.ExitCode, 2);
    // The first script line is valid, so the 2 shows that the message counts lines from 1 and
    // names the faulty one.
    EXPECT_NE(r.Output.find("bad.txt:2"), std::string::npos) << r.Output;
}

TEST(RunSequence, ScreenshotsAreWrittenAsPngAtTheirTick) {
    ScratchDir dir;
    RunResult r = RunGame(dir, {"--headless", "--screenshot", "20:a.png", "--exit-after", "30"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    std::string png = dir.Read("a.png");
    ASSERT_GT(png.size(), 8u);
    // A PNG file opens with an eight-byte signature whose first byte is not a letter; the name
    // follows at offset 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

// Found out when the run starts, not at its tick after minutes of play.
TEST(RunSequence, AnOutputInAFolderThatIsNotThereIsRefusedAtTheStart) {
    for (std::string option : {"--screenshot", "--state", "--record", "--speaker-log"}) {
        ScratchDir dir;
        std::string file = option == "--state" ? "nowhere/s.json" : "nowhere/s.png";
        // --record and --speaker-log take a bare file name, the other two a tick before it. The
        // message checked below names the file without that tick.
        std::string value = option == "--record" || option == "--speaker-log" ? file : "3000:" + file;
        RunResult r = RunGame(dir, {"--headless", option, value, "--exit-after", "6000"});
        EXPECT_EQ(r.ExitCode, 2) << option << "\n" << r.Output;
        EXPECT_NE(r.Output.find(option + " " + file + ": the folder nowhere does not exist"), std::string::npos)
            << r.Output;
        // Refused before the game reads its settings.
        EXPECT_EQ(r.Output.find("loading conf"), std::string::npos) << r.Output;
    }
}

TEST(RunSequence, AHugeOrEndlessInputScriptIsRefusedAtOnce) {
    ScratchDir dir;
    // /dev/zero never ends, so a reader that loaded the script before checking what kind of file
    // it is would not come back.
    RunResult r = RunGame(dir, {"--headless", "--script", "/dev/zero", "--exit-after", "60"});
    EXPECT_NE(r.ExitCode, 0);
    EXPECT_NE(r.Output.find("/dev/zero: is not a file"), std::string::npos) << r.Output;
}

TEST(RunSequence, LeftoverTemporaryFilesAreRemovedAtStart) {
    ScratchDir dir;
    dir.Write("jex.cfg.tmp~", "left by a kill");
    dir.Write("save1.map.2a-0.tmp~", "left by a kill");
    dir.Write("jexvorz-write-check.3b-0.tmp~", "");  // a kill during the folder's write check
    RunResult r = RunGame(dir, {"--headless", "--exit-after", "20"});
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_FALSE(dir.Exists("jex.cfg.tmp~"));
    EXPECT_FALSE(dir.Exists("save1.map.2a-0.tmp~"));
    EXPECT_FALSE(dir.Exists("jexvorz-write-check.3b-0.tmp~"));
}

using jex::platform::kScanDown;
using jex::platform::kScanEnter;
using jex::platform::kScanExtended;

// Script lines for one key held for one tick: Press(10, 28) gives "10 down 28" and "11 up 28".
std::string Press(int tick, int code) {
    return std::to_string(tick) + " down " + std::to_string(code) + "\n" + std::to_string(tick + 1) + " up " +
           std::to_string(code) + "\n";
}

TEST(RunSequence, ASavedGameWithNegativeLivesIsRefusedAndTheGameGoesOn) {
    // Loaded, the slot's lives of -1 used to freeze the main loop: neither
    // the menu (0 lives) nor play (more) ran, and --exit-after never came.
    ScratchDir dir;
    // The slot gets a real level as its map, so only the .dat file can be the reason for the
    // refusal.
    dir.Write("save1.map", dir.Read("first/level1.map"));
    // The two 0xFF bytes are the lives: together they make -1 as a signed 16-bit number.
    std::string hero = Bytes({100, 0, 50, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    dir.Write("save1.dat", "frozen\r\n\r\n" + Bytes({0, 1, 0}) + hero);
    // The title, then Down twice to "Load a game", Enter, Enter on the slot,
    // and a key to leave the refusal.
    dir.Write("keys.txt", Press(10, kScanEnter) + Press(30, kScanDown + kScanExtended) +
                              Press(40, kScanDown + kScanExtended) + Press(50, kScanEnter) +
                              Press(70, kScanEnter) + Press(90, kScanEnter));
    RunResult r =
        RunGame(dir, {"--headless", "--script", "keys.txt", "--state", "150:s.json", "--exit-after", "160"});
    // A normal exit shows the main loop still ran up to tick 160.
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("cannot load the saved game: save1.dat: -1 lives, not 0 to 10"), std::string::npos)
        << r.Output;
    nlohmann::json state = nlohmann::json::parse(dir.Read("s.json"));
    // The last key, at tick 90, leaves the refusal; by tick 150 the lives are still 0, so nothing
    // of the slot's -1 was taken over.
    EXPECT_EQ(state["Lives"], 0);
}

}  // namespace
