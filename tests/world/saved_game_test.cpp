#include "world/saved_game.h"

#include <fstream>

#include "creatures/monsters.h"
#include "play/frame_loop.h"
#include "play/level_sequence.h"
#include "play/level_start.h"
#include "play/save_slots.h"
#include "world/map_file.h"
#include "world/tile_codes.h"
#include "world/world_fixture.h"

using namespace jex::game;
using namespace jex::platform;
using namespace jex::play;
using namespace jex::world;

namespace {

class SavedGameTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // An episode of three levels; the third is a tall one.
        Write("ep/maps.lst", "One\r\nm1\r\nTwo\r\nm2\r\nThree\r\nm3\r\n");
        std::vector<uint8_t> flat = FlatRunLengthBand(0);
        flat.push_back(0);
        Write("ep/m1.map", flat);
        Write("ep/m2.map", flat);
        std::vector<uint8_t> tall = FlatRunLengthBand(0);
        tall.push_back(255);
        for (int b = 1; b < 4; ++b) Append(tall, FlatRunLengthBand(static_cast<uint8_t>(b)));
        Append(tall, {0, 0, 1, 0, 4, 5, 3, 2});
        Write("ep/m3.map", tall);
    }

    void PlayToTheTallLevel() {
        LoadEpisode("ep");
        AdvanceLevel();
        AdvanceLevel();
        AdvanceLevel();
        SetScreenColumn(3);
        SetBand(2);
    }
};


TEST_F(SavedGameTest, ASlotRoundTrips) {
    PlayToTheTallLevel();
    SetTileAt(7, 7, 2, 3, 25);
    AddLink(MapPosition{1, 1, 1, 0}, MapPosition{2, 2, 2, 2});
    Game.HeroX = 0x0D0A;  // CR and LF bytes in the record
    Game.HeroY = 130;
    Game.Score = 123456789;
    Game.Invincibility = 10;
    Game.Health = 13;
    Game.Lives = 10;
    Game.HealthBottles = 13;
    Game.Grenades = 26;
    Game.LightningBolts = 300;
    Game.Keys = 3;
    Game.Flying = 1;
    auto hero = PackHeroRecord(Game);
    std::string description(60, 'd');
    SaveGameSlot(4, description);

    std::string dat = Read("save4.dat");
    EXPECT_EQ(dat.substr(0, 62), description + "\r\n");
    EXPECT_EQ(dat.substr(62, 4), "ep\r\n");
    EXPECT_EQ(dat.size(), 62u + 4u + 3u + 23u);
    EXPECT_EQ(static_cast<uint8_t>(dat[66]), 0);  // levels remaining
    EXPECT_EQ(static_cast<uint8_t>(dat[67]), 3);
    EXPECT_EQ(static_cast<uint8_t>(dat[68]), 2);

    InitLevelMap();
    InitEpisode();
    InitGamePlay();
    Game.LevelDone = true;
    EXPECT_EQ(LoadGameSlot(4), std::string(50, 'd'));
    EXPECT_EQ(Episode.EpisodeName, "ep");
    EXPECT_EQ(Episode.LevelsRemaining, 0);
    EXPECT_EQ(CurrentLevelIndex(), 3);
    EXPECT_EQ(Map.BandCount, 4);
    EXPECT_EQ(Map.ScreenColumn, 3);
    EXPECT_EQ(Map.CurrentBand, 2);
    EXPECT_EQ(TileAt(7, 7, 2, 3), 25);
    EXPECT_EQ(Map.LinkCount, 2);
    EXPECT_EQ(PackHeroRecord(Game), hero);
    EXPECT_FALSE(Game.LevelDone);
}

TEST_F(SavedGameTest, AnEmptyDescriptionIsAnEmptyFirstLine) {
    LoadEpisode("ep");
    AdvanceLevel();
    SaveGameSlot(1, "");
    EXPECT_EQ(Read("save1.dat").substr(0, 2), "\r\n");
    EXPECT_EQ(LoadGameSlot(1), "");
    EXPECT_EQ(Episode.LevelsRemaining, 2);
}

TEST_F(SavedGameTest, PutsTheScreensMonstersBackOnTheMapFirst) {
    LoadEpisode("ep");
    AdvanceLevel();
    SetViewTile(4, 4, 30);
    EnterScreen(1, 0);
    ASSERT_EQ(Game.MonsterCount, 1);
    EXPECT_EQ(GetViewTile(4, 4), 0);
    SaveGameSlot(2, "with a walker");
    EXPECT_EQ(Game.MonsterCount, 0);
    InitLevelMap();
    LoadMap("save2.map");
    EXPECT_EQ(GetViewTile(4, 4), 30);
}

TEST_F(SavedGameTest, AFailedSaveLeavesTheOldSlotWhole) {
    LoadEpisode("ep");
    AdvanceLevel();
    SaveGameSlot(5, "old save");
    std::string oldMap = Read("save5.map");
    std::string oldDat = Read("save5.dat");
    SetViewTile(1, 1, kTileTreasure25);
    // The full disk strikes while the ".dat" file is written, after the map.
    SetWriteFailureHook([](const std::string& name, int) { return name != "save5.dat"; });
    EXPECT_THROW(SaveGameSlot(5, "new save"), RuntimeError);
    EXPECT_EQ(Read("save5.map"), oldMap);
    EXPECT_EQ(Read("save5.dat"), oldDat);
    EXPECT_FALSE(Exists("save5.map.tmp~"));
    EXPECT_FALSE(Exists("save5.dat.tmp~"));
}

TEST_F(SavedGameTest, ASlotOfACustomLevelLoadsWithoutAnEpisode) {
    LoadCustomLevel("ep/m1.map");
    SaveGameSlot(6, "custom");
    EXPECT_EQ(Read("save6.dat").substr(0, 10), "custom\r\n\r\n");
    InitEpisode();
    LoadGameSlot(6);
    EXPECT_EQ(Episode.EpisodeName, "");
    EXPECT_EQ(Episode.LevelsRemaining, 0);
}

TEST_F(SavedGameTest, RefusesADataFileCutShort) {
    LoadEpisode("ep");
    AdvanceLevel();
    SaveGameSlot(7, "short");
    std::string dat = Read("save7.dat");
    Write("save7.dat", dat.substr(0, dat.size() - 5));
    try {
        LoadGameSlot(7);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Code(), 100);
        EXPECT_EQ(e.File(), "save7.dat");
    }
}

TEST_F(SavedGameTest, RefusesAnEpisodeNameThatLeavesTheFolder) {
    LoadEpisode("ep");
    AdvanceLevel();
    SaveGameSlot(8, "x");
    std::string dat = Read("save8.dat");
    Write("save8.dat", "x\r\n../ep\r\n" + dat.substr(7));
    try {
        LoadGameSlot(8);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.File(), "save8.dat");
    }
}

}  // namespace
