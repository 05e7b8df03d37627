/*
 * Writes the screenshots and state reports asked for at given ticks. The constructor copies and
 * sorts both lists, and each RunDue call then takes the due entries off their ends, screenshots
 * first.
 */
#include "platform/host/tick_actions.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/machine.h"
#include "platform/platform.h"
#include "util/cga_picture.h"
#include "util/png_file.h"

namespace jex::host {

namespace {
// The sort is stable and the lists are emptied from the back, so of two entries for the same tick
// the one given later is written first.
void SortByTick(std::vector<TickFile>& v) {
    std::stable_sort(v.begin(), v.end(), [](const TickFile& a, const TickFile& b) { return a.Tick > b.Tick; });
}
}  // namespace

TickActions::TickActions(const HostOptions& o)
    : screenshots_(o.Screenshots), states_(o.States), exitAfter_(o.ExitAfter) {
    // Kept latest first so that the due ones come off the back.
    SortByTick(screenshots_);
    SortByTick(states_);
}

// An entry whose tick was passed over is still written at the next call, and one that fails is
// reported and dropped, not tried again.
void TickActions::RunDue(uint64_t ticks) {
    while (!screenshots_.empty() && screenshots_.back().Tick <= ticks) {
        if (!WriteScreenshot(screenshots_.back().File)) {
            std::fprintf(stderr, "cannot write the screenshot %s\n", screenshots_.back().File.c_str());
        }
        screenshots_.pop_back();
    }
    while (!states_.empty() && states_.back().Tick <= ticks) {
        std::ofstream out(states_.back().File, std::ios::binary);
        out << platform::ReportState() << "\n";
        if (!out) std::fprintf(stderr, "cannot write the state %s\n", states_.back().File.c_str());
        states_.pop_back();
    }
}

bool WriteScreenshot(const std::string& fileName) {
    return util::WritePng(fileName, util::kCgaWidth, util::kCgaHeight,
                          util::CgaPictureToRgb(platform::Video().data()));
}

}  // namespace jex::host
