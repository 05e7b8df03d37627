/*
 * Sorts a command's words in one pass at construction into positionals and options; the lookups
 * afterwards only read what that pass stored. Options are filed under their first name, so
 * "--output x" is found by asking for "-o".
 */
#include "tools/tool_args.h"

#include <algorithm>

ToolArgs::ToolArgs(const Args& args, const std::vector<ToolOption>& options, std::size_t from) {
    bool optionsEnded = false;
    for (std::size_t i = from; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
            continue;
        }
        const ToolOption* option = nullptr;
        if (!optionsEnded) {
            for (const ToolOption& o : options) {
                if (std::find(o.Names.begin(), o.Names.end(), word) != o.Names.end()) option = &o;
            }
        }
        if (!option) {
            if (!optionsEnded && word.size() > 2 && word.compare(0, 2, "--") == 0)
                throw ToolArgsError("unknown option " + word);
            positional_.push_back(word);
            continue;
        }
        const std::string& name = option->Names.front();
        given_.insert(name);
        if (!option->TakesValue) continue;
        if (i + 1 >= args.size()) throw ToolArgsError(word + " needs a value");
        // The next word is taken as the value whatever it looks like, even "--". A repeated option
        // overwrites values_, so after "-o a -o b" Value gives "b" and Values gives "a", "b".
        values_[name] = args[++i];
        allValues_[name].push_back(values_[name]);
    }
}

std::string ToolArgs::Value(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

std::vector<std::string> ToolArgs::Values(const std::string& name) const {
    auto it = allValues_.find(name);
    return it == allValues_.end() ? std::vector<std::string>() : it->second;
}
