/*
 * Saves and loads game slots in a scratch folder, checking the bytes of the saveN.dat and
 * saveN.map files and what a load does to the game. Game, Map and Episode are globals, so a test
 * saves, then wipes them or starts another level, and only then loads: what it finds afterwards
 * must have come from the slot. The refusal tests put damaged files in the place of good ones and
 * expect SlotRefused with a reason that names the file. Where the running game must survive a
 * refusal, a snapshot taken just before the load is compared with one taken after it.
 */
#include "world/saved_game.h"

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "creatures/monsters.h"
#include "frontend/save_screens.h"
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

// Adds a three-level episode to the world fixture. The first two maps are the same flat band, so
// their tiles alone cannot tell one level from the other.
class SavedGameTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // An episode of three levels; the third is a tall one.
        Write("ep/maps.lst", "One\r\nm1\r\nTwo\r\nm2\r\nThree\r\nm3\r\n");
        // FlatRunLengthBand(0) codes 8 * 255 + 17 = 2057 cells of 0. The byte after the band tells
        // whether more bands follow: 0 here, 255 in the tall map below.
        std::vector<uint8_t> flat = FlatRunLengthBand(0);
        flat.push_back(0);
        Write("ep/m1.map", flat);
        Write("ep/m2.map", flat);
        std::vector<uint8_t> tall = FlatRunLengthBand(0);
        tall.push_back(255);
        // Each further band is filled with its own number, 1 to 3, so bands read back in the wrong
        // order would show in their tiles.
        for (int b = 1; b < 4; ++b) Append(tall, FlatRunLengthBand(static_cast<uint8_t>(b)));
        // These closing bytes give the tall level one link of its own, which is why
        // ASlotRoundTrips counts two after adding another.
        Append(tall, {0, 0, 1, 0, 4, 5, 3, 2});
        Write("ep/m3.map", tall);
    }

    // Three advances reach level 3, leaving no levels remaining. The screen is then moved to
    // column 3, band 2, two different numbers, so a load that swapped them would be caught.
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
    // This tile lies in column 2, band 3, away from the current screen, so it comes back only if
    // the whole map is saved.
    SetTileAt(7, 7, 2, 3, 25);
    AddLink(MapPosition{1, 1, 1, 0}, MapPosition{2, 2, 2, 2});
    Game.Hero.X = 0x0D;  // CR and LF bytes in the record
    Game.Hero.Y = 0x0A;
    Game.Hero.Score = 123456789;
    Game.Hero.Invincibility = 10;
    Game.Hero.Health = 13;
    Game.Hero.Lives = 10;
    Game.Hero.HealthBottles = 13;
    // 26 is 0x1A, the byte that DOS text reading takes for the end of a file; like the CR and LF
    // bytes it must pass through as plain data.
    Game.Hero.Grenades = 26;
    Game.Hero.LightningBolts = 300;
    Game.Hero.Keys = 3;
    Game.Hero.Flying = 1;
    // Packed before the save, so the record compared after loading does not depend on anything the
    // save itself does to the hero.
    auto hero = PackHeroRecord(Game.Hero);
    std::string description(60, 'd');
    SaveGameSlot(4, description);

    std::string dat = Read("save4.dat");
    EXPECT_EQ(dat.substr(0, 62), description + "\r\n");
    EXPECT_EQ(dat.substr(62, 4), "ep\r\n");
    EXPECT_EQ(dat.size(), 62u + 4u + 3u + 23u);
    EXPECT_EQ(static_cast<uint8_t>(dat[66]), 0);  // levels remaining
    EXPECT_EQ(static_cast<uint8_t>(dat[67]), 3);
    EXPECT_EQ(static_cast<uint8_t>(dat[68]), 2);

    // Everything is reset, and LevelDone set, so that each value checked below has to be restored
    // or cleared by the load.
    InitLevelMap();
    InitEpisode();
    InitGamePlay();
    Game.LevelDone = true;
    // The file keeps all 60 characters of the description, but loading hands back only the first
    // 50.
    EXPECT_EQ(LoadGameSlot(4), std::string(50, 'd'));
    EXPECT_EQ(Episode.EpisodeName, "ep");
    EXPECT_EQ(Episode.LevelsRemaining, 0);
    EXPECT_EQ(CurrentLevelIndex(), 3);
    EXPECT_EQ(Map.BandCount, 4);
    EXPECT_EQ(Map.ScreenColumn, 3);
    EXPECT_EQ(Map.CurrentBand, 2);
    EXPECT_EQ(TileAt(7, 7, 2, 3), 25);
    EXPECT_EQ(Map.LinkCount, 2);
    EXPECT_EQ(PackHeroRecord(Game.Hero), hero);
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
    // Entering the screen lifts the monster off the map into the screen's list and leaves tile 0
    // behind. The tile therefore has to be set before this call.
    EnterScreen(1, 0);
    ASSERT_EQ(Game.Screen.MonsterCount, 1);
    EXPECT_EQ(GetViewTile(4, 4), 0);
    SaveGameSlot(2, "with a walker");
    EXPECT_EQ(Game.Screen.MonsterCount, 0);
    // Clearing the map first makes sure that the 30 found below was read from save2.map.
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
    // Changes the map, so a new save5.map that slipped into place would differ from the old one.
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
    // A custom level has no episode, so the second line is empty: 6 letters and two line ends make
    // the 10 bytes.
    EXPECT_EQ(Read("save6.dat").substr(0, 10), "custom\r\n\r\n");
    InitEpisode();
    LoadGameSlot(6);
    EXPECT_EQ(Episode.EpisodeName, "");
    EXPECT_EQ(Episode.LevelsRemaining, 0);
}

