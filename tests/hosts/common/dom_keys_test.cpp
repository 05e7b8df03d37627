// A page's key names (KeyboardEvent.code) as the PC keyboard's key codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/common/dom_keys.h"
#include "hosts/common/us_keyboard.h"

namespace {

using jex::hosts::common::PcKeyCodeForDomCode;
using jex::hosts::common::UsKeystroke;

struct KeyCase {
    const char* Dom;
    uint8_t Xt;
    uint8_t Enhanced;
};

TEST(DomKeys, GiveThePcKeyCodesWithTheGreyKeysAsTheLayoutHasThem) {
    const KeyCase cases[] = {
        {"Escape", 1, 1},
        {"KeyA", 30, 30},
        {"Digit0", 11, 11},
        {"Enter", 28, 28},
        {"NumpadEnter", 156, 156},
        {"ControlRight", 157, 157},
        {"AltRight", 184, 184},
        {"NumpadDivide", 181, 181},
        {"ArrowUp", 72, 200},
        {"ArrowLeft", 75, 203},
        {"ArrowRight", 77, 205},
        {"ArrowDown", 80, 208},
        {"Home", 71, 199},
        {"Delete", 83, 211},
        {"Numpad8", 72, 72},
        {"NumpadDecimal", 83, 83},
        {"F10", 68, 68},
        {"F11", 87, 87},
        {"F12", 88, 88},
        {"IntlBackslash", 86, 86},
        {"ShiftRight", 54, 54},
        // Keys the PC keyboard had not, and names that are not the page's.
        {"MetaLeft", 0, 0},
        {"ContextMenu", 0, 0},
        {"", 0, 0},
        {"keya", 0, 0},
        {"KeyA ", 0, 0},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(PcKeyCodeForDomCode(c.Dom, false), c.Xt) << c.Dom;
        EXPECT_EQ(PcKeyCodeForDomCode(c.Dom, true), c.Enhanced) << c.Dom;
    }
}

// The page names a key by its place, which on a US keyboard is its plain
// character: every such key must land on the scan code of that character.
TEST(DomKeys, NameTheKeysThatTypeTheUsKeyboardsCharacters) {
    struct Typed {
        std::string Dom;
        char Plain;
    };
    std::vector<Typed> keys = {{"Minus", '-'},     {"Equal", '='},     {"BracketLeft", '['}, {"BracketRight", ']'},
                               {"Semicolon", ';'}, {"Quote", '\''},    {"Backquote", '`'},   {"Backslash", '\\'},
                               {"Comma", ','},     {"Period", '.'},    {"Slash", '/'},       {"Space", ' '},
                               {"Tab", '\t'},      {"Backspace", '\b'}};
    for (char c = 'a'; c <= 'z'; ++c) keys.push_back({std::string("Key") + char(c - 'a' + 'A'), c});
    for (char c = '0'; c <= '9'; ++c) keys.push_back({std::string("Digit") + c, c});
    for (const Typed& key : keys) {
        uint8_t code = PcKeyCodeForDomCode(key.Dom, false);
        auto typed = UsKeystroke(code, false, false);
        ASSERT_TRUE(typed.has_value()) << key.Dom;
        EXPECT_EQ(typed->Char, static_cast<uint8_t>(key.Plain)) << key.Dom;
    }
}

}  // namespace
