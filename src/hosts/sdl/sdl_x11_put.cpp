/*
 * Sends a rectangle of the window surface's pixels to the X server with a plain XPutImage over
 * SDL's own display connection. Attach gathers the display, visual, depth and a graphics context,
 * Put wraps the surface's memory in a short-lived XImage, and Detach frees the context. Whenever
 * Put returns false, nothing was sent and the caller has to update the window.
 */
#include "hosts/sdl/sdl_x11_put.h"

#include "hosts/sdl/sdl_x11_window.h"

#if defined(JEX_SDL_ON_X11)
#include <X11/Xutil.h>
#endif

namespace jex::hosts::sdl {

#if defined(JEX_SDL_ON_X11)
namespace {

constexpr int kBitsPerPixel = 32;  // the only surfaces the window host draws on

}  // namespace
#endif

void X11Put::Attach(SDL_Window* window) {
    Detach();
#if defined(JEX_SDL_ON_X11)
    X11Window x = X11WindowOf(window);
    if (!x.display) return;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x.display, x.window, &attributes)) return;
    GC gc = XCreateGC(x.display, x.window, 0, nullptr);
    if (!gc) return;
    // Stored only once every step has worked, so a set gc_ tells Put that the other fields are
    // valid too.
    display_ = x.display;
    window_ = x.window;
    visual_ = attributes.visual;
    depth_ = attributes.depth;
    gc_ = gc;
#else
    (void)window;
#endif
}

void X11Put::Detach() {
#if defined(JEX_SDL_ON_X11)
    if (gc_) XFreeGC(static_cast<Display*>(display_), static_cast<GC>(gc_));
#endif
    display_ = nullptr;
    window_ = 0;
    visual_ = nullptr;
    gc_ = nullptr;
}

bool X11Put::Put(SDL_Surface* surface, const SDL_Rect& rect) {
#if defined(JEX_SDL_ON_X11)
    if (!gc_ || !surface || surface->format->BytesPerPixel * 8 != kBitsPerPixel) return false;
    // 256 by 256 is exactly 65536 pixels and still goes; 257 by 256 is 65792 and does not.
    if (rect.w <= 0 || rect.h <= 0 || rect.w * rect.h > kMaxPixels) return false;
    auto* display = static_cast<Display*>(display_);
    // The surface's pixels as SDL's own image of them without shared memory
    // would take them: the window's visual and depth, 32 bits a pixel.
    XImage* image = XCreateImage(display, static_cast<Visual*>(visual_), static_cast<unsigned>(depth_), ZPixmap, 0,
                                 static_cast<char*>(surface->pixels), static_cast<unsigned>(surface->w),
                                 static_cast<unsigned>(surface->h), kBitsPerPixel, surface->pitch);
    if (!image) return false;
    // Xlib picks the image's bits per pixel from the server's format for this depth; if that is
    // not 32, the surface's words would be misread.
    const bool fits = image->bits_per_pixel == kBitsPerPixel;
    if (fits) {
        XPutImage(display, window_, static_cast<GC>(gc_), image, rect.x, rect.y, rect.x, rect.y,
                  static_cast<unsigned>(rect.w), static_cast<unsigned>(rect.h));
        // Pushes the buffered request out now, without waiting for a reply as XSync would.
        XFlush(display);
    }
    image->data = nullptr;  // the surface's, not the image's to free
    XDestroyImage(image);
    return fits;
#else
    (void)surface;
    (void)rect;
    return false;
#endif
}

}  // namespace jex::hosts::sdl
