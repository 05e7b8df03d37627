// Where the program's messages go. On Windows the game is a program of the
// window subsystem, so a double-click opens no console beside it: started
// from a console it still prints there (it attaches to its parent's), with
// its output sent to a file or a pipe it writes there, and otherwise its
// messages go to a log file beside the settings and an error that ends the
// game is also shown in a message box. Elsewhere the output is left as it is.
#pragma once

#include <string>

namespace jex::hosts::common {

// At the very start of the program: finds the console or the output the
// program was given, or starts the log (in the temporary folder until the
// player's folder is known).
void StartProgramOutput();
// Once the player's folder is the current one: the log, with what it holds
// so far, becomes jexvorz.log there.
void KeepLogBesideSettings();
// Whether the messages reach a console, a file or a pipe (always, but on
// Windows without one).
bool OutputIsSeen();
// Without a console: the text in a message box, as an error or as a note.
void ShowInMessageBox(const std::string& text, bool error);
// At the end, without a console: a message box with the last line of the
// log when the program ends with an error (a code other than 0).
void ShowEndingMessage(int exitCode);

}  // namespace jex::hosts::common
