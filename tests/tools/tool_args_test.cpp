// How every jextool command reads its words: named options with their
// aliases and values, "--" ending them, and the rest positional in order.
#include <gtest/gtest.h>

#include <string>

#include "tools/tool_args.h"

namespace {

const std::vector<ToolOption> kOptions = {kOutputOption, {{"--zoom"}}, {{"--colour", "--color"}}, {{"-h"}, false}};

TEST(ToolArgs, OptionsByAnyNameTheirValuesAndTheRestInOrder) {
    ToolArgs words({"map", "build", "a.lvl", "--output", "a.map", "--color", "3", "-h", "b"}, kOptions, 1);
    EXPECT_EQ(words.Positional(), (Args{"build", "a.lvl", "b"}));
    EXPECT_EQ(words.Value("-o"), "a.map");
    EXPECT_EQ(words.Value("--colour"), "3");
    EXPECT_TRUE(words.Has("-h"));
    EXPECT_FALSE(words.Has("--zoom"));
    EXPECT_EQ(words.Value("--zoom"), "");
}

TEST(ToolArgs, AfterTwoDashesEveryWordIsPositional) {
    ToolArgs words({"-o", "x", "--", "--zoom", "-o", "--nothing"}, kOptions);
    EXPECT_EQ(words.Value("-o"), "x");
    EXPECT_EQ(words.Positional(), (Args{"--zoom", "-o", "--nothing"}));
    EXPECT_FALSE(words.Has("--zoom"));
}

TEST(ToolArgs, AnUnknownLongOptionOrAMissingValueIsAnErrorNamingIt) {
    struct Case {
        Args Words;
        const char* Message;
    } cases[] = {
        {{"a", "--zom", "2"}, "unknown option --zom"},
        {{"a", "--zoom"}, "--zoom needs a value"},
        {{"a", "-o"}, "-o needs a value"},
    };
    for (const Case& c : cases) {
        try {
            ToolArgs words(c.Words, kOptions);
            ADD_FAILURE() << c.Message << ": no error";
        } catch (const ToolArgsError& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
    // A lone dash and a short word that names nothing are positional (a
    // music string may start with one).
    EXPECT_EQ(ToolArgs({"-", "-x"}, kOptions).Positional(), (Args{"-", "-x"}));
}

}  // namespace
