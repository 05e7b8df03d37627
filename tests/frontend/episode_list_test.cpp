/*
 * Checks how an episode list's text becomes entries numbered from 1, and that a scripted run of
 * the whole game gets from the title into play. The parsing tests hand literal text to
 * ParseEpisodeList as bytes, so they need no file. The last test writes a key script to a scratch
 * directory, runs the game on it and reads back the state it saved.
 */
#include "frontend/episode_picker.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/game_run.h"

using namespace jex::frontend;

namespace {

EpisodeList Parse(const std::string& text) {
    return ParseEpisodeList(std::vector<uint8_t>(text.begin(), text.end()));
}

TEST(EpisodeList, ReadsPairsWithEitherLineEndAndCutsThem) {
    // CR LF, a lone CR and a lone LF each end a line here. Names are cut to 25 characters and
    // directories to 8.
    EpisodeList list = Parse("First Steps\r\nfirst\r\nA name far longer than twenty-five\rdirectory-too-long\n");
    ASSERT_EQ(list.Count, 2);
    EXPECT_EQ(list.Entries[1].DisplayName, "First Steps");
    EXPECT_EQ(list.Entries[1].Directory, "first");
    EXPECT_EQ(list.Entries[2].DisplayName, "A name far longer than tw");
    EXPECT_EQ(list.Entries[2].Directory, "director");
}

TEST(EpisodeList, EndsAtControlZ) {
    EpisodeList list = Parse("One\r\none\r\n\x1aTwo\r\ntwo\r\n");
    EXPECT_EQ(list.Count, 1);
}

TEST(EpisodeList, AThirtyFirstPairStartsAgainAtTheFirstEntry) {
    std::string text;
    for (int i = 1; i <= 31; ++i) text += "Episode " + std::to_string(i) + "\r\ne" + std::to_string(i) + "\r\n";
    EpisodeList list = Parse(text);
    // Thirty slots: pair 31 overwrites entry 1 and the count restarts at 1.
    ASSERT_EQ(list.Count, 1);
    EXPECT_EQ(list.Entries[1].DisplayName, "Episode 31");
    EXPECT_EQ(list.Entries[2].DisplayName, "Episode 2");  // left from the first round
    EXPECT_EQ(Parse("").Count, 0);
}

TEST(NewGame, TheMenuStartsTheFirstEpisodeAtItsFirstLevel) {
    ScratchDir dir;
    // Enter on the title, on "Begin a new game", on the first episode, then
    // Space through the opening page and the first level's page.
    dir.Write("keys.txt",
              "20 down 28\n21 up 28\n40 down 28\n41 up 28\n60 down 28\n61 up 28\n"
              "100 down 57\n101 up 57\n140 down 57\n141 up 57\n");
    // The exit at 210 comes after the state is saved at 200.
    RunResult r = RunGame(dir, {"--headless", "--seed", "1", "--script", "keys.txt", "--state", "200:s.json",
                                "--exit-after", "210"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    auto state = nlohmann::json::parse(dir.Read("s.json"));
    EXPECT_EQ(state["Lives"], 3);
    EXPECT_EQ(state["LevelDone"], false);
    EXPECT_GT(state["LevelsRemaining"].get<int>(), 0);
}

}  // namespace
