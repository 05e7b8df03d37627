#include "hosts/common/tick_actions.h"

#include <algorithm>
#include <cstdio>

#include "hosts/common/demo_recorder.h"
#include "hosts/common/output_files.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "platform/platform.h"
#include "platform/runtime.h"
#include "util/cga_picture.h"
#include "util/png_file.h"

namespace jex::hosts::common {

namespace {
void SortByTick(std::vector<TickFile>& v) {
    std::stable_sort(v.begin(), v.end(), [](const TickFile& a, const TickFile& b) { return a.Tick > b.Tick; });
}
}  // namespace

TickActions::TickActions(const HostOptions& o)
    : endAtYield_(o.EndAtYield), screenshots_(o.Screenshots), states_(o.States), exitAfter_(o.ExitAfter) {
    // Kept latest first so that the due ones come off the back.
    SortByTick(screenshots_);
    SortByTick(states_);
}

void TickActions::RunDue(uint64_t ticks) {
    // A file asked for that cannot be written ends the run with a run-time
    // error: a caller that reads it must not take the run for a success.
    while (!screenshots_.empty() && screenshots_.back().Tick <= ticks) {
        TickFile due = screenshots_.back();
        screenshots_.pop_back();
        WriteOutputFile(due.File, [](std::FILE* f) {
            return util::WritePng(f, util::kCgaWidth, util::kCgaHeight,
                                  util::CgaPictureToRgb(platform::Video().data()));
        });
    }
    while (!states_.empty() && states_.back().Tick <= ticks) {
        TickFile due = states_.back();
        states_.pop_back();
        std::string text = platform::ReportState() + "\n";
        WriteOutputFile(due.File, [&text](std::FILE* f) {
            return std::fwrite(text.data(), 1, text.size(), f) == text.size();
        });
    }
}

void TickActions::AtYield(uint64_t ticks) {
    RunDue(ticks);
    if (DemoRecorder* r = ActiveRecorder()) r->AtYield(ticks);
    if (endAtYield_ && ticks >= *endAtYield_) throw platform::CloseRequest{};
}

void RecordDeliveries(InputScript& script) {
    script.OnDelivered([](uint64_t tick, const ScriptEvent& e) {
        if (DemoRecorder* r = ActiveRecorder()) r->Delivered(tick, e);
    });
}

bool WriteScreenshot(const std::string& fileName) {
    return util::WritePng(fileName, util::kCgaWidth, util::kCgaHeight,
                          util::CgaPictureToRgb(platform::Video().data()));
}

}  // namespace jex::hosts::common
