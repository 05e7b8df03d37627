// The XML reader: a recursive descent over the text, one element at a time.
#include "tools/xml_reader.h"

#include <cstdint>

#include "platform/runtime.h"

namespace {

// Deeper than any map Tiled writes (map, group, layer, data: four or five).
constexpr int kMostDepth = 64;

// Walks the text once with a single position, at_, building the tree on the way: Document reads
// what surrounds the root, Element reads one element and calls itself for its children, and
// CharacterData decodes text and attribute values. Errors end in Fail, so a caller gets a finished
// tree or none.
class XmlParser {
public:
    XmlParser(std::string_view text, std::string fileName) : text_(text), file_(std::move(fileName)) {}

    std::unique_ptr<XmlElement> Document() {
        SkipMisc();
        if (AtEnd() || Peek() != '<') Fail("the file holds no XML element");
        auto root = Element(0);
        SkipMisc();
        if (!AtEnd()) Fail("text after the document's last element");
        return root;
    }

private:
    // Names the line the reader stands on. A search that finds no end has not moved yet, so an
    // unclosed comment is reported where it opens. Callers rely on this not returning.
    [[noreturn]] void Fail(const std::string& what) const {
        jex::platform::RaiseRuntimeError(jex::platform::kReadFault, file_,
                                         "line " + std::to_string(line_) + ": " + what);
    }

    bool AtEnd() const { return at_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
    bool StartsWith(std::string_view s) const { return text_.substr(at_, s.size()) == s; }
    // Every move of at_ goes through here, which keeps line_ right; stopping at the end keeps at_
    // within the text, as substr in StartsWith needs.
    void Advance(std::size_t n = 1) {
        for (std::size_t i = 0; i < n && !AtEnd(); ++i) {
            if (text_[at_] == '\n') ++line_;
            ++at_;
        }
    }
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    void SkipSpace() {
        while (!AtEnd() && IsSpace(Peek())) Advance();
    }
    void SkipPast(std::string_view end, const char* what) {
        std::size_t found = text_.find(end, at_);
        if (found == std::string_view::npos) Fail(std::string("an unclosed ") + what);
        Advance(found + end.size() - at_);
    }
    // Comments, processing instructions and a document type between elements.
    void SkipMisc() {
        for (;;) {
            SkipSpace();
            if (StartsWith("<?")) {
                SkipPast("?>", "processing instruction");
            } else if (StartsWith("<!--")) {
                SkipPast("-->", "comment");
            } else if (StartsWith("<!DOCTYPE")) {
                SkipPast(">", "document type");
            } else {
                return;
            }
        }
    }

    static bool IsNameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
    }
    std::string Name() {
        std::size_t start = at_;
        while (!AtEnd() && IsNameChar(Peek())) Advance();
        if (at_ == start) Fail("a name was expected");
        return std::string(text_.substr(start, at_ - start));
    }

