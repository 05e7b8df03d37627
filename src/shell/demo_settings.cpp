/*
 * Carries a demo's header into one run, in steps that share DemoRun. PrepareDemoPlay comes first:
 * it fills Played and sets Playing, without which PlaceDemoLevel and ApplyDemoSettings do nothing.
 * NoteRunSettings copies the live configuration into Noted, so it has to follow ApplyDemoSettings
 * to note a played demo's values.
 */
#include "shell/demo_settings.h"

#include <algorithm>

#include "config/settings.h"
#include "platform/folders.h"
#include "game/game_state.h"
#include "world/level_map.h"
#include "shell/run_sequence.h"

namespace jex::shell {

namespace {

constexpr uint8_t kDoubledTimerRatio = 2;
constexpr uint8_t kPlainTimerRatio = 1;  // -np
// The game reads only its first four parameters.
constexpr std::size_t kCountedParameters = 4;

}  // namespace

DemoRunState DemoRun;

// Both refusals come before the first change, so an error leaves options, params and DemoRun as
// they were.
std::string PrepareDemoPlay(const DemoHeader& demo, hosts::common::HostOptions& options,
                            std::vector<std::string>& params, uint64_t lastEventTick) {
    // At most "-np", "-c" and the level, in that order, which keeps all three within the first
    // four parameters.
    std::vector<std::string> front;
    if (demo.TimerRatio == kPlainTimerRatio) front.push_back("-np");
    if (!demo.Level.empty()) {
        if (std::find(params.begin(), params.end(), "-c") != params.end())
            return "the demo " + options.PlayFile + " names its level; leave -c out";
        front.push_back("-c");
        front.push_back(demo.Level);
    }
    if (options.Headless && !demo.End && !demo.Done) {
        return "the demo " + options.PlayFile +
               " names no end (an 'end TICK' or 'done TICK' line): headless it would run for ever";
    }
    params.insert(params.begin(), front.begin(), front.end());
    if (demo.Seed) options.Seed = demo.Seed;
    if (demo.EnhancedKeyboard) options.EnhancedKeyboard = *demo.EnhancedKeyboard;
    // End wins over Done when the header has both.
    if (demo.End) {
        options.EndAtYield = demo.End;
    } else if (demo.Done) {
        options.EndAtYield = demo.Done;
    }
    if (options.Headless && options.EndAtYield) {
        // Capped at the largest tick, since the sum could wrap round to a small one. With a last
        // event at 1000 the limit is 66536: an end at 100000 is cut to that, one at 5000 stays.
        uint64_t latest = lastEventTick > UINT64_MAX - kHeadlessDemoMarginTicks
                              ? UINT64_MAX
                              : lastEventTick + kHeadlessDemoMarginTicks;
        options.EndAtYield = std::min(*options.EndAtYield, latest);
    }
    DemoRun.Played = demo;
    DemoRun.Playing = true;
    return "";
}

void PlaceDemoLevel(std::vector<std::string>& params) {
    const std::string& level = DemoRun.Played.Level;
    if (!DemoRun.Playing || level.empty()) return;
    // PrepareDemoPlay put "-c" and the level in front, after "-np" at most.
    for (std::size_t i = 0; i + 1 < params.size() && i < kCountedParameters; ++i) {
        if (params[i] == "-c") {
            // Only the parameter gets the full path. Played.Level keeps the short name, which
            // NoteRunSettings later puts in a recording's header.
            params[i + 1] = platform::DataFilePath(level);
            return;
        }
    }
}

bool PlayingDemo() { return DemoRun.Playing; }

void ApplyDemoSettings() {
    if (!DemoRun.Playing) return;
    const DemoHeader& played = DemoRun.Played;
    // Defaults fill each gap: a header with only "speed 4" sets that speed and resets the other
    // five settings, so nothing from the player's file remains in them.
    const config::Settings fresh;
    config::Config.Difficulty = played.Difficulty.value_or(fresh.Difficulty);
    config::Config.GameSpeed = played.Speed.value_or(fresh.GameSpeed);
    config::Config.CustomKeys = played.CustomKeys.value_or(fresh.CustomKeys);
    config::Config.KeyBindings = played.Keys.value_or(fresh.KeyBindings);
    config::Config.JoystickEnabled = played.Joystick.value_or(fresh.JoystickEnabled);
    config::Config.MonsterRespawn = played.Respawn.value_or(fresh.MonsterRespawn);
}

void NoteRunSettings(const std::vector<std::string>& params) {
    DemoHeader& h = DemoRun.Noted;
    // Clears what an earlier call noted. The seed, keyboard, end ticks and tracks stay unset here.
    h = DemoHeader{};
    // As the game pairs its parameters: "-c" among the first four takes the
    // one after it, and the last such pair is the level loaded.
    for (std::size_t i = 0; i < kCountedParameters && i + 1 < params.size(); ++i) {
        // The level itself may be the fifth parameter: with "-c" at index 3 it is read from index
        // 4.
        if (params[i] == "-c") h.Level = params[i + 1];
    }
    // A played demo's level is named in the game folder, wherever the data is.
    if (DemoRun.Playing && !DemoRun.Played.Level.empty()) h.Level = DemoRun.Played.Level;
    h.Difficulty = config::Config.Difficulty;
    h.Speed = config::Config.GameSpeed;
    h.TimerRatio = Shell.PitDoubling ? kDoubledTimerRatio : kPlainTimerRatio;
    h.CustomKeys = config::Config.CustomKeys;
    h.Keys = config::Config.KeyBindings;
    h.Joystick = config::Config.JoystickEnabled;
    h.Respawn = config::Config.MonsterRespawn;
}

// Refers to DemoRun itself, so a later NoteRunSettings changes what the caller sees.
const DemoHeader& RunSettings() { return DemoRun.Noted; }

hosts::common::PlayGlance GlanceAtPlay() {
    // Filled by position: this order must match the fields of PlayGlance.
    return {game::Game.LevelDone, game::Game.Hero.X, game::Game.Hero.Y, world::Map.ScreenColumn,
            world::Map.CurrentBand};
}

}  // namespace jex::shell
