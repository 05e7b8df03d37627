// The box in which two CGA pictures differ: lines by number whatever their
// bank, columns in whole bytes of four pixels.
#include <gtest/gtest.h>

#include <vector>

#include "util/cga_picture.h"

using namespace jex::util;

namespace {

constexpr int kBytes = 16384;

uint8_t& Byte(std::vector<uint8_t>& v, int line, int column) {
    return v[(line & 1) * 0x2000 + (line >> 1) * 80 + column];
}

TEST(CgaChangedBox, HoldsEveryChangedByteOfEitherBankAndNothingMore) {
    const struct {
        std::vector<std::pair<int, int>> Changed;  // line, byte column
        PictureBox Want;
    } kCases[] = {
        {{}, PictureBox{}},
        {{{0, 0}}, {0, 0, 0, 3}},
        {{{199, 79}}, {199, 199, 316, 319}},
        // An even and an odd line: the banks are 8 KB apart in memory.
        {{{140, 25}, {149, 30}}, {140, 149, 100, 123}},
        {{{7, 40}, {7, 2}, {120, 10}}, {7, 120, 8, 163}},
    };
    for (const auto& c : kCases) {
        std::vector<uint8_t> before(kBytes, 0x55), now = before;
        for (auto [line, column] : c.Changed) Byte(now, line, column) ^= 0x01;
        EXPECT_EQ(CgaChangedBox(now.data(), before.data()), c.Want) << c.Changed.size() << " changes";
        EXPECT_EQ(CgaChangedBox(now.data(), before.data()).Empty(), c.Changed.empty());
    }
}

TEST(CgaChangedBox, TheGapsBetweenTheBanksAreNotPartOfThePicture) {
    // 8000 bytes a bank of 8192: the 192 bytes after each are not shown.
    std::vector<uint8_t> before(kBytes, 0), now = before;
    now[8000] = now[0x2000 + 8191] = 0xFF;
    EXPECT_TRUE(CgaChangedBox(now.data(), before.data()).Empty());
}

}  // namespace
