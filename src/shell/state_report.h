// The play state as JSON for the host's --state option.
#pragma once

#include <string>

namespace jex::shell {

std::string PlayStateJson();

}  // namespace jex::shell
