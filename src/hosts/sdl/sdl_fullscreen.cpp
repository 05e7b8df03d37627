/*
 * Switches a window between its normal state and the whole display by one of two routes. Toggle
 * tries the way back first, by hand or through SDL, and only then picks a way in. The by-hand
 * route rests on byHand_ and the rectangle saved in windowed_, since SDL's window flags don't show
 * it.
 */
#include "hosts/sdl/sdl_fullscreen.h"

#include "hosts/sdl/sdl_x11_window.h"

#if defined(JEX_SDL_ON_X11)
#include <X11/Xatom.h>
#endif

namespace jex::hosts::sdl {

namespace {

// Whether anything manages the windows: on X, a window manager that follows
// the common conventions names its check window on the root window; other
// systems always have one.
bool WindowManagerRuns(SDL_Window* window) {
#if defined(JEX_SDL_ON_X11)
    Display* display = X11WindowOf(window).display;
    if (!display) return true;
    // True asks only for an atom that already exists: None means no client has ever named it on
    // this X server, so no manager announced itself.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int rc = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                                &count, &after, &data);
    bool runs = rc == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return runs;
#else
    (void)window;
    return true;
#endif
}

}  // namespace

bool SdlFullScreen::On(SDL_Window* window) const {
    return byHand_ || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlFullScreen::Toggle(SDL_Window* window) {
    if (byHand_) {
        byHand_ = false;
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
        return;
    }
    if (On(window)) {
        SDL_SetWindowFullscreen(window, 0);
        return;
    }
    if (WindowManagerRuns(window)) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_Rect display{};
    // The bounds come before any state changes, so a failure leaves the window and byHand_ as they
    // were.
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) != 0) return;
    // Saved before the border goes and the window moves; afterwards the windowed place and size
    // would be lost.
    SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
    byHand_ = true;
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
}

}  // namespace jex::hosts::sdl
