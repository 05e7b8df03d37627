// Compiling the font source into "litt.chr" and writing a font back as
// source.
#include "graphics/font_source.h"

#include <cctype>
#include <map>
#include <sstream>

namespace jex::graphics {

namespace {

[[noreturn]] void Fail(const std::string& file, int line, int column, const std::string& what) {
    throw SourceError(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + what);
}

// One parsed glyph line; Line is kept so that a second glyph with the same code can name where the
// first one stands.
struct Glyph {
    int Width = 0;
    std::vector<uint8_t> Strokes;  // pairs of bytes, ending with 0, 0
    int Line = 0;
};

// A signed decimal number at s[at..], or false.
bool ReadInt(const std::string& s, std::size_t& at, long& value) {
    std::size_t start = at;
    if (at < s.size() && (s[at] == '-' || s[at] == '+')) ++at;
    // At most six digits are taken, which keeps std::stol within range; a seventh is left unread
    // for the caller. When no digit follows, at goes back to where it was, before any sign.
    std::size_t digits = at;
    while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at])) && at - digits < 6) ++at;
    if (at == digits) {
        at = start;
        return false;
    }
    value = std::stol(s.substr(start, at - start));
    return true;
}

void SkipSpace(const std::string& s, std::size_t& at) {
    while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) ++at;
}

// Bit 7 carries one bit of the operation and the low seven bits hold the value in two's
// complement: -3 becomes 0x7D, or 0xFD with the flag, and StrokeValue turns 0x7D back into 125 -
// 128 = -3.
uint8_t StrokeByte(int op, long v) { return static_cast<uint8_t>((op ? 0x80 : 0) | (v & 0x7F)); }

void ParseStrokes(const std::string& s, std::size_t at, int lineNumber, const std::string& file, Glyph& g) {
    bool inStroke = false;
    for (;;) {
        SkipSpace(s, at);
        if (at >= s.size()) break;
        int column = static_cast<int>(at) + 1;
        char c = s[at];
        if (c == ';') {
            inStroke = false;
            ++at;
            continue;
        }
        // The pair 0x00, 0x80 has operation 1, which DrawGlyph skips. inStroke stays as it was, so
        // a point after the star still continues the stroke.
        if (c == '*') {
            g.Strokes.push_back(0x00);
            g.Strokes.push_back(0x80);
            ++at;
            continue;
        }
        bool forcedLine = c == '^';
        if (forcedLine) ++at;
        long x = 0, y = 0;
        // The comma expression steps over ',' before y is read. The column was taken beforehand,
        // so a bad point is reported at its start, including any '^'.
        if (!ReadInt(s, at, x) || at >= s.size() || s[at] != ',' || (++at, !ReadInt(s, at, y))) {
            Fail(file, lineNumber, column, "expected a point x,y, ';', '^x,y' or '*'");
        }
        if (x < -64 || x > 63 || y < -64 || y > 63) {
            Fail(file, lineNumber, column, "a point's x and y must each be -64 to 63");
        }
        // Operation 3 draws and 2 moves; the high bit goes into the x byte and the low bit into
        // the y byte. Both set the x flag, so even the point 0,0 is stored as 0x80 first and
        // cannot be taken for the end mark.
        int op = forcedLine || inStroke ? 3 : 2;
        g.Strokes.push_back(StrokeByte(op >> 1, x));
        g.Strokes.push_back(StrokeByte(op & 1, y));
        inStroke = true;
        if (at < s.size() && s[at] != ' ' && s[at] != '\t' && s[at] != ';') {
            Fail(file, lineNumber, static_cast<int>(at) + 1, "expected a space or ';' after the point");
        }
    }
    // The end mark stops DrawGlyph from running on into the next glyph's strokes. A glyph without
    // points holds just this pair, so it draws nothing but still advances by its width.
    g.Strokes.push_back(0);
    g.Strokes.push_back(0);
}

}  // namespace

