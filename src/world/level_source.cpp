// Reading and writing the level source. Rows are read by position, so a row
// may begin with any character; comments and keywords live between bands.
#include "world/level_source.h"

#include <map>

#include "platform/runtime.h"
#include "util/words.h"

namespace jex::world {

namespace {

constexpr int kSourceRows = kColumnBytes;  // 16 tile rows and the 17th byte row

// Text rows run across the map while a band is stored column after column, so every cell goes
// through this conversion when read or written. Column 2, row 3 is byte 2 * 17 + 3 = 37, and the
// last cell, column 120, row 16, is byte 2056.
int CellIndex(int column, int row) { return column * kColumnBytes + row; }

// The 1-based number travels with the text because error messages quote it after blank and comment
// lines have been skipped.
struct Line {
    int Number;
    std::string Text;
};

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    std::string current;
    int number = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back({number++, current});
            current.clear();
            // Steps over the LF of a CR LF pair, which would otherwise count as an extra empty
            // line and shift every later number.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current.push_back(c);
        }
    }
    // Text after the last line break still counts as a line; a text that ends in a break gets no
    // empty line added.
    if (!current.empty()) lines.push_back({number, current});
    return lines;
}

// The '#' is looked for at the first word, so an indented comment counts too. Parse asks this only
// between bands; ParseBand never does, which lets a row consist of any legend characters, '#'
// included.
bool IsBlankOrComment(const std::string& s) {
    auto words = util::Words(s);
    return words.empty() || words[0][0] == '#';
}

// A single forward pass over the lines: Parse picks the action from the first word of a line and
// hands tile rows to ParseBand and links to ParseLink. The first error ends the parse through
// Fail, so a caller never gets a half-filled LevelSource.
class Parser {
public:
    // SplitLines copies the text, so the caller's view need not outlive the constructor. The
    // default legend goes in first, and a "legend" line can then add a character or give an
    // existing one another code.
    Parser(std::string_view text, std::string name) : lines_(SplitLines(text)), name_(std::move(name)) {
        for (const LegendEntry& e : DefaultLegend()) legend_[e.Character] = e.Code;
    }

