// The window host: SDL2 for the window, the keyboard, game controllers and
// the audio device.
#pragma once

#include <memory>

#include "hosts/common/host_options.h"
#include "platform/platform.h"

namespace jex::hosts::sdl {

// Null (after one line on the console saying why and how to run headless)
// when no display can be opened.
std::unique_ptr<platform::Platform> CreateSdlPlatform(const hosts::common::HostOptions& options);

}  // namespace jex::hosts::sdl
