// --record: keeps every input event as it reaches the game and notes the
// first state that shows the level done, for the entry point to write as a
// demo that --play replays tick for tick.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/common/input_script.h"

namespace jex::hosts::common {

// What the recorder looks at in the game at a yield.
struct PlayGlance {
    bool LevelDone = false;
    int HeroX = 0;
    int HeroY = 0;
    int ScreenColumn = 1;
    int Band = 0;
};

struct TrackPoint {
    uint64_t Tick = 0;
    PlayGlance Seen;
};

class DemoRecorder {
public:
    // The hero's place is noted every so many ticks.
    static constexpr uint64_t kTrackTicks = 100;

    void Delivered(uint64_t tick, const ScriptEvent& event);
    // At every yield, where the host writes its --state files: the first
    // tick whose state shows the level done, and the track points.
    void AtYield(uint64_t tick);
    std::optional<uint64_t> DoneTick() const { return done_; }
    const std::vector<TrackPoint>& Track() const { return track_; }
    // The events one a line, as the script reader reads them.
    std::string EventLines() const;

private:
    std::vector<ScriptEvent> events_;
    std::optional<uint64_t> done_;
    std::vector<TrackPoint> track_;
    uint64_t nextTrack_ = kTrackTicks;
    uint64_t lastYieldTick_ = 0;
    bool yielded_ = false;
};

// The recorder of the run, if it is recorded (set by the entry point).
DemoRecorder* ActiveRecorder();
void SetActiveRecorder(DemoRecorder* recorder);
// The game's side of a glance; the entry point provides it.
using PlayProbe = PlayGlance (*)();
void SetPlayProbe(PlayProbe probe);

// What the entry point hands the hosts for a recorded run.
struct DemoRecordingState {
    DemoRecorder* Recorder = nullptr;
    PlayProbe Probe = nullptr;
};
extern DemoRecordingState DemoRecording;

}  // namespace jex::hosts::common
