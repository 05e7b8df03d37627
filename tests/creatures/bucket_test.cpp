// The spatial buckets: where a monster's box is filed near the dividing
// lines of both levels, full buckets, and one-point lookups.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "creatures/buckets.h"

using namespace jex::creatures;

namespace {

using Place = std::pair<int, int>;  // quadrant, bucket within it

class BucketTest : public ::testing::Test {
protected:
    void SetUp() override { InitBuckets(); }

    // How often monster number index is in each bucket.
    static std::map<Place, int> Filing(uint8_t index) {
        std::map<Place, int> found;
        for (int q = 0; q < kQuadrants; ++q) {
            for (int s = 0; s < kQuadrants; ++s) {
                const Bucket& b = Buckets.Buckets[q][s];
                for (int k = 0; k < b.Count; ++k) {
                    if (b.Indices[k] == index) ++found[{q, s}];
                }
            }
        }
        return found;
    }
};

TEST_F(BucketTest, QuadrantOfCountsRightAndBelowTheCentre) {
    EXPECT_EQ(QuadrantOf(150, 75, 149, 74), 0);
    EXPECT_EQ(QuadrantOf(150, 75, 150, 74), 1);
    EXPECT_EQ(QuadrantOf(150, 75, 149, 75), 2);
    EXPECT_EQ(QuadrantOf(150, 75, 150, 75), 3);
    EXPECT_EQ(QuadrantOf(150, 75, -5, -5), 0);
    EXPECT_EQ(QuadrantOf(225, 112, 310, 160), 3);
}

TEST_F(BucketTest, ABoxIsFiledInEveryBucketItReachesAndNearBothLinesSomeTwice) {
    struct Case {
        int16_t X, Y;
        std::map<Place, int> Expected;
    };
    const Case cases[] = {
        // Far from every line: one bucket.
        {10, 10, {{{0, 0}, 1}}},
        {290, 140, {{{3, 3}, 1}}},
        // Ten pixels from the line is not near it, although x + 10 lies on it.
        {140, 20, {{{0, 1}, 1}}},
        {141, 20, {{{0, 1}, 1}, {{1, 0}, 1}}},
        // Below the line, near it: 66 + 10 reaches 76.
        {20, 66, {{{0, 2}, 1}, {{2, 0}, 1}}},
        {20, 65, {{{0, 2}, 1}}},
        // On the line itself: only the side it starts on.
        {150, 20, {{{1, 0}, 1}}},
        // Near a sub-centre only: all four buckets of the quadrant.
        {70, 32, {{{0, 0}, 1}, {{0, 1}, 1}, {{0, 2}, 1}, {{0, 3}, 1}}},
        // Near both centre lines, crossing both: one bucket in each quadrant.
        {145, 70, {{{0, 3}, 1}, {{1, 2}, 1}, {{2, 1}, 1}, {{3, 0}, 1}}},
        // Near both lines, crossing only the upright one: once in quadrant 2
        // and twice in quadrant 3, because each corner is compared with the
        // first only.
        {145, 80, {{{2, 1}, 1}, {{3, 0}, 2}}},
        // The same at the second level: near both lines of quadrant 3's
        // centre (225, 112), crossing only the level one.
        {220, 115, {{{3, 2}, 1}, {{3, 3}, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "box at " << c.X << "," << c.Y);
        ClearBuckets();
        FileObject(c.X, c.Y, 7);
        EXPECT_EQ(Filing(7), c.Expected);
    }
}

TEST_F(BucketTest, MonstersAreKeptInFilingOrderAndATwentyFirstIsDropped) {
    for (uint8_t i = 0; i < 21; ++i) FileObject(10, 10, i);
    FileObject(290, 140, 21);
    const Bucket& b = BucketAt(15, 15);
    ASSERT_EQ(b.Count, kBucketCapacity);
    for (uint8_t i = 0; i < kBucketCapacity; ++i) EXPECT_EQ(b.Indices[i], i);
    EXPECT_TRUE(Filing(20).empty());
    // Other buckets still take monsters.
    EXPECT_EQ(Filing(21), (std::map<Place, int>{{{3, 3}, 1}}));
    // A box near a sub-centre line whose first bucket is full still goes
    // into the bucket beside it.
    FileObject(70, 10, 22);
    EXPECT_EQ(Filing(22), (std::map<Place, int>{{{0, 1}, 1}}));
    ClearBuckets();
    for (int q = 0; q < kQuadrants; ++q) {
        for (int s = 0; s < kQuadrants; ++s) EXPECT_EQ(Buckets.Buckets[q][s].Count, 0);
    }
}

TEST_F(BucketTest, ALookupUsesTheOnePointItIsGiven) {
    struct Case {
        int16_t X, Y;
        Place Expected;
    };
    const Case cases[] = {
        {0, 0, {0, 0}},     {74, 36, {0, 0}},   {150, 36, {1, 0}},  {75, 36, {0, 1}},  {74, 37, {0, 2}},
        {149, 74, {0, 3}},  {150, 74, {1, 2}},  {225, 37, {1, 3}},  {149, 75, {2, 1}}, {150, 75, {3, 0}},
        {225, 112, {3, 3}}, {309, 159, {3, 3}}, {-20, 300, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
        EXPECT_EQ(&BucketAt(c.X, c.Y), &Buckets.Buckets[c.Expected.first][c.Expected.second]);
    }
    // A monster standing on the line at x 150 is filed to the right only: a
    // shot whose corner is left of the line does not find it, although the
    // boxes overlap, until the shot crosses.
    FileObject(150, 20, 3);
    EXPECT_EQ(BucketAt(145, 20).Count, 0);
    ASSERT_EQ(BucketAt(150, 20).Count, 1);
    EXPECT_EQ(BucketAt(150, 20).Indices[0], 3);
}

TEST_F(BucketTest, TheSubCentresAreSetAtStartUp) {
    EXPECT_EQ(Buckets.SubCentreX, (std::array<int16_t, 4>{75, 225, 75, 225}));
    EXPECT_EQ(Buckets.SubCentreY, (std::array<int16_t, 4>{37, 37, 112, 112}));
}

}  // namespace