    // Writes one code point as one to four bytes, with six bits in each byte after the first: 0xE9
    // becomes 0xC3 0xA9, and 0x20AC becomes 0xE2 0x82 0xAC.
    static void AppendUtf8(std::string& out, uint32_t c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    // Character data up to the next '<' (or the quote that ends a value).
    std::string CharacterData(char stop) {
        // Stops on the stop character without consuming it, or at the end of the text; the caller
        // tells the two apart with AtEnd.
        std::string out;
        while (!AtEnd() && Peek() != stop) {
            if (stop == '<' && StartsWith("<![CDATA[")) break;
            char c = Peek();
            if (c == '<') Fail("'<' inside an attribute value");
            if (c != '&') {
                out += c;
                Advance();
                continue;
            }
            std::size_t semi = text_.find(';', at_);
            // The highest code point, as "&#x10FFFF;" or "&#1114111;", puts the ';' nine places
            // after the '&', so it fits the limit, while a stray '&' is not paired with a ';' far
            // away.
            if (semi == std::string_view::npos || semi - at_ > 10) Fail("an '&' that starts no entity");
            std::string_view entity = text_.substr(at_ + 1, semi - at_ - 1);
            if (entity == "amp") {
                out += '&';
            } else if (entity == "lt") {
                out += '<';
            } else if (entity == "gt") {
                out += '>';
            } else if (entity == "quot") {
                out += '"';
            } else if (entity == "apos") {
                out += '\'';
            } else if (entity.size() > 1 && entity[0] == '#') {
                bool hex = entity[1] == 'x';
                uint32_t value = 0;
                std::string_view digits = entity.substr(hex ? 2 : 1);
                if (digits.empty()) Fail("an empty character reference");
                for (char d : digits) {
                    int v = d >= '0' && d <= '9'          ? d - '0'
                            : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                            : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                          : -1;
                    if (v < 0) Fail("a malformed character reference");
                    value = value * (hex ? 16u : 10u) + static_cast<uint32_t>(v);
                    // Checked after each digit, so value is at most 0x10FFFF before the next
                    // multiplication and cannot overflow 32 bits.
                    if (value > 0x10FFFF) Fail("a character reference beyond Unicode");
                }
                AppendUtf8(out, value);
            } else {
                Fail("an unknown entity &" + std::string(entity) + ";");
            }
            // The entity is stepped over only now, so the errors above name the line of its '&'.
            Advance(semi + 1 - at_);
        }
        return out;
    }

    // Expects at_ on the '<' and leaves it just past the element's end. The root has depth 0, so
    // 65 nested levels pass; the limit bounds the recursion, which would otherwise grow the stack
    // with the input.
    std::unique_ptr<XmlElement> Element(int depth) {
        if (depth > kMostDepth) Fail("elements nested too deep");
        auto e = std::make_unique<XmlElement>();
        e->Line = line_;
        Advance();  // '<'
        e->Name = Name();
        for (;;) {
            SkipSpace();
            if (StartsWith("/>")) {
                Advance(2);
                return e;
            }
            if (Peek() == '>') {
                Advance();
                break;
            }
            // Tested before Name, so that a tag cut off here gets this message and not the one
            // about a missing name.
            if (AtEnd()) Fail("the file ends inside <" + e->Name + ">");
            std::string name = Name();
            SkipSpace();
            if (Peek() != '=') Fail("attribute " + name + " has no value");
            Advance();
            SkipSpace();
            char quote = Peek();
            if (quote != '"' && quote != '\'') Fail("attribute " + name + "'s value is not quoted");
            Advance();
            std::string value = CharacterData(quote);
            if (AtEnd()) Fail("attribute " + name + "'s value is not closed");
            Advance();
            // emplace inserts nothing and reports false when the name is already there, which
            // turns a repeated attribute into an error.
            if (!e->Attributes.emplace(name, value).second) Fail("attribute " + name + " given twice");
        }
        for (;;) {
            // Text gathers all of the element's own runs, so "a<b/>c" leaves "ac" with the child
            // held apart; space between children is kept too.
            e->Text += CharacterData('<');
            if (AtEnd()) Fail("<" + e->Name + "> is never closed");
            if (StartsWith("<![CDATA[")) {
                Advance(9);
                std::size_t end = text_.find("]]>", at_);
                if (end == std::string_view::npos) Fail("an unclosed CDATA section");
                // Copied raw, so '&' and '<' in the section stay as they are; the Advance below
                // still counts its line breaks.
                e->Text += std::string(text_.substr(at_, end - at_));
                Advance(end + 3 - at_);
            } else if (StartsWith("<!--")) {
                SkipPast("-->", "comment");
            } else if (StartsWith("<?")) {
                SkipPast("?>", "processing instruction");
            } else if (StartsWith("</")) {
                Advance(2);
                std::string name = Name();
                if (name != e->Name) Fail("</" + name + "> closes <" + e->Name + ">");
                SkipSpace();
                if (Peek() != '>') Fail("a malformed closing tag </" + name);
                Advance();
                return e;
            } else {
                e->Children.push_back(Element(depth + 1));
            }
        }
    }

    // A view, not a copy: the caller's text must outlive the parser. Name and CharacterData return
    // strings of their own.
    std::string_view text_;
    std::string file_;
    std::size_t at_ = 0;
    int line_ = 1;
};

}  // namespace

// The fallback serves only a missing attribute; one written as "" gives an empty string.
std::string XmlElement::Attribute(const std::string& name, const std::string& fallback) const {
    auto it = Attributes.find(name);
    return it == Attributes.end() ? fallback : it->second;
}

// Looks only at direct children and gives the first match, or null; the pointer stays owned by
// this element.
const XmlElement* XmlElement::Child(const std::string& name) const {
    for (const auto& c : Children) {
        if (c->Name == name) return c.get();
    }
    return nullptr;
}

// Matches come in file order, and the list is empty when there are none; the pointers last only as
// long as the children do.
std::vector<const XmlElement*> XmlElement::ChildrenNamed(const std::string& name) const {
    std::vector<const XmlElement*> out;
    for (const auto& c : Children) {
        if (c->Name == name) out.push_back(c.get());
    }
    return out;
}

std::unique_ptr<XmlElement> ParseXml(std::string_view text, const std::string& fileName) {
    return XmlParser(text, fileName).Document();
}
