// The text source of a sprite set, as designers write it: a "size W H" line,
// then for each sprite "sprite N NAME" and H rows of W pixels. A row is W
// characters ('.' black, 'c' cyan, 'm' magenta, 'w' light grey) or, for
// pixel bytes other than 0..3, W numbers 0..255 separated by spaces.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/sprite_set.h"

namespace jex::graphics {

// A source that cannot be read: the message names the file, line and column.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SpriteSource {
    SpriteFileContents Contents;
    std::vector<std::string> Names;  // one per sprite
};

SpriteSource ParseSpriteSource(const std::string& text, const std::string& fileName);
// The source text of the contents; names missing or empty become "spriteN".
std::string FormatSpriteSource(const SpriteFileContents& contents, const std::vector<std::string>& names,
                               const std::string& comment);

}  // namespace jex::graphics
