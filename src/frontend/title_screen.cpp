// Stand-in title until the font and sprites are drawn: a framed picture that
// waits 10 seconds or for a key, as the real one does.
#include "frontend/title_screen.h"

#include "input/keyboard.h"
#include "input/timer.h"
#include "platform/machine.h"
#include "platform/platform.h"
#include "sound/sound_effects.h"

namespace {

void StandInPicture() {
    VideoMemory& v = Video();
    v.fill(0);
    for (int y = 0; y < 200; ++y) {
        uint8_t* line = &v[(y & 1) * 0x2000 + (y >> 1) * 80];
        for (int x = 0; x < 80; ++x) {
            bool frame = y < 4 || y >= 196 || x == 0 || x == 79;
            bool band = y >= 90 && y < 110 && x >= 10 && x < 70;
            line[x] = frame ? 0x55 : band ? 0xAA : 0x00;
        }
    }
}

}  // namespace

void TitleScreen() {
    StandInPicture();
    uint32_t end = static_cast<uint32_t>(TickCount()) + 182u * TimerRatio();
    while (!KeyWaiting()) {
        if (end <= TickCount()) break;
        SoundIdle();
        Host().Yield();
    }
    if (KeyWaiting()) {
        if (GetKey() == 0) GetKey();
    }
}
