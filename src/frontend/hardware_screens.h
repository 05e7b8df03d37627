// The two diagnostic screens of the settings menu: the hardware information
// page, and the sprite benchmark that draws sprites as fast as it can and
// shows how many it manages a second.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jex::frontend {

struct HardwareInfoLine {
    int16_t X = 0;
    int16_t Y = 0;
    std::string Text;
};

// The adapter as the page names it: "EGA " is followed by its memory.
std::string GraphicsCardName(uint8_t adapter, uint8_t egaMemoryCode);
// The page's lines in the order they are drawn; lines that do not apply
// (no 286, no joystick, no back buffer) are left out.
std::vector<HardwareInfoLine> HardwareInfoLines();
void HardwareInfoScreen();

// The benchmark's figure: 20 sprites a pass, the ticks of the 18.2 Hz clock
// (times the ratio) as the time; "" when no tick passed.
std::string BenchmarkRateText(double drawn, uint16_t elapsedTicks, uint16_t timerRatio);
void SpriteBenchmark();

}  // namespace jex::frontend
