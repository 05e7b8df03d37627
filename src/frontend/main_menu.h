// The main menu, the hub between the other screens.
#pragma once

void MainMenu();
