#include "engine/prefs/PrefLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace engine {

namespace fs = std::filesystem;

PrefLock PrefLock::Acquire(const fs::path& storePath, int waitMs, Outcome& outcome, std::string& reason) {
    fs::path lockPath = storePath;
    lockPath += ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file that exists in a folder we cannot write still locks when opened for reading.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        outcome = Outcome::Unavailable;
        reason = "cannot make its lock file " + lockPath.string() + ": " + std::strerror(errno);
        return {};
    }
    PrefLock lock(fd);
    // flock has no time-out of its own: poll, so a copy that is still closing can finish first.
    constexpr int kPollMs = 5;
    int rc;
    for (int waited = 0;; waited += kPollMs) {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
        if (rc == 0 || (errno != EINTR && (errno != EWOULDBLOCK || waited >= waitMs))) break;
        if (errno == EWOULDBLOCK) std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    if (rc != 0) {
        if (errno == EWOULDBLOCK) {
            outcome = Outcome::HeldByOther;
            char text[32] = {};
            ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
            std::string pid = n > 0 ? std::string(text, std::size_t(n)) : std::string();
            while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
            reason = "it is in use by another running copy of the game" +
                     (pid.empty() ? std::string() : " (process " + pid + ")");
        } else {
            outcome = Outcome::Unavailable;
            reason = "cannot lock " + lockPath.string() + ": " + std::strerror(errno);
        }
        return {};
    }
    // Who holds it, for the other copy's message; the lock works without it.
    std::string pid = std::to_string(::getpid()) + "\n";
    const bool noted =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == ssize_t(pid.size());
    (void)noted;
    outcome = Outcome::Held;
    return lock;
}

PrefLock::~PrefLock() {
    if (fd >= 0) ::close(fd);
}

PrefLock& PrefLock::operator=(PrefLock&& other) noexcept {
    if (this != &other) {
        if (fd >= 0) ::close(fd);
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

}  // namespace engine