// Parses every line into a map first and lays out the file afterwards, because the table sizes
// depend on the lowest and highest code. Glyph lines may therefore come in any order.
std::vector<uint8_t> BuildFont(const std::string& text, const std::string& file) {
    std::istringstream in(text);
    std::string s;
    int number = 0;
    long cap = -1, descent = 1;
    std::map<int, Glyph> glyphs;
    while (std::getline(in, s)) {
        ++number;
        std::size_t hash = s.find('#');
        // Only the tail of the line is cut, here and in the trimming below, so columns in error
        // messages still match the source. The trimming also drops a carriage return, which would
        // otherwise fail the end-of-line test after a number.
        if (hash != std::string::npos) s.erase(hash);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
        std::size_t at = 0;
        SkipSpace(s, at);
        if (at >= s.size()) continue;
        std::size_t wordEnd = s.find_first_of(" \t", at);
        std::string word = s.substr(at, wordEnd == std::string::npos ? std::string::npos : wordEnd - at);
        int wordColumn = static_cast<int>(at) + 1;
        at = wordEnd == std::string::npos ? s.size() : wordEnd;
        SkipSpace(s, at);
        long v = 0;
        if (word == "cap" || word == "descent") {
            int column = static_cast<int>(at) + 1;
            if (!ReadInt(s, at, v) || at != s.size()) Fail(file, number, column, "expected one number");
            if (word == "cap") {
                if (v < 0 || v > 255) Fail(file, number, column, "cap must be 0 to 255");
                cap = v;
            } else {
                if (v < -128 || v > 127) Fail(file, number, column, "descent must be -128 to 127");
                descent = v;
            }
            continue;
        }
        if (word != "glyph")
            Fail(file, number, wordColumn, "expected cap, descent or glyph, found '" + word + "'");
        int column = static_cast<int>(at) + 1;
        long code = 0, width = 0;
        if (!ReadInt(s, at, code) || code < 0 || code > 255) {
            Fail(file, number, column, "expected the character code 0 to 255");
        }
        if (glyphs.count(static_cast<int>(code))) {
            Fail(file, number, column,
                 "character " + std::to_string(code) + " is drawn already on line " +
                     std::to_string(glyphs[static_cast<int>(code)].Line));
        }
        SkipSpace(s, at);
        column = static_cast<int>(at) + 1;
        if (!ReadInt(s, at, width) || width < 0 || width > 255) {
            Fail(file, number, column, "expected the advance width 0 to 255");
        }
        // No space is skipped before the colon, so it must directly follow the width.
        if (at >= s.size() || s[at] != ':')
            Fail(file, number, static_cast<int>(at) + 1, "expected ':' after the width");
        Glyph g;
        g.Width = static_cast<int>(width);
        g.Line = number;
        ParseStrokes(s, at + 1, number, file, g);
        glyphs[static_cast<int>(code)] = std::move(g);
    }
    if (cap < 0) Fail(file, number + 1, 1, "no \"cap N\" line");
    if (descent > 0) Fail(file, number + 1, 1, "no \"descent N\" line");
    if (glyphs.empty()) Fail(file, number + 1, 1, "no glyph");
    int first = glyphs.begin()->first;
    // The range includes unused codes: glyphs 65 and 70 alone give first 65 and n 6. Codes end at
    // 255, so first + n stays within the 256 that ParseFont accepts.
    int n = glyphs.rbegin()->first - first + 1;

    // Header, two offset bytes and one width byte per character: with n 6 that is 144 + 18 = 162
    // bytes. The zero fill also gives codes without a glyph their width of 0.
    std::vector<uint8_t> out(kFontTablesOffset + 3 * static_cast<std::size_t>(n), 0);
    const std::string banner = "Jex`s Vorz stroked font, built by jextool\r\n";
    for (std::size_t i = 0; i < banner.size() && i < 126; ++i) out[i] = static_cast<uint8_t>(banner[i]);
    out[126] = 0x1A;  // end of text for a DOS "type"
    uint8_t* h = out.data() + kFontHeaderOffset;
    int strokeStart = kFontTablesOffset + 3 * n;
    h[0] = 'J';
    h[1] = static_cast<uint8_t>(n);
    // The count needs its high byte, since codes 0 to 255 give n 256, stored as 0 and 1.
    h[2] = static_cast<uint8_t>(n >> 8);
    h[4] = static_cast<uint8_t>(first);
    h[5] = static_cast<uint8_t>(strokeStart);
    h[6] = static_cast<uint8_t>(strokeStart >> 8);
    h[8] = static_cast<uint8_t>(cap);
    h[10] = static_cast<uint8_t>(static_cast<int8_t>(descent));
    std::vector<uint8_t> strokes;
    for (int i = 0; i < n; ++i) {
        auto it = glyphs.find(first + i);
        // Offsets count from the start of the stroke data, not of the file, and are taken before
        // this glyph's bytes are appended, as ParseFont and DrawGlyph expect.
        int offset = static_cast<int>(strokes.size());
        // A code inside the range without a glyph draws nothing and does not
        // advance.
        if (it == glyphs.end()) {
            strokes.push_back(0);
            strokes.push_back(0);
        } else {
            strokes.insert(strokes.end(), it->second.Strokes.begin(), it->second.Strokes.end());
            out[kFontTablesOffset + 2 * n + i] = static_cast<uint8_t>(it->second.Width);
        }
        // Checked before the offset is split into two bytes; a larger one would wrap and point
        // into another glyph's strokes.
        if (offset > 0xFFFF) Fail(file, number, 1, "the strokes reach past 65535 bytes");
        out[kFontTablesOffset + 2 * i] = static_cast<uint8_t>(offset);
        out[kFontTablesOffset + 2 * i + 1] = static_cast<uint8_t>(offset >> 8);
    }
    out.insert(out.end(), strokes.begin(), strokes.end());
    return out;
}

