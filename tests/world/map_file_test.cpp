/*
 * Checks the map file format from both sides: hand-built bytes go through LoadMap into the global
 * Map, and SaveMap output is compared with expected bytes or loaded again. A file is band 0, a
 * band count byte, the further bands, then links of eight bytes up to the end. A band is either
 * 2057 plain bytes, column by column, or a byte 255 followed by pairs of tile and count that run
 * row by row. Since both forms fill the same column-ordered Map.Bands, tests on runs convert
 * between the two orders.
 */
#include "world/map_file.h"

#include "world/world_fixture.h"

using namespace jex::platform;
using namespace jex::world;

namespace {

using MapFileTest = WorldTest;

std::vector<uint8_t> LinkBytes(std::initializer_list<uint8_t> b) { return std::vector<uint8_t>(b); }

TEST_F(MapFileTest, LoadsAPlainBandAsAOneBandLevelWithoutLinks) {
    std::vector<uint8_t> file(kBandBytes);
    // The remainder keeps the first byte at 0; a leading 255 would make the loader read pairs
    // instead of plain tiles.
    for (int i = 0; i < kBandBytes; ++i) file[i] = static_cast<uint8_t>(i % 200);
    Write("a.map", file);
    LoadMap("a.map");
    EXPECT_EQ(Map.BandCount, 1);
    EXPECT_FALSE(Map.TallLevel);
    EXPECT_EQ(Map.LinkCount, 0);
    // Block order: column 2 row 5 is byte 2 * 17 + 5.
    EXPECT_EQ(TileAt(2, 5, 1, 0), (2 * 17 + 5) % 200);
    EXPECT_EQ((*Map.Bands[0])[2056], 2056 % 200);
}

TEST_F(MapFileTest, ReadsTheBandCountByteAndTheLinksToTheEnd) {
    std::vector<uint8_t> file = PlainBand(0);
    // Count byte 0 means no further band, so all 16 bytes after it are read as two links.
    file.push_back(0);
    Append(file, LinkBytes({0, 0, 1, 0, 5, 14, 2, 0}));
    Append(file, LinkBytes({3, 4, 1, 0, 9, 9, 3, 0}));
    Write("a.map", file);
    LoadMap("a.map");
    EXPECT_EQ(Map.BandCount, 1);
    ASSERT_EQ(Map.LinkCount, 2);
    EXPECT_EQ(Map.Links[0].Target, (MapPosition{5, 14, 2, 0}));
    EXPECT_EQ(Map.Links[1].Key, (MapPosition{3, 4, 1, 0}));
}

TEST_F(MapFileTest, ReadsTallLevelsOfRunLengthBands) {
    struct Case {
        uint8_t CountByte;
        int Bands;
    } cases[] = {{255, 4}, {254, 8}, {253, 12}};
    for (auto [countByte, bands] : cases) {
        std::vector<uint8_t> file = FlatRunLengthBand(1);
        file.push_back(countByte);
        // Each band gets a tile of its own, b + 1, so bands read in the wrong order or from the
        // wrong offset show up.
        for (int b = 1; b < bands; ++b) Append(file, FlatRunLengthBand(static_cast<uint8_t>(b + 1)));
        Append(file, LinkBytes({0, 0, 1, 0, 1, 1, 1, static_cast<uint8_t>(bands - 1)}));
        Write("tall.map", file);
        LoadMap("tall.map");
        EXPECT_TRUE(Map.TallLevel);
        EXPECT_EQ(Map.BandCount, bands);
        EXPECT_EQ(Map.ExtraBands, bands - 1);
        // Column 30 of screen 4 is map column 3 * 30 + 30 = 120, the last of the 121, so a band
        // that came out too narrow fails here.
        for (int b = 0; b < bands; ++b) EXPECT_EQ(TileAt(30, 15, 4, static_cast<int16_t>(b)), b + 1);
        EXPECT_EQ(Map.LinkCount, 1);
    }
}

TEST_F(MapFileTest, TakesAnOtherBandCountByteAsOneBandAndTheRestAsLinks) {
    std::vector<uint8_t> file = FlatRunLengthBand(0);
    file.push_back(7);
    // Loading does not check links against the size of the level: this one names band 4 and is
    // kept although the map has a single band.
    Append(file, LinkBytes({1, 2, 3, 4, 5, 6, 7, 8}));
    Write("a.map", file);
    LoadMap("a.map");
    EXPECT_FALSE(Map.TallLevel);
    ASSERT_EQ(Map.LinkCount, 1);
    EXPECT_EQ(Map.Links[0].Key, (MapPosition{1, 2, 3, 4}));
}

TEST_F(MapFileTest, AFileEndingAfterBandZeroHasOneBandAndNoLinks) {
    Write("tall.map", [] {
        auto f = FlatRunLengthBand(3);
        f.push_back(255);
        for (int b = 1; b < 4; ++b) Append(f, FlatRunLengthBand(4));
        return f;
    }());
    LoadMap("tall.map");
    // Leaves the map in a band that the next level does not have. If loading kept it, the view
    // would point past the only band.
    SetBand(2);
    Write("a.map", FlatRunLengthBand(9));
    LoadMap("a.map");
    EXPECT_EQ(Map.BandCount, 1);
    EXPECT_FALSE(Map.TallLevel);
    EXPECT_EQ(Map.CurrentBand, 0);  // back in band 0 after a tall level
    EXPECT_EQ(Map.LinkCount, 0);
    EXPECT_EQ(GetViewTile(4, 4), 9);
}

TEST_F(MapFileTest, FillsAShortFileWithTens) {
    // A plain band cut short after 100 bytes.
    Write("plain.map", std::vector<uint8_t>(100, 2));
    // The first byte is 2, so this reads as a plain band: bytes 0 to 99 come from the file and 100
    // to 2056 are filled.
    LoadMap("plain.map");
    EXPECT_EQ((*Map.Bands[0])[99], 2);
    EXPECT_EQ((*Map.Bands[0])[100], 10);
    EXPECT_EQ((*Map.Bands[0])[2056], 10);
    // A run-length band cut short after one pair: the rest reads as (10, 10) pairs.
    Write("rle.map", std::vector<uint8_t>{255, 5, 3});
    LoadMap("rle.map");
    // The pair (5, 3) covers columns 0 to 2 of row 0, and the filling starts at column 3.
    EXPECT_EQ(TileAt(2, 0, 1, 0), 5);
    EXPECT_EQ(TileAt(3, 0, 1, 0), 10);
    // Filling completes what was begun but starts no new link, otherwise a short file would gain
    // links made of tens.
    EXPECT_EQ(Map.LinkCount, 0);
    // A link cut short is completed with tens too.
    std::vector<uint8_t> file = FlatRunLengthBand(0);
    file.push_back(0);
    Append(file, LinkBytes({1, 2, 3}));
    Write("link.map", file);
    LoadMap("link.map");
    ASSERT_EQ(Map.LinkCount, 1);
    EXPECT_EQ(Map.Links[0].Key, (MapPosition{1, 2, 3, 10}));
    EXPECT_EQ(Map.Links[0].Target, (MapPosition{10, 10, 10, 10}));
}

TEST_F(MapFileTest, ReadsCountsOfZeroAsTheDosReaderDid) {
    // The first pair with count 0 covers no cell; a later pair with count 0
    // covers 256 cells.
    std::vector<uint8_t> file{255, 7, 0, 4, 0, 6, 255};
    for (int i = 0; i < 8; ++i) Append(file, {6, 255});
    Write("zero.map", file);
    LoadMap("zero.map");
    const Band& band = *Map.Bands[0];
    // Turns a cell number in row order into an index in column order. Cell 256 is column 14, row
    // 2, so index 14 * 17 + 2 = 240.
    auto cell = [&](int i) { return band[(i % 121) * 17 + i / 121]; };
    EXPECT_EQ(cell(0), 4);
    EXPECT_EQ(cell(255), 4);
    EXPECT_EQ(cell(256), 6);
    EXPECT_EQ(cell(2056), 6);
}

TEST_F(MapFileTest, CutsARunAtTheEndOfItsBand) {
    // Band 0 is one run that claims more cells than the band has; band 1 reads
    // its own pairs afresh.
    std::vector<uint8_t> file{255};
    // Nine pairs claim 2295 cells. Eight fill 2040, the ninth supplies the last 17 and its other
    // 238 are dropped. The next byte, 255, must then be taken as the count for four bands.
    for (int i = 0; i < 9; ++i) Append(file, {3, 255});
    file.push_back(255);
    Append(file, FlatRunLengthBand(4));
    Append(file, FlatRunLengthBand(4));
    Append(file, FlatRunLengthBand(4));
    Write("a.map", file);
    LoadMap("a.map");
    EXPECT_EQ(Map.BandCount, 4);
    EXPECT_EQ(TileAt(0, 0, 1, 1), 4);
}

TEST_F(MapFileTest, WritesAnEmptyBandInNineteenBytes) {
    Map.Bands[0]->fill(0);
    SaveMap("e.map");
    // The band is the marker and nine pairs, eight of 255 cells and one of 17, so 1 + 18 = 19
    // bytes; the band count byte follows it.
    std::vector<uint8_t> expected = FlatRunLengthBand(0);
    expected.push_back(0);
    std::string bytes = Read("e.map");
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), expected);
}

