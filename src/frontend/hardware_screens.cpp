// The hardware information page and the sprite benchmark, both opened from
// the settings menu and both ending back on it with a fresh frame.
#include "frontend/hardware_screens.h"

#include <array>
#include <cstdio>

#include "config/settings.h"
#include "frontend/menu_input.h"
#include "frontend/menu_screen.h"
#include "game/game_state.h"
#include "graphics/colours.h"
#include "graphics/display.h"
#include "graphics/drawing.h"
#include "graphics/font.h"
#include "graphics/sprite_set.h"
#include "input/joystick.h"
#include "input/keyboard.h"
#include "input/timer.h"
#include "platform/runtime.h"
#include "play/frame_loop.h"

namespace jex::frontend {

namespace {

constexpr int16_t kInfoColour = graphics::kLightBlue;

// Looked up by the EGA memory code, 0 to 3. GraphicsCardName leaves a larger code out and shows
// "EGA " alone.
constexpr std::array<const char*, 4> kEgaMemory = {"64k", "128k", "192k", "256k"};
// This table and kModeNames share one index, Config.DisplayDriver, so their entries must keep the
// same order: driver 1 reads "EGA" here and "640x200 16 colours" there.
constexpr std::array<const char*, 4> kDriverNames = {"CGA", "EGA", "VGA", "VESA"};
constexpr std::array<const char*, 4> kModeNames = {"320x200 4 colours", "640x200 16 colours",
                                                   "320x200 256 colours", "640x400 256 colours"};

// A driver's name or mode from its table; nothing for a number outside it.
const char* ByDriver(const std::array<const char*, 4>& names) {
    return config::Config.DisplayDriver < names.size() ? names[config::Config.DisplayDriver] : "";
}

// ---- Benchmark -----------------------------------------------------------

constexpr int kBenchmarkSlots = 20;
// 91 ticks of the 18.2 Hz clock: five seconds a measurement.
constexpr uint32_t kMeasureTicks = 91;
// Ticks a second at timer ratio 1. With a higher ratio the count runs that many times faster, so
// times are divided by the ratio as well.
constexpr double kClockHz = 18.2;

}  // namespace

// An adapter that matches no case gives an empty name, which leaves the page's "Graphics card:"
// label standing alone.
std::string GraphicsCardName(uint8_t adapter, uint8_t egaMemoryCode) {
    switch (adapter) {
        case graphics::kAdapterHercules: return "Hercules";
        case graphics::kAdapterCga: return "CGA";
        case graphics::kAdapterEga:
            return std::string("EGA ") + (egaMemoryCode < kEgaMemory.size() ? kEgaMemory[egaMemoryCode] : "");
        case graphics::kAdapterVga: return "VGA";
        case graphics::kAdapterVesa: return "VESA";
        default: return "";
    }
}

// Builds the text without drawing it; HardwareInfoScreen does the drawing. The positions are
// fixed, so a line left out leaves a gap and the lines below do not move up.
std::vector<HardwareInfoLine> HardwareInfoLines() {
    std::vector<HardwareInfoLine> lines;
    auto add = [&](int16_t x, int16_t y, std::string text) { lines.push_back({x, y, std::move(text)}); };
    // The game's heap is one accounted block, so the largest block is all
    // that is free.
    int32_t free = platform::FreeHeap();
    add(20, 10, "Memory Available :" + std::to_string(free));
    add(20, 20, "Largest block :" + std::to_string(free));
    if (graphics::Display.Cpu286OrLater) add(190, 10, "286+ processor");
    // Kept as a statement of its own so that it runs before Display.EgaMemoryCode is read. Inside
    // the argument list of GraphicsCardName the two would have no fixed order.
    uint8_t adapter = graphics::DetectAdapter();  // may set the EGA memory code
    add(180, 20, "Graphics card:" + GraphicsCardName(adapter, graphics::Display.EgaMemoryCode));
    add(20, 40, " Using PC Speaker sound");
    if (input::Joystick.Present) add(20, 150, "Joystick found");
    add(20, 70, std::string("Driver :") + ByDriver(kDriverNames));
    add(20, 80, std::string("Mode :") + ByDriver(kModeNames));
    add(20, 120, "Max idle cycles :" + std::to_string(game::Game.MaxIdleCycles));
    add(20, 130, "PIT ratio: " + std::to_string(input::TimerRatio()));
    if (graphics::Display.BackBufferFlag) {
        add(20, 140,
            config::Config.DisplayDriver == 1 ? "EGA page flipping enabled" : "System memory back-buffer enabled");
    }
    uint16_t count = graphics::SpriteCount();
    uint16_t width = 0;
    uint16_t height = 0;
    graphics::SpriteSize(width, height);
    // A size is worked out for driver 0 alone; with the other drivers both the size and the total
    // are shown as 0.
    uint16_t spriteBytes = config::Config.DisplayDriver == 0 ? graphics::SpriteMemorySize(width, height) : 0;
    // Whole kilobytes, rounded down: 40 sprites of 200 bytes make 8000 bytes and show as 7kb.
    int32_t totalKb = static_cast<int32_t>(spriteBytes) * count / 1024;
    add(20, 160, "Sprite Count:" + std::to_string(count));
    add(20, 170, "Sprite size:" + std::to_string(width) + "x" + std::to_string(height));
    add(20, 180, "Sprite Mem size:" + std::to_string(spriteBytes) + " total:" + std::to_string(totalKb) + "kb");
    return lines;
}

void HardwareInfoScreen() {
    OpenMenuScreen();
    for (const HardwareInfoLine& line : HardwareInfoLines())
        graphics::DrawText(line.X, line.Y, graphics::kTextSize, kInfoColour, line.Text);
    // An extended key arrives as two values, kKeyNone and then a scan code. The flush after the
    // wait drops the second, which the settings menu would otherwise read as a key.
    play::WaitKey();
    FlushKeys();
    ReturnToParentScreen();
}

// Turns ticks into seconds by dividing by the clock rate and the ratio: 2000 sprites in 91 ticks
// at ratio 1 is 5 seconds, "400.00 Sprites/sec", and 364 ticks at ratio 4 gives the same. The test
// for zero keeps both divisions defined.
std::string BenchmarkRateText(double drawn, uint16_t elapsedTicks, uint16_t timerRatio) {
    if (elapsedTicks == 0 || timerRatio == 0) return "";
    double seconds = elapsedTicks / kClockHz / timerRatio;
    char text[64];
    std::snprintf(text, sizeof text, "%2.2f Sprites/sec", drawn / seconds);
    return text;
}

// First lays out the whole sprite set once, then redraws a strip of 20 sprites in timed periods
// until a key is pressed, showing a new rate after each period.
void SpriteBenchmark() {
    OpenMenuScreen();
    int16_t x = 6;
    int16_t y = 15;
    for (uint16_t n = 1; n <= graphics::SpriteCount(); ++n) {
        graphics::DrawSprite(x, y, static_cast<int16_t>(n), graphics::kDrawOpaque);
        x = static_cast<int16_t>(x + 11);
        // A row holds 28 sprites: the last stands at x 303, and the next step to 314 starts a new
        // row 11 pixels down.
        if (x >= 310) {
            x = 6;
            y = static_cast<int16_t>(y + 11);
        }
    }
    // Slot i holds the number of the sprite drawn at x 60 + 10i, so the strip starts with sprites
    // 1 to 20.
    std::array<int16_t, kBenchmarkSlots> slots{};
    for (int i = 0; i < kBenchmarkSlots; ++i) slots[i] = static_cast<int16_t>(i + 1);
    graphics::FillBox(59, 179, 260, 190, graphics::kLightGrey);

    // Drawing is what is measured: the loop polls the clock and the keys
    // and never rests.
    while (!input::KeyWaiting()) {
        uint16_t start = input::TickCount();
        double drawn = 0;
        // Widened, so that a period which would pass 65535 lasts until a key.
        uint32_t end = static_cast<uint32_t>(start) + kMeasureTicks * input::TimerRatio();
        // The key test is repeated here so that a key ends the benchmark at once and not after the
        // full five seconds.
        while (static_cast<uint32_t>(input::TickCount()) < end && !input::KeyWaiting()) {
            for (int i = 0; i < kBenchmarkSlots; ++i) {
                graphics::DrawSprite(static_cast<int16_t>(60 + 10 * i), 180, slots[i], graphics::kDrawOpaque);
            }
            drawn += kBenchmarkSlots;
        }
        // The time that really passed, since a key can cut a period short and the last pass can
        // overrun it. The cast makes the difference wrap at 16 bits: from 65500 to 44 is 80 ticks.
        uint16_t elapsed = static_cast<uint16_t>(input::TickCount() - start);
        // Moves each slot on by one sprite, from the last back to 1, so that later periods measure
        // other sprites of the set.
        for (int16_t& s : slots) {
            ++s;
            if (s > static_cast<int16_t>(graphics::SpriteCount())) s = 1;
        }
        // Wipes the previous figure, so that the new digits are not drawn on top of the old ones.
        graphics::FillBox(60, 159, 200, 178, graphics::kBlack);
        // A key before the clock moved leaves no figure to show.
        std::string rate = BenchmarkRateText(drawn, elapsed, input::TimerRatio());
        if (!rate.empty()) graphics::DrawText(61, 160, graphics::kTextSize, kInfoColour, rate);
    }
    // KeyWaiting leaves the key in the queue. It is dropped here, or the settings menu would act
    // on it.
    FlushKeys();
    ReturnToParentScreen();
}

}  // namespace jex::frontend
