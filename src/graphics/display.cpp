// Display start. The machine under the game is a modern display that does
// everything a CGA did, so the adapter answers as a VGA and the processor as
// a 286 or later; setting the CGA mode opens the display and going back to
// text mode closes it.
#include "graphics/display.h"

#include "config/settings.h"
#include "graphics/back_buffer.h"
#include "graphics/cga_draw.h"
#include "graphics/drawing.h"
#include "graphics/sprite_set.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "platform/runtime.h"

namespace jex::graphics {

DisplayState Display;

namespace {

// The BIOS text mode the display is found in.
constexpr uint8_t kTextMode = 3;
// Heap figures that decide about the back buffer.
constexpr int32_t kBackBufferForLoading = 57384;
constexpr int32_t kBackBufferForMenus = 65536;

void CgaExitStep() {
    if (Display.GraphicsOn) RestoreTextMode();
}

}  // namespace

void InitLowLevelGraphics() {
    Display = DisplayState{};
    Display.SavedVideoMode = kTextMode;
    ResetBackBuffer();
    platform::RegisterExitStep(CgaExitStep);
}

void DetectCpu() {
    Display.EgaMemoryCode = 0;
    // The flags-register test finds bits 12..15 clearable on anything newer
    // than an 8088.
    Display.Cpu286OrLater = 1;
}

void InitGraphicsFront() {
    config::Config.DisplayDriver = 2;
    Display.BackBufferFlag = 0;
    BackBuffer.ScreenSaved = false;
    BackBuffer.BackgroundSaved = false;
}

uint8_t DetectAdapter() { return kAdapterVga; }

const char* AdapterName(uint8_t adapter) {
    switch (adapter) {
        case kAdapterHercules: return "Hercules";
        case kAdapterCga: return "CGA";
        case kAdapterEga: return "EGA";
        case kAdapterVga: return "VGA";
        case kAdapterVesa: return "VESA";
        default: return "";
    }
}

void SelectGraphicsMode() {
    uint8_t adapter = DetectAdapter();
    Display.BackBufferFlag = 0;
    // Both messages come before the mode changes, on the text console.
    if (config::Config.DisplayDriver != 0) {
        platform::ConsoleLine("Graphics mode not supported");
        throw platform::ProgramHalt{0};
    }
    if (adapter < kAdapterCga) {
        platform::ConsoleLine("CGA not supported on this machine");
        throw platform::ProgramHalt{0};
    }
    SetCgaMode();
    SetCgaPalette(2, 0);
    if (platform::FreeHeap() > kBackBufferForLoading) SetBackBufferMode(1);
    LoadSpriteSet(platform::DataFilePath("gdata.cga"));
    if (platform::FreeHeap() > kBackBufferForMenus) {
        Display.BackBufferFlag = SetBackBufferMode(2) ? 1 : 0;
    } else {
        SetBackBufferMode(0);
    }
}

void SetCgaMode() {
    if (!Display.GraphicsOn) {
        // The mode found (text mode 3) is kept for the way back; the CGA
        // mode is the display opening.
        Display.SavedVideoMode = kTextMode;
        platform::Host().OpenDisplay();
        SetDrawTarget(nullptr);  // the screen
        Display.GraphicsOn = 1;
        BackBuffer.BackBufferMode = 0;
        ClearScreen();
    }
    Sprites.SpriteMode = true;
}

void SetCgaPalette(uint8_t palette, uint8_t background) {
    // The display always shows palette 2 on black, the only one the game
    // chooses; the choice is kept for what asks.
    Display.Palette = palette & 3;
    Display.Background = background & 15;
}

void ShutdownGraphics() {
    if (BackBuffer.BackgroundSaved) ReleaseSavedBackground();
    FreeSpriteSet();
    RestoreTextMode();
}

void RestoreTextMode() {
    if (!Sprites.SpriteMode) return;
    SetBackBufferMode(0);
    if (Display.GraphicsOn) platform::Host().CloseDisplay();
    Display.GraphicsOn = 0;
}

}  // namespace jex::graphics
