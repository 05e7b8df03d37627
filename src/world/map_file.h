// The ".map" file: every band of the level map, plain or run-length, the
// band-count byte and the links to the end of the file.
#pragma once

#include <cstdint>
#include <string_view>

namespace jex::world {

constexpr uint8_t kMapRunLengthMarker = 255;
constexpr uint8_t kFourBands = 255;
constexpr uint8_t kEightBands = 254;
constexpr uint8_t kTwelveBands = 253;
constexpr int kLinkBytes = 8;

// Replaces the bands, BandCount, TallLevel and links of the level map with
// the file's. Neither sets the screen column nor places the hero. A file with
// more than 131 links keeps the first 131 and says so on the console.
void LoadMap(std::string_view fileName);
// How many bands the map file holds (1, 4, 8 or 12), read without touching
// the level map, so that a saved game can be checked against its map first.
int MapFileBandCount(std::string_view fileName);
// Writes the level map, every band run-length, under a temporary name that
// is then renamed over the old file.
void SaveMap(std::string_view fileName);

class BufferedWriter;
// The map file's bytes into an open writer (SaveMap and the saved game).
void WriteMap(BufferedWriter& out);

}  // namespace jex::world
