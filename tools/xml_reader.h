// A small reader of XML documents, enough for the maps Tiled saves: elements,
// attributes, text, comments and the standard entities; no DTDs.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct XmlElement {
    std::string Name;
    std::map<std::string, std::string> Attributes;
    std::vector<std::unique_ptr<XmlElement>> Children;
    std::string Text;  // the character data directly inside, entities decoded
    int Line = 0;      // where the element starts, for messages

    // The attribute's value, or fallback when it is absent.
    std::string Attribute(const std::string& name, const std::string& fallback = "") const;
    // The first child of that name, or null.
    const XmlElement* Child(const std::string& name) const;
    std::vector<const XmlElement*> ChildrenNamed(const std::string& name) const;
};

// Parses a whole document; a malformed one raises a runtime error naming
// the file and the line.
std::unique_ptr<XmlElement> ParseXml(std::string_view text, const std::string& fileName);
