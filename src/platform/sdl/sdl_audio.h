// The PC speaker on the host's audio device: time-stamped tone changes
// played as a band-limited square wave a fixed few milliseconds behind.
#pragma once

#include <cstdint>

class SdlSpeaker {
public:
    // Opens the audio device; false (and one line on the console) when there
    // is none, after which the game plays silently.
    bool Open(int volume);
    void Close();
    // A tone of 1193180 / divisor Hz, or silence for 0, from the given
    // moment of the host clock.
    void SetTone(uint16_t divisor, uint64_t atMicros);

private:
    bool open_ = false;
};