TEST_F(MapFileTest, WritesARunOf300AsTwoPairs) {
    Map.Bands[0]->fill(0);
    // The cells are numbered in row order, as the runs are: rows 0 and 1 hold 242 of them and row
    // 2 the other 58. A count is one byte, so 300 splits into 255 and 45.
    for (int i = 0; i < 300; ++i) (*Map.Bands[0])[(i % 121) * 17 + i / 121] = 5;
    SaveMap("r.map");
    std::string bytes = Read("r.map");
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 5), (std::vector<uint8_t>{255, 5, 255, 5, 45}));
}

TEST_F(MapFileTest, SavesAndLoadsBackTheSameLevel) {
    Write("plain.map", [] {
        std::vector<uint8_t> f(kBandBytes);
        // Cells next to each other in a row are 17 bytes apart and so differ by 17 * 13 = 221
        // modulo 250. No run is longer than one cell, the costliest case for the run-length form.
        for (int i = 0; i < kBandBytes; ++i) f[i] = static_cast<uint8_t>(i * 13 % 250);
        f.push_back(254);
        for (int b = 1; b < 8; ++b) {
            for (int i = 0; i < kBandBytes; ++i) f.push_back(static_cast<uint8_t>((i / 50 + b) % 9));
        }
        for (int l = 0; l < 5; ++l)
            Append(f, {static_cast<uint8_t>(l), 1, 1, 0, 2, 3, 4, static_cast<uint8_t>(l)});
        return f;
    }());
    LoadMap("plain.map");
    std::vector<Band> bands;
    // Copies the bands by value, because the later InitLevelMap and LoadMap change the ones in
    // Map.
    for (int b = 0; b < 8; ++b) bands.push_back(*Map.Bands[b]);
    std::vector<Link> links(Map.Links.begin(), Map.Links.begin() + Map.LinkCount);
    SaveMap("saved.map");
    std::string saved = Read("saved.map");
    EXPECT_EQ(static_cast<uint8_t>(saved[0]), 255);  // plain in, run-length out
    // Clears the map so that the comparison below cannot succeed on what the first load left.
    InitLevelMap();
    LoadMap("saved.map");
    EXPECT_EQ(Map.BandCount, 8);
    for (int b = 0; b < 8; ++b) EXPECT_EQ(*Map.Bands[b], bands[b]) << "band " << b;
    ASSERT_EQ(Map.LinkCount, links.size());
    for (std::size_t i = 0; i < links.size(); ++i) {
        EXPECT_EQ(Map.Links[i].Key, links[i].Key);
        EXPECT_EQ(Map.Links[i].Target, links[i].Target);
    }
    // Saving the reloaded level must give the same bytes again, so repeated saves do not alter a
    // file.
    SaveMap("again.map");
    EXPECT_EQ(Read("again.map"), saved);
}

TEST_F(MapFileTest, KeepsTheFirst131LinksAndSaysItDroppedTheRest) {
    std::vector<uint8_t> file = FlatRunLengthBand(0);
    file.push_back(0);
    // The key column carries the link's number, so column 130 at index 130 proves that the first
    // 131 were kept in order. The other 135 - 131 = 4 must be reported along with the file name.
    for (int l = 0; l < 135; ++l) Append(file, {static_cast<uint8_t>(l), 0, 1, 0, 1, 1, 1, 0});
    Write("many.map", file);
    testing::internal::CaptureStdout();
    LoadMap("many.map");
    std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Map.LinkCount, 131);
    EXPECT_EQ(Map.Links[130].Key.Column, 130);
    EXPECT_NE(console.find("many.map"), std::string::npos);
    EXPECT_NE(console.find("dropped 4"), std::string::npos);
}

TEST_F(MapFileTest, AMissingMapIsRuntimeErrorTwo) {
    try {
        LoadMap("gone.map");
        FAIL();
    } catch (const RuntimeError& e) {
        // Code 2 is the DOS error for a file that is not found.
        EXPECT_EQ(e.Code(), 2);
    }
}

}  // namespace
