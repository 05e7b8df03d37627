// When a host may stop counting ticks one by one. Outside play, a game that
// has drawn nothing, sounded nothing and been given no key for a second waits
// for the player: the host then sleeps up to a quarter of a second at a time
// instead of one tick (input wakes it at once), and the ticks it slept
// through are counted when it wakes. A deadline of a menu of its own (the
// title's time) comes that much late at most. Play always runs tick by tick,
// and so does a host with input of its own still to come.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/platform.h"

namespace jex::hosts::common {

class IdleNap {
public:
    static constexpr uint64_t kQuietMicros = 1000000;
    static constexpr uint64_t kNapMicros = 250000;

    // A picture, a tone or a key at that time.
    void Active(uint64_t now) { lastActivity_ = now; }
    // Outside play, with nothing drawn, sounded or pressed for long enough.
    bool Quiet(uint64_t now) const {
        return platform::CurrentInputContext() != platform::InputContext::Play &&
               now - lastActivity_ >= kQuietMicros;
    }
    // The time to wake from a nap begun at now, instead of next.
    static uint64_t Until(uint64_t now, uint64_t next) { return std::max(next, now + kNapMicros); }

private:
    uint64_t lastActivity_ = 0;  // on the host's own clock
};

}  // namespace jex::hosts::common
