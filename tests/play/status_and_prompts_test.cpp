#include <gtest/gtest.h>

#include "graphics/cga_draw.h"
#include "platform/machine.h"
#include "play/hero.h"
#include "play/items.h"
#include "play/prompts.h"
#include "play/status_bar.h"
#include "play_fixture.h"
#include "platform/key_codes.h"

namespace graphics = jex::graphics;
using namespace jex::config;
using namespace jex::game;
using namespace jex::input;
using namespace jex::platform;
using namespace jex::play;
using namespace jex::world;

namespace {

// The 2-bit colour of a pixel of the screen picture.
int PixelAt(int x, int y) {
    int offset = (y & 1) * 0x2000 + (y >> 1) * 80 + x / 4;
    return (Video()[offset] >> (6 - 2 * (x % 4))) & 3;
}

void SetPixelAt(int x, int y, int colour) {
    int offset = (y & 1) * 0x2000 + (y >> 1) * 80 + x / 4;
    int shift = 6 - 2 * (x % 4);
    Video()[offset] = static_cast<uint8_t>((Video()[offset] & ~(3 << shift)) | (colour << shift));
}

class StatusTest : public PlayTest {};

TEST_F(StatusTest, HealthColourByHealthAndInvincibility) {
    struct Case {
        int16_t Health, Invincibility, Colour;
    } cases[] = {
        {1, 0, 13},   {25, 0, 13},   {26, 0, 14},   {50, 0, 14},   {51, 0, 2},     {75, 0, 2},     {76, 0, 10},
        {100, 0, 10}, {100, 10, 10}, {100, 11, 22}, {100, 99, 30}, {100, 100, 31}, {100, 300, 31}, {20, 50, 26},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HealthColour(c.Health, c.Invincibility), c.Colour)
            << c.Health << " health, " << c.Invincibility << " invincibility";
    }
}

TEST_F(StatusTest, TheLowHealthReadoutShowsAndDiffersFromTheNormalOne) {
    // Colour 4 was CGA black: at 25 health or less the readout vanished.
    int16_t low = graphics::MapColourToCga(HealthColour(25, 0));
    EXPECT_NE(low, 0);
    EXPECT_NE(low, graphics::MapColourToCga(HealthColour(100, 0)));
    EXPECT_NE(low, graphics::MapColourToCga(HealthColour(50, 0)));
}

TEST_F(StatusTest, UnchangedValuesAreNotRedrawnUntilForced) {
    ForceStatusRedraw();
    UpdateStatusBar();
    // Something drawn over the score's area (its far corner, clear of text).
    SetPixelAt(90, 174, 3);
    UpdateStatusBar();
    EXPECT_EQ(PixelAt(90, 174), 3);
    ForceStatusRedraw();
    UpdateStatusBar();
    EXPECT_EQ(PixelAt(90, 174), 0);

    // A changed value clears its area, corners included.
    SetPixelAt(90, 174, 3);
    SetPixelAt(185, 194, 3);
    Game.Hero.Score += 25;
    UpdateStatusBar();
    EXPECT_EQ(PixelAt(90, 174), 0);
    EXPECT_EQ(PixelAt(185, 194), 3);
    Game.Hero.LightningBolts = 7;
    UpdateStatusBar();
    EXPECT_EQ(PixelAt(185, 194), 0);
}

TEST_F(StatusTest, KeysAreaIsClearedWhenAKeyIsUsed) {
    ForceStatusRedraw();
    Game.Hero.Keys = 3;
    UpdateStatusBar();
    SetPixelAt(220, 175, 3);
    Game.Hero.Keys = 2;
    UpdateStatusBar();
    EXPECT_EQ(PixelAt(220, 175), 0);
}

TEST_F(StatusTest, TrackedMonsterHitPointsAreShownAgainAfterAForcedRedraw) {
    Game.Screen.TrackedMonsterSprite = 28;
    Game.Screen.TrackedMonsterHealth = 40;
    UpdateStatusBar();
    SetPixelAt(280, 189, 3);
    UpdateStatusBar();
    EXPECT_EQ(PixelAt(280, 189), 3);
    ForceStatusRedraw();
    UpdateStatusBar();
    EXPECT_EQ(PixelAt(280, 189), 0);
}

class PromptTest : public PlayTest {};

TEST_F(PromptTest, QuitPromptEndsTheGameOnQOrY) {
    struct Case {
        uint8_t Scan, Char;
        bool Quits;
    } cases[] = {{21, 'y', true},  {21, 'Y', true}, {16, 'q', true}, {16, 'Q', true},
                 {49, 'n', false}, {1, 27, false},  {57, ' ', false}};
    for (const Case& c : cases) {
        Game.QuitRequested = false;
        Game.Hero.Lives = 3;
        Type(c.Scan, c.Char);
        QuitPrompt();
        EXPECT_EQ(Game.QuitRequested, c.Quits) << c.Char;
        EXPECT_EQ(Game.Hero.Lives, c.Quits ? 0 : 3) << c.Char;
        EXPECT_FALSE(KeyWaiting());
    }
}

