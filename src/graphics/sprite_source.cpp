// Reading and writing the text source of the sprite set.
#include "graphics/sprite_source.h"

#include "util/words.h"

#include <cctype>
#include <sstream>

namespace jex::graphics {

namespace {

// The index of a letter is its pixel value, so 'm' stands for 2. ParseRow searches the table and
// FormatSpriteSource indexes it, so changing the order changes the meaning of existing sources.
constexpr char kColourLetters[4] = {'.', 'c', 'm', 'w'};

// Line and column both count from 1. It never returns, so the code after each check can rely on
// the condition that was tested.
[[noreturn]] void Fail(const std::string& file, int line, int column, const std::string& what) {
    throw SourceError(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + what);
}

struct Line {
    int Number;
    std::string Text;
};

// Blank lines and '#' lines are dropped, but each kept line carries its number in the full text
// for error messages. Trailing white space goes, including the carriage return of a CR LF ending,
// while leading blanks stay so that columns still match the file. Each kept line has at least one
// non-blank character, which ParseRow and ParseSpriteSource rely on.
std::vector<Line> MeaningfulLines(const std::string& text) {
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string s;
    int number = 0;
    while (std::getline(in, s)) {
        ++number;
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
        std::size_t start = s.find_first_not_of(" \t");
        if (start == std::string::npos || s[start] == '#') continue;
        lines.push_back({number, s});
    }
    return lines;
}

// The number in word, or -1 when it is not a plain decimal number.
long Number(const std::string& word) {
    // Six digits at most keep std::stol within range. A sign is not a digit, so -1 can't come from
    // the text itself.
    if (word.empty() || word.size() > 6) return -1;
    for (char c : word) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    }
    return std::stol(word);
}

// The column, from 1, of the word with the given index from 0: in "size 10 12", word 1 starts at
// offset 5 and gives 6. The word must exist in the text.
int ColumnOf(const std::string& text, std::size_t wordIndex) {
    std::size_t at = 0;
    for (std::size_t i = 0; i <= wordIndex; ++i) {
        at = text.find_first_not_of(" \t", at);
        if (i < wordIndex) at = text.find_first_of(" \t", at);
    }
    return static_cast<int>(at) + 1;
}

// Either fills exactly width bytes at out or throws. The bytes before a fault may already be
// written by then.
void ParseRow(const Line& line, int width, const std::string& file, uint8_t* out) {
    const std::string& t = line.Text;
    std::size_t lead = t.find_first_not_of(" \t");
    // Trailing blanks are gone, so a blank after the first word means there is a second one. The
    // digit test covers sprites one pixel wide, where "7" is a number row without any blank.
    bool numbers =
        t.find_first_of(" \t", lead) != std::string::npos || std::isdigit(static_cast<unsigned char>(t[lead]));
    if (!numbers) {
        for (std::size_t i = lead; i < t.size(); ++i) {
            int column = static_cast<int>(i) + 1;
            // Tested before the write below, so an overlong row can't run past its place in the
            // pixel buffer.
            if (static_cast<int>(i - lead) >= width) {
                Fail(file, line.Number, column,
                     "the row is longer than the " + std::to_string(width) + " pixels of a sprite");
            }
            int colour = -1;
            for (int c = 0; c < 4; ++c) {
                if (t[i] == kColourLetters[c]) colour = c;
            }
            if (colour < 0) {
                Fail(file, line.Number, column,
                     std::string("'") + t[i] +
                         "' is not a colour: use . (black), c (cyan), "
                         "m (magenta) or w (light grey)");
            }
            out[i - lead] = static_cast<uint8_t>(colour);
        }
        if (static_cast<int>(t.size() - lead) < width) {
            Fail(file, line.Number, static_cast<int>(t.size()) + 1,
                 "the row has " + std::to_string(t.size() - lead) + " pixels, a sprite is " +
                     std::to_string(width) + " wide");
        }
        return;
    }
    std::vector<std::string> words = util::Words(t);
    for (std::size_t i = 0; i < words.size(); ++i) {
        int column = ColumnOf(t, i);
        if (static_cast<int>(i) >= width) {
            Fail(file, line.Number, column,
                 "the row is longer than the " + std::to_string(width) + " pixels of a sprite");
        }
        long v = Number(words[i]);
        // Number gives -1 for a word that isn't a number, so this one test refuses both "x" and
        // "256".
        if (v < 0 || v > 255) {
            Fail(file, line.Number, column, "'" + words[i] + "' is not a pixel byte 0..255");
        }
        out[i] = static_cast<uint8_t>(v);
    }
    if (static_cast<int>(words.size()) < width) {
        Fail(file, line.Number, static_cast<int>(t.size()) + 1,
             "the row has " + std::to_string(words.size()) + " pixels, a sprite is " + std::to_string(width) +
                 " wide");
    }
}

bool ValidName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

}  // namespace

