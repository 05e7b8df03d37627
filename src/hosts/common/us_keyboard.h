// The BIOS keystroke a US keyboard gives for a key code (128 and up for the
// keys sent after 0xE0), with the shift and control keys' state.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/machine.h"

namespace jex::hosts::common {

std::optional<platform::BiosKeystroke> UsKeystroke(uint8_t code, bool shift, bool ctrl);
// The key code and shift state that type a printable character on a US
// keyboard; nullopt for characters it has no key for.
struct TypedKey {
    uint8_t Code = 0;
    bool Shift = false;
};
std::optional<TypedKey> UsKeyForCharacter(char ch);

}  // namespace jex::hosts::common
