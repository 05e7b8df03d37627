// Stand-in until the save and load screens are built.
#include "frontend/save_screens.h"

void SaveGameScreen() {}
void LoadGameScreen() {}
