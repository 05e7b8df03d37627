// The main menu, the hub between the other screens.
#pragma once

namespace jex::frontend {

void MainMenu();

}  // namespace jex::frontend
