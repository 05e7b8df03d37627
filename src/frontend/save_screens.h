// The save and load screens: nine slots, each a map file and a data file.
#pragma once

void SaveGameScreen();
void LoadGameScreen();
