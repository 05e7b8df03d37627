// The save and load lists driven by keys: a game saved into a slot through
// the screen and loaded back through the other comes back whole.
#include "frontend/save_screens.h"

#include "creatures/monsters.h"
#include "game/game_state.h"
#include "graphics/cga_draw.h"
#include "play/level_sequence.h"
#include "play/level_start.h"
#include "play/save_slots.h"
#include "screen_fixture.h"
#include "world/episode.h"
#include "world/level_map.h"
#include "world/level_source.h"
#include "world/saved_game.h"

using namespace jex::frontend;
using namespace jex::game;
using namespace jex::graphics;
using namespace jex::platform;
using namespace jex::play;
using namespace jex::world;

namespace {

// Everything a saved game holds, to compare a game before and after.
struct Snapshot {
    std::string Map;
    std::array<uint8_t, kHeroRecordBytes> Hero{};
    std::string EpisodeName;
    int16_t LevelsRemaining = 0;
    int ScreenColumn = 0;
    int CurrentBand = 0;
};

Snapshot TakeSnapshot() {
    return Snapshot{WriteLevelSource(LevelSourceFromMap()),
                    PackHeroRecord(Game.Hero),
                    Episode.EpisodeName,
                    Episode.LevelsRemaining,
                    Map.ScreenColumn,
                    Map.CurrentBand};
}

void ExpectSame(const Snapshot& a, const Snapshot& b) {
    EXPECT_EQ(a.Map, b.Map);
    EXPECT_EQ(a.Hero, b.Hero);
    EXPECT_EQ(a.EpisodeName, b.EpisodeName);
    EXPECT_EQ(a.LevelsRemaining, b.LevelsRemaining);
    EXPECT_EQ(a.ScreenColumn, b.ScreenColumn);
    EXPECT_EQ(a.CurrentBand, b.CurrentBand);
}

// Whether anything is drawn in the list line of entry k (y = 40 + 10k).
bool LineDrawn(int k) {
    for (int16_t y = static_cast<int16_t>(40 + 10 * k); y < 48 + 10 * k; ++y) {
        for (int16_t x = 30; x < 200; ++x) {
            if (GetPixel(x, y) != 0) return true;
        }
    }
    return false;
}

class SaveScreensTest : public ScreenTest {
protected:
    // The second level of the bundled episode, in play, with a hero who has
    // been about.
    void PlayTheSecondLevel() {
        LoadEpisode("first");
        AdvanceLevel();
        AdvanceLevel();
        EnterScreen(Map.ScreenColumn, Map.CurrentBand);
        Game.Hero.Lives = 2;
        Game.Hero.Score = 43210;
        Game.Hero.Health = 7;
        Game.Hero.Grenades = 4;
        Game.Hero.X = 0x0D;  // a CR and an LF among the raw bytes
        Game.Hero.Y = 0x0A;
        SetTileAt(3, 3, Map.ScreenColumn, Map.CurrentBand, 25);
    }
};

TEST_F(SaveScreensTest, AGameSavedThroughTheListLoadsBackWhole) {
    // Save: Down to slot 2, Enter, erase "empty", type "quest", Enter.
    // Load: Enter on the only entry.
    std::string keys = Key(10, kScanDown) + Key(12, kScanEnter);
    for (int i = 0; i < 5; ++i) keys += Key(14 + i, kScanBackspace);
    keys += Text(20, "quest") + Key(30, kScanEnter) + Key(50, kScanEnter);
    Start(keys);
    PlayTheSecondLevel();

    OpenMenuScreen();  // the main menu the screens run in
    ASSERT_TRUE(Runs(SaveGameScreen));
    EXPECT_NE(Menus.RebuildViewOnExit, 0);
    EXPECT_EQ(MenuDepth(), 1);
    Snapshot saved = TakeSnapshot();
    EXPECT_EQ(TileAt(3, 3, Map.ScreenColumn, Map.CurrentBand), 25);
    EXPECT_TRUE(Exists("save2.map"));
    EXPECT_EQ(Read("save2.dat").substr(0, 14), "quest\r\nfirst\r\n");
    EXPECT_FALSE(Exists("save1.dat"));
    EXPECT_EQ(SlotLabel(2), "quest");
    EXPECT_EQ(SlotLabel(1), "empty");

    // Something else happens to the game before it is loaded.
    AdvanceLevel();
    Game.Hero.Score = 1;
    Game.Hero.Lives = 0;
    Game.LevelDone = true;
    ASSERT_TRUE(Runs(LoadGameScreen));
    ExpectSame(TakeSnapshot(), saved);
    EXPECT_FALSE(Game.LevelDone);
    EXPECT_EQ(Game.Hero.Lives, 2);
    EXPECT_EQ(Game.Hero.Score, 43210);
    EXPECT_EQ(Menus.RebuildViewOnExit, 1);
    CloseMenuScreen();
    EXPECT_EQ(Menus.RebuildViewOnExit, 0);
    EXPECT_EQ(MenuDepth(), 0);
}

TEST_F(SaveScreensTest, WithNoGameOrNoSlotTheScreensShowNothing) {
    Start(Key(10, kScanEsc));
    Game.Hero.Lives = 0;
    Game.LevelDone = false;
    VideoMemory before = Video();
    ASSERT_TRUE(Runs(SaveGameScreen));  // returns without waiting for a key
    ASSERT_TRUE(Runs(LoadGameScreen));
    EXPECT_EQ(Video(), before);
    EXPECT_EQ(MenuDepth(), 0);
    // A level just finished can be saved with no lives: the list comes up;
    // Esc leaves it and writes nothing.
    Game.LevelDone = true;
    ASSERT_TRUE(Runs(SaveGameScreen));
    EXPECT_EQ(MenuDepth(), 0);
    for (int n = 1; n <= 9; ++n) EXPECT_FALSE(SlotExists(n)) << n;
}

TEST_F(SaveScreensTest, TheLoadListHoldsOnlyTheSlotsThatExistInSlotOrder) {
    // Enter loads the first entry; later Down and Enter load the second.
    Start(Key(10, kScanEnter) + Key(30, kScanDown) + Key(32, kScanEnter) + Key(50, kScanUp) + Key(52, kScanUp) +
          Key(54, kScanEnter));
    PlayTheSecondLevel();
    Game.Hero.Score = 7777;
    SaveGameSlot(7, "seven");
    Game.Hero.Score = 3333;
    SaveGameSlot(3, "three");
    Game.Hero.Score = 0;
    OpenMenuScreen();
    ASSERT_TRUE(Runs(LoadGameScreen));
    EXPECT_EQ(Game.Hero.Score, 3333);
    ASSERT_TRUE(Runs(LoadGameScreen));
    EXPECT_EQ(Game.Hero.Score, 7777);
    // Up from the first entry goes round to the last, and once more back.
    Game.Hero.Score = 0;
    bool waiting = !Runs(LoadGameScreen);
    EXPECT_FALSE(waiting);
    EXPECT_EQ(Game.Hero.Score, 3333);

    // Two lines are drawn under the title, no third.
    Start(std::string());
    PlayTheSecondLevel();
    EXPECT_FALSE(Runs(LoadGameScreen));  // still waiting when the run ends
    EXPECT_TRUE(LineDrawn(1));
    EXPECT_TRUE(LineDrawn(2));
    EXPECT_FALSE(LineDrawn(3));
}

TEST_F(SaveScreensTest, TheSaveListShowsNineLinesAndTheSlotsOldLabelCutToFifty) {
    Start(std::string());
    PlayTheSecondLevel();
    Write("save5.dat", std::string(60, 'L') + "\r\nfirst\r\n");
    EXPECT_FALSE(Runs(SaveGameScreen));
    for (int k = 1; k <= 9; ++k) EXPECT_TRUE(LineDrawn(k)) << k;
    EXPECT_EQ(SlotLabel(5), std::string(60, 'L'));
}

TEST_F(SaveScreensTest, AnOldLabelIsKeptCutAndLineEndsNeverReachTheFile) {
    // Slot 5 (Down four times): Enter takes the old label as it stands.
    // Then slot 9 (Up from 1): "ab", Ctrl+J (a line feed), "c", Enter.
    std::string keys;
    for (int i = 0; i < 4; ++i) keys += Key(10 + i, kScanDown);
    keys += Key(20, kScanEnter) + Key(24, kScanEnter);
    keys += Key(40, kScanUp) + Key(42, kScanEnter);
    for (int i = 0; i < 5; ++i) keys += Key(44 + i, kScanBackspace);
    keys += Text(50, "ab") + "53 down 29\n53 down 36\n53 up 36\n53 up 29\n" + Text(55, "c") + Key(60, kScanEnter);
    Start(keys);
    PlayTheSecondLevel();
    Write("save5.dat", std::string(60, 'L') + "\r\nfirst\r\n" + std::string(26, '\0'));
    OpenMenuScreen();
    ASSERT_TRUE(Runs(SaveGameScreen));
    EXPECT_EQ(SlotLabel(5), std::string(50, 'L'));
    ASSERT_TRUE(Runs(SaveGameScreen));
    EXPECT_EQ(SlotLabel(9), "abc");
    EXPECT_EQ(Read("save9.dat").substr(0, 12), "abc\r\nfirst\r\n");
    EXPECT_EQ(LoadGameSlot(9), "abc");
    EXPECT_EQ(Episode.EpisodeName, "first");
    EXPECT_EQ(StoredSlotLabel("a\rb\nc" + std::string(60, 'x')), "abc" + std::string(47, 'x'));
}

}  // namespace
