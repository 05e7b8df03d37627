// The text source of the stroked font. Lines:
//   cap N          height of capitals above the baseline (0..255)
//   descent N      depth of descenders, normally negative (-128..127)
//   glyph CODE WIDTH: STROKES
// STROKES are points "x,y" (x to the right of the origin, y up from the
// baseline, each -64..63). A point begins a pen stroke: the pen moves there,
// and each following point draws a line to it, until ";" ends the stroke.
// "^x,y" draws a line from wherever the pen is (at the start of a glyph, the
// top-left corner of the text), "*" is a stroke that does nothing. '#'
// starts a comment to the end of the line.
#pragma once

#include <string>
#include <vector>

#include "graphics/font.h"
#include "graphics/sprite_source.h"

namespace jex::graphics {

// The bytes of "litt.chr" for the source; raises SourceError naming the
// file, line and column.
std::vector<uint8_t> BuildFont(const std::string& text, const std::string& fileName);
// The source text of a loaded font.
std::string FormatFontSource(const FontState& font, const std::string& comment);

}  // namespace jex::graphics
