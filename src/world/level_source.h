// The level source: a map written as text for level designers, which
// jextool builds into a ".map" file and writes back from one.
//
//   # a comment (only outside the rows of a band)
//   bands 1                  the band count: 1, 4, 8 or 12
//   legend @ 87              a character for a tile code, beside the default legend
//   band 0
//   ...16 rows of 121 characters: map columns 0..120; screen column s shows
//      columns (s-1)*30 .. (s-1)*30+30, so neighbouring screens share a column
//   ...the 17th byte row, 121 characters (may be left out: then all code 0)
//   band 1 ...               (bands 0 to N-1, in order)
//   links
//   0 0 1 0 -> 5 14 1 0      key column row screen band -> target column row screen band
//
// The link keyed 0 0 1 0 is the level's start point.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/level_map.h"

namespace jex::world {

struct LegendEntry {
    char Character;
    uint8_t Code;
    const char* Name;
};

// The legend every level shares.
const std::vector<LegendEntry>& DefaultLegend();

struct LevelSource {
    int BandCount = 1;
    std::vector<Band> Bands;  // BandCount of them
    std::vector<Link> Links;
};

// Parses the text; errors raise a runtime error whose reason names the
// source line and column ("line 7, column 12: ...").
LevelSource ParseLevelSource(std::string_view text, const std::string& sourceName);
std::string WriteLevelSource(const LevelSource& level);

// The level map's contents as a source, and a source into the level map.
LevelSource LevelSourceFromMap();
void PutLevelSourceInMap(const LevelSource& level);

}  // namespace jex::world
