// The settings file "jex.cfg": read at start-up and written at normal exit
// only. Reading it may start the music, so it sits above sound.
#pragma once

namespace jex::frontend {

void LoadSettings();
void SaveSettings();

}  // namespace jex::frontend
