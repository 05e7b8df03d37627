// The save and load lists. Up and Down move the selection round the list,
// Enter acts, Esc leaves without touching a file. Once Enter is pressed on
// the save list the save always completes: the label entry has no cancel.
#include "frontend/save_screens.h"

#include <array>

#include "creatures/monsters.h"
#include "frontend/menu_input.h"
#include "frontend/menu_screen.h"
#include "frontend/menu_style.h"
#include "game/game_state.h"
#include "graphics/font.h"
#include "input/keyboard.h"
#include "platform/key_codes.h"
#include "platform/runtime.h"
#include "play/frame_loop.h"
#include "play/save_slots.h"
#include "world/buffered_file.h"
#include "world/saved_game.h"

namespace jex::frontend {

namespace {

constexpr int16_t kListX = 30;

int16_t EntryY(int k) { return static_cast<int16_t>(40 + 10 * k); }

std::string Cut(std::string text) {
    if (text.size() > world::kSlotDescriptionLength) text.resize(world::kSlotDescriptionLength);
    return text;
}

constexpr int16_t kRefusalY = 150;
constexpr int16_t kRefusalColour = graphics::kLightBlue;
constexpr std::size_t kRefusalLineLength = 50;

// Two lines under the list, until a key is pressed.
void ShowRefusal(const std::string& verb, const std::string& reason) {
    platform::ConsoleLine("cannot " + verb + " the saved game: " + reason);
    graphics::DrawText(kListX, kRefusalY, graphics::kTextSize, kRefusalColour,
                       "cannot " + verb + " it: " + reason.substr(0, reason.find(':')));
    std::size_t colon = reason.find(": ");
    std::string problem = colon == std::string::npos ? reason : reason.substr(colon + 2);
    graphics::DrawText(kListX, kRefusalY + 10, graphics::kTextSize, kRefusalColour,
                       problem.substr(0, kRefusalLineLength));
    uint8_t key = play::WaitKey();
    if (key == platform::kKeyNone) input::GetKey();
}

struct LoadEntry {
    std::string Label;
    int Slot = 0;
};

}  // namespace

std::string SlotLabel(int slot) {
    if (!world::SlotExists(slot)) return "empty";
    // A slot file the game cannot read (a folder, a pipe, a huge or locked
    // file) is listed, and refused when it is chosen; the game goes on.
    try {
        world::BufferedReader in;
        in.Open(world::SlotFileName(slot, "dat"));
        std::string line = in.ReadLine();
        in.Close();
        return line;
    } catch (const platform::RuntimeError& e) {
        platform::ConsoleLine(world::SlotFileName(slot, "dat") + ": " + e.Reason());
        return kUnreadableSlotLabel;
    }
}

std::string StoredSlotLabel(const std::string& typed) {
    std::string label;
    for (char c : typed) {
        if (c != '\r' && c != '\n') label += c;
    }
    return Cut(label);
}

void SaveGameScreen() {
    if (game::Game.Hero.Lives == 0 && !game::Game.LevelDone) return;  // nothing to save
    OpenMenuScreen();
    std::array<std::string, world::kSaveSlots + 1> entries;
    for (int n = 1; n <= world::kSaveSlots; ++n) entries[n] = Cut(SlotLabel(n));
    graphics::DrawText(30, 30, graphics::kTextSize, kHeadingColour, "pick a slot to save too...");
    for (int n = 1; n <= world::kSaveSlots; ++n)
        graphics::DrawText(kListX, EntryY(n), graphics::kTextSize, kChoiceColour, entries[n]);
    int selected = 1;
    for (;;) {
        graphics::DrawText(kListX, EntryY(selected), graphics::kTextSize, kPickedColour, entries[selected]);
        uint8_t key = play::WaitKey();
        graphics::DrawText(kListX, EntryY(selected), graphics::kTextSize, kChoiceColour, entries[selected]);
        if (key == platform::kKeyEsc) break;
        if (key == platform::kKeyEnter) {
            ++Menus.RebuildViewOnExit;
            // The monsters now awake go back into the map, so that the saved
            // map holds them and the view is rebuilt from it afterwards.
            creatures::RemoveAllMonsters();
            graphics::DrawText(kListX, EntryY(selected), graphics::kTextSize, kEraseColour, entries[selected]);
            entries[selected] = StoredSlotLabel(EditText(kListX, EntryY(selected), entries[selected]));
            try {
                play::SaveGameSlot(selected, entries[selected]);
            } catch (const world::SlotRefused& refused) {
                ShowRefusal("save", refused.Reason);
            }
            break;
        }
        if (key == platform::kKeyNone) {
            uint8_t scan = input::GetKey();
            if (scan == platform::kScanDown) selected = selected == world::kSaveSlots ? 1 : selected + 1;
            if (scan == platform::kScanUp) selected = selected == 1 ? world::kSaveSlots : selected - 1;
        }
    }
    CloseMenuScreen();
}

void LoadGameScreen() {
    std::array<LoadEntry, world::kSaveSlots + 1> entries;
    int count = 0;
    for (int n = 1; n <= world::kSaveSlots; ++n) {
        if (world::SlotExists(n)) entries[++count] = LoadEntry{Cut(SlotLabel(n)), n};
    }
    if (count == 0) return;
    OpenMenuScreen();
    graphics::DrawText(30, 30, graphics::kTextSize, kHeadingColour, "pick a slot to load from...");
    for (int k = 1; k <= count; ++k)
        graphics::DrawText(kListX, EntryY(k), graphics::kTextSize, kChoiceColour, entries[k].Label);
    int selected = 1;
    for (;;) {
        graphics::DrawText(kListX, EntryY(selected), graphics::kTextSize, kPickedColour, entries[selected].Label);
        uint8_t key = play::WaitKey();
        graphics::DrawText(kListX, EntryY(selected), graphics::kTextSize, kChoiceColour, entries[selected].Label);
        if (key == platform::kKeyEsc) break;
        if (key == platform::kKeyEnter) {
            // Reads the map, the episode, the place in it and the hero's
            // record, and clears LevelDone; or refuses the slot, changing
            // nothing, and says why.
            try {
                play::LoadGameSlot(entries[selected].Slot);
                Menus.RebuildViewOnExit = 1;
            } catch (const world::SlotRefused& refused) {
                ShowRefusal("load", refused.Reason);
            }
            break;
        }
        if (key == platform::kKeyNone) {
            uint8_t scan = input::GetKey();
            if (scan == platform::kScanDown) selected = selected == count ? 1 : selected + 1;
            if (scan == platform::kScanUp) selected = selected == 1 ? count : selected - 1;
        }
    }
    CloseMenuScreen();
}

}  // namespace jex::frontend
