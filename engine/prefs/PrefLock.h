// PrefLock: one process at a time writes a preference store.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

namespace engine {

// The store's lock: an flock on "<store>.lock" beside it, held while the store is open, so one
// process at a time writes a store. The kernel drops it when the process ends, however it ends, and
// the lock file is never deleted (deleting a lock file lets two processes each lock a different one).
// A forked child shares its parent's lock; the file is closed on exec.
class PrefLock {
public:
    enum class Outcome {
        Held,         // this process holds it
        HeldByOther,  // another process holds it (`reason` names its process id when known)
        Unavailable,  // the lock file cannot be made or opened (a read-only folder, say)
    };
    // Waits up to `waitMs` for another holder to let go.
    static PrefLock Acquire(const std::filesystem::path& storePath, int waitMs, Outcome& outcome,
                            std::string& reason);

    PrefLock() = default;
    ~PrefLock();
    PrefLock(PrefLock&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    PrefLock& operator=(PrefLock&& other) noexcept;

private:
    explicit PrefLock(int lockFd) : fd(lockFd) {}
    int fd = -1;
};

}  // namespace engine
