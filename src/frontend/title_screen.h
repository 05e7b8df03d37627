// The title screen, shown once at start-up.
#pragma once

namespace jex::frontend {

void TitleScreen();

}  // namespace jex::frontend
