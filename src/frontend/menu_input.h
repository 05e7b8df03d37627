// What every front-end screen shares for keys: dropping waiting keys, and
// the one-line text entry field.
#pragma once

#include <cstdint>
#include <string>

namespace jex::frontend {

void FlushKeys();
// Reads a line of text at (x, y) with a trailing "_" as the cursor; Enter
// ends it (never on an empty text), and so does the 27th character.
std::string EditText(int16_t x, int16_t y, const std::string& initial);

}  // namespace jex::frontend
