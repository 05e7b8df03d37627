// The program's name, version and copyright, as --version prints them and
// the package, the installer and the Windows version information carry them.
#pragma once

#include <string>

namespace jex::hosts::common {

// "1.0.0"
const char* ProgramVersion();
// "jexvorz 1.0.0", then the game's name with the copyright and the licence.
std::string VersionText(const char* program);

}  // namespace jex::hosts::common
