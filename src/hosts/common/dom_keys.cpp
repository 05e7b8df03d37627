/*
 * Looks up a browser key name in a constant table and gives back the one-byte code the PC keyboard
 * has for it. Each row pairs a scan code with the name and with a rule for the 0xE0 prefix, and
 * the function combines that rule with the caller's choice of keyboard. Nothing is kept between
 * calls, and the result does not say whether the key went down or up.
 */
#include "hosts/common/dom_keys.h"

#include "platform/key_codes.h"

namespace jex::hosts::common {

namespace {

// How a key's code goes out: as it stands, after 0xE0, or (the grey cursor
// keys) after 0xE0 on the enhanced keyboard and as the keypad's on the XT.
enum class Sent : uint8_t { Plain, AfterE0, Grey };

// The name is what identifies a row: scan codes repeat, as 28 does for Enter and NumpadEnter, and
// 72 for Numpad8 and ArrowUp.
struct PcKey {
    // Held without the 128 that stands for 0xE0, which the lookup adds; it must stay below 128 or
    // the sum would not fit the byte.
    uint8_t Scan;
    Sent How;
    // Views a string literal, so it stays valid for the whole run.
    std::string_view Dom;
};

// Written from the PC's side, in the order of its scan codes.
// clang-format off
constexpr PcKey kKeys[] = {
    {1, Sent::Plain, "Escape"},        {2, Sent::Plain, "Digit1"},
    {3, Sent::Plain, "Digit2"},        {4, Sent::Plain, "Digit3"},
    {5, Sent::Plain, "Digit4"},        {6, Sent::Plain, "Digit5"},
    {7, Sent::Plain, "Digit6"},        {8, Sent::Plain, "Digit7"},
    {9, Sent::Plain, "Digit8"},        {10, Sent::Plain, "Digit9"},
    {11, Sent::Plain, "Digit0"},       {12, Sent::Plain, "Minus"},
    {13, Sent::Plain, "Equal"},        {14, Sent::Plain, "Backspace"},
    {15, Sent::Plain, "Tab"},          {16, Sent::Plain, "KeyQ"},
    {17, Sent::Plain, "KeyW"},         {18, Sent::Plain, "KeyE"},
    {19, Sent::Plain, "KeyR"},         {20, Sent::Plain, "KeyT"},
    {21, Sent::Plain, "KeyY"},         {22, Sent::Plain, "KeyU"},
    {23, Sent::Plain, "KeyI"},         {24, Sent::Plain, "KeyO"},
    {25, Sent::Plain, "KeyP"},         {26, Sent::Plain, "BracketLeft"},
    {27, Sent::Plain, "BracketRight"}, {28, Sent::Plain, "Enter"},
    {29, Sent::Plain, "ControlLeft"},  {30, Sent::Plain, "KeyA"},
    {31, Sent::Plain, "KeyS"},         {32, Sent::Plain, "KeyD"},
    {33, Sent::Plain, "KeyF"},         {34, Sent::Plain, "KeyG"},
    {35, Sent::Plain, "KeyH"},         {36, Sent::Plain, "KeyJ"},
    {37, Sent::Plain, "KeyK"},         {38, Sent::Plain, "KeyL"},
    {39, Sent::Plain, "Semicolon"},    {40, Sent::Plain, "Quote"},
    {41, Sent::Plain, "Backquote"},    {42, Sent::Plain, "ShiftLeft"},
    {43, Sent::Plain, "Backslash"},    {44, Sent::Plain, "KeyZ"},
    {45, Sent::Plain, "KeyX"},         {46, Sent::Plain, "KeyC"},
    {47, Sent::Plain, "KeyV"},         {48, Sent::Plain, "KeyB"},
    {49, Sent::Plain, "KeyN"},         {50, Sent::Plain, "KeyM"},
    {51, Sent::Plain, "Comma"},        {52, Sent::Plain, "Period"},
    {53, Sent::Plain, "Slash"},        {54, Sent::Plain, "ShiftRight"},
    {55, Sent::Plain, "NumpadMultiply"}, {56, Sent::Plain, "AltLeft"},
    {57, Sent::Plain, "Space"},        {58, Sent::Plain, "CapsLock"},
    {59, Sent::Plain, "F1"},           {60, Sent::Plain, "F2"},
    {61, Sent::Plain, "F3"},           {62, Sent::Plain, "F4"},
    {63, Sent::Plain, "F5"},           {64, Sent::Plain, "F6"},
    {65, Sent::Plain, "F7"},           {66, Sent::Plain, "F8"},
    {67, Sent::Plain, "F9"},           {68, Sent::Plain, "F10"},
    {69, Sent::Plain, "NumLock"},      {70, Sent::Plain, "ScrollLock"},
    {71, Sent::Plain, "Numpad7"},      {72, Sent::Plain, "Numpad8"},
    {73, Sent::Plain, "Numpad9"},      {74, Sent::Plain, "NumpadSubtract"},
    {75, Sent::Plain, "Numpad4"},      {76, Sent::Plain, "Numpad5"},
    {77, Sent::Plain, "Numpad6"},      {78, Sent::Plain, "NumpadAdd"},
    {79, Sent::Plain, "Numpad1"},      {80, Sent::Plain, "Numpad2"},
    {81, Sent::Plain, "Numpad3"},      {82, Sent::Plain, "Numpad0"},
    {83, Sent::Plain, "NumpadDecimal"}, {86, Sent::Plain, "IntlBackslash"},
    {87, Sent::Plain, "F11"},          {88, Sent::Plain, "F12"},
    {28, Sent::AfterE0, "NumpadEnter"}, {29, Sent::AfterE0, "ControlRight"},
    {53, Sent::AfterE0, "NumpadDivide"}, {56, Sent::AfterE0, "AltRight"},
    {71, Sent::Grey, "Home"},          {72, Sent::Grey, "ArrowUp"},
    {73, Sent::Grey, "PageUp"},        {75, Sent::Grey, "ArrowLeft"},
    {77, Sent::Grey, "ArrowRight"},    {79, Sent::Grey, "End"},
    {80, Sent::Grey, "ArrowDown"},     {81, Sent::Grey, "PageDown"},
    {82, Sent::Grey, "Insert"},        {83, Sent::Grey, "Delete"},
};
// clang-format on

}  // namespace

// ArrowUp is scan code 72 sent as Grey: it gives 200 on the enhanced keyboard and 72 on the XT,
// the same as Numpad8.
uint8_t PcKeyCodeForDomCode(std::string_view code, bool enhanced) {
    for (const PcKey& key : kKeys) {
        // The match is exact, capitals included, and no name stands twice in the table, so the
        // first hit is the answer.
        if (key.Dom != code) continue;
        // AfterE0 keys ignore the layout: NumpadEnter gives 156 with the XT keyboard too.
        bool afterE0 = key.How == Sent::AfterE0 || (key.How == Sent::Grey && enhanced);
        // The highest scan code that gets the offset is 83, which makes 211, so the cast loses
        // nothing.
        return static_cast<uint8_t>(afterE0 ? key.Scan + platform::kScanExtended : key.Scan);
    }
    // No row has scan code 0, so this cannot be mistaken for a key.
    return 0;
}

}  // namespace jex::hosts::common
