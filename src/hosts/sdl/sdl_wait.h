// Waiting for the next tick or for input at the least cost. On X the
// connection to the server is waited on directly: SDL's own wait looks at
// the connection several times over on every wake-up, which is most of what
// a game idling in a menu costs. Elsewhere, or while a controller is read
// (its input does not come over that connection), SDL waits.
#pragma once

#include <SDL.h>

namespace jex::hosts::sdl {

class EventWait {
public:
    EventWait() = default;
    ~EventWait() { Detach(); }
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

    // Finds the window's X connection; without one every wait is SDL's.
    void Attach(SDL_Window* window);
    void Detach();
    bool Direct() const { return fd_ >= 0; }

    // Waits up to ms for the connection; true when something may have come
    // (input, a signal such as the quit SDL makes of SIGTERM, events already
    // queued), false when the time ran out with nothing to look at.
    bool WaitDirect(int ms);

private:
    void* display_ = nullptr;  // the X Display
    int fd_ = -1;
    int epoll_ = -1;              // the connection watched for good, where the system can
    unsigned long lookedAt_ = 0;  // the display's next request at the last full look
};

}  // namespace jex::hosts::sdl
