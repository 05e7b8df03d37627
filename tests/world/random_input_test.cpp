// The world's readers take any bytes without crashing: what they cannot use
// they refuse with a runtime error.
#include <random>

#include "play/save_slots.h"
#include "world/huffman_file.h"
#include "world/map_file.h"
#include "world/saved_game.h"
#include "world/world_fixture.h"

using namespace jex::platform;
using namespace jex::play;
using namespace jex::world;

namespace {

using RandomInputTest = WorldTest;

// Takes the generator by reference, so each call continues its sequence. With the fixed seeds
// below, every run gets the same bytes and a failure can be repeated.
std::vector<uint8_t> Noise(std::mt19937& r, std::size_t size) {
    std::vector<uint8_t> b(size);
    for (auto& x : b) x = static_cast<uint8_t>(r());
    return b;
}

TEST_F(RandomInputTest, MapFilesOfAnyBytesLoad) {
    std::mt19937 r(5);
    for (int i = 0; i < 300; ++i) {
        // The size may be 0, so empty files are tried too, and it may exceed one plain band of
        // 2057 bytes.
        std::vector<uint8_t> bytes = Noise(r, r() % 9000);
        // Often a run-length band and a tall level, to reach the later bands.
        if (i % 2 && !bytes.empty()) bytes[0] = 255;
        Write("n.map", bytes);
        LoadMap("n.map");
        EXPECT_LE(Map.LinkCount, kMaxLinks);
        EXPECT_LT(Map.CurrentBand, Map.BandCount);
        // Whatever was accepted must also be writable, so the save runs over odd tiles and links
        // as well.
        SaveMap("back.map");
    }
}

TEST_F(RandomInputTest, HuffmanFilesOfAnyBytesReadOrAreRefused) {
    std::mt19937 r(9);
    for (int i = 0; i < 300; ++i) {
        std::vector<uint8_t> bytes{'H', 'U', 'F', 'F'};
        Append(bytes, Noise(r, r() % 600));
        // Inner-node values often enough to make deep trees.
        for (std::size_t k = 4; k + 1 < bytes.size(); k += 2) {
            // One third of the pairs get 0xFF in their first byte, one third 0, and the rest keep
            // their noise.
            if (r() % 3 == 0)
                bytes[k] = 0xFF;
            else if (r() % 2)
                bytes[k] = 0;
        }
        Write("n.huf", bytes);
        HuffmanReader reader;
        try {
            OpenHuffman(reader, "n.huf");
            // The limit ends the loop for a file whose tree would deliver symbols for very long.
            for (int n = 0; n < 200000 && !HuffmanAtEnd(reader); ++n) ReadSymbol(reader);
            CloseHuffman(reader);
        } catch (const RuntimeError&) {
        }
    }
}

TEST_F(RandomInputTest, EpisodesAndSlotsOfAnyBytesLoadOrAreRefused) {
    std::mt19937 r(3);
    std::vector<uint8_t> map = FlatRunLengthBand(0);
    map.push_back(0);
    for (int i = 0; i < 100; ++i) {
        Write("ep/maps.lst", Noise(r, r() % 3000));
        Write("ep/episode.txt", Noise(r, r() % 5000));
        try {
            LoadEpisode("ep");
            EXPECT_LE(Episode.LevelCount, kMaxLevels);
            EXPECT_LE(Episode.StoryPageCount, kMaxStoryPages);
        } catch (const RuntimeError&) {
        }
        // The map is a sound one, so the noise in the data file decides how the load ends. At up
        // to 79 bytes it is sometimes shorter than the 26 bytes of binary data a slot needs.
        Write("save1.map", map);
        std::vector<uint8_t> dat = Noise(r, r() % 80);
        Write("save1.dat", dat);
        try {
            LoadGameSlot(1);
        } catch (const RuntimeError&) {
        } catch (const SlotRefused&) {
        }
    }
}

}  // namespace
