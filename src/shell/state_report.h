// The play state as JSON for the host's --state option.
#pragma once

#include <string>

std::string PlayStateJson();
