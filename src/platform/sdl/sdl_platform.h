// The window host: SDL2 for the window, the keyboard, game controllers and
// the audio device.
#pragma once

#include <memory>

#include "platform/host/host_options.h"
#include "platform/platform.h"

namespace jex::sdl {

// Null (after one line on the console saying why and how to run headless)
// when no display can be opened.
std::unique_ptr<platform::Platform> CreateSdlPlatform(const host::HostOptions& options);

}  // namespace jex::sdl