// What the game holds, to see that a refused slot changed nothing.
struct GameSnapshot {
    // The hero is kept as its packed record, so one array comparison covers each field that a slot
    // stores.
    std::array<uint8_t, kHeroRecordBytes> Hero;
    int16_t ScreenColumn, Band;
    uint8_t BandCount, Tile;
    std::string EpisodeName;
    int16_t LevelsRemaining;
    bool operator==(const GameSnapshot&) const = default;
};

GameSnapshot Snap() {
    return {PackHeroRecord(Game.Hero), Map.ScreenColumn,    Map.CurrentBand,        Map.BandCount,
            TileAt(5, 5, 1, 0),        Episode.EpisodeName, Episode.LevelsRemaining};
}

TEST_F(SavedGameTest, RefusesASlotTheGameCouldNotHaveWrittenAndChangesNothing) {
    // Saved on the tall level (4 bands), in band 2 of screen column 3.
    PlayToTheTallLevel();
    Game.Hero.X = 100;
    Game.Hero.Y = 50;
    SaveGameSlot(7, "good");
    const std::string good = Read("save7.dat");
    // Counted from the end, because the two text lines before it vary in length. The last 26 bytes
    // are 3 single bytes and the 23-byte hero record, so "3 + 12" below is byte 12 of that record,
    // the low byte of the lives.
    const std::size_t tail = good.size() - 26;  // levels, column, band, hero
    struct Case {
        const char* What;
        std::size_t Offset;  // into the tail
        // Numbers are stored low byte first: {0x2F, 0x01} is 0x012F = 303, and {0xFB, 0xFF} is -5
        // as a signed 16-bit value.
        std::vector<uint8_t> Bytes;
    } cases[] = {
        {"lives below 0 (the main loop spun)", 3 + 12, {0xFF, 0xFF}},
        {"more lives than the status bar shows", 3 + 12, {11, 0}},
        {"the hero far right", 3 + 0, {0x00, 0x7D}},                    // x = 32000
        {"the hero past the last screen's edge", 3 + 0, {0x2F, 0x01}},  // x = 303
        {"the hero above the view", 3 + 2, {0xFB, 0xFF}},
        {"negative grenades", 3 + 16, {0xFF, 0xFF}},
        {"negative bottles", 3 + 14, {0xFF, 0xFF}},
        {"more bottles than can be carried", 3 + 14, {41, 0}},
        {"negative bolts", 3 + 18, {0xFE, 0xFF}},
        {"a key that does not exist", 3 + 20, {4, 0}},
        {"negative invincibility", 3 + 8, {0xFF, 0xFF}},
        {"too much invincibility", 3 + 8, {0x2D, 0x01}},
        {"health past full", 3 + 10, {101, 0}},
        {"a flying byte of 2", 3 + 22, {2}},
        {"screen column 0", 1, {0}},
        {"screen column 5", 1, {5}},
        {"a band the map lacks", 2, {4}},
    };
    for (const Case& c : cases) {
        // Each case starts again from the good record, so exactly one field is wrong at a time.
        // save7.map stays as it was saved.
        std::string dat = good;
        for (std::size_t i = 0; i < c.Bytes.size(); ++i) dat[tail + c.Offset + i] = static_cast<char>(c.Bytes[i]);
        Write("save7.dat", dat);
        // The game meanwhile plays another level.
        InitEpisode();
        LoadEpisode("ep");
        AdvanceLevel();
        Game.Hero.X = 20;
        Game.Hero.Lives = 2;
        GameSnapshot before = Snap();
        try {
            LoadGameSlot(7);
            ADD_FAILURE() << c.What << ": loaded";
        } catch (const SlotRefused& refused) {
            EXPECT_EQ(refused.Reason.rfind("save7.dat: ", 0), 0u) << refused.Reason;
        }
        EXPECT_TRUE(Snap() == before) << c.What;
    }
    // The sound record itself still loads, and so does one whose score
    // wrapped past 2^31 - 1 as play lets it, or whose hero stands at the
    // right edge of the last screen.
    std::string wrapped = good;
    // Byte 7 of the hero record is the top byte of the 32-bit score, so 0x80 sets its sign bit.
    // The x of 302 is one less than the 303 refused above.
    wrapped[tail + 3 + 7] = static_cast<char>(0x80);
    wrapped[tail + 3 + 0] = static_cast<char>(302 & 0xFF);
    wrapped[tail + 3 + 1] = static_cast<char>(302 >> 8);
    Write("save7.dat", wrapped);
    EXPECT_EQ(LoadGameSlot(7), "good");
    EXPECT_LT(Game.Hero.Score, 0);
    Write("save7.dat", good);
    EXPECT_EQ(LoadGameSlot(7), "good");
    EXPECT_EQ(Map.CurrentBand, 2);
}

