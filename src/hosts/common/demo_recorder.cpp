#include "hosts/common/demo_recorder.h"

#include <sstream>

namespace jex::hosts::common {

DemoRecordingState DemoRecording;

DemoRecorder* ActiveRecorder() { return DemoRecording.Recorder; }
void SetActiveRecorder(DemoRecorder* recorder) { DemoRecording.Recorder = recorder; }
void SetPlayProbe(PlayProbe probe) { DemoRecording.Probe = probe; }

void DemoRecorder::Delivered(uint64_t tick, const ScriptEvent& event) {
    ScriptEvent e = event;
    // The tick it reached the game at, which a replay's first look at that
    // tick gives it again.
    e.Tick = tick;
    events_.push_back(e);
}

void DemoRecorder::AtYield(uint64_t tick) {
    // A state file for tick T is written at the first yield that has seen
    // T, so only a yield that has seen a new tick can stand for one.
    bool newTick = !yielded_ || tick > lastYieldTick_;
    yielded_ = true;
    lastYieldTick_ = tick;
    if (!newTick || !DemoRecording.Probe) return;
    PlayGlance seen = DemoRecording.Probe();
    if (!done_ && seen.LevelDone) done_ = tick;
    // The state of tick T is this one for every T since the last yield.
    if (tick >= nextTrack_) {
        track_.push_back({nextTrack_, seen});
        while (nextTrack_ <= tick) nextTrack_ += kTrackTicks;
    }
}

std::string DemoRecorder::EventLines() const {
    std::ostringstream out;
    for (const ScriptEvent& e : events_) {
        switch (e.Kind) {
            case ScriptEvent::Type::Down: out << e.Tick << " down " << static_cast<int>(e.Code) << "\n"; break;
            case ScriptEvent::Type::Up: out << e.Tick << " up " << static_cast<int>(e.Code) << "\n"; break;
            case ScriptEvent::Type::Char: out << e.Tick << " text " << e.Character << "\n"; break;
            case ScriptEvent::Type::PadDown:
                out << e.Tick << " pad down " << PadControlName(e.Button) << "\n";
                break;
            case ScriptEvent::Type::PadUp: out << e.Tick << " pad up " << PadControlName(e.Button) << "\n"; break;
            case ScriptEvent::Type::PadStick:
                out << e.Tick << " pad stick " << e.StickX << " " << e.StickY << "\n";
                break;
        }
    }
    return out.str();
}

}  // namespace jex::hosts::common
