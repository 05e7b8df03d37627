/*
 * Turns a demo's header lines into a DemoHeader and a DemoHeader back into text. ReadDemoHeader
 * checks each value as it meets it and throws at the first bad one, so a caller gets a whole
 * header or none. FormatDemoHeader writes the same names and leaves out what is unset, so an
 * absent setting is still absent when the text is read again. The value lists and the key range at
 * the top are limits that reading enforces; writing checks nothing.
 */
#include "shell/demo_header.h"

#include <algorithm>
#include <sstream>
#include <string_view>
#include <stdexcept>

#include "config/settings.h"
#include "util/words.h"
#include "world/episode.h"

namespace jex::shell {

namespace {

// The accepted numbers are not a range: 5, 3, 1 and -3 pass while 2 or 4 is refused, so
// ReadDemoHeader compares with each entry.
constexpr int16_t kDifficulties[] = {config::kDifficultyEasy, config::kDifficultyMedium, config::kDifficultyHard,
                                     config::kDifficultyInsane};
constexpr uint8_t kSpeeds[] = {config::kSpeedFast, config::kSpeedNormal, config::kSpeedSlow,
                               config::kSpeedVerySlow};
constexpr uint8_t kNormalTimerRatio = 2;  // the timer runs at twice the BIOS rate
constexpr uint8_t kPlainTimerRatio = 1;   // -np
// What a key binding may hold: any scan code but 0.
constexpr int kLowestKeyCode = 1;
constexpr int kHighestKeyCode = 255;

// Takes only the exact lower-case words. The comma yields its right side, so "off" stores false in
// value and still returns true: the result tells whether the word was understood, not which one it
// was. Other text leaves value alone.
bool ParseOnOff(const std::string& text, bool& value) {
    if (text == "on") return value = true, true;
    if (text == "off") return value = false, true;
    return false;
}

const char* OnOff(bool on) { return on ? "on" : "off"; }

}  // namespace

bool IsLevelInGameFolder(const std::string& path) {
    if (path.empty() || path[0] == '/') return false;
    // A control character (a CR before trailing blanks) names no map and
    // would not survive the header written again.
    if (std::any_of(path.begin(), path.end(),
                    [](char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7f'; }))
        return false;
    // Each folder on the way, and the map, is a name an episode could give.
    std::size_t start = 0;
    for (;;) {
        // For "EP/L1.map" the slash is at 2, so the part is "EP" and start becomes 3; then no
        // slash is found and "L1.map" is the last part.
        std::size_t slash = path.find('/', start);
        std::string_view part =
            std::string_view(path).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // A doubled or trailing slash gives an empty part. "EP/" leaves start at the path's
        // length, where substr is still valid and returns nothing.
        if (part.empty() || !world::IsPlainName(part)) return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

DemoHeader ReadDemoHeader(const std::vector<hosts::common::ScriptHeaderLine>& lines, const std::string& fileName) {
    DemoHeader h;
    for (const hosts::common::ScriptHeaderLine& l : lines) {
        // Builds the error but leaves the throw to the caller, giving messages such as "a.txt:3:
        // seed needs a whole number...".
        auto bad = [&](const std::string& why) {
            return std::runtime_error(fileName + ":" + std::to_string(l.Line) + ": " + l.Name + " " + why);
        };
        const std::string& v = l.Value;
        if (l.Name == "seed") {
            // emplace sets the optional before the number is parsed. A failure throws, so a header
            // holding that placeholder is never returned.
            if (!util::ParseNumber(v, h.Seed.emplace())) throw bad("needs a whole number from 0 to 4294967295");
        } else if (l.Name == "level") {
            if (v.empty()) throw bad("needs the map's file name");
            // A demo may come from anywhere: it names a map of the game
            // folder, never a file elsewhere.
            if (!IsLevelInGameFolder(v))
                throw bad(
                    "must name a map inside the game folder, as EPISODE/LEVEL.map (play a level "
                    "elsewhere with --script and -c)");
            h.Level = v;
        } else if (l.Name == "done" || l.Name == "end") {
            // Both ticks share one check; the reference picks the optional to fill.
            auto& tick = l.Name == "done" ? h.Done : h.End;
            if (!util::ParseNumber(v, tick.emplace())) throw bad("needs a tick number");
        } else if (l.Name == "difficulty") {
            int16_t d = 0;
            bool known = util::ParseNumber(v, d);
            bool listed = false;
            for (int16_t k : kDifficulties) listed |= d == k;
            if (!known || !listed) throw bad("needs 5 (Easy), 3 (Medium), 1 (Hard) or -3 (InSaNe)");
            h.Difficulty = d;
        } else if (l.Name == "speed") {
            uint8_t s = 0;
            bool known = util::ParseNumber(v, s);
            bool listed = false;
            for (uint8_t k : kSpeeds) listed |= s == k;
            if (!known || !listed) throw bad("needs 1 (Fast), 2 (Normal), 4 (Slow) or 6 (Very Slow)");
            h.Speed = s;
        } else if (l.Name == "keyboard") {
            if (v != "xt" && v != "enhanced") throw bad("needs xt or enhanced");
            h.EnhancedKeyboard = v == "enhanced";
        } else if (l.Name == "timer-ratio") {
            uint8_t r = 0;
            if (!util::ParseNumber(v, r) || (r != kNormalTimerRatio && r != kPlainTimerRatio))
                throw bad("needs 2, or 1 for a run with -np");
            h.TimerRatio = r;
        } else if (l.Name == "track") {
            std::istringstream words(v);
            DemoTrack t;
            std::string extra;
            // A sixth word lets the second read succeed and is refused just as a missing one is.
            // Ticks must rise strictly: after a track at 100, another at 100 fails.
            if (!(words >> t.Tick >> t.HeroX >> t.HeroY >> t.ScreenColumn >> t.Band) || (words >> extra) ||
                (!h.Tracks.empty() && t.Tick <= h.Tracks.back().Tick))
                throw bad("needs TICK X Y SCREEN BAND, the ticks rising from line to line");
            h.Tracks.push_back(t);
        } else if (l.Name == "keys") {
            std::istringstream words(v);
            decltype(config::Settings::KeyBindings) keys{};
            std::string word, extra;
            for (uint8_t& k : keys) {
                words >> word;
                int code = 0;
                if (!util::ParseNumber(word, code) || code < kLowestKeyCode || code > kHighestKeyCode)
                    throw bad(
                        "needs seven key codes from 1 to 255 (Left, Right, Fire, Jump, "
                        "Select weapon, Use bottle, Toss grenade)");
                // The range check above keeps the code within a uint8_t, so the cast loses
                // nothing.
                k = static_cast<uint8_t>(code);
                // Once the line has run out, a read leaves word as it was. Without the clear, the
                // last code would be taken again for each missing key, and six codes would pass
                // for seven.
                word.clear();
            }
            if (words >> extra) throw bad("has more than seven key codes");
            h.Keys = keys;
        } else {
            // The switches share one parse; the name then only picks the field.
            bool on = false;
            if (!ParseOnOff(v, on)) throw bad("needs on or off");
            if (l.Name == "custom-keys") h.CustomKeys = on;
            if (l.Name == "joystick") h.Joystick = on;
            if (l.Name == "respawn") h.Respawn = on;
        }
    }
    return h;
}

std::string FormatDemoHeader(const DemoHeader& h) {
    std::ostringstream out;
    out << "# A demo of Jex`s Vorz: play it with --play FILE\n";
    if (h.Seed) out << "seed " << *h.Seed << "\n";
    // An empty Level means that the demo names none. A "level" line without a value would be
    // refused on reading, so it is not written.
    if (!h.Level.empty()) out << "level " << h.Level << "\n";
    if (h.Done) out << "done " << *h.Done << "\n";
    if (h.End) out << "end " << *h.End << "\n";
    if (h.Difficulty) out << "difficulty " << *h.Difficulty << "\n";
    // A stream prints a uint8_t as a character, so the speed, the timer ratio and the key codes
    // are widened to int to come out as digits.
    if (h.Speed) out << "speed " << static_cast<int>(*h.Speed) << "\n";
    if (h.EnhancedKeyboard) out << "keyboard " << (*h.EnhancedKeyboard ? "enhanced" : "xt") << "\n";
    if (h.TimerRatio) out << "timer-ratio " << static_cast<int>(*h.TimerRatio) << "\n";
    if (h.CustomKeys) out << "custom-keys " << OnOff(*h.CustomKeys) << "\n";
    if (h.Keys) {
        out << "keys";
        for (uint8_t k : *h.Keys) out << " " << static_cast<int>(k);
        out << "\n";
    }
    if (h.Joystick) out << "joystick " << OnOff(*h.Joystick) << "\n";
    if (h.Respawn) out << "respawn " << OnOff(*h.Respawn) << "\n";
    // Tracks go out in stored order, unsorted; ReadDemoHeader accepts them again only if their
    // ticks rise.
    for (const DemoTrack& t : h.Tracks) {
        out << "track " << t.Tick << " " << t.HeroX << " " << t.HeroY << " " << t.ScreenColumn << " " << t.Band
            << "\n";
    }
    return out.str();
}

}  // namespace jex::shell
