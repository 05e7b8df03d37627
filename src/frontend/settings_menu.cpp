// Stand-in until the settings menu is built.
#include "frontend/settings_menu.h"

void SettingsScreen() {}
