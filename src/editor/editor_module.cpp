// The calls of the editor's page. The level comes in as the bytes of
// LevelBytes and every answer goes out through Editor.Result; a call returns
// 0 when it worked, 1 with Editor.Error set when it did not.
#include "editor/editor_module.h"

#include <emscripten/emscripten.h>

#include <exception>

#include "editor/level_editing.h"
#include "platform/runtime.h"
#include "world/episode.h"

namespace jex::editor {

EditorModule Editor;

namespace {

// Where the module's file system holds the game's sprites and the page's
// scratch files (editor.js writes the files opened into /open).
constexpr const char* kSpriteFile = "/jex/gdata.cga";
constexpr const char* kScratchMap = "/open/level.map";
constexpr uint8_t kRgbaOpaque = 255;

template <typename F>
int Answer(F&& work) {
    Editor.Error.clear();
    try {
        work();
        return 0;
    } catch (const platform::RuntimeError& e) {
        Editor.Error = e.Report();
    } catch (const std::exception& e) {
        Editor.Error = e.what();
    }
    Editor.Result.clear();
    return 1;
}

world::LevelSource LevelAt(const uint8_t* bytes, int size) {
    return LevelFromBytes(std::vector<uint8_t>(bytes, bytes + (size > 0 ? size : 0)));
}

}  // namespace

}  // namespace jex::editor

using jex::editor::Editor;

extern "C" {

EMSCRIPTEN_KEEPALIVE int jex_editor_start() {
    return jex::editor::Answer([] {
        jex::platform::ResetHeap();
        jex::world::InitLevelMap();
        jex::world::InitEpisode();
        Editor.Pictures = jex::editor::DrawTilePictures(jex::editor::kSpriteFile);
        const auto& p = Editor.Pictures;
        Editor.SpriteRgba.clear();
        for (const auto& tile : p.Tiles) {
            for (uint32_t c : tile) {
                Editor.SpriteRgba.insert(Editor.SpriteRgba.end(),
                                         {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                                          static_cast<uint8_t>(c), jex::editor::kRgbaOpaque});
            }
        }
        Editor.PaletteText = jex::editor::PaletteJson(jex::editor::Palette(p.Count));
        Editor.Started = true;
    });
}

EMSCRIPTEN_KEEPALIVE const char* jex_editor_error() { return Editor.Error.c_str(); }
EMSCRIPTEN_KEEPALIVE const uint8_t* jex_editor_result() { return Editor.Result.data(); }
EMSCRIPTEN_KEEPALIVE int jex_editor_result_size() { return static_cast<int>(Editor.Result.size()); }
EMSCRIPTEN_KEEPALIVE const char* jex_editor_palette() { return Editor.PaletteText.c_str(); }
EMSCRIPTEN_KEEPALIVE const uint8_t* jex_editor_sprites() { return Editor.SpriteRgba.data(); }
EMSCRIPTEN_KEEPALIVE int jex_editor_sprite_width() { return Editor.Pictures.Width; }
EMSCRIPTEN_KEEPALIVE int jex_editor_sprite_height() { return Editor.Pictures.Height; }

// The file the page wrote into the module's file system, by its name.
EMSCRIPTEN_KEEPALIVE int jex_editor_open(const char* fileName) {
    return jex::editor::Answer(
        [&] { Editor.Result = jex::editor::LevelBytes(jex::editor::ReadLevelFile(fileName)); });
}

EMSCRIPTEN_KEEPALIVE int jex_editor_save_map(const uint8_t* level, int size) {
    return jex::editor::Answer([&] {
        Editor.Result = jex::editor::MapFileBytes(jex::editor::LevelAt(level, size), jex::editor::kScratchMap);
    });
}

EMSCRIPTEN_KEEPALIVE int jex_editor_save_source(const uint8_t* level, int size) {
    return jex::editor::Answer([&] {
        std::string text = jex::editor::LevelSourceText(jex::editor::LevelAt(level, size));
        Editor.Result.assign(text.begin(), text.end());
    });
}

EMSCRIPTEN_KEEPALIVE int jex_editor_check(const uint8_t* level, int size) {
    return jex::editor::Answer([&] {
        std::string text = jex::editor::ReportsJson(jex::editor::CheckLevel(jex::editor::LevelAt(level, size)));
        Editor.Result.assign(text.begin(), text.end());
    });
}

}  // extern "C"
