// One way for jextool's commands to read their words: the options a command
// names (each with its aliases, most taking a value), "--" ending them, and
// the rest positional in order. A "--word" the command does not name, or an
// option without its value, is an error that names it.
#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/commands.h"

struct ToolOption {
    std::vector<std::string> Names;  // the first is the one Value and Has take
    bool TakesValue = true;
};

// "-o FILE" / "--output FILE", which most commands take.
inline const ToolOption kOutputOption{{"-o", "--output"}};

struct ToolArgsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ToolArgs {
public:
    // Reads args from index from on; throws ToolArgsError.
    ToolArgs(const Args& args, const std::vector<ToolOption>& options, std::size_t from = 0);

    const Args& Positional() const { return positional_; }
    bool Has(const std::string& name) const { return given_.count(name) != 0; }
    // The option's value, empty when it was not given.
    std::string Value(const std::string& name) const;
    // Every value of an option that may be given more than once, in order.
    std::vector<std::string> Values(const std::string& name) const;

private:
    Args positional_;
    std::set<std::string> given_;
    std::map<std::string, std::string> values_;
    std::map<std::string, std::vector<std::string>> allValues_;
};
