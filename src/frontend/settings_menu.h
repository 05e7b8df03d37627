// The settings menu: speed, monster respawn, difficulty and sound changed in
// place; the joystick, keyboard-controls and hardware screens open from it,
// and a capital "S" starts the sprite benchmark. Only the settings in memory
// change here; "jex.cfg" is written when the program ends normally.
#pragma once

#include <cstdint>
#include <string>

namespace jex::frontend {

// The menu's ten lines, 0 "Speed :" to 9 "Done".
constexpr int kSettingsLines = 10;
constexpr int kSettingsDoneLine = 9;

struct SettingsMenuLine {
    std::string Text;
    int16_t Colour = 9;
};

void SettingsScreen();

// Line index 0..9 as it reads now, from the settings and the joystick.
SettingsMenuLine SettingsLine(int index);
// "Fast", "Normal", "Slow", "Very Slow", or "" for a speed outside the four.
const char* SpeedWord(uint8_t speed);
// "Easy", "Medium", "Hard", "InSaNe", or "".
const char* DifficultyWord(int16_t difficulty);
// Left and Right on the speed line: Fast, Normal, Slow, Very Slow round
// and round; any other value stays.
uint8_t SpeedLeft(uint8_t speed);
uint8_t SpeedRight(uint8_t speed);
// Left adds 2 (Medium, Easy, InSaNe, Hard, Medium), Right subtracts 2.
int16_t DifficultyLeft(int16_t difficulty);
int16_t DifficultyRight(int16_t difficulty);

}  // namespace jex::frontend
