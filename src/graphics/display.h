// Display start: adapter and processor answers, the CGA mode, the palette,
// and the way back to text mode.
#pragma once

#include <cstdint>

namespace jex::graphics {

struct DisplayState {
    // Set by DetectAdapter when it finds an EGA: 0 "64k" .. 3 "256k".
    uint8_t EgaMemoryCode = 0;
    uint8_t Cpu286OrLater = 0;
    // 1 when a back buffer was kept after start-up for the menus.
    uint8_t BackBufferFlag = 0;
    uint8_t GraphicsOn = 0;
    uint8_t SavedVideoMode = 3;
    // The palette and background last chosen (what the display shows).
    uint8_t Palette = 2;
    uint8_t Background = 0;
};

extern DisplayState Display;

// The adapter kinds DetectAdapter answers.
constexpr uint8_t kAdapterNone = 0;
constexpr uint8_t kAdapterHercules = 1;
constexpr uint8_t kAdapterCga = 2;
constexpr uint8_t kAdapterEga = 3;
constexpr uint8_t kAdapterVga = 4;
constexpr uint8_t kAdapterVesa = 5;

// The CGA module's start-up step (registers the exit step that restores the
// video mode).
void InitLowLevelGraphics();
// Hardware detection's start-up step.
void DetectCpu();
// The drawing module's start-up step: DisplayDriver 2, no back buffer.
void InitGraphicsFront();
void SelectGraphicsMode();
void SetCgaMode();
void SetCgaPalette(uint8_t palette, uint8_t background);
void ShutdownGraphics();
void RestoreTextMode();
uint8_t DetectAdapter();
// "Hercules", "CGA", "EGA", "VGA", "VESA", or "" for any other value.
const char* AdapterName(uint8_t adapter);

}  // namespace jex::graphics