    LevelSource Parse() {
        LevelSource level;
        bool haveBands = false;
        bool inLinks = false;
        while (at_ < lines_.size()) {
            // lines_ does not change after construction, so this reference stays valid while at_
            // moves on, also inside ParseBand.
            const Line& line = lines_[at_];
            if (IsBlankOrComment(line.Text)) {
                ++at_;
                continue;
            }
            auto words = util::Words(line.Text);
            // Nothing leaves the links section: after "links", every line that is not blank or a
            // comment must be a link, even one that starts with "band".
            if (inLinks) {
                level.Links.push_back(ParseLink(line, words));
                // Tested after the push, so 131 links pass and the 132nd fails on its own line.
                if (level.Links.size() > static_cast<std::size_t>(kMaxLinks)) {
                    Fail(line.Number, 1, "more than " + std::to_string(kMaxLinks) + " links");
                }
                ++at_;
                continue;
            }
            if (words[0] == "bands") {
                if (haveBands) Fail(line.Number, 1, "a second \"bands\" line");
                int n = Number(line, words, 1, 0, 12);
                if (n != 1 && n != 4 && n != 8 && n != 12) {
                    Fail(line.Number, Column(line, 1), "the band count must be 1, 4, 8 or 12");
                }
                level.BandCount = n;
                haveBands = true;
                ++at_;
            } else if (words[0] == "legend") {
                if (words.size() != 3 || words[1].size() != 1) {
                    Fail(line.Number, 1, "a legend line is: legend CHARACTER CODE");
                }
                // Applies only to the bands below it, since ParseBand turns characters into codes
                // as it reads. Several characters may stand for the same code.
                legend_[words[1][0]] = static_cast<uint8_t>(Number(line, words, 2, 0, 255));
                ++at_;
            } else if (words[0] == "band") {
                if (!haveBands) Fail(line.Number, 1, "\"bands N\" must come before the first band");
                int expected = static_cast<int>(level.Bands.size());
                int n = Number(line, words, 1, 0, 11);
                // The number must equal the count of bands read so far, so a skipped, repeated or
                // misplaced band is reported at its header and Bands[n] is always band n.
                if (n != expected) {
                    Fail(line.Number, Column(line, 1), "band " + std::to_string(expected) + " expected here");
                }
                if (n >= level.BandCount) {
                    Fail(line.Number, Column(line, 1),
                         "the level has only " + std::to_string(level.BandCount) + " band(s)");
                }
                // Moves past the header first, because ParseBand starts reading at at_. It leaves
                // at_ on the first line it did not use.
                ++at_;
                level.Bands.push_back(ParseBand(line.Number));
            } else if (words[0] == "links") {
                inLinks = true;
                ++at_;
            } else {
                Fail(line.Number, 1,
                     "expected \"bands\", \"legend\", \"band\" or \"links\", found \"" + words[0] + "\"");
            }
        }
        if (!haveBands) Fail(static_cast<int>(lines_.size()) + 1, 1, "no \"bands N\" line");
        // Too many bands were refused at their headers, so this catches too few. The error names
        // the line just past the end of the text.
        if (static_cast<int>(level.Bands.size()) != level.BandCount) {
            Fail(static_cast<int>(lines_.size()) + 1, 1,
                 "the level says " + std::to_string(level.BandCount) + " band(s) but has " +
                     std::to_string(level.Bands.size()));
        }
        return level;
    }

private:
    // Must not return: callers go on as if their check had held, for example by using it->second
    // right after a failed legend lookup.
    [[noreturn]] void Fail(int line, int column, const std::string& what) const {
        platform::RaiseRuntimeError(
            platform::kReadFault, name_,
            "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what);
    }

    // The 1-based column where word i of the line starts.
    static int Column(const Line& line, std::size_t word) {
        // Finds the word again in the raw text, since the word list keeps no positions. For "bands
        // 5" word 1 starts at index 7, so the result is 8; a missing word gives the column just
        // past the end. A tab counts as one column.
        std::size_t pos = 0;
        for (std::size_t w = 0; w <= word; ++w) {
            pos = line.Text.find_first_not_of(" \t", pos);
            if (w == word || pos == std::string::npos) break;
            pos = line.Text.find_first_of(" \t", pos);
        }
        return pos == std::string::npos ? static_cast<int>(line.Text.size()) + 1 : static_cast<int>(pos) + 1;
    }

    // Returns word i as a number from low to high, or fails at that word's column. Only plain
    // digits pass, so a sign is refused, while leading zeros are accepted.
    int Number(const Line& line, const std::vector<std::string>& words, std::size_t i, int low, int high) const {
        if (i >= words.size()) Fail(line.Number, static_cast<int>(line.Text.size()) + 1, "a number is missing");
        const std::string& w = words[i];
        // The limit of five digits keeps std::stoi from throwing on a huge number; such a word
        // gets the ordinary range message instead.
        bool digits = !w.empty() && w.size() <= 5 && w.find_first_not_of("0123456789") == std::string::npos;
        int v = digits ? std::stoi(w) : -1;
        if (!digits || v < low || v > high) {
            Fail(line.Number, Column(line, i),
                 "\"" + platform::QuotedForMessage(w) + "\" is not a number from " + std::to_string(low) + " to " +
                     std::to_string(high));
        }
        return v;
    }

    // Reads up to 17 rows starting at at_, each exactly 121 characters long, with trailing blanks
    // counted. Neither blank lines nor comments are skipped here.
    Band ParseBand(int headerLine) {
        Band band{};
        for (int row = 0; row < kSourceRows; ++row) {
            if (at_ >= lines_.size() || lines_[at_].Text.size() != static_cast<std::size_t>(kBandColumns)) {
                // The 17th byte row may be left out.
                if (row == kSourceRows - 1) break;
                int number = at_ < lines_.size() ? lines_[at_].Number : headerLine + row + 1;
                std::size_t length = at_ < lines_.size() ? lines_[at_].Text.size() : 0;
                Fail(number, 1,
                     "row " + std::to_string(row) + " of the band must be " + std::to_string(kBandColumns) +
                         " characters, not " + std::to_string(length));
            }
            const Line& line = lines_[at_];
            for (int column = 0; column < kBandColumns; ++column) {
                char c = line.Text[column];
                auto it = legend_.find(c);
                if (it == legend_.end()) {
                    Fail(line.Number, column + 1, std::string("the character '") + c + "' is not in the legend");
                }
                band[CellIndex(column, row)] = it->second;
            }
            ++at_;
        }
        return band;
    }

    Link ParseLink(const Line& line, const std::vector<std::string>& words) {
        bool arrow = words.size() == 9 && words[4] == "->";
        if (words.size() != 8 && !arrow) {
            Fail(line.Number, 1, "a link is: column row screen band -> column row screen band");
        }
        uint8_t b[8];
        // Bytes, as the file stores them; the checker says whether they make sense.
        for (std::size_t i = 0; i < 8; ++i) {
            // With the arrow present the target words sit one place further on: in "0 0 1 0 -> 5
            // 14 1 0", i = 4 reads word 5, the value 5.
            std::size_t word = arrow && i >= 4 ? i + 1 : i;
            b[i] = static_cast<uint8_t>(Number(line, words, word, 0, 255));
        }
        return Link{{b[0], b[1], b[2], b[3]}, {b[4], b[5], b[6], b[7]}};
    }

    std::vector<Line> lines_;
    std::string name_;
    // Index of the next unread line, moved on by both Parse and ParseBand.
    std::size_t at_ = 0;
    std::map<char, uint8_t> legend_;
};

}  // namespace

