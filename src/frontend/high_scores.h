// The table of the ten best scores and the name entry.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/high_score_table.h"

namespace jex::frontend {

// The table as read at start-up and changed by the game since.
extern HighScoreTable HighScores;

// The front end's start-up step: no screen open, and the high-score table
// loaded.
void InitFrontEnd();
// Reads "hiscorez.dat" when it exists, else the default table (the file is
// first written when the table changes). A short or damaged file is read
// as far as it goes, with a line on the console saying what is wrong.
void LoadHighScores();
// Writes the whole table, under a temporary name renamed over the old file,
// holding the folder's lock (FolderBusy when another game keeps it).
void SaveHighScores();
// Puts a name and score into the table as the file holds it now (re-read
// under the folder's lock, since another game in the folder may have added
// its own) and writes it. When the lock cannot be had the entry is put
// into the table shown and a console line says it was not saved.
void RecordHighScore(const std::string& name, int32_t score);
// Asks for a name when the score earns a place, then shows the table.
void EnterHighScore(int32_t score);
// The high-score screen; "c" or "C" clears the table.
void ShowHighScores();

}  // namespace jex::frontend
