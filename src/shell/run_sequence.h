// The spine of the game: module start-up in its fixed order, the options,
// the title, the main loop between menus and play, shut-down and the report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jex::shell {

struct ShellState {
    int32_t StartFreeMemory = 0;
    int32_t LowestFreeMemory = 0;
    bool CustomLevel = false;
    bool PitDoubling = true;
};

extern ShellState Shell;

// Runs the game with its parameters (host options already taken out) and
// returns the process exit code. The host must be set.
int RunGame(const std::vector<std::string>& params);

// Every module's initialisation step, in the start-up order.
void InitAllModules();
void ParseOptionPair(const std::string& option, const std::string& value);
// Whether the game's own options ask for its help text (? or /? among the
// four parameters it reads), which needs no window.
bool AsksForGameHelp(const std::vector<std::string>& params);
// The game's help text, line by line, as "?" prints it.
const std::vector<std::string>& GameHelpLines();
void GoToNextLevel();

}  // namespace jex::shell
