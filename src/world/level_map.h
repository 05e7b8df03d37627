// The current level: tile codes in bands of four screens, the current view,
// and the links between tile positions (teleports, switches, the start).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace jex::world {

constexpr int kBandColumns = 121;
constexpr int kColumnBytes = 17;
constexpr int kBandBytes = kBandColumns * kColumnBytes;
constexpr int kMaxBands = 12;
constexpr int kMaxLinks = 131;
constexpr int kScreenTileColumns = 31;
constexpr int kScreenTileRows = 16;
constexpr int kScreensPerBand = 4;

// A cell of the map is a square of 10 pixels a side on the screen: every
// tile, the hero and each monster is drawn in one.
constexpr int16_t kCellPixels = 10;
// The screen pixel of a cell's left (or top) edge.
constexpr int16_t CellToPixel(int cell) { return static_cast<int16_t>(cell * kCellPixels); }
// The cell a screen pixel lies in. The division truncates toward zero, as
// the original's signed 16-bit division did.
constexpr int16_t PixelToCell(int pixel) { return static_cast<int16_t>(pixel / kCellPixels); }

// A tile position: column and row within the screen, screen column 1..4,
// band 0..11. Compared and copied as its four bytes together.
struct MapPosition {
    uint8_t Column = 0;
    uint8_t Row = 0;
    uint8_t ScreenColumn = 0;
    uint8_t Band = 0;
    bool operator==(const MapPosition&) const = default;
};

struct Link {
    MapPosition Key;
    MapPosition Target;
};

using Band = std::array<uint8_t, kBandBytes>;

struct LevelMap {
    std::array<std::unique_ptr<Band>, kMaxBands> Bands;
    uint8_t BandCount = 1;
    bool TallLevel = false;
    uint8_t ExtraBands = 0;
    int16_t CurrentBand = 0;
    Band* Current = nullptr;
    int16_t ScreenColumn = 1;
    int16_t FirstColumn = 0;
    std::array<Link, kMaxLinks> Links{};
    uint8_t LinkCount = 0;
    // The last link found leading outside the level, so that a hero standing
    // on such a teleport does not fill the console.
    Link ReportedOutside{};
};

extern LevelMap Map;

// Start-up step: band 0 reserved and current, screen column 1, no links;
// registers the exit step that releases the bands.
void InitLevelMap();

uint8_t TileAt(int16_t column, int16_t row, int16_t screenColumn, int16_t band);
void SetTileAt(int16_t column, int16_t row, int16_t screenColumn, int16_t band, uint8_t code);
uint8_t GetViewTile(int16_t column, int16_t row);
void SetViewTile(int16_t column, int16_t row, uint8_t code);
void SetScreenColumn(int16_t screenColumn);
void SetBand(int16_t band);
void AllocateBands(int extra);

void AddLink(const MapPosition& key, const MapPosition& target);
void RemoveLinks(const MapPosition& key);
// Whether a link with that key exists; the target of the last one in table
// order goes to *target when given.
bool FindLink(const MapPosition& key, MapPosition* target);
bool HasLink(const MapPosition& key);
// Whether the hero can be put at a link's target: a tile of a screen, in one
// of the bands of a tall level (a one-band level ignores the band).
bool LinkTargetInLevel(const MapPosition& p);
// FindLink for moving the hero: a target outside the level is ignored (false,
// the hero stays), with a console line the first time it is met.
bool FindLinkInsideLevel(const MapPosition& key, MapPosition* target);

}  // namespace jex::world
