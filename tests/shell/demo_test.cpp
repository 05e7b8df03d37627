// Demos: --record writes what reached the game with the seed, the level and
// the settings in a header; --play replays it to the same states tick for
// tick, on its settings for that run only, headless after the window too.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/settings.h"
#include "hosts/common/input_script.h"
#include "support/game_run.h"

using namespace jex::config;
using namespace jex::hosts::common;

namespace {

// Enter ends the title; right, jump and fire held take the hero along the
// gate road of the second episode.
constexpr const char* kRoadKeys = "5 down 28\n6 up 28\n20 down 77\n20 down 72\n20 down 57\n";
// The same keys finish the game's first level, the one level built so that
// holding them is enough.
constexpr const char* kFirstLevelKeys = kRoadKeys;
constexpr int kFirstLevelEnd = 1500;  // its end tile is reached before this

std::vector<std::string> StatesEvery(int step, int last, const std::string& prefix) {
    std::vector<std::string> args;
    for (int t = step; t <= last; t += step) {
        args.push_back("--state");
        args.push_back(std::to_string(t) + ":" + prefix + std::to_string(t) + ".json");
    }
    return args;
}

// The first list is taken by value, so a braced list of arguments can be passed in and extended in
// place.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The states of two runs, compared tick by tick; the first that differs.
void ExpectSameStates(const ScratchDir& dir, const std::string& a, const std::string& b, int step, int last) {
    // `step` and `last` must be those given to StatesEvery for both runs, or a file looked for
    // here was never asked for. The ASSERTs leave this function at the first failure, not the test
    // that called it, so the caller goes on.
    for (int t = step; t <= last; t += step) {
        std::string suffix = std::to_string(t) + ".json";
        ASSERT_TRUE(dir.Exists(a + suffix)) << "no state " << a << suffix;
        ASSERT_TRUE(dir.Exists(b + suffix)) << "no state " << b << suffix;
        // The files are compared as text, so a difference in any value written to the state
        // counts, not just the hero's place.
        ASSERT_EQ(dir.Read(a + suffix), dir.Read(b + suffix)) << "the runs part at tick " << t;
    }
}

// Gives the rest of the first line that starts with the name and a space. A name on several lines,
// such as "track", therefore yields its earliest value, and a missing name yields an empty string.
std::string HeaderValue(const std::string& demo, const std::string& name) {
    for (const std::string& line : Lines(demo)) {
        if (line.rfind(name + " ", 0) == 0) return line.substr(name.size() + 1);
    }
    return "";
}

TEST(Demo, ARecordedRunPlaysBackToTheSameStatesWithItsHeader) {
    ScratchDir dir;
    dir.Write("keys.txt", kFirstLevelKeys);
    RunResult recorded =
        RunGame(dir, Join({"--headless", "--seed", "9", "--script", "keys.txt", "--record", "demo.txt",
                           "--exit-after", std::to_string(kFirstLevelEnd), "-c", "first/level1.map"},
                          StatesEvery(25, kFirstLevelEnd, "r")));
    ASSERT_EQ(recorded.ExitCode, 0) << recorded.Output;
    std::string demo = dir.Read("demo.txt");
    EXPECT_EQ(HeaderValue(demo, "seed"), "9") << demo;
    EXPECT_EQ(HeaderValue(demo, "level"), "first/level1.map") << demo;
    EXPECT_EQ(HeaderValue(demo, "difficulty"), "3") << demo;
    EXPECT_EQ(HeaderValue(demo, "speed"), "2") << demo;
    EXPECT_EQ(HeaderValue(demo, "keyboard"), "xt") << demo;
    EXPECT_EQ(HeaderValue(demo, "end"), std::to_string(kFirstLevelEnd)) << demo;
    EXPECT_NE(demo.find("\n20 down 72\n"), std::string::npos) << demo;
    std::string done = HeaderValue(demo, "done");
    ASSERT_FALSE(done.empty()) << demo;
    // The hero's place every 100 ticks, as the state of that tick has it.
    std::string track = HeaderValue(demo, "track");
    nlohmann::json at100 = nlohmann::json::parse(dir.Read("r100.json"));
    EXPECT_EQ(track, "100 " + std::to_string(at100["HeroX"].get<int>()) + " " +
                         std::to_string(at100["HeroY"].get<int>()) + " 1 0")
        << demo;
    EXPECT_NE(demo.find("\ntrack 1200 "), std::string::npos) << demo;

    std::filesystem::remove(dir / "jex.cfg");
    RunResult played = RunGame(dir, Join({"--headless", "--play", "demo.txt", "--state", done + ":done.json",
                                          "--state", std::to_string(std::stoi(done) - 1) + ":before.json"},
                                         StatesEvery(25, kFirstLevelEnd, "p")));
    ASSERT_EQ(played.ExitCode, 0) << played.Output;
    ExpectSameStates(dir, "r", "p", 25, kFirstLevelEnd);
    // "done" is the first tick whose state shows the level done.
    EXPECT_TRUE(nlohmann::json::parse(dir.Read("done.json"))["LevelDone"].get<bool>());
    EXPECT_FALSE(nlohmann::json::parse(dir.Read("before.json"))["LevelDone"].get<bool>());
    // The played run ended by itself at the demo's end.
    EXPECT_EQ(nlohmann::json::parse(dir.Read("p" + std::to_string(kFirstLevelEnd) + ".json"))["tick"],
              kFirstLevelEnd);
}

TEST(Demo, PlayUsesTheHeadersSettingsAndLeavesTheSettingsFileAlone) {
    ScratchDir dir;
    // The player's own file: Easy, the fast speed.
    Settings mine;
    // The three sources of settings have different values, so the states show which one was used:
    // 5 and 1 from this file, -3 and 4 from the demo's header, 3 and 2 from a fresh game.
    mine.Difficulty = 5;
    mine.GameSpeed = 1;
    std::vector<uint8_t> bytes = EncodeSettings(mine, false);
    std::string file(bytes.begin(), bytes.end());
    dir.Write("jex.cfg", file);
    // The header lines have to come before the first event, so the keys are appended last. The
    // state at tick 150 falls before the end at 200.
    dir.Write("demo.txt", std::string("seed 3\nlevel vaults/road.map\ndifficulty -3\nspeed 4\n"
                                      "end 200\n") +
                              kRoadKeys);
    RunResult r = RunGame(dir, {"--headless", "--play", "demo.txt", "--state", "150:s.json"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    nlohmann::json s = nlohmann::json::parse(dir.Read("s.json"));
    EXPECT_EQ(s["Difficulty"], -3);
    EXPECT_EQ(s["GameSpeed"], 4);
    // Byte for byte the same file, although the run was played on difficulty -3 and speed 4.
    EXPECT_EQ(dir.Read("jex.cfg"), file);

    // What the header leaves out is a fresh game's, not the player's file.
    dir.Write("plain.txt", std::string("seed 3\nlevel vaults/road.map\nend 200\n") + kRoadKeys);
    // jex.cfg still holds difficulty 5 and speed 1 here, so the 3 and 2 expected below cannot have
    // come from it.
    r = RunGame(dir, {"--headless", "--play", "plain.txt", "--state", "150:p.json"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    nlohmann::json p = nlohmann::json::parse(dir.Read("p.json"));
    EXPECT_EQ(p["Difficulty"], 3);
    EXPECT_EQ(p["GameSpeed"], 2);
}

// A designer may play a demo's events as a plain script, with the seed and
// the level given on the command line: the same run as --play.
TEST(Demo, ItsEventsAsAScriptRunAsThePlayedDemo) {
    ScratchDir dir;
    // The script runs below take nothing from a header, so the seed and level here must match
    // their command lines, and the difficulty must match the one they run on.
    std::string header = "# the gate road\nseed 5\nlevel vaults/road.map\ndifficulty 3\ndone 1246\n";
    dir.Write("demo.txt", header + kRoadKeys);
    dir.Write("events.txt", kRoadKeys);
    // Before the header's "done" tick, 1246, so the states compared are of the level still in
    // play.
    const int last = 1200;
    RunResult played = RunGame(dir, Join({"--headless", "--play", "demo.txt"}, StatesEvery(50, last, "p")));
    ASSERT_EQ(played.ExitCode, 0) << played.Output;
    RunResult stripped = RunGame(dir, Join({"--headless", "--seed", "5", "--script", "events.txt", "--exit-after",
                                            std::to_string(last), "-c", "vaults/road.map"},
                                           StatesEvery(50, last, "s")));
    ASSERT_EQ(stripped.ExitCode, 0) << stripped.Output;
    ExpectSameStates(dir, "p", "s", 50, last);
    // --script reads a header and leaves it alone.
    RunResult whole = RunGame(dir, Join({"--headless", "--seed", "5", "--script", "demo.txt", "--exit-after",
                                         std::to_string(last), "-c", "vaults/road.map"},
                                        StatesEvery(50, last, "w")));
    ASSERT_EQ(whole.ExitCode, 0) << whole.Output;
    ExpectSameStates(dir, "p", "w", 50, last);
}

TEST(Demo, ARunRecordedInTheWindowPlaysBackHeadlessAndInTheWindowToTheSameStates) {
    ScratchDir dir;
    // Right stays held to the end, while jump and fire are let go at ticks 60 and 95, so the
    // recording has to carry releases as well as presses.
    dir.Write("keys.txt", "5 down 28\n6 up 28\n20 down 77\n20 down 72\n60 up 72\n90 down 57\n95 up 57\n");
    const int last = 140;
    RunResult window =
        RunGameWithEnvironment(dir, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"},
                               Join({"--no-sound", "--seed", "4", "--script", "keys.txt", "--record", "demo.txt",
                                     "--exit-after", std::to_string(last), "-c", "vaults/road.map"},
                                    StatesEvery(10, last, "w")));
    ASSERT_EQ(window.ExitCode, 0) << window.Output;
    // Attached to each failure reported later in this test, including those inside
    // ExpectSameStates, so a mismatch shows what was recorded.
    SCOPED_TRACE("the window's run said:\n" + window.Output + "\nand recorded:\n" + dir.Read("demo.txt"));
    RunResult headless = RunGame(dir, Join({"--headless", "--play", "demo.txt"}, StatesEvery(10, last, "h")));
    ASSERT_EQ(headless.ExitCode, 0) << headless.Output;
    ExpectSameStates(dir, "w", "h", 10, last);
    // And in the window again, where the demo's end ends the run.
    RunResult again =
        RunGameWithEnvironment(dir, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"},
                               Join({"--no-sound", "--play", "demo.txt"}, StatesEvery(10, last, "a")));
    ASSERT_EQ(again.ExitCode, 0) << again.Output;
    ExpectSameStates(dir, "w", "a", 10, last);
}

// `Text` is a whole demo file; `Says` is the part of the game's output that must appear, beginning
// with the file's name and the line number, counted from 1.
struct BadDemo {
    const char* Text;
    const char* Says;
};

TEST(Demo, ABadHeaderIsRefusedWithItsLineAndWhatIsWrong) {
    const BadDemo cases[] = {
        {"seed 1\nlevl first/level1.map\n5 down 28\n", "demo.txt:2: 'levl' is neither a tick number"},
        {"5 down 28\nseed 1\n", "demo.txt:2: the header line 'seed' comes after the first event"},
        {"difficulty 2\n", "demo.txt:1: difficulty needs 5 (Easy), 3 (Medium), 1 (Hard) or -3"},
        {"speed 3\n", "demo.txt:1: speed needs 1 (Fast)"},
        {"keys 75 77 57\n", "demo.txt:1: keys needs seven key codes"},
        {"keys 75 77 57 72 49 35 34 1\n", "demo.txt:1: keys has more than seven"},
        {"seed -1\n", "demo.txt:1: seed needs a whole number"},
        {"done soon\n", "demo.txt:1: done needs a tick number"},
        {"keyboard at\n", "demo.txt:1: keyboard needs xt or enhanced"},
        {"respawn yes\n", "demo.txt:1: respawn needs on or off"},
        {"timer-ratio 3\n", "demo.txt:1: timer-ratio needs 2, or 1"},
        {"level\n", "demo.txt:1: level needs the map's file name"},
        {"level /etc/first.map\n", "demo.txt:1: level must name a map inside the game folder"},
        {"level ../first/level1.map\n", "demo.txt:1: level must name a map inside the game folder"},
        {"level first/../../level1.map\n", "demo.txt:1: level must name a map inside the game folder"},
        {"level c:level1.map\n", "demo.txt:1: level must name a map inside the game folder"},
        {"level first/nul.map\n", "demo.txt:1: level must name a map inside the game folder"},
        {"level .../level1.map\n", "demo.txt:1: level must name a map inside the game folder"},
        {"level first/level1.map\r  \n", "demo.txt:1: level must name a map inside the game folder"},
        {"track 100 20 140 1\n", "demo.txt:1: track needs TICK X Y SCREEN BAND"},
        {"track 200 20 140 1 0\ntrack 100 20 140 1 0\n", "demo.txt:2: track needs TICK X Y SCREEN BAND"},
    };
    ScratchDir dir;
    for (const BadDemo& c : cases) {
        dir.Write("demo.txt", c.Text);
        RunResult r = RunGame(dir, {"--headless", "--play", "demo.txt"});
        EXPECT_EQ(r.ExitCode, 2) << c.Text;
        EXPECT_NE(r.Output.find(c.Says), std::string::npos) << c.Text << r.Output;
    }
    dir.Write("demo.txt", "level vaults/road.map\n");
    RunResult twice = RunGame(dir, {"--headless", "--play", "demo.txt", "-c", "first/level1.map"});
    EXPECT_EQ(twice.ExitCode, 2);
    EXPECT_NE(twice.Output.find("names its level; leave -c out"), std::string::npos) << twice.Output;
    RunResult both = RunGame(dir, {"--headless", "--play", "demo.txt", "--script", "demo.txt"});
    EXPECT_EQ(both.ExitCode, 2);
    RunResult unwritable = RunGame(dir, {"--headless", "--record", "no/such/folder/demo.txt"});
    EXPECT_EQ(unwritable.ExitCode, 2);
    EXPECT_NE(unwritable.Output.find("--record no/such/folder/demo.txt: the folder no/such/folder does not exist"),
              std::string::npos)
        << unwritable.Output;
    // A run on a map named by its full path is recorded, with a word that
    // --play will refuse the demo.
    const std::string elsewhere = (dir / "vaults" / "road.map").string();
    RunResult outside =
        RunGame(dir, {"--headless", "--record", "outside.txt", "--exit-after", "30", "-c", elsewhere});
    EXPECT_EQ(outside.ExitCode, 0) << outside.Output;
    EXPECT_TRUE(dir.Exists("outside.txt"));
    EXPECT_NE(outside.Output.find("lies outside the game folder: --play refuses it"), std::string::npos)
        << outside.Output;
}

TEST(InputScript, KeepsTheHeaderApartAndTakesPushedEventsAfterThoseOfTheirTick) {
    InputScript s = InputScript::Parse(
        "# a demo\nseed 12  # the seed\nlevel first/level1.map\n\n5 down 28\n6 up 28\n", "d.txt");
    ASSERT_EQ(s.Header().size(), 2u);
    EXPECT_EQ(s.Header()[0].Name, "seed");
    EXPECT_EQ(s.Header()[0].Value, "12");
    EXPECT_EQ(s.Header()[0].Line, 2);
    EXPECT_EQ(s.Header()[1].Value, "first/level1.map");
    ASSERT_EQ(s.Events().size(), 2u);
    // Pushed out of order on purpose. By tick and code the list ends as 2/30, 5/28, 5/30, 6/28:
    // the later push goes to the front, and the event of tick 5 lands behind the one already
    // there.
    s.Push({5, ScriptEvent::Type::Up, 30, 0});
    s.Push({2, ScriptEvent::Type::Down, 30, 0});
    ASSERT_EQ(s.Events().size(), 4u);
    EXPECT_EQ(s.Events()[0].Tick, 2u);
    EXPECT_EQ(s.Events()[1].Code, 28);  // the file's event of tick 5 first
    EXPECT_EQ(s.Events()[2].Code, 30);
    EXPECT_EQ(s.Events()[3].Tick, 6u);
}

// Headless nobody can close the window: a demo with no end, or with an end
// far past its events, must still end.
TEST(Demo, AHeadlessDemoEndsAMarginAfterItsLastEventOrIsRefusedWhenItNamesNoEnd) {
    ScratchDir dir;
    for (const char* endless : {"", "seed 4\n10 down 28\n12 up 28\n"}) {
        dir.Write("endless.txt", endless);
        RunResult r =
            RunProgramIn(dir.Path(), "/usr/bin/timeout", {"60", JEX_GAME, "--headless", "--play", "endless.txt"});
        EXPECT_EQ(r.ExitCode, 2) << r.Output;
        EXPECT_NE(r.Output.find("names no end"), std::string::npos) << r.Output;
    }
    dir.Write("far.txt", "seed 4\nend 18446744073709551000\n10 down 28\n12 up 28\n");
    RunResult far = RunProgramIn(dir.Path(), "/usr/bin/timeout",
                                 {"120", JEX_GAME, "--headless", "--play", "far.txt", "--state", "65546:at.json"});
    EXPECT_EQ(far.ExitCode, 0) << far.Output;
    EXPECT_TRUE(dir.Exists("at.json"));  // the last event's tick and the margin: the run's last yield
}

TEST(InputScript, RefusesTextPastTheLastTickAndMoreEventsThanAnyRunNeeds) {
    try {
        InputScript::Parse("18446744073709551614 text abc\n", "wrap.txt");
        ADD_FAILURE() << "a text that wraps round to tick 0 was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "wrap.txt:1: the text runs past the last tick there is");
    }
    // Two thousand lines of a thousand characters: a small file, two
    // million events.
    std::string text;
    for (int line = 0; line < 2100; ++line)
        text += std::to_string(line) + " text " + std::string(1000, 'a') + "\n";
    try {
        InputScript::Parse(text, "long.txt");
        ADD_FAILURE() << "two million events were taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("more than 2097152 events"), std::string::npos) << e.what();
    }
}

TEST(InputScript, QuotesBadInputShortAndWithItsControlCharactersEscaped) {
    try {
        InputScript::Parse("\x1b[2J" + std::string(1000000, '7') + "x down 28\n", "junk.txt");
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        std::string said = e.what();
        EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
        EXPECT_NE(said.find("'\\x1b[2J777"), std::string::npos) << said;
        EXPECT_LT(said.size(), 400u);
    }
}

}  // namespace
