// The level editor's WebAssembly module (built by scripts/web alone): the
// calls editor.js makes, each answering with a result the page reads from
// the module's memory, or an error it shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/sprite_pictures.h"

namespace jex::editor {

struct EditorModule {
    bool Started = false;
    std::vector<uint8_t> Result;  // the last call's answer
    std::string Error;            // why the last call failed
    std::string PaletteText;      // JSON
    TilePictures Pictures;
    std::vector<uint8_t> SpriteRgba;  // 256 sprites, one after another, 4 bytes a pixel
};

extern EditorModule Editor;

}  // namespace jex::editor
