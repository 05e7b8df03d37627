// The numbers of the PC keyboard, in one place: scan codes (set 1, what the
// keyboard port gives for a press; a release adds 0x80, and a grey key that
// the port prefixes with E0 is reported as 128 + its code) and the BIOS key
// codes (the character byte of a keystroke, 0 for a key with none).
#pragma once

#include <cstdint>

namespace jex::platform {

// Scan codes.
inline constexpr uint8_t kScanEsc = 1;
inline constexpr uint8_t kScanBackspace = 14;
inline constexpr uint8_t kScanTab = 15;
inline constexpr uint8_t kScanEnter = 28;
inline constexpr uint8_t kScanCtrl = 29;
inline constexpr uint8_t kScanLeftShift = 42;
inline constexpr uint8_t kScanG = 34;
inline constexpr uint8_t kScanH = 35;
inline constexpr uint8_t kScanC = 46;
inline constexpr uint8_t kScanN = 49;
inline constexpr uint8_t kScanRightShift = 54;
inline constexpr uint8_t kScanAlt = 56;
inline constexpr uint8_t kScanSpace = 57;
inline constexpr uint8_t kScanF1 = 59;
inline constexpr uint8_t kScanHome = 71;
inline constexpr uint8_t kScanUp = 72;
inline constexpr uint8_t kScanPageUp = 73;
inline constexpr uint8_t kScanLeft = 75;
inline constexpr uint8_t kScanRight = 77;
inline constexpr uint8_t kScanEnd = 79;
inline constexpr uint8_t kScanDown = 80;
inline constexpr uint8_t kScanPageDown = 81;
inline constexpr uint8_t kScanInsert = 82;
inline constexpr uint8_t kScanDelete = 83;
inline constexpr uint8_t kScanReleased = 0x80;  // added to a scan code when the key goes up
inline constexpr uint8_t kScanExtended = 128;   // added to the code of a grey (E0) key

// BIOS key codes: the character of a keystroke.
inline constexpr uint8_t kKeyNone = 0;  // an extended key: its scan code follows
inline constexpr uint8_t kKeyBackspace = 8;
inline constexpr uint8_t kKeyEnter = 13;
inline constexpr uint8_t kKeyEsc = 27;
inline constexpr uint8_t kKeySpace = ' ';

}  // namespace jex::platform
