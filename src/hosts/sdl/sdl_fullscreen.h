// Full screen that always works. With a window manager, SDL asks it for
// full screen; without one nobody answers, SDL takes the window for the
// desktop's size while it stays as it was, and the picture is drawn at the
// wrong scale. There the window itself is moved and sized over the display.
#pragma once

#include <SDL.h>

namespace jex::hosts::sdl {

class SdlFullScreen {
public:
    bool On(SDL_Window* window) const;
    void Toggle(SDL_Window* window);

private:
    bool byHand_ = false;  // on without a window manager
    SDL_Rect windowed_{};
};

}  // namespace jex::hosts::sdl
