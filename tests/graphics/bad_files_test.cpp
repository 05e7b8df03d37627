// Sprite and font files of random bytes: refused with a runtime error or
// read, and drawn, but never a crash.
#include <gtest/gtest.h>

#include <random>

#include "graphics/font.h"
#include "graphics_fixture.h"
#include "platform/runtime.h"

using namespace jex::graphics;
using namespace jex::platform;

namespace {

using BadFiles = GraphicsTest;

TEST_F(BadFiles, RandomSpriteFilesLoadOrAreRefusedAndDrawSafely) {
    // A fixed seed gives the same 300 files on every run, so a failure can be repeated.
    std::mt19937 r(11);
    for (int n = 0; n < 300; ++n) {
        // Lengths run from 0 to 399, the empty file included.
        std::vector<uint8_t> file(r() % 400);
        for (auto& b : file) b = static_cast<uint8_t>(r());
        // Odd rounds hold the first three bytes below 40, and even rounds leave them random, so
        // the loader meets two different mixes of files.
        if (file.size() > 3 && n % 2) {
            file[0] = static_cast<uint8_t>(r() % 40);
            file[1] = static_cast<uint8_t>(r() % 40);
            file[2] = static_cast<uint8_t>(r() % 40);
        }
        try {
            LoadSprites(file);
        } catch (const RuntimeError& e) {
            // Refused, or more sprites than the heap holds.
            EXPECT_TRUE(e.Code() == kReadFault || e.Code() == kHeapOverflow) << e.Report();
            continue;
        }
        // The numbers run one past SpriteCount(), and the positions reach x 329 and y 209, beyond
        // the 320 x 200 picture. Nothing is checked about the pixels, only that the calls return.
        for (int16_t k = 0; k <= SpriteCount() + 1; ++k) {
            DrawSprite(static_cast<int16_t>(r() % 330), static_cast<int16_t>(r() % 210), k,
                       static_cast<int16_t>(k % 2));
            SpritesOverlap(0, 0, k, 5, 5, 1);
        }
        // Gives the set back before the next file; a refused file skips this through continue.
        FreeSpriteSet();
    }
}

TEST_F(BadFiles, RandomFontFilesAreReadOrRefusedAndDrawSafely) {
    std::mt19937 r(12);
    std::string text;
    // Every byte value occurs once, zero included, so characters the font does not define are
    // asked for too.
    for (int c = 0; c < 256; ++c) text += static_cast<char>(c);
    for (int n = 0; n < 300; ++n) {
        // At least 144 bytes, which keeps the writes to bytes 129, 130 and 132 inside the file.
        std::vector<uint8_t> file(144 + r() % 600);
        for (auto& b : file) b = static_cast<uint8_t>(r());
        file[129] = static_cast<uint8_t>(r() % 64);
        file[130] = 0;
        file[132] = static_cast<uint8_t>(r() % 250);
        FontState f;
        try {
            f = ParseFont(file, "litt.chr");
        } catch (const RuntimeError& e) {
            // Unlike sprites, fonts may be refused only with kReadFault; running out of heap is
            // not accepted here.
            EXPECT_EQ(e.Code(), kReadFault);
            continue;
        }
        Font = std::move(f);
        for (int16_t size : std::initializer_list<int16_t>{4, 8, 40})
            DrawText(static_cast<int16_t>(r() % 320), static_cast<int16_t>(r() % 200), size, 9, text);
        Font = FontState{};
    }
}

}  // namespace
