// What of the game's picture has to go to the screen: the box in which it
// differs from the picture last shown, all of it once the screen has lost
// it (a new window, a new size, lost textures), and nothing at all when it
// is the same. A game standing still mostly redraws a sprite or two, or
// nothing: it then costs no conversion, no scaling and no present.
#pragma once

#include "platform/machine.h"
#include "util/cga_picture.h"

namespace jex::hosts::common {

class ShownPicture {
public:
    // The box to show for the picture now, which counts as shown from here
    // (empty: show nothing).
    util::PictureBox Take(const platform::VideoMemory& now);
    // The screen lost what it showed: the next Take is the whole picture.
    void Invalidate() { whole_ = true; }
    bool Invalidated() const { return whole_; }
    // The picture last taken.
    const platform::VideoMemory& Picture() const { return shown_; }

private:
    platform::VideoMemory shown_{};
    bool whole_ = true;
};

}  // namespace jex::hosts::common
