// The high-score screen and the name entry after a game. The table lives in
// "hiscorez.dat"; it is read once at start-up and written whole each time it
// changes.
#include "frontend/high_scores.h"

#include <string>

#include "config/settings.h"
#include "frontend/menu_input.h"
#include "frontend/menu_screen.h"
#include "frontend/menu_style.h"
#include "game/game_state.h"
#include "graphics/font.h"
#include "input/keyboard.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/key_codes.h"
#include "platform/runtime.h"
#include "play/frame_loop.h"

namespace jex::frontend {

HighScoreTable HighScores;

namespace {

constexpr int16_t kNameX = 50;
constexpr int16_t kScoreX = 250;
constexpr int16_t kFirstPlaceY = 40;
constexpr int16_t kEntryX = 100;
constexpr int16_t kEntryY = 25;

// Colour 15 down to 6 from the top; in CGA mode the three colours that
// show, 1, 3, 2 in turn.
int16_t PlaceColour(int place) {
    int16_t colour = static_cast<int16_t>(15 - place);
    if (config::Config.DisplayDriver == 0) colour = static_cast<int16_t>(colour % 3 + 1);
    return colour;
}

}  // namespace

void InitFrontEnd() {
    LoadHighScores();
    ResetMenuScreens();
}

void LoadHighScores() {
    if (!platform::FileExists(kHighScoreFileName)) {
        HighScores = DefaultHighScoreTable();
        return;
    }
    std::vector<std::string> problems;
    HighScores = DecodeHighScores(platform::ReadWholeFile(kHighScoreFileName, kHighScoreFileMostBytes), problems);
    for (const std::string& line : problems) platform::ConsoleLine(line);
}

void SaveHighScores() {
    platform::FolderLock lock;
    platform::WriteFileAtomically(kHighScoreFileName, EncodeHighScores(HighScores));
}

void RecordHighScore(const std::string& name, int32_t score) {
    try {
        // Another game in the folder may have written the table since this
        // one read it: the entry goes into the table as the file now holds
        // it, so that neither game's names are lost.
        platform::FolderLock lock;
        LoadHighScores();
        int place = HighScorePlace(HighScores, score);
        if (place < 0) return;
        InsertHighScore(HighScores, place, name, score);
        SaveHighScores();
    } catch (const platform::FolderBusy& busy) {
        // Shown, not kept: the player hears why.
        int place = HighScorePlace(HighScores, score);
        if (place >= 0) InsertHighScore(HighScores, place, name, score);
        platform::ConsoleLine("the high score was not saved: " + busy.Reason());
    }
}

void ShowHighScores() {
    FlushKeys();
    OpenMenuScreen();
    graphics::DrawText(130, 10, graphics::kTextSize, kHeadingColour, "High Scores");
    graphics::DrawText(110, 20, graphics::kTextSize, kHeadingColour, "press C to clear");
    for (int i = 0; i < kHighScorePlaces; ++i) {
        int16_t y = static_cast<int16_t>(kFirstPlaceY + 10 * i);
        int16_t colour = PlaceColour(i);
        graphics::DrawText(kNameX, y, graphics::kTextSize, colour, HighScores.Entries[i].Name());
        graphics::DrawText(kScoreX, y, graphics::kTextSize, colour, std::to_string(HighScores.Entries[i].Score));
    }
    uint8_t key = play::WaitKey();
    // An extended key is taken whole, so that no half of it is left for the
    // next screen or for the game.
    if (key == platform::kKeyNone) input::GetKey();
    if (key == 'c' || key == 'C') {
        ClearHighScores(HighScores);
        try {
            SaveHighScores();
        } catch (const platform::FolderBusy& busy) {
            platform::ConsoleLine("the cleared table was not saved: " + busy.Reason());
        }
        ShowHighScores();  // a screen inside this one, waiting for its own key
    }
    CloseMenuScreen();
}

void EnterHighScore(int32_t score) {
    FlushKeys();
    int place = HighScorePlace(HighScores, score);
    if (place < 0) return;
    OpenMenuScreen();
    graphics::DrawText(110, 10, graphics::kTextSize, kPageTextColour, "Enter Your Name");
    std::string name = EditText(kEntryX, kEntryY, "");
    RecordHighScore(name, score);
    ShowHighScores();
    CloseMenuScreen();
}

}  // namespace jex::frontend
