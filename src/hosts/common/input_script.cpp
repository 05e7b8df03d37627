/*
 * Reads a text script of timed input and hands its events to the machine's keyboard and to a
 * controller sink as the tick count advances. Parse turns lines into header entries and events and
 * sorts the events by tick; Feed then walks them with next_, which never moves back, and Push
 * slots new events into the part still to come. Feed, LastTick and NextTick all rely on that
 * order. Feed also keeps the shift and Ctrl state, from which the keystroke that goes with a key
 * press is worked out.
 */
#include "hosts/common/input_script.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "platform/files.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "hosts/common/us_keyboard.h"

namespace jex::hosts::common {

namespace {

// A script of a million lines of key events: far past any recorded run.
constexpr uint64_t kInputScriptMostBytes = 64ull << 20;
// The events a script may hold, each character of a text line one: some
// 32 MB of them, where a script of long text lines under the byte limit
// would take gigabytes.
constexpr std::size_t kInputScriptMostEvents = std::size_t{1} << 21;

// Code 200 goes out as 0xE0 and 72 when pressed, and as 0xE0 and 200 (72 with the top bit set)
// when released. The keystroke travels with the last byte, so a key gives it once.
void DeliverCode(uint8_t code, bool release, std::optional<platform::BiosKeystroke> keystroke) {
    if (code >= 128) {
        platform::DeliverKeyByte(0xE0, std::nullopt);
        code = static_cast<uint8_t>(code - 128);
    }
    platform::DeliverKeyByte(static_cast<uint8_t>(release ? code | 0x80 : code), keystroke);
}

// Read in both directions, by name when parsing and by control when writing a demo, so names and
// controls must each stay unique.
const std::pair<const char*, PadControl> kPadNames[] = {
    {"a", PadControl::A},         {"b", PadControl::B},         {"x", PadControl::X},   {"y", PadControl::Y},
    {"start", PadControl::Start}, {"back", PadControl::Back},   {"up", PadControl::Up}, {"down", PadControl::Down},
    {"left", PadControl::Left},   {"right", PadControl::Right},
};

std::optional<PadControl> PadControlNamed(const std::string& name) {
    for (const auto& [n, c] : kPadNames) {
        if (name == n) return c;
    }
    return std::nullopt;
}

bool ParseStick(const std::string& text, int16_t& value) {
    try {
        std::size_t used = 0;
        int v = std::stoi(text, &used);
        // stoi stops at the first character it cannot use; comparing the count refuses "12x",
        // which would otherwise pass as 12.
        if (used != text.size() || v < -32768 || v > 32767) return false;
        value = static_cast<int16_t>(v);
        // An empty word, as when a coordinate is missing, or a number too big for an int makes
        // stoi throw and ends as false below.
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// No name may begin with a digit, since Parse takes such a line for an event.
constexpr const char* kHeaderNames[] = {"seed",     "level",    "done",        "end",         "difficulty",
                                        "speed",    "keyboard", "timer-ratio", "custom-keys", "keys",
                                        "joystick", "respawn",  "track"};

}  // namespace

const char* PadControlName(PadControl control) {
    for (const auto& [n, c] : kPadNames) {
        if (c == control) return n;
    }
    return "?";
}

bool IsScriptHeaderName(const std::string& name) {
    for (const char* n : kHeaderNames) {
        if (name == n) return true;
    }
    return false;
}

// Looks at the whole list, events already delivered included.
bool InputScript::HasPadEvents() const {
    for (const ScriptEvent& e : events_) {
        if (e.Kind == ScriptEvent::Type::PadDown || e.Kind == ScriptEvent::Type::PadUp ||
            e.Kind == ScriptEvent::Type::PadStick)
            return true;
    }
    return false;
}

std::string ScriptHeaderNames() {
    std::string all;
    for (const char* n : kHeaderNames) all += (all.empty() ? "" : ", ") + std::string(n);
    return all;
}

InputScript InputScript::Load(const std::string& fileName) {
    // Read as the game reads its files: a regular file of a bounded size, so
    // that a pipe or an endless device is refused instead of read for ever.
    std::vector<uint8_t> bytes = platform::ReadWholeFile(fileName, kInputScriptMostBytes);
    return Parse(std::string(bytes.begin(), bytes.end()), fileName);
}

// A line is blank, a comment, a header such as "seed 5", or an event such as "350 down 28". The
// first bad line throws a runtime_error that names the file and the line, and no script is
// returned.
InputScript InputScript::Parse(const std::string& text, const std::string& fileName) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // getline leaves the carriage return of a CRLF line end, which would otherwise become part
        // of a text event.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto bad = [&](const std::string& why) {
            return std::runtime_error(fileName + ":" + std::to_string(lineNumber) + ": " + why);
        };
        auto tooMany = [&] {
            return bad("more than " + std::to_string(kInputScriptMostEvents) +
                       " events (each character of a text one): no run needs that many");
        };
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::istringstream words(line.substr(start));
        std::string tickText, verb;
        words >> tickText >> verb;
        // The first character decides what the line is. Asking for a digit also keeps "-5" away
        // from stoull, which would accept it and wrap it to a huge tick.
        if (tickText[0] < '0' || tickText[0] > '9') {
            if (!IsScriptHeaderName(tickText))
                throw bad("'" + platform::QuotedForMessage(tickText) +
                          "' is neither a tick number nor a header name (" + ScriptHeaderNames() + ")");
            if (!script.events_.empty())
                throw bad("the header line '" + tickText + "' comes after the first event");
            // Cut from the line and not read as a word, so a value may hold spaces inside.
            std::string value = line.substr(start + tickText.size());
            std::size_t from = value.find_first_not_of(" \t");
            value = from == std::string::npos ? "" : value.substr(from);
            // A comment may end a header line as it may end an event.
            if (std::size_t hash = value.find('#'); hash != std::string::npos) value.erase(hash);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
            script.header_.push_back({tickText, value, lineNumber});
            continue;
        }
        // This also keeps the subtraction in the text branch below from going under zero.
        if (script.events_.size() >= kInputScriptMostEvents) throw tooMany();
        uint64_t tick = 0;
        try {
            std::size_t used = 0;
            tick = std::stoull(tickText, &used);
            // Thrown to reach the handler below, so that "12x" and a number too large for 64 bits
            // give the same message.
            if (used != tickText.size()) throw std::invalid_argument("tick");
        } catch (const std::exception&) {
            throw bad("'" + platform::QuotedForMessage(tickText) + "' is not a tick number");
        }
        if (verb == "down" || verb == "up") {
            std::string codeText, extra;
            words >> codeText >> extra;
            // A word beginning with # opens a comment, so "350 down 28 # Enter" is accepted.
            if (codeText.empty() || (!extra.empty() && extra[0] != '#'))
                throw bad("expected one key code after '" + verb + "'");
            int code = -1;
            try {
                std::size_t used = 0;
                code = std::stoi(codeText, &used);
                // Whatever cannot be read leaves -1, which the range check below turns into the
                // one error message.
                if (used != codeText.size()) code = -1;
            } catch (const std::exception&) {
            }
            if (code < 1 || code > 255) throw bad("key code must be 1 to 255");
            script.events_.push_back({tick, verb == "down" ? ScriptEvent::Type::Down : ScriptEvent::Type::Up,
                                      static_cast<uint8_t>(code), 0});
        } else if (verb == "text") {
            // The text is taken from the raw line so that its spaces and any # in it are typed
            // too. The search starts after the tick, where the verb is the first word.
            std::size_t at = line.find("text", start + tickText.size());
            std::string rest = line.substr(at + 4);
            // Only the one separating space goes; a second one is typed. DemoRecorder's line for a
            // typed space relies on this.
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            // One character a tick: a text that would run past the last
            // tick would wrap round to the start.
            if (rest.size() > UINT64_MAX - tick) throw bad("the text runs past the last tick there is");
            if (rest.size() > kInputScriptMostEvents - script.events_.size()) throw tooMany();
            // "100 text hi" becomes h at tick 100 and i at tick 101.
            for (std::size_t i = 0; i < rest.size(); ++i) {
                script.events_.push_back({tick + i, ScriptEvent::Type::Char, 0, rest[i]});
            }
        } else if (verb == "pad") {
            std::string what, a, b, extra;
            words >> what >> a;
            ScriptEvent e;
            e.Tick = tick;
            if (what == "down" || what == "up") {
                words >> extra;
                auto control = PadControlNamed(a);
                if (!control || (!extra.empty() && extra[0] != '#'))
                    throw bad("expected a controller button (a b x y start back up down left right) after 'pad " +
                              what + "'");
                e.Kind = what == "down" ? ScriptEvent::Type::PadDown : ScriptEvent::Type::PadUp;
                e.Button = *control;
            } else if (what == "stick") {
                words >> b >> extra;
                // Missing words leave a or b empty, which ParseStick refuses.
                if (!ParseStick(a, e.StickX) || !ParseStick(b, e.StickY) || (!extra.empty() && extra[0] != '#'))
                    throw bad("expected 'pad stick X Y' with X and Y from -32768 to 32767");
                e.Kind = ScriptEvent::Type::PadStick;
            } else {
                throw bad("expected 'down', 'up' or 'stick' after 'pad'");
            }
            script.events_.push_back(e);
        } else {
            throw bad("expected 'down', 'up', 'text' or 'pad' after the tick");
        }
    }
    // The sort must be stable: events of the same tick keep the order of their lines, so a press
    // written before its release stays before it.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.Tick < b.Tick; });
    return script;
}

