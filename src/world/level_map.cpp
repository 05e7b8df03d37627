/*
 * Holds the level in memory as blocks of tile codes stored column after column, and reads or
 * writes single tiles either by full position or through the current view. SetScreenColumn and
 * SetBand move that view by changing Map.FirstColumn and Map.Current, which GetViewTile and
 * SetViewTile then rely on. InitLevelMap has to run first, because the code that fills a level
 * writes straight into band 0; AllocateBands later adds or drops the other bands. Links sit in a
 * flat table of which only the first Map.LinkCount entries are valid, and keys may repeat.
 */
#include "world/level_map.h"

#include <string>

#include "platform/runtime.h"

namespace jex::world {

LevelMap Map;

namespace {

void ReleaseBands() {
    for (int i = 0; i < kMaxBands; ++i) {
        if (Map.Bands[i]) {
            Map.Bands[i].reset();
            platform::HeapRelease(kBandBytes);
        }
    }
    Map.Current = nullptr;
    Map.ExtraBands = 0;
}

void ReserveBand(int index) {
    platform::HeapReserve(kBandBytes, "level band");
    // Fresh blocks are not cleared on the PC either; the map loader fills
    // them. Zero here only so that nothing reads undefined memory.
    Map.Bands[index] = std::make_unique<Band>();
}

}  // namespace

void InitLevelMap() {
    // This comes before the assignment below, which would free the blocks without the matching
    // HeapRelease calls.
    ReleaseBands();
    Map = LevelMap{};
    ReserveBand(0);
    Map.Current = Map.Bands[0].get();
    platform::RegisterExitStep(ReleaseBands);
}

uint8_t TileAt(int16_t column, int16_t row, int16_t screenColumn, int16_t band) {
    if (column < 0 || column >= kScreenTileColumns || row < 0 || row >= kScreenTileRows || screenColumn < 1 ||
        screenColumn > kScreensPerBand || band < 0 || band >= Map.BandCount || !Map.Bands[band]) {
        // The default legend calls code 1 a wall, so a place outside the level reads as wall. The
        // BandCount test matters because bands of an earlier tall level can stay reserved after a
        // one-band level replaces it.
        return 1;
    }
    // Screens start 30 columns apart but are 31 wide: column 5, row 14 of screen 2 is byte (30 +
    // 5) * 17 + 14 = 609.
    return (*Map.Bands[band])[((screenColumn - 1) * 30 + column) * kColumnBytes + row];
}

void SetTileAt(int16_t column, int16_t row, int16_t screenColumn, int16_t band, uint8_t code) {
    if (column < 0 || column >= kScreenTileColumns || row < 0 || row >= kScreenTileRows || screenColumn < 1 ||
        screenColumn > kScreensPerBand || band < 0 || band >= Map.BandCount || !Map.Bands[band]) {
        return;
    }
    (*Map.Bands[band])[((screenColumn - 1) * 30 + column) * kColumnBytes + row] = code;
}

uint8_t GetViewTile(int16_t column, int16_t row) {
    if (column < 0 || column >= kScreenTileColumns || row < 0 || row >= kScreenTileRows || !Map.Current) {
        return 1;
    }
    return (*Map.Current)[(column + Map.FirstColumn) * kColumnBytes + row];
}

void SetViewTile(int16_t column, int16_t row, uint8_t code) {
    if (column < 0 || column >= kScreenTileColumns || row < 0 || row >= kScreenTileRows || !Map.Current) {
        return;
    }
    (*Map.Current)[(column + Map.FirstColumn) * kColumnBytes + row] = code;
}

void SetScreenColumn(int16_t screenColumn) {
    if (screenColumn < 1 || screenColumn > kScreensPerBand) return;
    Map.ScreenColumn = screenColumn;
    Map.FirstColumn = static_cast<int16_t>((screenColumn - 1) * 30);
}

void SetBand(int16_t band) {
    if (!Map.TallLevel || band < 0 || band > Map.BandCount - 1 || !Map.Bands[band]) return;
    Map.CurrentBand = band;
    Map.Current = Map.Bands[band].get();
}

void AllocateBands(int extra) {
    if (extra < 0) extra = 0;
    if (extra > kMaxBands - 1) extra = kMaxBands - 1;
    if (extra == Map.ExtraBands) return;
    // Moves the view off any band about to be released, so that Map.Current does not dangle.
    // SetBand tests TallLevel and BandCount, so a caller sets both before calling this.
    SetBand(0);
    // Going from 11 extra bands to 3 releases bands 4 to 11 here; going from 0 to 3 skips this
    // loop and reserves 1 to 3 below.
    for (int i = extra + 1; i <= Map.ExtraBands; ++i) {
        Map.Bands[i].reset();
        platform::HeapRelease(kBandBytes);
    }
    for (int i = Map.ExtraBands + 1; i <= extra; ++i) ReserveBand(i);
    Map.ExtraBands = static_cast<uint8_t>(extra);
}

void AddLink(const MapPosition& key, const MapPosition& target) {
    if (Map.LinkCount >= kMaxLinks) return;
    Map.Links[Map.LinkCount++] = Link{key, target};
}

void RemoveLinks(const MapPosition& key) {
    int i = 0;
    while (i < Map.LinkCount) {
        if (Map.Links[i].Key == key) {
            // The last link fills the gap and i stays put, since the moved link may have the same
            // key. With keys A, B, A, removing A copies the last A to slot 0, then B over it,
            // leaving one link. Table order is not kept.
            Map.Links[i] = Map.Links[Map.LinkCount - 1];
            --Map.LinkCount;
        } else {
            ++i;
        }
    }
}

bool FindLink(const MapPosition& key, MapPosition* target) {
    bool found = false;
    for (int i = 0; i < Map.LinkCount; ++i) {
        if (Map.Links[i].Key == key) {
            found = true;
            // The search goes on after a match, so a later duplicate overwrites this target; with
            // no match *target is left alone.
            if (target) *target = Map.Links[i].Target;
        }
    }
    return found;
}

bool HasLink(const MapPosition& key) { return FindLink(key, nullptr); }

bool LinkTargetInLevel(const MapPosition& p) {
    return p.Column < kScreenTileColumns && p.Row < kScreenTileRows && p.ScreenColumn >= 1 &&
           p.ScreenColumn <= kScreensPerBand && (!Map.TallLevel || p.Band < Map.BandCount);
}

bool FindLinkInsideLevel(const MapPosition& key, MapPosition* target) {
    MapPosition found;
    if (!FindLink(key, &found)) return false;
    if (LinkTargetInLevel(found)) {
        *target = found;
        return true;
    }
    Link link{key, found};
    // Only the latest reported link is remembered, so two such links met in turn are each printed
    // again.
    if (!(link.Key == Map.ReportedOutside.Key && link.Target == Map.ReportedOutside.Target)) {
        Map.ReportedOutside = link;
        auto describe = [](const MapPosition& q) {
            return "column " + std::to_string(q.Column) + " row " + std::to_string(q.Row) + " screen " +
                   std::to_string(q.ScreenColumn) + " band " + std::to_string(q.Band);
        };
        platform::ConsoleLine("the link from " + describe(key) + " leads to " + describe(found) +
                              ", outside the level; ignored");
    }
    return false;
}

}  // namespace jex::world
