// PrefDatabase: the SQLite file behind a PrefStore. Knows the schema, recognises damaged or
// foreign files, moves them aside, and writes batches of values in one transaction. Every
// statement is prepared once with bound parameters: keys come from scene data and are never
// spliced into SQL.
//
// Schema (version 1, PRAGMA application_id = kApplicationId, PRAGMA user_version = kSchemaVersion):
//   prefs(key TEXT PRIMARY KEY, type INTEGER 0 = int / 1 = float, value INTEGER or REAL)
// A float NaN is stored as NULL because SQLite turns a bound NaN into NULL anyway.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Status.h"
#include "engine/prefs/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefDatabase {
public:
    static constexpr std::int32_t kApplicationId = 0x50524546;  // "PREF"
    static constexpr int kSchemaVersion = 1;
    // [Units: ms] [Limit: >= 0] how long a write waits for another connection's lock before failing.
    static constexpr int kBusyTimeoutMs = 2000;

    enum class FileState {
        Missing,      // no file at the path
        Empty,        // an SQLite file with no tables (a new file, or one killed while being made)
        Ours,         // our schema, passes integrity_check
        Damaged,      // not SQLite, corrupt, or a foreign or unknown schema: must be moved aside
        Unavailable,  // cannot be read right now (locked, no permission, a folder): leave it alone
    };
    struct Inspection {
        FileState state = FileState::Missing;
        std::string reason;  // why Damaged or Unavailable
    };

    // Looks at the file read-only, so a foreign file is left byte-for-byte as it was. With
    // `mayRecover` a hot rollback journal left by a dead writer is rolled back first; only the
    // holder of the store's lock may do that.
    static Inspection Inspect(const std::filesystem::path& path, bool mayRecover = true);
    // Renames the file and its -wal, -shm and -journal companions to "<name>.damaged-<UTC>[-n]",
    // never over an existing file; moves orphaned companions when the main file is gone. Returns
    // the new name of the main file.
    static Result<std::filesystem::path> MoveAside(const std::filesystem::path& path);

    using RowVisitor =
        std::function<void(std::string_view key, PrefType type, std::int32_t intValue, float floatValue)>;

    // Reads every value of the store at `path` without changing anything there, for a process that
    // may not write it (another process holds the lock, or the file or folder is read-only). True
    // when the values were read or there are none yet (Missing or Empty); false with `inspection`
    // saying why not. Nothing is ever moved aside or recovered from here.
    static bool ReadSnapshot(const std::filesystem::path& path, const RowVisitor& visit,
                             Inspection& inspection);

    // Opens (creating if needed) a file in state Missing, Empty or Ours, and sets the schema up.
    static Result<std::unique_ptr<PrefDatabase>> Open(const std::filesystem::path& path);

    ~PrefDatabase();
    PrefDatabase(const PrefDatabase&) = delete;
    PrefDatabase& operator=(const PrefDatabase&) = delete;

    // Calls `visit` for every valid row; rows that do not fit the schema are skipped with a warning.
    Status Load(const RowVisitor& visit);

    // `wait`: whether to wait up to kBusyTimeoutMs for another connection's write lock. A frame
    // never waits; closing does.
    Status Begin(bool wait);
    Status Put(std::string_view key, PrefType type, std::int32_t intValue, float floatValue);
    Status Commit();
    void Rollback();
    // Copies the WAL into the main file with fsyncs: everything committed is then durable.
    Status Checkpoint(bool wait);
    // Copies what it can of the WAL into the main file without waiting for anyone (SQLite's
    // passive checkpoint). Commits never checkpoint by themselves (wal_autocheckpoint is off), so the
    // store chooses when this runs.
    Status CheckpointPassive();
    // [Units: pages] the WAL's length after the last commit, as SQLite reported it; 0 after a
    // checkpoint that copied all of it.
    int WalPages() const { return walPages; }
    // Whether the last failure was another connection's lock, not a fault of the file.
    bool Busy() const;
    // The file opened but refuses writes (its permissions); SQLite opens such a file read-only.
    bool ReadOnly() const;

    const std::filesystem::path& Path() const { return path; }

private:
    PrefDatabase(sqlite3* connection, std::filesystem::path filePath);
    Status Prepare();
    static Status VisitRows(sqlite3* conn, const std::filesystem::path& path, const RowVisitor& visit);
    std::string Error(std::string_view what) const;

    static int OnWalCommit(void* self, sqlite3* conn, const char* db, int pages);

    sqlite3* conn = nullptr;
    std::filesystem::path path;
    int walPages = 0;
    sqlite3_stmt* beginStmt = nullptr;
    sqlite3_stmt* commitStmt = nullptr;
    sqlite3_stmt* rollbackStmt = nullptr;
    sqlite3_stmt* upsertStmt = nullptr;
};

}  // namespace engine
