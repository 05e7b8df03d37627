// A word as a number and a line as its words, as every text reader takes them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "util/words.h"

using namespace jex::util;

namespace {

TEST(Words, ANumberIsTheWholeWordAndFitsItsType) {
    struct Case {
        const char* Text;
        bool Taken;
        // Compared for taken words alone; the 0 beside a refused word stands for no result.
        uint64_t Value;
    } cases[] = {
        {"0", true, 0},
        {"1246", true, 1246},
        {"18446744073709551615", true, UINT64_MAX},
        {"18446744073709551616", false, 0},  // one past the largest
        {"", false, 0},
        {"12x", false, 0},
        {" 12", false, 0},
        {"-1", false, 0},
        {"+1", false, 0},
        {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        uint64_t v = 0;
        EXPECT_EQ(ParseNumber(c.Text, v), c.Taken) << '"' << c.Text << '"';
        if (c.Taken) {
            EXPECT_EQ(v, c.Value) << c.Text;
        }
    }
    // A minus sign is taken when the type is signed, and the limits are the type's own: int16_t
    // ends at 32767, so 40000 is refused.
    int16_t small = 0;
    EXPECT_TRUE(ParseNumber("-3", small));
    EXPECT_EQ(small, -3);
    EXPECT_FALSE(ParseNumber("40000", small));
}

// White space at either end or several in a row make no empty words. A CR counts as white space,
// so a CR LF line leaves none in its last word.
TEST(Words, ALineSplitsAtAnyWhiteSpace) {
    EXPECT_EQ(Words("  band\t3 \r\n"), (std::vector<std::string>{"band", "3"}));
    EXPECT_TRUE(Words(" \t ").empty());
    EXPECT_EQ(Words("a"), (std::vector<std::string>{"a"}));
}

}  // namespace
