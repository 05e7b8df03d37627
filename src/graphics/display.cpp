// Stand-in display start until the drawing module is built: the window opens
// and closes, the adapter is a VGA.
#include "graphics/display.h"

#include "frontend/settings.h"
#include "platform/machine.h"
#include "platform/platform.h"
#include "platform/runtime.h"

namespace {
bool GraphicsOn = false;
void CgaExit() { RestoreTextMode(); }
}  // namespace

void InitLowLevelGraphics() {
    GraphicsOn = false;
    RegisterExitStep(CgaExit);
}
void DetectCpu() {}
void InitGraphicsFront() { Config.DisplayDriver = 2; }

void SelectGraphicsMode() {
    if (Config.DisplayDriver != 0) {
        ConsoleLine("Graphics mode not supported");
        throw ProgramHalt{0};
    }
    Host().OpenDisplay();
    Video().fill(0);
    GraphicsOn = true;
}

void ShutdownGraphics() { RestoreTextMode(); }

void RestoreTextMode() {
    if (!GraphicsOn) return;
    Host().CloseDisplay();
    GraphicsOn = false;
}

uint8_t DetectAdapter() { return 4; }

const char* AdapterName(uint8_t adapter) {
    switch (adapter) {
        case 1: return "Hercules";
        case 2: return "CGA";
        case 3: return "EGA";
        case 4: return "VGA";
        case 5: return "VESA";
        default: return "";
    }
}
