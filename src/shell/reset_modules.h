// Every module's record back to how the program starts, in one call, with
// nothing hooked, registered or reserved: a test starts from it.
#pragma once

#include <span>
#include <string_view>

namespace jex::shell {

void ResetAllModules();

// A record of module state: its name as the program's symbol table spells
// it ("jex::game::Game") and how it is put back. A test holds this list
// against every variable of the built programs, so a record left out fails.
struct ModuleRecord {
    std::string_view Name;
    void (*Reset)();
};
std::span<const ModuleRecord> ModuleRecords();

}  // namespace jex::shell
