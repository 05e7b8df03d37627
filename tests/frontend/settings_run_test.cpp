// The settings menu and the keyboard controls in the built game: changes are
// made in memory and reach "jex.cfg" when the game ends normally.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/key_codes.h"
#include "support/game_run.h"

using namespace jex::platform;

namespace {

// Key presses four ticks apart from the given tick; returns the tick after.
uint64_t Keys(std::string& script, uint64_t t, std::initializer_list<int> codes) {
    for (int code : codes) {
        script += std::to_string(t) + " down " + std::to_string(code) + "\n";
        script += std::to_string(t + 1) + " up " + std::to_string(code) + "\n";
        t += 4;
    }
    return t;
}


TEST(SettingsRun, NewKeysAndSpeedAreWrittenToTheSettingsFileAtTheNormalEnd) {
    ScratchDir dir;
    if (!dir.Exists("gdata.cga")) GTEST_SKIP() << "no sprite set built yet";
    ASSERT_FALSE(dir.Exists("jex.cfg"));
    std::string script;
    Keys(script, 20, {kScanEnter});                                                // the title
    uint64_t t = Keys(script, 40, {kScanDown, kScanDown, kScanDown, kScanEnter});  // "Change game settings"
    t = Keys(script, t + 10, {kScanRight});                                        // speed: Normal to Fast
    uint64_t inMenu = t + 2;
    // Down to "Keyboard Control"; Fire gets F, Jump the grey Up arrow.
    t = Keys(script, t + 4,
             {kScanDown, kScanDown, kScanDown, kScanDown, kScanDown, kScanDown, kScanDown, kScanEnter});
    t = Keys(script, t + 4,
             {kScanDown, kScanDown, kScanDown, kScanEnter, 33, kScanDown, kScanEnter, kScanExtended + kScanUp,
              kScanEsc});
    // Leave the settings, then "Quit Jex`s Vorz" from the main menu shown again.
    t = Keys(script, t + 4, {kScanEsc});
    t = Keys(script, t + 10, {kScanUp, kScanEnter});
    dir.Write("keys.txt", script);
    RunResult r = RunGame(dir, {"--headless", "--seed", "3", "--script", "keys.txt", "--state",
                                std::to_string(inMenu) + ":menu.json", "--state",
                                std::to_string(t + 100) + ":late.json", "--exit-after", std::to_string(t + 200)});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    nlohmann::json menu = nlohmann::json::parse(dir.Read("menu.json"));
    EXPECT_EQ(menu["GameSpeed"], 1);
    // It ended by the menu's quit line, not by running out of time.
    EXPECT_FALSE(dir.Exists("late.json"));
    ASSERT_TRUE(dir.Exists("jex.cfg"));
    std::string cfg = dir.Read("jex.cfg");
    ASSERT_EQ(cfg.size(), 21u);
    std::vector<int> bytes(cfg.begin(), cfg.end());
    for (int& b : bytes) b &= 0xFF;
    EXPECT_EQ(bytes[2], 1);    // Fast
    EXPECT_EQ(bytes[9], 255);  // custom keys on
    EXPECT_EQ(std::vector<int>(bytes.begin() + 10, bytes.begin() + 17),
              (std::vector<int>{kScanLeft, kScanRight, 33, kScanExtended + kScanUp, 49, 35, 34}));
}

TEST(SettingsRun, TheSettingsFileIsReadBackIntoTheMenu) {
    ScratchDir dir;
    if (!dir.Exists("gdata.cga")) GTEST_SKIP() << "no sprite set built yet";
    // Very Slow, InSaNe, F for Left; the menu then steps Very Slow to Fast.
    std::string cfg = {
        0, 1, 6, static_cast<char>(255), 0, 0, 15, 0, 0, static_cast<char>(255), 33, 77, 57, 72, 49, 35, 34, 0,
        0, 0, 0};
    dir.Write("jex.cfg", cfg);
    std::string script;
    Keys(script, 20, {kScanEnter});
    uint64_t t = Keys(script, 40, {kScanDown, kScanDown, kScanDown, kScanEnter});
    t = Keys(script, t + 10, {75});  // Left on the speed line
    t = Keys(script, t + 4, {kScanEsc});
    t = Keys(script, t + 10, {kScanUp, kScanEnter});
    dir.Write("keys.txt", script);
    RunResult r = RunGame(dir, {"--headless", "--script", "keys.txt", "--exit-after", std::to_string(t + 200)});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    std::string back = dir.Read("jex.cfg");
    ASSERT_EQ(back.size(), 21u);
    EXPECT_EQ(back[2], 1);
    EXPECT_EQ(static_cast<uint8_t>(back[3]), 255);
    EXPECT_EQ(back[10], 33);
}

}  // namespace
