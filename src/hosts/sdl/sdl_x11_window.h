// The window's X display and window, where SDL draws it on X: where the
// window host talks to the X server itself (its wait on the connection, its
// put of the picture, its look for a window manager), it starts from these.
// JEX_SDL_ON_X11 says whether this build can; elsewhere none of it exists.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(JEX_HAVE_X11)
#define JEX_SDL_ON_X11 1
#include <X11/Xlib.h>

namespace jex::hosts::sdl {

struct X11Window {
    Display* display = nullptr;  // none where the window is not on X
    ::Window window = 0;
};

inline X11Window X11WindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return {info.info.x11.display, info.info.x11.window};
}

}  // namespace jex::hosts::sdl
#endif
