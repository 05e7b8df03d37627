// From SDL's scan codes to the PC keyboard's key codes (scan code set 1,
// 128 added for the keys that come after 0xE0).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace jex::hosts::sdl {

// 0 for keys the PC keyboard did not have. With the XT layout the grey
// cursor keys give the keypad's plain codes.
uint8_t PcKeyCode(SDL_Scancode scancode, bool enhanced);

}  // namespace jex::hosts::sdl
