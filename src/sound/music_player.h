// The PC speaker music player, run once per timer tick.
#pragma once

void InitMusicPlayer();
