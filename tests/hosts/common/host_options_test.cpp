// The host options: the parser's list, --help and the README's table name the
// same options, each once; values are taken inline or as the next word; and
// the game's own parameters pass through in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/common/host_options.h"

using namespace jex::hosts::common;

namespace {

// Tallies the first capture group of the pattern, so a pattern needs one. Each line is searched as
// a string of its own, which lets ^ mean the start of a line, and gives at most one match.
std::map<std::string, int> Count(const std::string& text, const std::regex& pattern) {
    std::map<std::string, int> seen;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_search(line, m, pattern)) ++seen[m[1].str()];
    }
    return seen;
}

std::string ReadmeHostOptions() {
    std::ifstream in(std::filesystem::path(JEX_SOURCE_DIR) / "README.md");
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    auto start = text.find("## Host options");
    EXPECT_NE(start, std::string::npos) << "README.md has no section \"## Host options\"";
    // The space after the two signs keeps a "###" subheading from ending the section. If no later
    // heading follows, end is npos and substr runs to the end of the text.
    auto end = text.find("\n## ", start + 1);
    return text.substr(start, end - start);
}

TEST(HostOptions, TheListTheHelpAndTheReadmeNameTheSameOptionsEachOnce) {
    std::map<std::string, int> listed;
    for (const HostOptionInfo& o : HostOptionList()) ++listed[o.Name];
    // What the help and the README must each count: every listed name exactly once. Comparing
    // whole maps catches a missing name, an extra one and a repeated one (2 against 1). A name
    // doubled in the parser's list fails above but still stands here as 1.
    std::map<std::string, int> once;
    for (const auto& [name, n] : listed) {
        EXPECT_EQ(n, 1) << name << " is in the parser's list " << n << " times";
        once[name] = 1;
    }
    // --help: a line "  --name ..." per option.
    EXPECT_EQ(Count(HostOptionsHelp(), std::regex(R"(^  (--[a-z-]+))")), once);
    // The README: a table row "| `--name ...` ..." per option.
    EXPECT_EQ(Count(ReadmeHostOptions(), std::regex(R"(^\| `(--[a-z-]+)[^`]*`)")), once);
}

TEST(HostOptions, ValuesComeInlineOrNextAndTheGamesParametersStay) {
    std::vector<std::string> args = {"-c",  "first/level1.map", "--seed=12", "--exit-after", "30",
                                     "-np", "--state",          "5:a.json",  "--headless",   "-h"};
    HostOptions o;
    ASSERT_EQ(ParseHostOptions(args, o), "");
    // The parser removes what it takes, values included, from args itself. Unknown words with one
    // dash stay, but -h is taken as a host option.
    EXPECT_EQ(args, (std::vector<std::string>{"-c", "first/level1.map", "-np"}));
    EXPECT_EQ(o.Seed, 12u);
    EXPECT_EQ(o.ExitAfter, 30u);
    ASSERT_EQ(o.States.size(), 1u);
    // "5:a.json" is split at the colon into the tick and the file.
    EXPECT_EQ(o.States[0].Tick, 5u);
    EXPECT_EQ(o.States[0].File, "a.json");
    EXPECT_TRUE(o.Headless);
    EXPECT_TRUE(o.Help);
}

TEST(HostOptions, ABadOrMissingValueOrAnUnknownOptionIsRefusedByName) {
    // The texts must match exactly. 4294967296 is one more than 32 bits hold, and the last case
    // fails only because its two options come together.
    struct Case {
        std::vector<std::string> Args;
        const char* Error;
    } cases[] = {
        {{"--seed"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--volume", "101"}, "--volume needs a number from 0 to 100"},
        {{"--scale=0"}, "--scale needs a number from 1 to 16"},
        {{"--keyboard", "dvorak"}, "--keyboard needs xt or enhanced"},
        {{"--screenshot", "12"}, "--screenshot needs TICK:FILE.png"},
        {{"--data="}, "--data needs a folder"},
        {{"--speed", "2"}, "unknown option --speed (see README.md for the host options)"},
        {{"--script", "a", "--play", "b"}, "--script and --play both give the input; use one of them"},
    };
    // Not const, because the parser edits the arguments in place.
    for (Case& c : cases) {
        // Fresh for each case, so no option set by an earlier one carries over.
        HostOptions o;
        EXPECT_EQ(ParseHostOptions(c.Args, o), c.Error);
    }
}

}  // namespace
