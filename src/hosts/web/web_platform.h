// The browser host: the game in a web page, built with Emscripten. The
// picture goes to a canvas, the page's keyboard and gamepads come in, the
// speaker plays through Web Audio, and every wait hands the page its turn.
#pragma once

#include <memory>

#include "hosts/common/host_options.h"
#include "platform/platform.h"

namespace jex::hosts::web {

std::unique_ptr<platform::Platform> CreateWebPlatform(const hosts::common::HostOptions& options);
// What to do when the page is hidden or closed while the game runs (the
// player may never come back to quit): the shell saves the settings there,
// as closing the window does. Runs only once the game has started.
void SetPageHiddenStep(void (*step)());
// Tells the page that the game has ended, with its exit code.
void TellPageGameEnded(int exitCode);

}  // namespace jex::hosts::web
