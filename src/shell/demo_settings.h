// --play and --record in the game: the settings a demo's header gives one
// run (never saved to jex.cfg), and the header a recording starts with.
#pragma once

#include <string>
#include <vector>

#include "hosts/common/demo_recorder.h"  // hosts::common::PlayGlance, a plain record
#include "hosts/common/host_options.h"
#include "shell/demo_header.h"

namespace jex::shell {

// The demo side of one run.
struct DemoRunState {
    bool Playing = false;
    DemoHeader Played;  // the header of the demo being played
    DemoHeader Noted;   // the run's own settings, which a recording's header names
};

extern DemoRunState DemoRun;

// For --play, before the host is made: the header's seed, keyboard and end
// go to the host options, its level and timer ratio become the game's
// parameters, in front of the command line's. Headless, where nobody can
// close the window, a demo ends at the latest a margin after its last event
// (lastEventTick), and one that names no end is refused. Returns an error
// message, or empty.
std::string PrepareDemoPlay(const DemoHeader& demo, hosts::common::HostOptions& options,
                            std::vector<std::string>& params, uint64_t lastEventTick);
// How long past its last event a headless demo may run: half an hour of
// the doubled timer, far past any pause a recording ends with.
constexpr uint64_t kHeadlessDemoMarginTicks = 65536;
// For --play, once the data folder is set: the demo's level names a map of
// the game folder, so it is opened in the data folder, wherever the game was
// started from.
void PlaceDemoLevel(std::vector<std::string>& params);
// Whether a demo is being played.
bool PlayingDemo();
// Start-up, after jex.cfg is read: a played demo's settings over those of a
// fresh jex.cfg, so that a demo plays the same whatever the player's file.
void ApplyDemoSettings();
// Start-up, once the parameters are read: notes the settings and the level
// of the run, which a recording's header names.
void NoteRunSettings(const std::vector<std::string>& params);
const DemoHeader& RunSettings();
// What the recorder notes of the game: the level done, the hero's place.
hosts::common::PlayGlance GlanceAtPlay();

}  // namespace jex::shell
