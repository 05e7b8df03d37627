// The level editor's use of the game's own code: the page's level held as
// bytes, read from and written to the files jextool reads and writes, and
// the checker's reports placed on the cell, the screen or the level they are
// about.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/level_map.h"
#include "world/level_source.h"

namespace jex::editor {

// The level as the page holds it: the band count, the link count, every
// band's 2057 bytes in the map's own column order, then the links, eight
// bytes each in the map file's order.
std::vector<uint8_t> LevelBytes(const world::LevelSource& level);
// The reverse; bytes that are not such a level raise a runtime error.
world::LevelSource LevelFromBytes(const std::vector<uint8_t>& bytes);

// A file the designer opened, by its name: a level source (".lvl", or any
// text that starts as one) or a map file. Errors raise the reader's runtime
// error, which names the file and what is wrong.
world::LevelSource ReadLevelFile(const std::string& fileName);
// The bytes jextool's "map build" writes for the level, and the text its
// "map source" writes for it; scratchName is a file the map is written to.
std::vector<uint8_t> MapFileBytes(const world::LevelSource& level, const std::string& scratchName);
std::string LevelSourceText(const world::LevelSource& level);

enum class ReportPlace : uint8_t { Level, Screen, Cell };

struct CheckReport {
    std::string Text;
    ReportPlace Place = ReportPlace::Level;
    world::MapPosition Where;  // the cell, or the screen (column and row 0)
};

// The checker's reports on the level, each with the place it is about: the
// first cell it names (for a border-column target, the target it names), the
// screen it names, the first end tile for an end out of reach.
std::vector<CheckReport> CheckLevel(const world::LevelSource& level);
// Where a report's text points (what CheckLevel uses for each line).
CheckReport PlaceReport(const std::string& text, const world::LevelSource& level);

// The reports as the page reads them: a JSON list of {text, place
// ("level", "screen" or "cell"), column, row, screen, band}.
std::string ReportsJson(const std::vector<CheckReport>& reports);

struct PaletteEntry {
    uint8_t Code;
    std::string Name;
    bool Monster;  // a monster starts from the tile
};

// Every code a designer may place, with its name: the codes with a sprite,
// but the frames of monsters' sprites, which would come alive as walkers.
std::vector<PaletteEntry> Palette(int spriteCount);
std::string PaletteJson(const std::vector<PaletteEntry>& palette);

}  // namespace jex::editor
