// PrefStore: the persistent key-value preference store. 32-bit integers and 32-bit floats under
// string keys, read and written from the main thread only.
//
// Truth and persistence:
// - The in-memory map is the truth. A write is visible to the next read at once; reads never
//   touch the disk after the store is open.
// - The engine calls CommitFrame() at the end of every frame: every write since the last commit
//   goes to SQLite in one transaction (WAL journal, synchronous=NORMAL). A frame that wrote nothing
//   costs nothing. A commit never checkpoints: the WAL is copied into the main file on a thread of
//   the store's own (PrefCheckpointer.h), asked for by the engine at every scene load (Checkpoint())
//   and by the commit that finds the WAL kCheckpointPages longer than at the last request. Should
//   that thread not start, the copy runs in the first frame without writes instead. Flush() commits now and
//   checkpoints the WAL into the main file with fsyncs, so the values also survive a power cut. The
//   destructor commits what is pending and closes.
// - A process killed at any instant keeps every frame committed before the kill; it loses only the
//   writes of the frame in progress. A power cut can also lose frames committed since the last
//   Flush(), never the file's consistency.
//
// Type rule: every key holds one type, the type of its last write. Reading a key with the other
// type (GetFloat on a key written by SetInt, or the reverse) returns the caller's default, not a
// converted value, and logs a warning once per key; HasKey() is true either way. A write with the
// other type replaces the value and its type.
//
// Damaged files: OpenFile() never fails to give a usable store. A file that is not an SQLite
// database, fails PRAGMA integrity_check or holds another schema is renamed aside
// ("<name>.damaged-<UTC time>[-n]", with its -wal, -shm and -journal files), reported with
// Log::Error naming both files, and replaced by an empty store. If the file cannot be opened at all
// (locked, unreadable, a folder) it is left untouched and the store runs in memory only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/prefs/PrefLock.h"

namespace engine {

class PrefDatabase;
class PrefCheckpointer;

enum class PrefType : std::uint8_t { Int = 0, Float = 1 };

enum class PrefOpenStatus {
    Opened,           // an existing store was loaded
    Created,          // no store was there; a new empty one was made
    ReplacedDamaged,  // the file was damaged or foreign; it was kept aside and a new empty one made
    ReadOnly,         // saved values were read, but this process may not write the file (another running
               // copy of the game holds it, or the file or its folder is read-only); changes stay in memory
    MemoryOnly,  // the file could not be opened or made; values will not outlive the process
};

const char* PrefOpenStatusName(PrefOpenStatus status);

class PrefStore {
public:
    // [Units: ms] [Limit: >= 0] how long OpenFile waits for another process to let go of the store
    // (a copy of the game that is still closing) before reading it and running in memory.
    static constexpr int kLockWaitMs = 1000;

    struct OpenResult {
        std::unique_ptr<PrefStore> store;  // never null
        PrefOpenStatus status = PrefOpenStatus::MemoryOnly;
        std::string message;              // what happened, naming the file(s)
        std::filesystem::path asidePath;  // where a damaged file was kept; empty otherwise
    };

    // A store that lives in memory only (tests, tools, or when no file can be used).
    static std::unique_ptr<PrefStore> OpenMemory();
    // Opens the store at `path`, locking it for this process while the store lives (see the top of
    // this file). Logs what happened once, as `message` says it.
    static OpenResult OpenFile(const std::filesystem::path& path);
    // $XDG_DATA_HOME/prank-game/prefs.sqlite, else ~/.local/share/prank-game/prefs.sqlite. Creates
    // the folder (and logs an error if it cannot; OpenFile then falls back to memory).
    static std::filesystem::path DefaultPath();

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    bool HasKey(std::string_view key) const;
    // The type of the key's last write; empty when the key is absent.
    std::optional<PrefType> KeyType(std::string_view key) const {
        auto it = entries.find(key);
        return it == entries.end() ? std::nullopt : std::optional<PrefType>(it->second.type);
    }

    // Every key with the type and value of its last write, in no fixed order (a recorded session's
    // snapshot of saved progress). Reads only: `fn` must not write to the store.
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (const auto& [key, e] : entries) fn(std::string_view(key), e.type, e.intValue, e.floatValue);
    }

    // End of frame: commits every write since the last commit in one transaction. A failed commit
    // (disk full, I/O error) is logged once and retried next frame; nothing is dropped from memory.
    void CommitFrame();
    // Commits now and makes everything committed so far durable on disk.
    void Flush();
    // Copies the WAL into the main file if anything was committed since the last copy, waiting
    // for no one (a reader elsewhere leaves the rest for later). Committed frames are already safe
    // from a crash; this keeps the WAL short. The engine calls it when a scene has loaded.
    void Checkpoint();

    // [Units: pages] WAL growth that asks for a checkpoint.
    static constexpr int kCheckpointPages = 256;
    // Checkpoints asked for so far, and those that ran on the game thread (only while the
    // checkpoint thread could not start; diagnostics and benchmarks).
    int checkpointCount() const { return checkpoints; }
    int checkpointsOnGameThread() const { return gameThreadCheckpoints; }

    // Keys written but not yet committed (diagnostics; 0 right after a successful commit).
    std::size_t PendingCount() const { return dirty.size(); }
    bool IsPersistent() const { return db != nullptr; }

private:
    struct Entry {
        PrefType type = PrefType::Int;
        bool dirty = false;
        bool typeWarned = false;
        std::int32_t intValue = 0;
        float floatValue = 0;
    };
    // Transparent hash so lookups by string_view never build a std::string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    explicit PrefStore(std::unique_ptr<PrefDatabase> database);
    static OpenResult OpenReadOnly(const std::filesystem::path& path, const std::string& why);
    void Load(std::string_view key, PrefType type, std::int32_t intValue, float floatValue);
    void Commit(bool wait);
    Entry& Write(std::string_view key, PrefType type);
    void WarnTypeMismatch(Map::value_type& item, PrefType requested);

    Map entries;
    // Written entries in write order; node pointers of an unordered_map stay valid as it grows and
    // keys are never erased. The vector keeps its capacity, so steady-state writes do not allocate.
    std::vector<Map::value_type*> dirty;
    std::unique_ptr<PrefDatabase> db;
    PrefLock lock;  // released after `db` closes (members are destroyed in reverse order)
    bool commitFailing = false;
    bool commitBusy = false;
    bool checkpointBusy = false;
    int checkpoints = 0;
    int gameThreadCheckpoints = 0;
    int requestedAtPages = 0;         // the WAL's length at the last request
    bool checkpointerFailed = false;  // it could not start: checkpoints run in idle frames
    bool idleCheckpointDue = false;
    std::unique_ptr<PrefCheckpointer> checkpointer;  // started at the first checkpoint
};

}  // namespace engine
