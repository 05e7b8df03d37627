// Every variable of the built programs is a record that ResetAllModules puts
// back, or one of the few constant tables built on first use: a record added
// later and left out of the list fails here, named.
#include "shell/reset_modules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

// Tables made once, the first time they are asked for, and never changed:
// not state, so nothing to put back.
const std::set<std::string> kConstantTables = {
    "jex::util::(anonymous namespace)::Table",
    "jex::world::DefaultLegend()::legend",
    "jex::frontend::(anonymous namespace)::Pages()::pages",
    "jex::checker::IsMonsterFrameCode(unsigned char)::frames",
    "jex::hosts::common::(anonymous namespace)::StepTable()::table",
    "jex::shell::GameHelpLines[abi:cxx11]()::lines",
};

// The writable variables of the game's code in a program: what lies in its
// data and zeroed sections under the jex namespace, demangled.
std::set<std::string> WritableVariables(const std::string& program) {
    std::string command = std::string(JEX_OBJDUMP) + " -t -C '" + program + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::set<std::string> names;
    if (!pipe) return names;
    std::string text;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) text.append(buffer, n);
    std::istringstream lines(text);
    std::string line;
    const std::set<std::string> writable = {".data", ".bss", ".tdata", ".tbss"};
    while (std::getline(lines, line)) {
        // "0000000000012345 l     O .bss<tab>0000000000000008              jex::..."
        // (a function's static has its guard variable beside it: "guard variable for ...")
        std::size_t tab = line.find('\t');
        if (tab == std::string::npos || line.find(" O ") == std::string::npos) continue;
        std::size_t section = line.rfind(' ', tab);
        if (section == std::string::npos || !writable.count(line.substr(section + 1, tab - section - 1))) continue;
        std::size_t start = line.find_first_not_of("0123456789abcdef ", tab + 1);
        if (start == std::string::npos || line.compare(start, 5, "jex::") != 0) continue;
        names.insert(line.substr(start));
    }
    return names;
}

}  // namespace

TEST(ResetAllModules, EveryVariableOfTheProgramsIsARecordItPutsBack) {
    std::set<std::string> listed;
    for (const auto& record : jex::shell::ModuleRecords()) listed.insert(std::string(record.Name));

    std::set<std::string> found;
    for (const char* program : {JEX_GAME, JEX_TOOL}) {
        std::set<std::string> variables = WritableVariables(program);
        ASSERT_FALSE(variables.empty()) << JEX_OBJDUMP << " found no variables in " << program;
        found.insert(variables.begin(), variables.end());
    }
    for (const std::string& name : found) {
        EXPECT_TRUE(listed.count(name) || kConstantTables.count(name))
            << name << " is state outside the records ResetAllModules puts back: make it a record its "
            << "header declares and add it to the list in src/shell/reset_modules.cpp";
    }
    for (const std::string& name : listed) {
        EXPECT_TRUE(found.count(name)) << name << " is listed as a record, but neither program has it";
    }
}
