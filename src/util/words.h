// The two ways the game's readers take text apart: a whole word as a number,
// and a line as its words. The demo header, the host options, jextool's
// options and the level and sprite sources all read through these.
#pragma once

#include <charconv>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace jex::util {

// The whole of text as a decimal number of T; false for an empty text, a sign
// T cannot hold, trailing characters, or a number out of T's range.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// The words of a line, split at any white space.
inline std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

}  // namespace jex::util
