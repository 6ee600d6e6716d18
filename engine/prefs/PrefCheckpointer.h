// PrefCheckpointer: copies a preference store's WAL into its main file on a thread of its own, with
// its own SQLite connection, so the game thread never waits for a checkpoint's writes and fsyncs.
// SQLite lets a passive checkpoint run beside the writer: commits keep appending to the WAL, and
// the next commit after a complete copy starts the WAL over. A kill at any moment of a checkpoint
// loses nothing (SQLite's own guarantee); the store's lock covers this connection too, since it
// lives in the process that holds the lock.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/Status.h"

struct sqlite3;

namespace engine {

class PrefCheckpointer {
public:
    // Opens the second connection to the store at `path` and starts the thread.
    static Result<std::unique_ptr<PrefCheckpointer>> Start(const std::filesystem::path& path);
    // Finishes a checkpoint in progress, then stops the thread and closes the connection.
    ~PrefCheckpointer();
    PrefCheckpointer(const PrefCheckpointer&) = delete;
    PrefCheckpointer& operator=(const PrefCheckpointer&) = delete;

    // Asks for a checkpoint and returns at once; requests made while one waits or runs fold into one.
    void Request();
    // Waits until no checkpoint is asked for or running (before a flush's own checkpoint).
    void WaitIdle();
    // Checkpoints finished so far.
    int completed() const;

private:
    // [Limit: >= 1] passes one request may take to catch up with a writer that keeps committing
    static constexpr int kMaxPasses = 64;

    explicit PrefCheckpointer(sqlite3* connection);
    void Run();
    void CopyWal();

    sqlite3* conn_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    bool requested_ = false;
    bool running_ = false;
    bool stop_ = false;
    int completed_ = 0;
    std::thread thread_;
};

}  // namespace engine