TEST_F(PromptTest, TheKeyThatAnswersQuitDoesNotAlsoPlay) {
    // "N" answers "Quit?" and is the weapon key of the custom controls: held
    // a moment, it used to switch to lightning with no bolts.
    Config.CustomKeys = true;
    Game.Hero.LightningSelected = false;
    Type(16, 'q');
    jex::platform::DeliverKeyByte(kScanN, jex::platform::BiosKeystroke{'n', kScanN});
    HandleKeyCommand();
    EXPECT_FALSE(Game.QuitRequested);
    ApplyKeyState();
    EXPECT_FALSE(Game.Hero.LightningSelected);
    // Its repeats neither play nor queue a keystroke.
    jex::platform::DeliverKeyByte(kScanN, jex::platform::BiosKeystroke{'n', kScanN});
    ApplyKeyState();
    EXPECT_FALSE(Game.Hero.LightningSelected);
    EXPECT_FALSE(KeyWaiting());
    // Let go and pressed again, it is the weapon key once more.
    jex::platform::DeliverKeyByte(kScanN | kScanReleased, std::nullopt);
    jex::platform::DeliverKeyByte(kScanN, jex::platform::BiosKeystroke{'n', kScanN});
    ApplyKeyState();
    EXPECT_TRUE(Game.Hero.LightningSelected);
}

TEST_F(PromptTest, PauseWaitsForAKeyAndPutsTheScreenBack) {
    for (int i = 0; i < kVideoBytes; ++i) Video()[i] = static_cast<uint8_t>(i * 7);
    const VideoMemory before = Video();
    // The down arrow's second code is 80, a "P": used up with the first, it
    // does not pause again.
    Type(25, 'p');
    TypeArrow(kScanDown);
    HandleKeyCommand();  // "p" pauses; the arrow ends the pause
    EXPECT_FALSE(KeyWaiting());
    EXPECT_EQ(Video(), before);
}

TEST_F(PromptTest, PauseAndQuitWorkWithTheCustomKeysToo) {
    Config.CustomKeys = true;
    Type(25, 'P');
    Type(kScanSpace, ' ');
    HandleKeyCommand();
    EXPECT_FALSE(KeyWaiting());
    Type(16, 'q');
    Type(21, 'y');
    HandleKeyCommand();
    EXPECT_TRUE(Game.QuitRequested);
}

class BonusTest : public PlayTest {};

TEST_F(BonusTest, BonusByWhatIsLeftAndTheDifficulty) {
    // One used switch, nothing else left: 6000 on Medium.
    SetTileAt(3, 3, 2, 0, kTileSwitchUsed);
    struct Case {
        int16_t Difficulty;
        int32_t Bonus;
    } cases[] = {{3, 6000}, {1, 12000}, {-3, 12000}, {5, 3000}};
    for (const Case& c : cases) EXPECT_EQ(ComputeLevelBonus(c.Difficulty), c.Bonus) << c.Difficulty;

    // A switch still to use loses the 1000; a lock counts as a switch.
    SetTileAt(30, 15, 4, 0, kTileLock2);
    EXPECT_EQ(ComputeLevelBonus(3), 5000);
    SetTileAt(30, 15, 4, 0, kTileLock2Open);
    EXPECT_EQ(ComputeLevelBonus(3), 6000);
    // A treasure left loses the 3000, a monster's tile the 2000.
    SetTileAt(0, 0, 1, 0, 125);
    EXPECT_EQ(ComputeLevelBonus(3), 3000);
    SetTileAt(5, 5, 3, 0, 138);
    EXPECT_EQ(ComputeLevelBonus(3), 1000);
}

TEST_F(BonusTest, LevelWithoutSwitchesNeverGivesTheSwitchBonus) {
    EXPECT_EQ(ComputeLevelBonus(3), 5000);
    SetTileAt(4, 4, 1, 0, 36);
    EXPECT_EQ(ComputeLevelBonus(3), 3000);
    EXPECT_EQ(ComputeLevelBonus(5), 1500);
}

TEST_F(BonusTest, EveryBandOfATallLevelIsCounted) {
    ClearLevel(8);
    SetTileAt(10, 10, 4, 7, 22);
    EXPECT_EQ(ComputeLevelBonus(3), 2000);
    SetTileAt(10, 10, 4, 7, 0);
    EXPECT_EQ(ComputeLevelBonus(3), 5000);
}

TEST_F(BonusTest, CountUpInStepsOf250OrOf1000OnceAKeyWaits) {
    // A monster left, on Easy: 3000 halved, 1500.
    Config.Difficulty = kDifficultyEasy;
    SetTileAt(4, 4, 1, 0, 36);
    Game.Hero.Score = 100;
    uint64_t start = TicksSinceStart();
    LevelBonus();
    EXPECT_EQ(Game.Hero.Score, 1600);
    // Six steps of 250, each six ticks apart; then the final count is shown.
    EXPECT_EQ(TicksSinceStart() - start, 6u * 6u + 1u);

    // A key waiting makes the steps 1000 (or the rest): 250, 1000, 250.
    Game.Hero.Score = 0;
    Type(kScanSpace, ' ');
    start = TicksSinceStart();
    LevelBonus();
    EXPECT_EQ(Game.Hero.Score, 1500);
    EXPECT_EQ(TicksSinceStart() - start, 3u * 6u + 1u);
    EXPECT_TRUE(KeyWaiting());  // the key is left for play
}

TEST_F(BonusTest, NoBonusNoWait) {
    SetTileAt(4, 4, 1, 0, 36);
    SetTileAt(5, 4, 1, 0, 22);
    uint64_t start = TicksSinceStart();
    LevelBonus();
    EXPECT_EQ(Game.Hero.Score, 0);
    EXPECT_EQ(TicksSinceStart() - start, 0u);
}

}  // namespace
