// Reads the table of folders of src/README.md ("| `folder/` | what | may use |")
// and checks a file's #includes against it.
#pragma once

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

struct LayerRule {
    bool Everything = false;
    std::set<std::string> MayUse;
};

// Folder (without the trailing slash) to what it may use.
using LayerTable = std::map<std::string, LayerRule>;

inline LayerTable ParseLayerTable(const std::string& readme) {
    LayerTable table;
    std::istringstream in(readme);
    std::string line;
    const std::regex row(R"(^\|\s*`([a-z/]+)/`\s*\|[^|]*\|([^|]*)\|\s*$)");
    const std::regex folder(R"(`([a-z/]+)/`)");
    while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        LayerRule rule;
        std::string uses = m[2].str();
        rule.Everything = uses.find("everything") != std::string::npos;
        for (std::sregex_iterator it(uses.begin(), uses.end(), folder), end; it != end; ++it) {
            rule.MayUse.insert((*it)[1].str());
        }
        table[m[1].str()] = rule;
    }
    return table;
}

// The deepest folder of the table that holds the file (a path below src/).
inline std::string FolderOf(const LayerTable& table, const std::string& path) {
    std::string best;
    for (const auto& [name, rule] : table) {
        if (path.rfind(name + "/", 0) == 0 && name.size() > best.size()) best = name;
    }
    return best;
}

// One line per include of text that the file's folder may not use.
inline std::vector<std::string> ForbiddenIncludes(const LayerTable& table, const std::string& path,
                                                  const std::string& text) {
    std::vector<std::string> faults;
    std::string from = FolderOf(table, path);
    if (from.empty()) return {path + " lies in a folder the table lacks"};
    const LayerRule& rule = table.at(from);
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        std::string target = m[1].str();
        std::string to = FolderOf(table, target);
        if (to.empty()) {
            faults.push_back(path + ":" + std::to_string(number) + " includes \"" + target +
                             "\", of a folder the table lacks");
            continue;
        }
        if (to == from || rule.Everything || rule.MayUse.count(to)) continue;
        faults.push_back(path + ":" + std::to_string(number) + " includes \"" + target + "\", but " + from +
                         "/ may not use " + to + "/");
    }
    return faults;
}