// Characters and codes must each stay unique: the parser maps character to code and the writer
// maps code back to character, so a duplicate would break the round trip. Changing an entry also
// changes the meaning of sources that rely on it.
const std::vector<LegendEntry>& DefaultLegend() {
    // clang-format off
    static const std::vector<LegendEntry> legend = {
        {'.', 0, "empty"},
        {'1', 1, "wall"}, {'2', 2, "wall"}, {'3', 3, "wall"}, {'4', 4, "wall"},
        {'5', 5, "wall"}, {'6', 6, "wall"}, {'7', 7, "wall"}, {'8', 8, "switch block"},
        {'h', 9, "health"}, {'i', 10, "invincibility"},
        {'^', 11, "hazard"}, {'~', 12, "hazard"}, {'!', 13, "hazard"},
        {'x', 14, "block any shot breaks"}, {'=', 15, "ledge"},
        {'t', 16, "turret"},
        {'[', 18, "scenery"}, {']', 19, "scenery"}, {'_', 20, "scenery"},
        {'E', 21, "end of the level"},
        {'a', 22, "treasure 25"}, {'b', 23, "treasure 50"}, {'c', 24, "treasure 75"},
        {'d', 25, "treasure 100"}, {'e', 26, "treasure 125"}, {'f', 27, "treasure 150"},
        {'B', 28, "guardian"}, {'w', 30, "walker"}, {'W', 32, "bolt walker"},
        {'A', 34, "armoured walker"}, {'D', 35, "dropper"}, {'j', 42, "grenadier"},
        {'n', 43, "gunner"}, {'M', 45, "gun guardian"}, {'O', 51, "pop-up trap"},
        {'X', 54, "grenade thrower"}, {'m', 55, "walking bomb"}, {'J', 57, "jumper"},
        {'q', 60, "shield bearer"}, {'o', 62, "double shooter"}, {'y', 64, "charger"},
        {'Y', 66, "lurker"}, {'P', 77, "leaper"},
        {'L', 80, "block only lightning breaks"}, {'G', 81, "block only grenades break"},
        {'l', 82, "lightning-bolt supply"}, {'g', 83, "grenade supply"},
        {'T', 84, "teleport"}, {'S', 85, "switch"}, {'s', 86, "used switch"},
        {'+', 87, "scenery"},
        {'p', 116, "spring"}, {'V', 121, "bolt climber"}, {'Z', 123, "gun climber"},
        {'$', 125, "treasure 300"}, {'Q', 138, "burst turret"}, {'H', 142, "pulsing hazard"},
        {'R', 147, "falling rock"}, {'F', 149, "start flying"}, {'N', 150, "stop flying"},
        {'k', 151, "key 1"}, {'K', 152, "key 2"}, {'u', 153, "locked switch 1"},
        {'U', 154, "locked switch 2"}, {'v', 157, "lift"}, {'C', 160, "checkpoint"},
        {'z', 166, "spiked walker"},
    };
    // clang-format on
    return legend;
}

