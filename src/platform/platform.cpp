/*
 * Holds the program-wide links between game and host: the current host, the state reporter and the
 * input context. SetHost must come before the first call of Host, which otherwise aborts.
 */
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

namespace jex::platform {

namespace {
Platform* CurrentHost = nullptr;
}

Platform& Host() {
    if (!CurrentHost) {
        std::fputs("internal error: no platform host set\n", stderr);
        std::abort();
    }
    return *CurrentHost;
}

void SetHost(Platform* host) { CurrentHost = host; }

namespace {
StateReporter Reporter = nullptr;
}

void SetStateReporter(StateReporter reporter) { Reporter = reporter; }
// Without a reporter the dump is still valid JSON, an empty object.
std::string ReportState() { return Reporter ? Reporter() : std::string("{}"); }

InputContextState InputContexts;

void SetInputContext(InputContext context) { InputContexts.Current = context; }
InputContext CurrentInputContext() { return InputContexts.Current; }

}  // namespace jex::platform
