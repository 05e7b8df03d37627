// The eleven probes share one loop: try the full distance, then shorten it a
// pixel at a time. Distance 0 is never tested, and the points in between the
// mover and distance n are not looked at: callers keep n at most one cell.
#include "creatures/probes.h"

#include "world/level_map.h"
#include "world/tile_codes.h"

namespace jex::creatures {

namespace {

bool Solid(uint8_t code) { return code >= world::kTileWallFirst && code <= world::kTileWallLast; }

// The cell of a view pixel (the bounds reject negatives before the
// division's truncation matters).
uint8_t CellAt(int x, int y) { return world::GetViewTile(world::PixelToCell(x), world::PixelToCell(y)); }

bool SolidAt(int x, int y) { return Solid(CellAt(x, y)); }

template <typename Blocked>
int16_t Probe(int16_t n, Blocked blocked) {
    for (int k = n; k >= 1; --k) {
        if (!blocked(k)) return static_cast<int16_t>(k);
    }
    return 0;
}

// The walking probes look one whole row below the point's row, not at the
// cell of y + kCellPixels.
bool FloorMissing(int x, int y) {
    return !Solid(world::GetViewTile(world::PixelToCell(x), static_cast<int16_t>(world::PixelToCell(y) + 1)));
}

}  // namespace

int16_t ProbeLeft(int16_t x, int16_t y, int16_t n) {
    return Probe(n, [&](int k) { return x - k < 0 || SolidAt(x - k, y); });
}

int16_t ProbeRight(int16_t x, int16_t y, int16_t n) {
    return Probe(n, [&](int k) { return x + k > kProbeMaxX || SolidAt(x + k, y); });
}

int16_t ProbeUp(int16_t x, int16_t y, int16_t n) {
    return Probe(n, [&](int k) { return y - k < 0 || SolidAt(x, y - k); });
}

int16_t ProbeDown(int16_t x, int16_t y, int16_t n) {
    return Probe(n, [&](int k) { return y + k > kProbeMaxY || SolidAt(x, y + k); });
}

int16_t ProbeLeftSpan(int16_t x, int16_t y, int16_t h, int16_t n) {
    return Probe(n, [&](int k) { return x - k < 0 || SolidAt(x - k, y) || SolidAt(x - k, y + h); });
}

int16_t ProbeRightSpan(int16_t x, int16_t y, int16_t h, int16_t n) {
    return Probe(n, [&](int k) { return x + k > kProbeMaxX || SolidAt(x + k, y) || SolidAt(x + k, y + h); });
}

int16_t ProbeUpSpan(int16_t x, int16_t y, int16_t w, int16_t n) {
    return Probe(n, [&](int k) { return y - k < 0 || SolidAt(x, y - k) || SolidAt(x + w, y - k); });
}

int16_t ProbeDownSpan(int16_t x, int16_t y, int16_t w, int16_t n) {
    return Probe(n, [&](int k) { return y + k > kProbeMaxY || SolidAt(x, y + k) || SolidAt(x + w, y + k); });
}

int16_t ProbeLanding(int16_t x, int16_t y, int16_t n) {
    auto stops = [](uint8_t code) { return Solid(code) || code == kLedgeTile; };
    return Probe(n, [&](int k) {
        return y + k > kProbeMaxY || stops(CellAt(x + kBoxLeft, y + kBoxBottom + k)) ||
               stops(CellAt(x + kBoxRight, y + kBoxBottom + k));
    });
}

int16_t ProbeWalkLeft(int16_t x, int16_t y, int16_t n) {
    return Probe(n, [&](int k) { return x - k < 0 || SolidAt(x - k, y) || FloorMissing(x - k, y); });
}

int16_t ProbeWalkRight(int16_t x, int16_t y, int16_t n) {
    return Probe(n, [&](int k) { return x + k > kProbeMaxX || SolidAt(x + k, y) || FloorMissing(x + k, y); });
}

}  // namespace jex::creatures