LevelSource ParseLevelSource(std::string_view text, const std::string& sourceName) {
    return Parser(text, sourceName).Parse();
}

// Works in two passes: the first gives a character to each code the default legend lacks, the
// second writes the rows. The added legend lines come before the first band, because the parser
// must know a character before it meets it in a row.
std::string WriteLevelSource(const LevelSource& level) {
    std::map<uint8_t, char> chars;
    std::map<char, bool> used;
    for (const LegendEntry& e : DefaultLegend()) {
        chars[e.Code] = e.Character;
        used[e.Character] = true;
    }
    std::string extra;
    for (const Band& band : level.Bands) {
        for (uint8_t code : band) {
            if (chars.count(code)) continue;
            char pick = 0;
            // Takes the lowest unused printable character. Space is left out because a legend line
            // is split into words at blanks. The first code without an entry gets '"' (34), as '!'
            // (33) is already in the default legend.
            for (int c = 33; c < 127 && !pick; ++c) {
                if (!used[static_cast<char>(c)]) pick = static_cast<char>(c);
            }
            if (!pick) {
                platform::RaiseRuntimeError(platform::kWriteFault, "level source",
                                            "the map uses more different tile codes than a source has characters");
            }
            used[pick] = true;
            chars[code] = pick;
            extra += std::string("legend ") + pick + " " + std::to_string(code) + "\n";
        }
    }
    std::string out = "# Level source: build it with  jextool map build FILE -o FILE.map\n";
    out += "bands " + std::to_string(level.BandCount) + "\n" + extra;
    for (std::size_t b = 0; b < level.Bands.size(); ++b) {
        out += "band " + std::to_string(b) + "\n";
        for (int row = 0; row < kSourceRows; ++row) {
            for (int column = 0; column < kBandColumns; ++column) {
                // The first pass has given every code in the bands a character, so this lookup
                // never adds an entry.
                out += chars[level.Bands[b][CellIndex(column, row)]];
            }
            out += "\n";
        }
    }
    out += "links\n";
    for (const Link& l : level.Links) {
        auto pos = [](const MapPosition& p) {
            return std::to_string(p.Column) + " " + std::to_string(p.Row) + " " + std::to_string(p.ScreenColumn) +
                   " " + std::to_string(p.Band);
        };
        out += pos(l.Key) + " -> " + pos(l.Target) + "\n";
    }
    return out;
}

// Copies the bands and links, so later changes to Map do not reach the source. Each band below the
// count must already be allocated.
LevelSource LevelSourceFromMap() {
    LevelSource level;
    level.BandCount = Map.TallLevel ? Map.BandCount : 1;
    for (int b = 0; b < level.BandCount; ++b) level.Bands.push_back(*Map.Bands[b]);
    level.Links.assign(Map.Links.begin(), Map.Links.begin() + Map.LinkCount);
    return level;
}

// Expects at least BandCount entries in Bands, which the parser guarantees. Band 0 must exist
// beforehand, as InitLevelMap reserves it; only the others are requested here.
void PutLevelSourceInMap(const LevelSource& level) {
    Map.TallLevel = level.BandCount > 1;
    Map.BandCount = static_cast<uint8_t>(level.BandCount);
    if (Map.TallLevel) AllocateBands(level.BandCount - 1);
    for (int b = 0; b < level.BandCount; ++b) *Map.Bands[b] = level.Bands[b];
    // Emptied before the links are added, so that none of the previous level's links remain.
    Map.LinkCount = 0;
    for (const Link& l : level.Links) AddLink(l.Key, l.Target);
    // The number and the pointer describe the same band and change together. Going back to band 0
    // keeps the view off a band the new level may not have; the screen column is left as it was.
    Map.CurrentBand = 0;
    Map.Current = Map.Bands[0].get();
}

}  // namespace jex::world
