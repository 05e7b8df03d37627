// The hero fires in the headless game: a bullet from the space bar flies
// right, blasts a breakable block (the blast-proof tile under it keeps the
// floor), passes a block only lightning breaks, ends at the wall, and the
// speaker plays the shot and then the blast.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sound/music_player.h"
#include "support/game_run.h"

using namespace jex::sound;

namespace {

// One screen walled round; the hero starts at column 3 of row 14 facing
// right, a block 14 ("x") stands at column 10 on a tile 8, a block 80 ("L")
// at column 15.
std::string ShootingRange(bool withBlock = true) {
    std::string text = "# A bullet against a breakable block\nbands 1\nband 0\n";
    for (int r = 0; r < 16; ++r) {
        std::string row(31, '.');
        row.front() = row.back() = '1';
        if (r == 0 || r == 15) row.assign(31, '1');
        if (r == 14) {
            if (withBlock) row[10] = 'x';
            row[15] = 'L';
        }
        if (r == 15) row[10] = '8';
        text += row + std::string(90, '1') + "\n";
    }
    text += "links\n0 0 1 0 -> 3 14 1 0\n";
    return text;
}

struct SpeakerChange {
    uint64_t Tick;
    uint16_t Divisor;
};

std::vector<SpeakerChange> ReadSpeakerLog(const std::string& text) {
    std::vector<SpeakerChange> changes;
    for (const std::string& line : Lines(text)) {
        std::size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        changes.push_back(
            {std::stoull(line.substr(0, space)), static_cast<uint16_t>(std::stoul(line.substr(space + 1)))});
    }
    return changes;
}

TEST(ProjectileScenario, TheSpaceBarFiresABulletThatBlastsTheBlockWithTheShotsSound) {
    ScratchDir dir;
    dir.Write("range.lvl", ShootingRange());
    RunResult built = RunTool(dir, {"map", "build", "range.lvl", "-o", "range.map"});
    ASSERT_EQ(built.ExitCode, 0) << built.Output;
    // Enter ends the title; the space bar (the Fire control) is held for a
    // few ticks: one bullet, the cooldown holds back a second.
    dir.Write("keys.txt", "5 down 28\n6 up 28\n40 down 57\n44 up 57\n");
    const int ticks[] = {39, 50, 120, 230};
    std::vector<std::string> args = {"--headless",  "--seed",       "7",           "--script",
                                     "keys.txt",    "--exit-after", "240",         "--speaker-log",
                                     "speaker.log", "--screenshot", "230:shot.png"};
    for (int t : ticks) {
        args.push_back("--state");
        args.push_back(std::to_string(t) + ":s" + std::to_string(t) + ".json");
    }
    args.push_back("-c");
    args.push_back("range.map");
    RunResult run = RunGame(dir, args);
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    auto state = [&](int t) { return nlohmann::json::parse(dir.Read("s" + std::to_string(t) + ".json")); };

    nlohmann::json before = state(39);
    EXPECT_EQ(before["ProjectileCount"], 0);
    EXPECT_EQ(before["screen"][14][10], 14);

    nlohmann::json flying = state(50);
    EXPECT_EQ(flying["ProjectileCount"], 1);
    EXPECT_EQ(flying["HeroBullets"], 1);
    EXPECT_EQ(flying["screen"][14][10], 14);
    // The state lists the bullet: the hero's own, flying right, ahead of it.
    ASSERT_EQ(flying["projectiles"].size(), 1u);
    EXPECT_EQ(flying["projectiles"][0]["kind"], 0);
    EXPECT_EQ(flying["projectiles"][0]["direction"], 1);
    EXPECT_EQ(flying["projectiles"][0]["hostile"], 0);
    EXPECT_GT(flying["projectiles"][0]["X"].get<int>(), 30);
    EXPECT_TRUE(before["projectiles"].empty());
    EXPECT_TRUE(before["monsters"].empty());

    nlohmann::json blasted = state(120);
    EXPECT_EQ(blasted["screen"][14][10], 0);   // the block
    EXPECT_EQ(blasted["screen"][13][10], 0);   // the cells around it: empty ones
    EXPECT_EQ(blasted["screen"][15][10], 8);   // the blast-proof tile stays
    EXPECT_EQ(blasted["screen"][14][15], 80);  // a bullet passes a lightning block
    EXPECT_EQ(blasted["HeroX"], 30);           // the hero never moved

    nlohmann::json after = state(230);
    EXPECT_EQ(after["ProjectileCount"], 0);  // ended at the wall
    EXPECT_EQ(after["HeroBullets"], 0);
    EXPECT_EQ(after["screen"][14][15], 80);

    // The speaker: the bullet's four short notes on consecutive ticks from
    // the tick after the shot, silence, and later the blast's first note.
    std::vector<SpeakerChange> log = ReadSpeakerLog(dir.Read("speaker.log"));
    ASSERT_GE(log.size(), 6u) << dir.Read("speaker.log");
    const std::array<uint16_t, kNoteCount> notes = BuildNoteTable();
    // Note n sounds entry n - 1 of the table.
    const uint16_t shot[] = {notes[49], notes[54], notes[59], notes[64], 0};
    EXPECT_GT(log[0].Tick, 40u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(log[i].Tick, log[0].Tick + i) << i;
        EXPECT_EQ(log[i].Divisor, shot[i]) << i;
    }
    EXPECT_EQ(log[5].Divisor, notes[4]);  // "l64n5...": the burst
    EXPECT_LT(log[5].Tick, 120u);

    // Once the bursts are over, the screen is the one of the same range built
    // without the block where nobody fired: the shot and the block left no
    // trace, the 8 and the lightning block are drawn as before.
    dir.Write("plain.lvl", ShootingRange(false));
    ASSERT_EQ(RunTool(dir, {"map", "build", "plain.lvl", "-o", "plain.map"}).ExitCode, 0);
    dir.Write("title.txt", "5 down 28\n6 up 28\n");
    RunResult plain = RunGame(dir, {"--headless", "--seed", "7", "--script", "title.txt", "--exit-after", "240",
                                    "--screenshot", "230:plain.png", "-c", "plain.map"});
    ASSERT_EQ(plain.ExitCode, 0) << plain.Output;
    EXPECT_TRUE(dir.Read("shot.png") == dir.Read("plain.png")) << "the screens differ";
}

}  // namespace
