#include "shell/reset_modules.h"

#include "config/settings.h"
#include "creatures/buckets.h"
#include "frontend/high_scores.h"
#include "frontend/menu_screen.h"
#include "game/effects.h"
#include "game/game_state.h"
#include "game/random.h"
#include "graphics/back_buffer.h"
#include "graphics/display.h"
#include "graphics/font.h"
#include "graphics/sprite_set.h"
#include "input/joystick.h"
#include "input/keyboard.h"
#include "input/timer.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/machine.h"
#include "platform/platform.h"
#include "platform/runtime.h"
#include "play/play_module.h"
#include "shell/demo_settings.h"
#include "shell/run_sequence.h"
#include "sound/music_player.h"
#include "world/buffered_file.h"
#include "world/episode.h"
#include "world/level_map.h"

namespace jex::shell {

void ResetAllModules() {
    platform::Runtime = platform::RuntimeState{};
    platform::ResetKeyboardMachine();
    platform::InputContexts = platform::InputContextState{};
    platform::FolderLocks.WaitMillis = platform::kFolderLockWaitMillis;
    config::Config = config::Settings{};
    input::Timer = input::TimerModule{};
    input::Keyboard = input::KeyboardModule{};
    input::Joystick = input::JoystickState{};
    sound::Music = sound::MusicPlayerModule{};
    graphics::Display = graphics::DisplayState{};
    graphics::BackBuffer = graphics::BackBufferState{};
    graphics::Sprites = graphics::SpriteSetState{};
    graphics::Font = graphics::FontState{};
    world::Map = world::LevelMap{};
    world::Episode = world::EpisodeModule{};
    world::SetWriteFailureHook(nullptr);
    game::Game = game::GameState{};
    game::Effects = game::EffectTable{};
    game::Rng = game::RandomSource{};
    creatures::Buckets = creatures::BucketTable{};
    play::ResetPlay();
    frontend::Menus = frontend::MenuScreenState{};
    frontend::HighScores = frontend::HighScoreTable{};
    Shell = ShellState{};
    DemoRun = DemoRunState{};
}

}  // namespace jex::shell
