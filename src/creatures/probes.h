// The tile collision probes: how far a mover may go in one direction, up to
// n pixels, before a tile of the current view or the edge of the view stops
// it. They read the view only and change nothing.
#pragma once

#include <cstdint>

namespace jex::creatures {

// The playfield's extent in pixels; a probed point beyond it is refused.
constexpr int16_t kProbeMaxX = 310;
constexpr int16_t kProbeMaxY = 160;
// The ledge stops a landing only; it is free to every other probe.
constexpr uint8_t kLedgeTile = 15;
// A mover's collision box within its picture of one cell: columns
// x + kBoxLeft to x + kBoxRight, rows y to y + kBoxBottom.
constexpr int16_t kBoxLeft = 2;
constexpr int16_t kBoxRight = 7;
constexpr int16_t kBoxBottom = 9;

// Every probe returns the largest k in 1..n whose tested points are free, or
// 0 when none is (and for n below 1). Point probes test (x ± k, y) or
// (x, y ± k); span probes test a second point h below or w to the right.
int16_t ProbeLeft(int16_t x, int16_t y, int16_t n);
int16_t ProbeRight(int16_t x, int16_t y, int16_t n);
int16_t ProbeUp(int16_t x, int16_t y, int16_t n);
int16_t ProbeDown(int16_t x, int16_t y, int16_t n);
int16_t ProbeLeftSpan(int16_t x, int16_t y, int16_t h, int16_t n);
int16_t ProbeRightSpan(int16_t x, int16_t y, int16_t h, int16_t n);
int16_t ProbeUpSpan(int16_t x, int16_t y, int16_t w, int16_t n);
int16_t ProbeDownSpan(int16_t x, int16_t y, int16_t w, int16_t n);
// The feet at x + kBoxLeft and x + kBoxRight, below the box (y + kBoxBottom
// + k); stops on a ledge as well as on a solid tile.
int16_t ProbeLanding(int16_t x, int16_t y, int16_t n);
// A step of a walker: the point must be free and the cell one whole row below
// the point's row must be solid (1..8), or it is the end of the floor.
int16_t ProbeWalkLeft(int16_t x, int16_t y, int16_t n);
int16_t ProbeWalkRight(int16_t x, int16_t y, int16_t n);

}  // namespace jex::creatures
