// The lock on the player's folder. Two games started in one folder share its
// files: every change that takes more than one step (a slot save, the
// start-up's recovery and clean-up, the high-score table's re-read and
// write, the settings) is made holding this lock, so that neither game ever
// meets the other's half done, and only the holder removes temporary files.
// The lock is the folder's file "jexvorz.lck", locked with flock
// (LockFileEx on Windows). The file stays: removing it would let two games
// lock two different files of one name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime.h"

namespace jex::platform {

constexpr const char* kFolderLockFileName = "jexvorz.lck";
// How long a game waits for another game's save (a few milliseconds) before
// it says so and goes on without this change.
constexpr uint32_t kFolderLockWaitMillis = 3000;

// The lock was not had in time, or cannot be had in this folder: nothing of
// the change was made. Reason says why, in words for the player.
class FolderBusy : public RuntimeError {
public:
    explicit FolderBusy(std::string reason)
        : RuntimeError(kAccessDenied, kFolderLockFileName, std::move(reason)) {}
};

// A host whose player's files are not a folder's (a web page's storage,
// shared by the page's tabs) locks them its own way; Lock returns whether
// the lock was had within waitMillis.
struct PlayerFilesLocker {
    bool (*Lock)(uint32_t waitMillis) = nullptr;
    void (*Unlock)() = nullptr;
};

struct FolderLockState {
    int Depth = 0;            // nested holds of this game
    intptr_t Handle = -1;     // the open lock file while held
    bool Unlockable = false;  // held without a lock: the file system has none
    uint32_t WaitMillis = kFolderLockWaitMillis;
    const PlayerFilesLocker* Locker = nullptr;
};
extern FolderLockState FolderLocks;

// Held for as long as it lives; holds nest (a slot save's commit record is
// written under the save's own hold). Raises FolderBusy.
class FolderLock {
public:
    FolderLock();
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
};

void SetPlayerFilesLocker(const PlayerFilesLocker* locker);
// Test hook: how long a lock is waited for.
void SetFolderLockWait(uint32_t millis);

}  // namespace jex::platform
