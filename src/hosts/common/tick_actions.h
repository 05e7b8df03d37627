// What a run does at given ticks, on any host: screenshots, state dumps and
// the end of the run (--screenshot, --state, --exit-after).
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/common/host_options.h"
#include "hosts/common/input_script.h"

namespace jex::hosts::common {

class TickActions {
public:
    explicit TickActions(const HostOptions& options);
    // Writes the screenshots and states that are due (at a yield, when the
    // picture is whole).
    void RunDue(uint64_t ticks);
    // Whether --exit-after has been reached.
    bool ExitDue(uint64_t ticks) const { return exitAfter_ && ticks >= *exitAfter_; }
    // What a yield does once its ticks have run: the due files, the
    // recorder's look at the state, and the end of a played demo (by
    // throwing CloseRequest).
    void AtYield(uint64_t ticks);

private:
    std::optional<uint64_t> endAtYield_;
    std::vector<TickFile> screenshots_;
    std::vector<TickFile> states_;
    std::optional<uint64_t> exitAfter_;
};

// Sends every event of the script to the recorder of the run, if any.
void RecordDeliveries(InputScript& script);

// Writes the current screen picture as a 320 × 200 PNG; false on failure.
bool WriteScreenshot(const std::string& fileName);

}  // namespace jex::hosts::common
