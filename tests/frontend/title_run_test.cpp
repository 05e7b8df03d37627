// The built game's title, run headless in a copy of the game directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/game_run.h"
#include "util/png_file.h"

using namespace jex::util;

namespace {

TEST(TitleRun, TheTitleShowsTheNameAndTheSceneWithTheGamesOwnFiles) {
    // The scratch directory starts out as a copy of the game directory, so the run reads the
    // game's real font and sprites and leaves title.png there.
    ScratchDir dir;
    ASSERT_TRUE(dir.Exists("litt.chr"));
    if (!dir.Exists("gdata.cga")) GTEST_SKIP() << "no sprite set built yet";
    RunResult r =
        RunGame(dir, {"--headless", "--seed", "1", "--screenshot", "100:title.png", "--exit-after", "120"});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    int w = 0, h = 0;
    std::vector<uint32_t> p;
    ASSERT_TRUE(ReadPng((dir / "title.png").string(), w, h, p));
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 200);
    int name = 0, scene = 0, elsewhere = 0;
    // The scan begins five pixels in from each edge, which leaves the menu frame out of all three
    // counts.
    for (int y = 5; y < 195; ++y) {
        for (int x = 5; x < 315; ++x) {
            bool lit = p[static_cast<std::size_t>(y) * w + x] != 0;
            // Rows 100 to 120 are the name's band, and only light grey counts there; a lit pixel
            // of another colour is added to no count.
            if (y >= 100 && y <= 120) {
                name += lit && p[static_cast<std::size_t>(y) * w + x] == 0xAAAAAA;
            } else if (y >= 130 && y < 180) {
                scene += lit;
            } else if (!(x < 10 && (y < 10 || y >= 190)) && !(x >= 310 && (y < 10 || y >= 190))) {
                // The 10 by 10 wall sprites in the corners are excluded: (7, 7) is skipped, while
                // (7, 50) counts and must be black.
                elsewhere += lit;
            }
        }
    }
    EXPECT_GT(name, 100);
    EXPECT_GT(scene, 500);  // at least the walls around and along the floor
    EXPECT_EQ(elsewhere, 0);
}

TEST(TitleRun, AMissingFontOrSpriteFileEndsTheRunWithRuntimeError2) {
    for (const char* missing : {"litt.chr", "gdata.cga"}) {
        ScratchDir dir;
        // Each round takes a fresh directory and removes one file, so the other is still present
        // and the error can only name the removed one.
        std::filesystem::remove(dir / missing);
        // Missing from the data folder too.
        RunResult r = RunGame(dir, {"--headless", "--data", dir.Path().string(), "--exit-after", "50"});
        EXPECT_NE(r.ExitCode, 0);
        EXPECT_NE(r.Output.find("Runtime error 2"), std::string::npos) << r.Output;
        EXPECT_NE(r.Output.find(missing), std::string::npos) << r.Output;
    }
}

}  // namespace
