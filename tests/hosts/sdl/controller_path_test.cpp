// A game controller alone takes the player through every screen of the
// window host (SDL's dummy video driver, a controller of SDL's own driven
// by the script's pad events): the title, the main menu, the settings with
// the joystick and keyboard screens, help, the episode picker and its story
// pages, play, the main menu over play, saving with a typed name, loading,
// and the high-score name entry at the end of a level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/game_run.h"

namespace {

// One press of a controller button: held `hold` ticks, then `gap` ticks for
// the screen to follow. "mark NAME" notes the tick (for a state or a
// picture) three ticks before the next press.
struct Step {
    std::string Button;
    int Gap = 8;
    int Hold = 1;
};

struct PadScript {
    std::string Text;
    std::vector<std::pair<std::string, int>> Marks;
    int End = 0;
};

constexpr int kFirstPress = 20;

PadScript BuildScript(const std::vector<Step>& steps) {
    PadScript s;
    int t = kFirstPress;
    for (const Step& step : steps) {
        if (step.Button.rfind("mark ", 0) == 0) {
            s.Marks.emplace_back(step.Button.substr(5), t - 3);
            continue;
        }
        s.Text += std::to_string(t) + " pad down " + step.Button + "\n";
        s.Text += std::to_string(t + step.Hold) + " pad up " + step.Button + "\n";
        t += step.Hold + step.Gap;
    }
    s.End = t + 5;
    return s;
}

int Mark(const PadScript& s, const std::string& name) {
    for (const auto& [n, t] : s.Marks) {
        if (n == name) return t;
    }
    ADD_FAILURE() << "no mark " << name;
    return 0;
}

RunResult RunWithPad(const ScratchDir& dir, const PadScript& script, std::vector<std::string> args,
                     const std::vector<std::string>& states) {
    dir.Write("pad.txt", script.Text);
    std::vector<std::string> all = {
        "--no-sound", "--seed", "7", "--script", "pad.txt", "--exit-after", std::to_string(script.End)};
    for (const std::string& name : states) {
        all.push_back("--state");
        all.push_back(std::to_string(Mark(script, name)) + ":" + name + ".json");
    }
    all.insert(all.end(), args.begin(), args.end());
    return RunGameWithEnvironment(dir, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, all);
}

nlohmann::json State(const ScratchDir& dir, const std::string& name) {
    return nlohmann::json::parse(dir.Read(name + ".json"));
}

constexpr std::size_t kJoystickEnabledByte = 7;
constexpr std::size_t kCustomKeysByte = 9;

TEST(ControllerPath, GoesFromTheTitleThroughTheMenusIntoPlayAndSavesAndLoads) {
    ScratchDir dir;
    PadScript script = BuildScript({
        {"a"},  // the title
        // The main menu's fourth line: the settings; their seventh: the
        // joystick screen, where Right enables the joystick; B goes back.
        {"down"},
        {"down"},
        {"down"},
        {"a"},
        {"down"},
        {"down"},
        {"down"},
        {"down"},
        {"down"},
        {"down"},
        {"a"},
        {"right"},
        {"b"},
        // The keyboard screen: A on its first line turns the custom keys
        // off, so that the joystick steers in play. B, B: back to the menu.
        {"down"},
        {"a"},
        {"a"},
        {"b"},
        {"b"},
        // Help (the fifth line) and back.
        {"down"},
        {"down"},
        {"down"},
        {"down"},
        {"a"},
        {"b"},
        // A new game: the episode picker, the episode's story, the level's.
        {"a"},
        {"a"},
        {"a", 10},
        {"mark play"},
        {"a", 20},
        {"mark standing"},
        // The D-pad's right walks the hero; Start opens the main menu.
        {"right", 10, 30},
        {"mark walked"},
        {"start"},
        {"mark menu over play"},
        // Save: the second line, the first slot, its label rubbed out with
        // B and "AB" picked with Up and Right; A saves and play goes on.
        {"down"},
        {"a"},
        {"a"},
        {"b"},
        {"b"},
        {"b"},
        {"b"},
        {"b"},
        {"up"},
        {"right"},
        {"up"},
        {"up"},
        {"a", 20},
        {"mark saved"},
        // Walk on, then load the slot: the hero is back where it was saved.
        {"right", 10, 20},
        {"mark walked on"},
        {"start"},
        {"down"},
        {"down"},
        {"a"},
        {"a", 20},
        {"mark loaded"},
    });
    RunResult r = RunWithPad(dir, script, {},
                             {"play", "standing", "walked", "menu over play", "saved", "walked on", "loaded"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;

    // The settings screens were reached and changed with the controller.
    std::string config = dir.Read("jex.cfg");
    ASSERT_EQ(config.size(), 21u);
    EXPECT_EQ(static_cast<uint8_t>(config[kJoystickEnabledByte]), 255);
    EXPECT_EQ(static_cast<uint8_t>(config[kCustomKeysByte]), 0);

    nlohmann::json standing = State(dir, "standing");
    EXPECT_EQ(standing["Lives"], 3);
    // The A that started the level did not also fire in it.
    EXPECT_EQ(standing["HeroBullets"], State(dir, "play")["HeroBullets"]);
    nlohmann::json walked = State(dir, "walked");
    EXPECT_GT(walked["HeroX"].get<int>(), standing["HeroX"].get<int>());
    EXPECT_EQ(State(dir, "menu over play")["Lives"], 3);

    // The slot holds the typed label, and loading it puts the hero back.
    EXPECT_NE(dir.Read("save1.dat").find("AB"), std::string::npos);
    nlohmann::json saved = State(dir, "saved");
    nlohmann::json walkedOn = State(dir, "walked on");
    EXPECT_GT(walkedOn["HeroX"].get<int>(), saved["HeroX"].get<int>());
    nlohmann::json loaded = State(dir, "loaded");
    EXPECT_EQ(loaded["HeroX"], saved["HeroX"]);
    EXPECT_EQ(loaded["Lives"], 3);
}

TEST(ControllerPath, TypesTheHighScoreNameAtTheEndOfALevel) {
    ScratchDir dir;
    RunResult built =
        RunTool(dir, {"map", "build", std::string(JEX_SOURCE_DIR) + "/tests/shell/fixtures/short_level.txt", "-o",
                      "short.map"});
    ASSERT_EQ(built.ExitCode, 0) << built.Output;
    // The joystick on and the custom keys off, as the settings leave them.
    RunResult first = RunGame(dir, {"--headless", "--exit-after", "5"});
    ASSERT_EQ(first.ExitCode, 0) << first.Output;
    std::string config = dir.Read("jex.cfg");
    config[kJoystickEnabledByte] = static_cast<char>(255);
    config[kCustomKeysByte] = 0;
    dir.Write("jex.cfg", config);

    PadScript script = BuildScript({
        {"a", 20},  // the title; the level starts
        // Right along the floor over the treasure onto the end.
        {"right", 10, 150},
        {"mark entry"},
        // Up from a new letter starts at A, Down at the end of the letters
        // (a space, then 9, 8 ...); B rubs out. "C" rubbed out, then "B9A".
        {"up"},
        {"up"},
        {"up"},
        {"b"},
        {"up"},
        {"up"},
        {"right"},
        {"down"},
        {"down"},
        {"right"},
        {"up"},
        {"a", 20},
        {"mark table"},
    });
    RunResult r = RunWithPad(dir, script, {"-c", "short.map"}, {"entry"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_EQ(State(dir, "entry")["LevelDone"], true);
    std::string scores = dir.Read("hiscorez.dat");
    EXPECT_NE(scores.find("B9A"), std::string::npos);
}

}  // namespace
