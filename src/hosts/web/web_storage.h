// The page's side of the player's files, which web_storage.js keeps in the
// browser's storage file by file: the lock across the page's tabs that
// stands for the desktop's folder lock, and a step the host runs at each
// wait, where the shell stores the settings as soon as they change.
#pragma once

namespace jex::hosts::web {

// Makes the folder lock of the game the tabs' lock (Web Locks): taking it
// brings in what other tabs stored; giving it back waits until every write
// of this tab is in storage.
void UseTabLock();

struct StorageStepState {
    void (*AtYield)() = nullptr;
    bool Running = false;
};
extern StorageStepState StorageSteps;

// Run by the host at the end of each wait once the game has started.
void SetStorageStep(void (*step)());
void RunStorageStep();

}  // namespace jex::hosts::web