// Walks the kept lines once, with at as the next unread one, and throws at the first fault, so a
// caller never gets a partly read set.
SpriteSource ParseSpriteSource(const std::string& text, const std::string& file) {
    SpriteSource source;
    SpriteFileContents& c = source.Contents;
    std::vector<Line> lines = MeaningfulLines(text);
    std::size_t at = 0;
    if (lines.empty()) Fail(file, 1, 1, "no \"size W H\" line: the file holds no sprite set");
    {
        const Line& line = lines[at++];
        std::vector<std::string> w = util::Words(line.Text);
        if (w.size() != 3 || w[0] != "size") {
            Fail(file, line.Number, ColumnOf(line.Text, 0), "expected \"size W H\" before the first sprite");
        }
        long width = Number(w[1]), height = Number(w[2]);
        // 255 is the most that fits the single byte EncodeSpriteFile writes for the width.
        if (width < 1 || width > 255) {
            Fail(file, line.Number, ColumnOf(line.Text, 1), "the width must be 1 to 255 pixels");
        }
        if (height < 1 || height > 200) {
            Fail(file, line.Number, ColumnOf(line.Text, 2), "the height must be 1 to 200 pixels");
        }
        c.Width = static_cast<int>(width);
        c.Height = static_cast<int>(height);
    }
    while (at < lines.size()) {
        const Line& line = lines[at++];
        std::vector<std::string> w = util::Words(line.Text);
        // A sprite takes exactly Height rows, so a surplus row ends up here, where a header is
        // due.
        if (w.empty() || w[0] != "sprite") {
            Fail(file, line.Number, ColumnOf(line.Text, 0),
                 "expected \"sprite N NAME\" (sprite " + std::to_string(c.Count) + " has its " +
                     std::to_string(c.Height) + " rows already)");
        }
        if (w.size() != 3) Fail(file, line.Number, ColumnOf(line.Text, 0), "expected \"sprite N NAME\"");
        long n = Number(w[1]);
        // Gaps, repeats and non-numbers all fail here: after three sprites only 4 is accepted, and
        // the -1 of a non-number never matches.
        if (n != c.Count + 1) {
            Fail(file, line.Number, ColumnOf(line.Text, 1),
                 "sprites are numbered from 1 in order: expected " + std::to_string(c.Count + 1) + ", found " +
                     w[1]);
        }
        if (n > kMaxSprites) {
            Fail(file, line.Number, ColumnOf(line.Text, 1),
                 "the game holds at most " + std::to_string(kMaxSprites) + " sprites");
        }
        if (!ValidName(w[2])) {
            Fail(file, line.Number, ColumnOf(line.Text, 2),
                 "a sprite's name is one word of letters, digits and _");
        }
        std::vector<uint8_t> pixels(static_cast<std::size_t>(c.Width) * c.Height);
        for (int r = 0; r < c.Height; ++r) {
            // Looking for the next header first reports a short sprite as missing rows, not as a
            // badly written row.
            if (at >= lines.size() || util::Words(lines[at].Text)[0] == "sprite") {
                int where = at < lines.size() ? lines[at].Number : line.Number + r + 1;
                Fail(file, where, 1,
                     "sprite " + w[1] + " has " + std::to_string(r) + " rows, it needs " +
                         std::to_string(c.Height));
            }
            ParseRow(lines[at++], c.Width, file, pixels.data() + static_cast<std::size_t>(r) * c.Width);
        }
        // Pixels, Names and Count grow together, and only once all rows are read, so Count + 1 is
        // the next number due.
        c.Pixels.push_back(std::move(pixels));
        source.Names.push_back(w[2]);
        ++c.Count;
    }
    return source;
}

// Needs Count entries in Pixels, each of Width x Height bytes. Names are written as given, so they
// must satisfy ValidName for ParseSpriteSource to read the result back.
std::string FormatSpriteSource(const SpriteFileContents& c, const std::vector<std::string>& names,
                               const std::string& comment) {
    std::string out;
    // Each line of the comment gets its own '#', so a comment of several lines is skipped whole
    // when read back.
    if (!comment.empty()) {
        std::istringstream in(comment);
        std::string l;
        while (std::getline(in, l)) out += "# " + l + "\n";
    }
    out += "size " + std::to_string(c.Width) + " " + std::to_string(c.Height) + "\n";
    for (int i = 0; i < c.Count; ++i) {
        std::string name =
            i < static_cast<int>(names.size()) && !names[i].empty() ? names[i] : "sprite" + std::to_string(i + 1);
        out += "\nsprite " + std::to_string(i + 1) + " " + name + "\n";
        const std::vector<uint8_t>& p = c.Pixels[static_cast<std::size_t>(i)];
        for (int y = 0; y < c.Height; ++y) {
            const uint8_t* row = p.data() + static_cast<std::size_t>(y) * c.Width;
            // The form is chosen for a whole row, because ParseRow reads a row in one form only: 0
            // 1 3 becomes ".cw", but 0 1 4 becomes "0 1 4".
            bool letters = true;
            for (int x = 0; x < c.Width; ++x) letters = letters && row[x] < 4;
            std::string s;
            for (int x = 0; x < c.Width; ++x) {
                if (letters) {
                    s += kColourLetters[row[x]];
                } else {
                    if (x) s += ' ';
                    s += std::to_string(row[x]);
                }
            }
            out += s + "\n";
        }
    }
    return out;
}

}  // namespace jex::graphics
