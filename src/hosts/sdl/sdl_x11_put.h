// A part of the window's surface sent to the X server as it is, without
// waiting. SDL's own update of the window asks the server for a reply every
// time and waits for it: a sleep and a wake-up for every frame, most of what
// showing a sprite that moved costs. The pixels go in the request itself,
// so the surface may change again as soon as the call returns. Elsewhere
// than on X (or when the window's pixels are not what the server takes),
// nothing is sent and SDL updates the window.
#pragma once

#include <SDL.h>

namespace jex::hosts::sdl {

class X11Put {
public:
    X11Put() = default;
    ~X11Put() { Detach(); }
    X11Put(const X11Put&) = delete;
    X11Put& operator=(const X11Put&) = delete;

    void Attach(SDL_Window* window);
    void Detach();
    // Sends rect of the surface (the window's own); false when it could not,
    // and SDL is to update the window instead.
    bool Put(SDL_Surface* surface, const SDL_Rect& rect);

    // Parts larger than this go SDL's way, through shared memory.
    static constexpr int kMaxPixels = 65536;

private:
    void* display_ = nullptr;  // the X Display
    unsigned long window_ = 0;
    void* visual_ = nullptr;
    int depth_ = 0;
    void* gc_ = nullptr;
};

}  // namespace jex::hosts::sdl