TEST_F(SavedGameTest, RefusesADataFileCutShortBeforeTheMapIsLoaded) {
    LoadEpisode("ep");
    AdvanceLevel();
    SaveGameSlot(7, "short");
    std::string dat = Read("save7.dat");
    // Cutting 5 bytes leaves 18 of the 23 hero bytes; both text lines and the three single bytes
    // are still whole.
    Write("save7.dat", dat.substr(0, dat.size() - 5));
    // Another level is in play; a short slot used to replace its map and
    // then end the program with "Runtime error 100".
    AdvanceLevel();
    // The levels' maps are flat zeros, so without this mark a replaced map would look the same in
    // the snapshot.
    SetTileAt(5, 5, 1, 0, 22);
    GameSnapshot before = Snap();
    try {
        LoadGameSlot(7);
        FAIL();
    } catch (const SlotRefused& refused) {
        EXPECT_EQ(refused.Reason, "save7.dat: the saved game is cut short");
    }
    EXPECT_TRUE(Snap() == before);
}

TEST_F(SavedGameTest, RefusesAnEpisodeNameThatLeavesTheFolderOrIsNotThere) {
    LoadEpisode("ep");
    AdvanceLevel();
    SaveGameSlot(8, "x");
    // "x\r\n" and "ep\r\n" are 7 bytes, so substr(7) keeps the binary tail and only the episode
    // line is exchanged.
    std::string dat = Read("save8.dat");
    Write("save8.dat", "x\r\n../ep\r\n" + dat.substr(7));
    // Refused like any other bad slot: the game goes on as it was.
    try {
        LoadGameSlot(8);
        FAIL();
    } catch (const SlotRefused& refused) {
        EXPECT_EQ(refused.Reason,
                  "save8.dat: the episode \"../ep\" would leave the game's folder (use a plain name)");
    }
    // Nor one that names no episode there is.
    Write("save8.dat", "x\r\nnothere\r\n" + dat.substr(7));
    try {
        LoadGameSlot(8);
        FAIL();
    } catch (const SlotRefused& refused) {
        EXPECT_EQ(refused.Reason, "save8.dat: the episode \"nothere\" is not among the game's episodes");
    }
}


// One bad slot file never ends the game: the slot is listed as unreadable,
// loading it is refused with nothing changed, and saving over a folder in a
// slot file's place is refused too.
TEST_F(SavedGameTest, ASlotFileTheGameCannotReadIsRefusedAndTheGameGoesOn) {
    LoadEpisode("ep");
    AdvanceLevel();
    SaveGameSlot(1, "good");
    std::filesystem::create_directory("save2.dat");
    Write("save2.map", Read("save1.map"));
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo("save3.dat", 0600), 0);
    Write("save3.map", Read("save1.map"));
    // 20 << 20 is 20 MiB. Slots 2 to 4 each get a good map, which leaves the data file as the only
    // thing wrong.
    Write("save4.dat", std::string(20 << 20, 'x'));
    Write("save4.map", Read("save1.map"));
    for (int slot : {2, 3, 4}) {
        EXPECT_EQ(jex::frontend::SlotLabel(slot), jex::frontend::kUnreadableSlotLabel) << slot;
        try {
            LoadGameSlot(slot);
            ADD_FAILURE() << "slot " << slot << " loaded";
        } catch (const SlotRefused& refused) {
            EXPECT_EQ(refused.Reason.substr(0, 11), "save" + std::to_string(slot) + ".dat: ") << refused.Reason;
        }
    }
    EXPECT_EQ(jex::frontend::SlotLabel(1), "good");
    try {
        SaveGameSlot(2, "over a folder");
        ADD_FAILURE() << "saved over a folder";
    } catch (const SlotRefused& refused) {
        EXPECT_NE(refused.Reason.find("save2.dat: is not a file"), std::string::npos) << refused.Reason;
    }
    // A folder named as the commit record does not end every save of slot 5.
    std::filesystem::create_directory("save5.new");
    EXPECT_THROW(SaveGameSlot(5, "x"), SlotRefused);
    EXPECT_FALSE(Exists("save5.dat"));
    EXPECT_EQ(LoadGameSlot(1), "good");
}

}  // namespace