void InputScript::Push(const ScriptEvent& event) {
    // The search begins at next_, so delivered events are left alone and next_ stays right after
    // the insertion. A new event goes behind those of its own tick; one whose tick has passed is
    // delivered by the next Feed.
    auto at = std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(), event.Tick,
                               [](uint64_t tick, const ScriptEvent& e) { return tick < e.Tick; });
    events_.insert(at, event);
}

// Delivers everything due up to and including ticks, so ticks that were skipped lose no events.
// The result says whether an event was used up, even one that reached no key or sink.
bool InputScript::Feed(uint64_t ticks) {
    bool any = false;
    while (next_ < events_.size() && events_[next_].Tick <= ticks) {
        // Copied, because a callback that calls Push could move the vector's storage.
        const ScriptEvent e = events_[next_++];
        any = true;
        // Gets the tick of delivery, which may be later than the event's own; DemoRecorder stores
        // that one.
        if (delivered_) delivered_(ticks, e);
        // Taken before the switch, so a shift key's own press does not count itself, whereas
        // Ctrl's does. The two shift keys are kept apart so that releasing one leaves the other in
        // force.
        bool shift = leftShift_ || rightShift_;
        switch (e.Kind) {
            case ScriptEvent::Type::Down:
                if (e.Code == 42) leftShift_ = true;
                if (e.Code == 54) rightShift_ = true;
                // 157 is 29 plus 128, the right Ctrl key.
                if (e.Code == 29 || e.Code == 157) ctrl_ = true;
                DeliverCode(e.Code, false, UsKeystroke(e.Code, shift, ctrl_));
                break;
            case ScriptEvent::Type::Up:
                if (e.Code == 42) leftShift_ = false;
                if (e.Code == 54) rightShift_ = false;
                if (e.Code == 29 || e.Code == 157) ctrl_ = false;
                DeliverCode(e.Code, true, std::nullopt);
                break;
            case ScriptEvent::Type::Char: {
                auto key = UsKeyForCharacter(e.Character);
                // A character without a key on the US keyboard is passed over, though it still
                // counts as an event used up.
                if (!key) break;
                // Press and release go out together. The keystroke carries the character itself,
                // so a capital needs no shift key sent and the shift state stays as it was.
                DeliverCode(key->Code, false,
                            platform::BiosKeystroke{static_cast<uint8_t>(e.Character), key->Code});
                DeliverCode(key->Code, true, std::nullopt);
                break;
            }
            case ScriptEvent::Type::PadDown:
            case ScriptEvent::Type::PadUp:
            case ScriptEvent::Type::PadStick:
                if (padSink_) padSink_(e);
                break;
        }
    }
    return any;
}

uint64_t InputScript::LastTick() const { return events_.empty() ? 0 : events_.back().Tick; }

// UINT64_MAX means that nothing is left to deliver, so a caller can take the smaller of this and
// another deadline without a special case.
uint64_t InputScript::NextTick() const { return next_ < events_.size() ? events_[next_].Tick : UINT64_MAX; }

}  // namespace jex::hosts::common
