// The settings menu: ten lines at x 40, the pointer left of the selected one,
// Up and Down to choose, Left and Right to change a value or open a screen,
// Enter to open a screen or leave by "Done", Esc to leave.
#include "frontend/settings_menu.h"

#include "config/settings.h"
#include "frontend/controls_screens.h"
#include "frontend/hardware_screens.h"
#include "frontend/menu_screen.h"
#include "frontend/menu_style.h"
#include "game/game_state.h"
#include "graphics/drawing.h"
#include "graphics/font.h"
#include "graphics/sprite_numbers.h"
#include "input/joystick.h"
#include "input/keyboard.h"
#include "platform/key_codes.h"
#include "play/frame_loop.h"

namespace jex::frontend {

namespace {

// The text starts 11 pixels to the right of the pointer's x, so the pointer can be drawn and taken
// away without redrawing the words.
constexpr int16_t kLineX = 40;
constexpr int16_t kPointerX = 29;

// Fixed is for lines without an on/off state; the other two colours are how a switch shows its
// state.
constexpr int16_t kColourFixed = kHeadingColour;
constexpr int16_t kColourOff = kChoiceColour;
constexpr int16_t kColourOn = kPickedColour;

constexpr uint8_t kKeyCapitalS = 83;

enum Line : int {
    LineSpeed = 0,
    LineRespawn = 1,
    LineDifficulty = 2,
    LineVolume = 3,
    LineSound = 4,
    LineMusic = 5,
    LineJoystick = 6,
    LineKeyboard = 7,
    LineHardware = 8,
    LineDone = 9,
};

int16_t LineY(int index) { return static_cast<int16_t>(30 + 10 * index); }
int16_t PointerY(int index) { return static_cast<int16_t>(33 + 10 * index); }
int16_t OnOffColour(bool on) { return on ? kColourOn : kColourOff; }

// Reads the settings at the moment of the call, so a change has to be stored first. Sound and
// Monster Respawn keep their words and change only colour, so drawing over the old text is enough
// for them.
void DrawMenuLine(int index) {
    // The two lines whose words change length are cleared first.
    if (index == LineSpeed) graphics::FillBox(40, 32, 200, 42, kEraseColour);
    // Without this, "Easy" drawn over "Medium" would leave the end of the longer word standing.
    if (index == LineDifficulty) graphics::FillBox(40, 52, 200, 62, kEraseColour);
    SettingsMenuLine line = SettingsLine(index);
    graphics::DrawText(kLineX, LineY(index), graphics::kTextSize, line.Colour, line.Text);
}

// Only the lines a key can change are drawn again after a key.
bool RedrawnAfterKey(int index) {
    // The lines left out have constant text and colour in SettingsLine, so they cannot go stale.
    return index == LineSpeed || index == LineRespawn || index == LineDifficulty || index == LineSound ||
           index == LineMusic || index == LineJoystick;
}

// The screen a line opens; false when it opens none (the joystick screen
// only with a stick present).
bool OpenLineScreen(int index) {
    switch (index) {
        case LineJoystick:
            if (!input::Joystick.Present) return false;
            JoystickScreen();
            return true;
        case LineKeyboard: KeyboardControlsScreen(); return true;
        case LineHardware: HardwareInfoScreen(); return true;
        default: return false;
    }
}

// Left or Right on a line; returns whether a screen was opened.
bool Step(int index, bool left) {
    // Respawn and sound have two states, so both directions do the same. The default lets an arrow
    // open the joystick, keyboard and hardware screens just as Enter does; on the volume, music
    // and "Done" lines OpenLineScreen returns false and nothing changes.
    switch (index) {
        case LineSpeed:
            config::Config.GameSpeed =
                left ? SpeedLeft(config::Config.GameSpeed) : SpeedRight(config::Config.GameSpeed);
            return false;
        case LineRespawn: config::Config.MonsterRespawn = !config::Config.MonsterRespawn; return false;
        case LineDifficulty:
            config::Config.Difficulty =
                left ? DifficultyLeft(config::Config.Difficulty) : DifficultyRight(config::Config.Difficulty);
            return false;
        case LineSound: config::Config.SoundEnabled = !config::Config.SoundEnabled; return false;
        default: return OpenLineScreen(index);
    }
}

}  // namespace

const char* SpeedWord(uint8_t speed) {
    switch (speed) {
        case config::kSpeedFast: return "Fast";
        case config::kSpeedNormal: return "Normal";
        case config::kSpeedSlow: return "Slow";
        case config::kSpeedVerySlow: return "Very Slow";
        default: return "";
    }
}

const char* DifficultyWord(int16_t difficulty) {
    switch (difficulty) {
        case config::kDifficultyEasy: return "Easy";
        case config::kDifficultyMedium: return "Medium";
        case config::kDifficultyHard: return "Hard";
        case config::kDifficultyInsane: return "InSaNe";
        default: return "";
    }
}

// SpeedLeft and SpeedRight are exact inverses: Left takes Fast to Normal, and Right takes Normal
// back to Fast. A speed added to one table must be added to the other.
uint8_t SpeedLeft(uint8_t speed) {
    switch (speed) {
        case config::kSpeedVerySlow: return config::kSpeedFast;
        case config::kSpeedFast: return config::kSpeedNormal;
        case config::kSpeedNormal: return config::kSpeedSlow;
        case config::kSpeedSlow: return config::kSpeedVerySlow;
        default: return speed;
    }
}

uint8_t SpeedRight(uint8_t speed) {
    switch (speed) {
        case config::kSpeedVerySlow: return config::kSpeedSlow;
        case config::kSpeedFast: return config::kSpeedVerySlow;
        case config::kSpeedNormal: return config::kSpeedFast;
        case config::kSpeedSlow: return config::kSpeedNormal;
        default: return speed;
    }
}

// The wrap tests fix the values: Easy is 5, Medium 3, Hard 1 and InSaNe -3, with -1 unused. InSaNe
// gives -3 + 2 = -1, which becomes Hard; Easy gives 5 + 2 = 7, which becomes InSaNe.
int16_t DifficultyLeft(int16_t difficulty) {
    int16_t d = static_cast<int16_t>(difficulty + 2);
    if (d == -1) d = config::kDifficultyHard;   // past InSaNe
    if (d == 7) d = config::kDifficultyInsane;  // past Easy
    return d;
}

// Undoes DifficultyLeft for each of the four levels: Hard gives 1 - 2 = -1 and becomes InSaNe, and
// InSaNe gives -3 - 2 = -5 and becomes Easy.
int16_t DifficultyRight(int16_t difficulty) {
    int16_t d = static_cast<int16_t>(difficulty - 2);
    if (d == -1) d = config::kDifficultyInsane;  // past Hard
    if (d == -5) d = config::kDifficultyEasy;    // past InSaNe
    return d;
}

SettingsMenuLine SettingsLine(int index) {
    switch (index) {
        case LineSpeed: return {std::string("Speed :") + SpeedWord(config::Config.GameSpeed), kColourFixed};
        case LineRespawn: return {"Monster Respawn", OnOffColour(config::Config.MonsterRespawn)};
        case LineDifficulty:
            return {std::string("Difficulty :") + DifficultyWord(config::Config.Difficulty), kColourFixed};
        case LineVolume: return {"Volume Unavailable", kColourOff};
        case LineSound: return {"Sound", OnOffColour(config::Config.SoundEnabled)};
        case LineMusic: return {"Music", OnOffColour(config::Config.MusicEnabled)};
        case LineJoystick:
            // Without a stick the line takes the fixed colour, whatever JoystickEnabled holds.
            if (input::Joystick.Present)
                return {"Joystick Available", OnOffColour(config::Config.JoystickEnabled)};
            return {"Joystick Unavailable", kColourFixed};
        case LineKeyboard: return {"Keyboard Control", kColourFixed};
        case LineHardware: return {"Hardware Info", kColourFixed};
        case LineDone: return {"Done", kColourFixed};
        default: return {"", kColourFixed};
    }
}

void SettingsScreen() {
    // A stick plugged in since the last look shows up on the joystick line.
    input::PollJoystick();
    OpenMenuScreen();
    int index = 0;
    // True for the first pass and after another screen has used the display, when all ten lines
    // must be drawn again.
    bool fullRedraw = true;
    bool done = false;
    while (!done) {
        graphics::DrawSprite(kPointerX, PointerY(index), graphics::kSpriteMenuPointer, graphics::kDrawOpaque);
        if (fullRedraw) {
            for (int k = 0; k < kSettingsLines; ++k) DrawMenuLine(k);
        } else if (RedrawnAfterKey(index)) {
            // Changing a value leaves index alone, so this draws the line just changed; after a
            // move it is the line arrived at.
            DrawMenuLine(index);
        }
        fullRedraw = false;

        uint8_t key = play::WaitKey();
        // The same sprite drawn by exclusive-or over itself turns black. This must come before
        // index changes, or the old pointer would stay on the screen.
        graphics::DrawSprite(kPointerX, PointerY(index), graphics::kSpriteMenuPointer, graphics::kDrawXor);
        if (key == platform::kKeyEnter) {
            if (index == LineDone) {
                done = true;
            } else if (OpenLineScreen(index)) {
                fullRedraw = true;
            }
        }
        if (key == kKeyCapitalS) {
            SpriteBenchmark();
            fullRedraw = true;
        }
        if (key == platform::kKeyEsc) done = true;
        // kKeyNone means that a scan code is still to be read. After an ordinary key the GetKey
        // below would take the next key press instead.
        if (done || key != platform::kKeyNone) continue;

        uint8_t scan = input::GetKey();
        if (scan == platform::kScanUp) index = index == 0 ? kSettingsDoneLine : index - 1;
        if (scan == platform::kScanDown) index = index == kSettingsDoneLine ? 0 : index + 1;
        // The && keeps Step from running for other keys, so Up and Down never change a value.
        if ((scan == platform::kScanLeft || scan == platform::kScanRight) &&
            Step(index, scan == platform::kScanLeft))
            fullRedraw = true;
    }
    // Both ways out, "Done" and Esc, pass here, which balances the MenuDepth added by
    // OpenMenuScreen.
    CloseMenuScreen();
}

}  // namespace jex::frontend
