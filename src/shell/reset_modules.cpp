/*
 * Puts module state back to its starting values by assigning a newly built value to each variable
 * listed in one table. Fresh turns a variable into a table entry, a name paired with a function
 * that resets it; ModuleRecords hands out the table and ResetAllModules walks it from top to
 * bottom. Nothing is initialised beyond that assignment: InitAllModules is not called here, so a
 * game still has to go through RunGame afterwards.
 */
#include "shell/reset_modules.h"

#include <type_traits>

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
#include "hosts/common/demo_recorder.h"
#include "input/joystick.h"
#include "input/keyboard.h"
#include "input/timer.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/folders.h"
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

namespace {

// A record is put back by giving it a fresh value of its own type.
template <auto& Record>
constexpr ModuleRecord Fresh(std::string_view name) {
    // The variable is a template argument, so the lambda captures nothing and converts to the
    // plain function pointer that ModuleRecord holds. decltype yields a reference type here, which
    // must be stripped before a value can be built.
    return {name, [] { Record = std::remove_reference_t<decltype(Record)>{}; }};
}

// Bottom layer first, as the program builds them.
constexpr ModuleRecord kModuleRecords[] = {
    Fresh<platform::Machine>("jex::platform::Machine"),
    Fresh<platform::Seam>("jex::platform::Seam"),
    Fresh<platform::InputContexts>("jex::platform::InputContexts"),
    Fresh<platform::Runtime>("jex::platform::Runtime"),
    Fresh<platform::Files>("jex::platform::Files"),
    Fresh<platform::Folders>("jex::platform::Folders"),
    Fresh<platform::FolderLocks>("jex::platform::FolderLocks"),
    Fresh<config::Config>("jex::config::Config"),
    Fresh<input::Timer>("jex::input::Timer"),
    Fresh<input::Keyboard>("jex::input::Keyboard"),
    Fresh<input::Joystick>("jex::input::Joystick"),
    Fresh<sound::Music>("jex::sound::Music"),
    Fresh<graphics::Display>("jex::graphics::Display"),
    Fresh<graphics::BackBuffer>("jex::graphics::BackBuffer"),
    Fresh<graphics::Sprites>("jex::graphics::Sprites"),
    Fresh<graphics::Font>("jex::graphics::Font"),
    Fresh<world::Map>("jex::world::Map"),
    Fresh<world::Episode>("jex::world::Episode"),
    Fresh<world::BufferedFiles>("jex::world::BufferedFiles"),
    Fresh<game::Game>("jex::game::Game"),
    Fresh<game::Effects>("jex::game::Effects"),
    Fresh<game::Rng>("jex::game::Rng"),
    Fresh<creatures::Buckets>("jex::creatures::Buckets"),
    Fresh<play::Play>("jex::play::Play"),
    Fresh<frontend::Menus>("jex::frontend::Menus"),
    Fresh<frontend::HighScores>("jex::frontend::HighScores"),
    Fresh<hosts::common::DemoRecording>("jex::hosts::common::DemoRecording"),
    Fresh<Shell>("jex::shell::Shell"),
    Fresh<DemoRun>("jex::shell::DemoRun"),
};

}  // namespace

// The span points into a table with static storage, so callers may keep it.
std::span<const ModuleRecord> ModuleRecords() { return kModuleRecords; }

void ResetAllModules() {
    // Follows table order: platform::Machine is reset first and DemoRun last.
    for (const ModuleRecord& record : ModuleRecords()) record.Reset();
}

}  // namespace jex::shell
