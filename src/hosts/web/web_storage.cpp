#include "hosts/web/web_storage.h"

#include <emscripten.h>

#include "platform/folder_lock.h"
#include "platform/runtime.h"

// The page's side (web_storage.js): each waits, handing the page its turn.
EM_ASYNC_JS(int, jex_storage_lock, (int waitMillis),
            { return (await Module.jexStorage.lock(waitMillis)) ? 1 : 0; });
EM_ASYNC_JS(void, jex_storage_unlock, (), { await Module.jexStorage.unlock(); });

namespace jex::hosts::web {

StorageStepState StorageSteps;

namespace {

bool LockTabs(uint32_t waitMillis) { return jex_storage_lock(static_cast<int>(waitMillis)) != 0; }
void UnlockTabs() { jex_storage_unlock(); }

constexpr platform::PlayerFilesLocker kTabLock{LockTabs, UnlockTabs};

}  // namespace

void UseTabLock() { platform::SetPlayerFilesLocker(&kTabLock); }

void SetStorageStep(void (*step)()) { StorageSteps.AtYield = step; }

void RunStorageStep() {
    // The step's own wait for the lock must not run it again.
    if (!StorageSteps.AtYield || StorageSteps.Running) return;
    StorageSteps.Running = true;
    try {
        StorageSteps.AtYield();
    } catch (const platform::RuntimeError& e) {
        platform::ConsoleLine(e.Report());
    }
    StorageSteps.Running = false;
}

}  // namespace jex::hosts::web