// Walks each glyph's strokes as DrawGlyph does, up to the end mark or the end of the data, and
// writes them in the notation ParseStrokes reads.
std::string FormatFontSource(const FontState& font, const std::string& comment) {
    std::string out;
    if (!comment.empty()) {
        std::istringstream in(comment);
        std::string l;
        while (std::getline(in, l)) out += "# " + l + "\n";
    }
    out += "cap " + std::to_string(FontCapHeight(font)) + "\n";
    out += "descent " + std::to_string(FontDescent(font)) + "\n\n";
    int first = FontFirstCharacter(font), n = FontCharacterCount(font);
    for (int code = first; code < first + n; ++code) {
        std::string line = "glyph " + std::to_string(code) + " " + std::to_string(font.Widths[code]) + ":";
        bool inStroke = false;
        for (std::size_t at = font.Offsets[code]; at + 1 < font.Strokes.size(); at += 2) {
            uint8_t xb = font.Strokes[at], yb = font.Strokes[at + 1];
            int op = StrokeOperation(xb, yb);
            if (op == 0) break;
            if (op == 1) {
                line += " *";
                continue;
            }
            std::string point = std::to_string(StrokeValue(xb)) + "," + std::to_string(StrokeValue(yb));
            // A move closes an open stroke with ';' because the parser would otherwise read the
            // point as a line. A line with no stroke open needs '^' for the opposite reason: a
            // bare point there would become a move.
            if (op == 2) {
                if (inStroke) line += ";";
                line += " " + point;
                inStroke = true;
            } else {
                line += inStroke ? " " + point : " ^" + point;
                inStroke = true;
            }
        }
        // The character is shown only as a reading aid; BuildFont drops everything from the first
        // '#', so even the glyph for '#' itself reads back correctly.
        if (code > 32 && code < 127) line += std::string("  # ") + static_cast<char>(code);
        if (code == 32) line += "  # space";
        out += line + "\n";
    }
    return out;
}

}  // namespace jex::graphics
