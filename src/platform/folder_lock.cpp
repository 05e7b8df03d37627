#include "platform/folder_lock.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/files.h"

namespace jex::platform {

FolderLockState FolderLocks;

namespace {

// How often a held lock is tried again while waiting.
constexpr uint32_t kLockRetryMillis = 10;

[[noreturn]] void Refuse(const std::string& why) { throw FolderBusy(why); }

[[noreturn]] void RefuseBusy() {
    throw FolderBusy("another game in this folder held its files for " + std::to_string(FolderLocks.WaitMillis) +
                     " ms");
}

#ifdef _WIN32
// The lock file, or INVALID_HANDLE_VALUE.
HANDLE OpenLockFile() {
    return CreateFileW(PathOf(kFolderLockFileName).c_str(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

void TakeFileLock() {
    HANDLE h = OpenLockFile();
    if (h == INVALID_HANDLE_VALUE) {
        // A folder no game can write: each write the game tries says so.
        FolderLocks.Unlockable = true;
        return;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(FolderLocks.WaitMillis);
    for (;;) {
        OVERLAPPED whole{};
        if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole))
            break;
        DWORD error = GetLastError();
        if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
            CloseHandle(h);
            Refuse("cannot lock the lock file (error " + std::to_string(error) + ")");
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            CloseHandle(h);
            RefuseBusy();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kLockRetryMillis));
    }
    FolderLocks.Handle = reinterpret_cast<intptr_t>(h);
}

void ReleaseFileLock() {
    HANDLE h = reinterpret_cast<HANDLE>(FolderLocks.Handle);
    OVERLAPPED whole{};
    UnlockFileEx(h, 0, MAXDWORD, MAXDWORD, &whole);
    CloseHandle(h);
}
#else
void TakeFileLock() {
    // Never through a link: a link planted under the lock's name cannot
    // have the game create or lock a file elsewhere.
    int fd = ::open(kFolderLockFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) fd = ::open(kFolderLockFileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 && errno == ELOOP) Refuse("the lock file is a link; remove it");
    if (fd < 0) {
        // A folder no game can write (read-only, or no real folder at all):
        // nothing in it can change, and each write the game tries says so
        // itself.
        FolderLocks.Unlockable = true;
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Refuse("the lock file is not a file (a folder, a pipe or a device is in its place)");
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(FolderLocks.WaitMillis);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
        int error = errno;
        if (error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS) {
            // A file system without locks (some network shares): the game
            // goes on as it did before there was a lock.
            ::close(fd);
            FolderLocks.Unlockable = true;
            return;
        }
        if (error != EWOULDBLOCK && error != EINTR) {
            ::close(fd);
            Refuse(std::string("cannot lock the lock file: ") + std::strerror(error));
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            RefuseBusy();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kLockRetryMillis));
    }
    FolderLocks.Handle = fd;
}

void ReleaseFileLock() {
    int fd = static_cast<int>(FolderLocks.Handle);
    ::flock(fd, LOCK_UN);
    ::close(fd);
}
#endif

}  // namespace

FolderLock::FolderLock() {
    if (FolderLocks.Depth > 0) {
        ++FolderLocks.Depth;
        return;
    }
    if (const PlayerFilesLocker* locker = FolderLocks.Locker) {
        if (!locker->Lock(FolderLocks.WaitMillis)) RefuseBusy();
    } else {
        FolderLocks.Unlockable = false;
        TakeFileLock();
    }
    FolderLocks.Depth = 1;
}

FolderLock::~FolderLock() {
    if (--FolderLocks.Depth > 0) return;
    if (const PlayerFilesLocker* locker = FolderLocks.Locker) {
        locker->Unlock();
    } else if (!FolderLocks.Unlockable) {
        ReleaseFileLock();
    }
    FolderLocks.Handle = -1;
}

void SetPlayerFilesLocker(const PlayerFilesLocker* locker) { FolderLocks.Locker = locker; }

void SetFolderLockWait(uint32_t millis) { FolderLocks.WaitMillis = millis; }

}  // namespace jex::platform
