#include "hosts/common/shown_picture.h"

namespace jex::hosts::common {

util::PictureBox ShownPicture::Take(const platform::VideoMemory& now) {
    if (whole_) {
        whole_ = false;
        shown_ = now;
        return util::PictureBox::Whole();
    }
    // Most calls find the picture as it was: one comparison of the whole
    // before any line is looked at.
    if (now == shown_) return {};
    util::PictureBox box = util::CgaChangedBox(now.data(), shown_.data());
    shown_ = now;
    return box;
}

}  // namespace jex::hosts::common
