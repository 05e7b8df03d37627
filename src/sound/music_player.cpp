#include "sound/music_player.h"

void InitMusicPlayer() {}
