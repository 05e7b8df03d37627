// From a page's key names (KeyboardEvent.code, which names the key's place
// on the keyboard, not its letter) to the PC keyboard's key codes: scan code
// set 1, 128 added for the keys that come after 0xE0.
#pragma once

#include <cstdint>
#include <string_view>

namespace jex::hosts::common {

// 0 for keys the PC keyboard did not have. With the XT layout (enhanced
// false) the grey cursor keys give the keypad's plain codes.
uint8_t PcKeyCodeForDomCode(std::string_view code, bool enhanced);

}  // namespace jex::hosts::common
