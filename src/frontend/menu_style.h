// The colours of the front end's texts, by what they show.
#pragma once

#include <cstdint>

#include "graphics/colours.h"

namespace jex::frontend {

// A screen's heading and its fixed lines.
constexpr int16_t kHeadingColour = graphics::kLightBlue;
// A line of a list that may be picked; a setting that is off.
constexpr int16_t kChoiceColour = graphics::kMagenta;
// The line picked now; a setting that is on.
constexpr int16_t kPickedColour = graphics::kLightMagenta;
// The text of a page, and a name or a field being typed.
constexpr int16_t kPageTextColour = graphics::kLightGrey;
// The background: a text drawn in it again is taken away.
constexpr int16_t kEraseColour = graphics::kBlack;

}  // namespace jex::frontend
