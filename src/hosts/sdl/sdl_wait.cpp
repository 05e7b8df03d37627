#include "hosts/sdl/sdl_wait.h"

#include "hosts/sdl/sdl_x11_window.h"

#if defined(JEX_SDL_ON_X11)
#include <poll.h>
#if defined(__linux__)
#include <sys/epoll.h>
#include <unistd.h>
#endif
#endif

namespace jex::hosts::sdl {

void EventWait::Attach(SDL_Window* window) {
    Detach();
#if defined(JEX_SDL_ON_X11)
    Display* display = X11WindowOf(window).display;
    if (!display) return;
    display_ = display;
    fd_ = ConnectionNumber(display);
#if defined(__linux__)
    // The connection watched once for good: a wait of play's every tick then
    // sets nothing up in the kernel and takes nothing down.
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    epoll_event watch{};
    watch.events = EPOLLIN;
    watch.data.fd = fd_;
    if (epoll_ >= 0 && epoll_ctl(epoll_, EPOLL_CTL_ADD, fd_, &watch) != 0) {
        close(epoll_);
        epoll_ = -1;
    }
#endif
#else
    (void)window;
#endif
}

void EventWait::Detach() {
#if defined(JEX_SDL_ON_X11) && defined(__linux__)
    if (epoll_ >= 0) close(epoll_);
#endif
    epoll_ = -1;
    display_ = nullptr;
    fd_ = -1;
    lookedAt_ = 0;
}

bool EventWait::WaitDirect(int ms) {
#if defined(JEX_SDL_ON_X11)
    if (fd_ < 0) return true;
    // Events SDL has queued itself, or that Xlib read in with a reply, are
    // not on the connection any more.
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
    auto* display = static_cast<Display*>(display_);
    if (XEventsQueued(display, QueuedAlready) > 0) return true;
    // Requests made since the last look (a present, SDL's own) may still be
    // in Xlib's buffer, and waiting for their replies Xlib may have read
    // events off the connection: send the one, take in the other. With no
    // request since, nothing waits to be sent and the connection holds all
    // there is, so a tick of play costs no look beyond the wait itself.
    if (NextRequest(display) != lookedAt_) {
        if (XEventsQueued(display, QueuedAfterFlush) > 0) return true;
        lookedAt_ = NextRequest(display);
    }
    // A signal (the wait fails with EINTR) counts as something come.
#if defined(__linux__)
    if (epoll_ >= 0) {
        epoll_event ready{};
        return epoll_wait(epoll_, &ready, 1, ms) != 0;
    }
#endif
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, ms) != 0;
#else
    (void)ms;
    return true;
#endif
}

}  // namespace jex::hosts::sdl
