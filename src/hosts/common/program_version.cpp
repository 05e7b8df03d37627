#include "hosts/common/program_version.h"

// The build gives both (CMakeLists.txt); a build that does not still names
// what it is.
#ifndef JEX_VERSION
#define JEX_VERSION "unknown"
#endif
#ifndef JEX_COPYRIGHT
#define JEX_COPYRIGHT "Copyright (c) The Jex`s Vorz developers"
#endif

namespace jex::hosts::common {

const char* ProgramVersion() { return JEX_VERSION; }

std::string VersionText(const char* program) {
    return std::string(program) + " " + JEX_VERSION + "\nJex`s Vorz. " + JEX_COPYRIGHT + ". MIT License.\n";
}

}  // namespace jex::hosts::common
