// The settings menu: speed, difficulty, respawn, sound, and the controls and
// hardware screens.
#pragma once

void SettingsScreen();
