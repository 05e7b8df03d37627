// Display start: adapter and processor answers, the CGA mode, the palette,
// and the way back to text mode.
#pragma once

#include <cstdint>

// The CGA module's start-up step (registers the exit step that restores the
// video mode).
void InitLowLevelGraphics();
// Hardware detection's start-up step.
void DetectCpu();
// The drawing module's start-up step: DisplayDriver 2, no back buffer.
void InitGraphicsFront();
void SelectGraphicsMode();
void ShutdownGraphics();
void RestoreTextMode();
uint8_t DetectAdapter();
// "Hercules", "CGA", "EGA", "VGA", "VESA", or "" for any other value.
const char* AdapterName(uint8_t adapter);
