/*
 * Lets the player choose an episode from a list file and starts a new game in it. EpisodePicker
 * gets its entries from ReadEpisodeList, which passes the file's bytes to ParseEpisodeList, and
 * hands the chosen one to StartNewGame. That resets the shared game state, loads the episode and
 * shows its pages, all before the picker closes the menu screen. Entries are numbered from 1, in
 * the list as on the screen.
 */
#include "frontend/episode_picker.h"

#include "creatures/monsters.h"
#include "frontend/menu_screen.h"
#include "frontend/menu_style.h"
#include "frontend/story_pages.h"
#include "game/game_state.h"
#include "graphics/font.h"
#include "input/keyboard.h"
#include "platform/files.h"
#include "platform/key_codes.h"
#include "platform/folders.h"
#include "platform/runtime.h"
#include "play/frame_loop.h"
#include "play/level_sequence.h"
#include "world/episode.h"

namespace jex::frontend {

namespace {

constexpr const char* kEpisodeListFile = "epps.lst";

// One line of a text file: up to CR (a LF after it is skipped) or LF.
bool NextLine(const std::vector<uint8_t>& bytes, std::size_t& at, std::string& line) {
    line.clear();
    // Byte 26 is the DOS end-of-text mark. It is not stepped over, so once it is reached each
    // later call fails too. A blank line still counts as a line and returns true.
    if (at >= bytes.size() || bytes[at] == 26) return false;
    while (at < bytes.size() && bytes[at] != '\r' && bytes[at] != '\n' && bytes[at] != 26) {
        line += static_cast<char>(bytes[at++]);
    }
    if (at < bytes.size() && bytes[at] == '\r') {
        ++at;
        if (at < bytes.size() && bytes[at] == '\n') ++at;
    } else if (at < bytes.size() && bytes[at] == '\n') {
        ++at;
    }
    return true;
}

void StartNewGame(const EpisodeEntry& entry) {
    game::Game.LevelDone = false;
    game::Game.Hero.Lives = 3;
    game::Game.Hero.Health = 100;
    game::Game.Hero.Score = 0;
    game::Game.Hero.Invincibility = 0;
    game::Game.Hero.HealthBottles = 0;
    game::Game.Hero.Grenades = 0;
    game::Game.Hero.LightningBolts = 0;
    game::Game.Hero.Keys = 0;
    game::Game.Hero.Flying = 0;
    Menus.RebuildViewOnExit = 1;
    creatures::RemoveAllMonsters();
    world::LoadEpisode(entry.Directory, kEpisodeListFile);
    world::StoryPage page;
    if (world::GetStoryPage(0, page)) ShowStoryPage(entry.DisplayName, page);
    // CurrentLevelIndex and CurrentLevelTitle are read below for the level's own page, so
    // AdvanceLevel has to run before them.
    play::AdvanceLevel();
    if (world::GetStoryPage(world::CurrentLevelIndex(), page)) {
        ShowStoryPage(world::CurrentLevelTitle(), page);
    } else {
        ShowLevelIntro(world::CurrentLevelTitle());
    }
}

}  // namespace

EpisodeList ParseEpisodeList(const std::vector<uint8_t>& bytes) {
    EpisodeList list;
    std::size_t at = 0;
    std::string name, directory;
    int pairs = 0;
    while (NextLine(bytes, at, name)) {
        // A last name with no line after it still makes an entry: NextLine empties directory
        // before it fails.
        NextLine(bytes, at, directory);
        ++pairs;
        // Slots run from 1 to kMaxEpisodes and then start over, so pair kMaxEpisodes + 1 replaces
        // the entry in slot 1.
        int slot = (pairs - 1) % kMaxEpisodes + 1;
        list.Entries[slot] = {name.substr(0, kEpisodeNameLength), directory.substr(0, kEpisodeDirectoryLength)};
        list.Count = slot;
    }
    return list;
}

namespace {
// Room for 128 pairs of lines of the longest length: far more than a list
// of episodes ever needs (later pairs only take the places of earlier ones).
constexpr uint64_t kEpisodeListMostBytes = 65536;
}  // namespace

EpisodeList ReadEpisodeList() {
    return ParseEpisodeList(
        platform::ReadWholeFile(platform::DataFilePath(kEpisodeListFile), kEpisodeListMostBytes));
}

void EpisodePicker() {
    platform::HeapReserve(world::kStoryPageRecordBytes, "story page");
    EpisodeList list = ReadEpisodeList();
    OpenMenuScreen();
    graphics::DrawText(50, 10, graphics::kTextSize, kHeadingColour, "Pick An Episode To Play :-");
    for (int k = 1; k <= list.Count; ++k) {
        graphics::DrawText(60, static_cast<int16_t>(30 + 10 * k), graphics::kTextSize, kChoiceColour,
                           list.Entries[k].DisplayName);
    }
    int selected = 1;
    for (;;) {
        auto draw = [&](int16_t colour) {
            // With no entries Up sets selected to 0; this test and the one on Enter keep that from
            // being used as an index.
            if (list.Count == 0) return;
            graphics::DrawText(60, static_cast<int16_t>(30 + 10 * selected), 4, colour,
                               list.Entries[selected].DisplayName);
        };
        draw(kPickedColour);
        uint8_t key = play::WaitKey();
        // Drawn back in the plain colour before selected moves, since draw reads selected at the
        // time of the call.
        draw(kChoiceColour);
        if (key == platform::kKeyEsc) break;
        if (key == platform::kKeyNone) {
            key = input::GetKey();
            if (key == platform::kScanDown) selected = selected >= list.Count ? 1 : selected + 1;
            if (key == platform::kScanUp) selected = selected <= 1 ? list.Count : selected - 1;
        }
        // An empty list has nothing to start.
        if (key == platform::kKeyEnter && list.Count > 0) {
            StartNewGame(list.Entries[selected]);
            break;
        }
    }
    // Must match the amount reserved at the top. Esc and a started game both leave the loop by
    // break, so both come through here.
    platform::HeapRelease(world::kStoryPageRecordBytes);
    CloseMenuScreen();
}

}  // namespace jex::frontend
