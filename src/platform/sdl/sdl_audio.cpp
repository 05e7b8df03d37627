// Stand-in until the speaker synthesiser is built: silent.
#include "platform/sdl/sdl_audio.h"

bool SdlSpeaker::Open(int) { return false; }
void SdlSpeaker::Close() {}
void SdlSpeaker::SetTone(uint16_t, uint64_t) {}
