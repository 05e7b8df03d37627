// Reading and writing the map file. A band is stored either as its 2057
// bytes in block order (column after column) or, after the marker 255, as
// (value, count) pairs that fill the cells in row order.
#include "world/map_file.h"

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime.h"
#include "world/buffered_file.h"
#include "world/level_map.h"

namespace jex::world {

namespace {


// Cell i in row order is map column i mod 121 of row i div 121.
int RowOrderIndex(int cell) {
    int row = cell / kBandColumns;
    int column = cell % kBandColumns;
    return column * kColumnBytes + row;
}

void ReadBand(BufferedReader& in, Band& band) {
    uint8_t first = in.ReadByte();
    if (first != kMapRunLengthMarker) {
        band[0] = first;
        for (int i = 1; i < kBandBytes; ++i) band[i] = in.ReadByte();
        return;
    }
    uint8_t value = in.ReadByte();
    uint8_t count = in.ReadByte();
    for (int cell = 0; cell < kBandBytes; ++cell) {
        // A pair met with count 0 covers 256 cells (the count wraps after the
        // first); a band's first pair with count 0 covers none.
        if (count == 0) {
            value = in.ReadByte();
            count = in.ReadByte();
        }
        band[RowOrderIndex(cell)] = value;
        count = static_cast<uint8_t>(count - 1);
    }
}

void WriteBand(BufferedWriter& out, const Band& band) {
    out.WriteByte(kMapRunLengthMarker);
    uint8_t current = 255;
    int length = 0;
    for (int cell = 0; cell < kBandBytes; ++cell) {
        uint8_t v = band[RowOrderIndex(cell)];
        if (v == current && length < 255) {
            ++length;
            continue;
        }
        if (length > 0) {
            out.WriteByte(current);
            out.WriteByte(static_cast<uint8_t>(length));
        }
        current = v;
        length = 1;
    }
    if (length > 0) {
        out.WriteByte(current);
        out.WriteByte(static_cast<uint8_t>(length));
    }
}

uint8_t BandsOfCountByte(uint8_t countByte) {
    if (countByte == kFourBands) return 4;
    if (countByte == kEightBands) return 8;
    if (countByte == kTwelveBands) return 12;
    return 1;
}

}  // namespace

int MapFileBandCount(std::string_view fileName) {
    BufferedReader in;
    in.Open(fileName);
    auto scratch = std::make_unique<Band>();
    ReadBand(in, *scratch);
    return in.AtEnd() ? 1 : BandsOfCountByte(in.ReadByte());
}

void LoadMap(std::string_view fileName) {
    BufferedReader in;
    in.Open(fileName);
    ReadBand(in, *Map.Bands[0]);
    Map.TallLevel = false;
    Map.BandCount = 1;
    if (!in.AtEnd()) {
        Map.BandCount = BandsOfCountByte(in.ReadByte());
        if (Map.BandCount > 1) {
            Map.TallLevel = true;
            AllocateBands(Map.BandCount - 1);
            for (int b = 1; b < Map.BandCount; ++b) ReadBand(in, *Map.Bands[b]);
        }
    }
    Map.LinkCount = 0;
    int dropped = 0;
    while (!in.AtEnd()) {
        uint8_t b[kLinkBytes];
        for (uint8_t& x : b) x = in.ReadByte();
        // The DOS game read on past the table's end; here the rest is dropped.
        if (Map.LinkCount >= kMaxLinks) {
            ++dropped;
            continue;
        }
        Map.Links[Map.LinkCount++] = Link{{b[0], b[1], b[2], b[3]}, {b[4], b[5], b[6], b[7]}};
    }
    in.Close();
    if (dropped > 0) {
        platform::ConsoleLine(std::string(fileName) + ": more than " + std::to_string(kMaxLinks) +
                              " links; kept the first " + std::to_string(kMaxLinks) + ", dropped " +
                              std::to_string(dropped));
    }
    // A view left in a band the new level does not have would read a block
    // of the old level; go back to band 0 then.
    if (!Map.TallLevel || Map.CurrentBand >= Map.BandCount) {
        Map.CurrentBand = 0;
        Map.Current = Map.Bands[0].get();
    }
}

void SaveMap(std::string_view fileName) {
    BufferedWriter out;
    out.Open(fileName);
    WriteMap(out);
    out.Close();
}

void WriteMap(BufferedWriter& out) {
    WriteBand(out, *Map.Bands[0]);
    uint8_t countByte = 0;
    if (Map.TallLevel) {
        countByte = Map.BandCount == 8 ? kEightBands : Map.BandCount == 12 ? kTwelveBands : kFourBands;
    }
    out.WriteByte(countByte);
    if (Map.TallLevel) {
        for (int b = 1; b < Map.BandCount; ++b) WriteBand(out, *Map.Bands[b]);
    }
    for (int i = 0; i < Map.LinkCount; ++i) {
        const Link& l = Map.Links[i];
        const uint8_t bytes[kLinkBytes] = {l.Key.Column,    l.Key.Row,    l.Key.ScreenColumn,    l.Key.Band,
                                           l.Target.Column, l.Target.Row, l.Target.ScreenColumn, l.Target.Band};
        for (uint8_t x : bytes) out.WriteByte(x);
    }
}

}  // namespace jex::world
