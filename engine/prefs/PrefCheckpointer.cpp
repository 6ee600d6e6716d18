#include "engine/prefs/PrefCheckpointer.h"

#include <sqlite3.h>

namespace engine {

Result<std::unique_ptr<PrefCheckpointer>> PrefCheckpointer::Start(const std::filesystem::path& path) {
    sqlite3* conn = nullptr;
    if (sqlite3_open_v2(path.c_str(), &conn, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string why = conn ? sqlite3_errmsg(conn) : "out of memory";
        sqlite3_close(conn);
        return Status::Fail("checkpoint connection to " + path.string() + ": " + why);
    }
    // Per connection, as on the store's own: the checkpoint's fsyncs follow synchronous=NORMAL.
    if (sqlite3_exec(conn, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::string why = sqlite3_errmsg(conn);
        sqlite3_close(conn);
        return Status::Fail("checkpoint connection to " + path.string() + ": " + why);
    }
    std::unique_ptr<PrefCheckpointer> c(new PrefCheckpointer(conn));
    c->thread_ = std::thread([raw = c.get()] { raw->Run(); });
    return c;
}

PrefCheckpointer::PrefCheckpointer(sqlite3* connection) : conn_(connection) {}

PrefCheckpointer::~PrefCheckpointer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    sqlite3_close(conn_);
}

void PrefCheckpointer::Request() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

void PrefCheckpointer::WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !requested_ && !running_; });
}

int PrefCheckpointer::completed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return completed_;
}

// Passive passes copy what no reader still needs and never wait for the writer. SQLite starts the
// WAL over only at a commit that finds all of it copied, so passes follow the commits made while
// the last one ran until one finds nothing new. A failure loses nothing (the WAL keeps every
// commit); the next request tries again.
void PrefCheckpointer::CopyWal() {
    int lastLog = -1;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        int log = 0, copied = 0;
        if (sqlite3_wal_checkpoint_v2(conn_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied) != SQLITE_OK)
            return;
        if (copied < log || log == lastLog) return;  // a reader holds the rest, or all is copied
        lastLog = log;
        std::this_thread::yield();
    }
}

void PrefCheckpointer::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stop_; });
        if (stop_) break;
        requested_ = false;
        running_ = true;
        lock.unlock();
        CopyWal();
        lock.lock();
        running_ = false;
        ++completed_;
        if (!requested_) idle_.notify_all();
    }
    running_ = false;
    requested_ = false;
    idle_.notify_all();
}

}  // namespace engine
