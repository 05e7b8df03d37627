// The title screen, shown once at start-up.
#pragma once

void TitleScreen();
