/*
 * Holds what the entry point plugs into the seam and passes calls on to it. A missing reporter or
 * key reader has a harmless answer, "{}" or no key, but a missing host ends the program.
 */
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

namespace jex::platform {

SeamState Seam;
InputContextState InputContexts;

Platform& Host() {
    if (!Seam.CurrentHost) {
        std::fputs("internal error: no platform host set\n", stderr);
        std::abort();
    }
    return *Seam.CurrentHost;
}

// Only the pointer is kept, so the host must outlive its use here.
void SetHost(Platform* host) { Seam.CurrentHost = host; }

void SetStateReporter(StateReporter reporter) { Seam.Reporter = reporter; }
std::string ReportState() { return Seam.Reporter ? Seam.Reporter() : std::string("{}"); }

void SetBoundKeyReader(BoundKeyReader reader) { Seam.BoundKeys = reader; }
std::optional<uint8_t> BoundKey(BoundControl control) {
    return Seam.BoundKeys ? Seam.BoundKeys(control) : std::nullopt;
}

void SetInputContext(InputContext context) { InputContexts.Current = context; }
InputContext CurrentInputContext() { return InputContexts.Current; }

}  // namespace jex::platform
