// Every module's record back to how the program starts, in one call, with
// nothing hooked, registered or reserved: a test starts from it.
#pragma once

namespace jex::shell {

void ResetAllModules();

}  // namespace jex::shell
