/*
 * Keeps preferences in a map and writes changed entries through to an SQLite file held under a
 * lock. Opening takes the lock, inspects the file and loads its rows; if the lock or the open
 * fails, the store gets a snapshot it cannot save, or starts empty. Setters change the map and
 * queue the entry, and the end-of-frame commit writes the queue in one transaction, emptying it
 * only on success. A store without a database never queues anything, so commits and the destructor
 * have nothing to do there. Checkpoints run apart from commits, on a helper thread or in an idle
 * frame.
 */
#include "engine/prefs/PrefStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/prefs/PrefCheckpointer.h"
#include "engine/prefs/PrefDatabase.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "prank-game";
constexpr const char* kFileName = "prefs.sqlite";
constexpr const char* kNotSaved = "nothing changed this session will be saved";

const char* TypeName(PrefType type) {
    return type == PrefType::Int ? "int" : "float";
}

}  // namespace

const char* PrefOpenStatusName(PrefOpenStatus status) {
    switch (status) {
        case PrefOpenStatus::Opened:
            return "opened";
        case PrefOpenStatus::Created:
            return "created";
        case PrefOpenStatus::ReplacedDamaged:
            return "replaced damaged file";
        case PrefOpenStatus::ReadOnly:
            return "read only";
        case PrefOpenStatus::MemoryOnly:
            return "memory only";
    }
    // Reached only by a value outside the enum, since each named status returns above.
    return "?";
}

std::unique_ptr<PrefStore> PrefStore::OpenMemory() {
    // A null database marks a store that cannot save: Write() then queues nothing. The constructor
    // is private, so std::make_unique cannot be used here.
    return std::unique_ptr<PrefStore>(new PrefStore(nullptr));
}

PrefStore::OpenResult PrefStore::OpenFile(const fs::path& path) {
    OpenResult result;
    const std::string name = path.string();
    // Overwrites the store, status and message but leaves asidePath alone, so a damaged file that
    // was already moved is still reported to the caller.
    auto memoryOnly = [&](std::string message) {
        result.store = OpenMemory();
        result.status = PrefOpenStatus::MemoryOnly;
        result.message = std::move(message) + "; preferences will not be saved this session";
        Log::Error(result.message);
        return std::move(result);
    };
    if (path.empty()) return memoryOnly("Preference store: no file name given");

    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // symlink_status sees the link itself while status follows it. A link to a regular file
    // passes, a dangling link counts as existing but not regular and is refused, and a path with
    // nothing there goes on to be created.
    if (fs::file_status st = fs::symlink_status(path, ec);
        fs::exists(st) && !fs::is_regular_file(fs::status(path, ec)))
        return memoryOnly("Preference store " + name +
                          " cannot be opened (it is not a regular file); the file was left untouched");

    // SQLite needs to make files beside a store it writes; in a folder it cannot write it can only read.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // ENOENT and ENOTDIR pass this test because they mean the folder is not there, not that it
    // refuses writes. A failed create_directories above is not checked either, so the later steps
    // have to report it.
    if (::access(folder.c_str(), W_OK) != 0 && errno != ENOENT && errno != ENOTDIR)
        return OpenReadOnly(
            path, "its folder " + folder.string() + " cannot be written (" + std::strerror(errno) + ")");

    // Everything below may rename, recover or create files, so it runs only under the lock: a second
    // copy of the game must never touch the files the first is committing into.
    PrefLock::Outcome lockOutcome;
    std::string lockReason;
    // The lock stays in this local until the store is complete, so each early return below lets go
    // of it. A fallback to OpenReadOnly() from those returns still reads its snapshot before the
    // local is destroyed.
    PrefLock lock = PrefLock::Acquire(path, kLockWaitMs, lockOutcome, lockReason);
    if (lockOutcome != PrefLock::Outcome::Held) return OpenReadOnly(path, lockReason);

    PrefDatabase::Inspection inspection = PrefDatabase::Inspect(path);
    // The status and message chosen here assume that the open below succeeds. Both fallbacks
    // replace them: memoryOnly overwrites this result and OpenReadOnly() builds its own.
    switch (inspection.state) {
        case PrefDatabase::FileState::Unavailable:
            return OpenReadOnly(path, "it cannot be opened for writing (" + inspection.reason + ")");
        case PrefDatabase::FileState::Damaged: {
            // The move has to come before Open(), which would otherwise meet the damaged file at
            // the same path. If the move fails, nothing is opened, so the file is not written
            // over.
            Result<fs::path> aside = PrefDatabase::MoveAside(path);
            if (!aside.ok)
                return memoryOnly("Preference store " + name + " is damaged (" + inspection.reason +
                                  ") and could not be moved aside (" + aside.message + ")");
            result.asidePath = *aside;
            result.status = PrefOpenStatus::ReplacedDamaged;
            result.message = "Preference store " + name + " is damaged (" + inspection.reason +
                             "); kept it as " + aside->string() + " and started an empty store";
            break;
        }
        case PrefDatabase::FileState::Missing:
        case PrefDatabase::FileState::Empty:
            result.status = PrefOpenStatus::Created;
            result.message = "Preference store " + name + " created";
            break;
        case PrefDatabase::FileState::Ours:
            result.status = PrefOpenStatus::Opened;
            result.message = "Preference store " + name + " opened";
            break;
    }

    Result<std::unique_ptr<PrefDatabase>> db = PrefDatabase::Open(path);
    if (!db.ok) {
        // Once the damaged file has been moved aside, the path holds no saved values to take a
        // snapshot of, so this case goes straight to memory and names the kept file.
        if (!result.asidePath.empty())
            return memoryOnly("Preference store " + name + " cannot be opened (" + db.message +
                              "); the damaged file is kept as " + result.asidePath.string());
        return OpenReadOnly(path, "it cannot be opened for writing (" + db.message + ")");
    }
    auto store = std::unique_ptr<PrefStore>(new PrefStore(std::move(db.value)));
    // Rows go in through Load(), not Write(), so a freshly opened store has no pending keys and
    // does not write its own contents back.
    Status loaded = store->db->Load([&](std::string_view key, PrefType type, std::int32_t intValue,
                                        float floatValue) { store->Load(key, type, intValue, floatValue); });
    if (!loaded.ok) {
        // Running on with half the values would let the next writes bury the saved ones.
        store->db.reset();
        // The partly filled store is dropped on return; the caller gets the new empty one that
        // memoryOnly makes.
        return memoryOnly("Preference store " + name + " cannot be read (" + loaded.message +
                          "); the file was left untouched");
    }
    if (store->db->ReadOnly()) {
        // The file's permissions refuse writes: keep what was read, say so once, never try to commit.
        store->db.reset();
        // `store` is null after this move, so the key count below is read through result.store.
        // The local lock is not handed over, because this store will not write.
        result.store = std::move(store);
        result.status = PrefOpenStatus::ReadOnly;
        result.message = "Preference store " + name + " is read-only; saved progress was read (" +
                         std::to_string(result.store->entries.size()) + " keys), but " + kNotSaved;
        Log::Error(result.message);
        return result;
    }
    // From here the lock lives as long as the store, which keeps other copies of the game out
    // until the database has closed.
    store->lock = std::move(lock);
    result.store = std::move(store);
    if (result.status == PrefOpenStatus::ReplacedDamaged) {
        Log::Error(result.message);
    } else {
        result.message += " (" + std::to_string(result.store->entries.size()) + " keys)";
        Log::Info(result.message);
    }
    return result;
}

// Fills a store that has no database from a snapshot of the file. Later writes change only the
// map. A snapshot that succeeds with no keys still counts as ReadOnly, with its own wording in the
// message.
PrefStore::OpenResult PrefStore::OpenReadOnly(const fs::path& path, const std::string& why) {
    OpenResult result;
    auto store = OpenMemory();
    PrefDatabase::Inspection inspection;
    // The callback may have stored some keys before a read fails, which is why the failure branch
    // clears the map: part of the saved progress must not pass for all of it.
    const bool read = PrefDatabase::ReadSnapshot(
        path,
        [&](std::string_view key, PrefType type, std::int32_t intValue, float floatValue) {
            store->Load(key, type, intValue, floatValue);
        },
        inspection);
    const std::string head = "Preference store " + path.string() + ": " + why + "; ";
    if (read) {
        result.status = PrefOpenStatus::ReadOnly;
        result.message = head +
                         (store->entries.empty() ? std::string("there is no saved progress to read")
                                                 : "saved progress was read (" +
                                                       std::to_string(store->entries.size()) + " keys)") +
                         ", but " + kNotSaved;
    } else {
        // Whatever is there stays exactly as it is: this process does not own the store.
        store->entries.clear();
        result.status = PrefOpenStatus::MemoryOnly;
        result.message = head + "it cannot be read either (" + inspection.reason +
                         "); the file was left untouched and preferences will not be saved this session";
    }
    result.store = std::move(store);
    Log::Error(result.message);
    return result;
}

// Sets the entry without marking it dirty. Both value fields are filled and `type` tells which one
// counts; if a key came twice, the later row would win.
void PrefStore::Load(std::string_view key, PrefType type, std::int32_t intValue, float floatValue) {
    Entry& e = entries[std::string(key)];
    e.type = type;
    e.intValue = intValue;
    e.floatValue = floatValue;
}

// Tries XDG_DATA_HOME, then HOME, then the user's password entry, and last the current directory;
// an empty variable counts as unset. With only HOME=/home/me set, the result is
// /home/me/.local/share/prank-game/prefs.sqlite. The path is returned even when the folder could
// not be created.
fs::path PrefStore::DefaultPath() {
    fs::path base;
    // XDG asks to ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        base = home && *home ? fs::path(home) / ".local" / "share" : fs::current_path();
    }
    fs::path folder = base / kAppFolder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Log::Error("Preference folder " + folder.string() + " cannot be created: " + ec.message());
    return folder / kFileName;
}

PrefStore::PrefStore(std::unique_ptr<PrefDatabase> database) : db(std::move(database)) {}

PrefStore::~PrefStore() {
    checkpointer.reset();  // a checkpoint in progress finishes first
    // Closing is the one moment worth waiting for another program's lock: nothing comes after it.
    Commit(true);
    // Reading db here needs no null check: entries are queued only while there is a database, so a
    // non-empty list implies one.
    if (!dirty.empty())
        Log::Error("Preference store " + db->Path().string() + ": " + std::to_string(dirty.size()) +
                   " changed keys could not be saved before closing");
}

int PrefStore::GetInt(std::string_view key, int defaultValue) {
    auto it = entries.find(key);
    if (it == entries.end()) return defaultValue;
    if (it->second.type != PrefType::Int) {
        // Records in the entry that the warning was given, which is why the getters are not const.
        WarnTypeMismatch(*it, PrefType::Int);
        return defaultValue;
    }
    return it->second.intValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) {
    auto it = entries.find(key);
    if (it == entries.end()) return defaultValue;
    if (it->second.type != PrefType::Float) {
        WarnTypeMismatch(*it, PrefType::Float);
        return defaultValue;
    }
    return it->second.floatValue;
}

void PrefStore::SetInt(std::string_view key, int value) {
    Write(key, PrefType::Int).intValue = value;
}

void PrefStore::SetFloat(std::string_view key, float value) {
    Write(key, PrefType::Float).floatValue = value;
}

bool PrefStore::HasKey(std::string_view key) const {
    return entries.find(key) != entries.end();
}

// Finds or adds the entry, sets its type and queues it for the next commit; the caller then stores
// the value through the returned reference. The queue holds pointers, not values, so setting a key
// to 1, 2 and 3 in one frame saves only the 3.
PrefStore::Entry& PrefStore::Write(std::string_view key, PrefType type) {
    auto it = entries.find(key);
    if (it == entries.end()) it = entries.emplace(std::string(key), Entry{}).first;
    Entry& e = it->second;
    e.type = type;
    // The flag keeps an entry from being queued twice between commits.
    if (db && !e.dirty) {
        e.dirty = true;
        dirty.push_back(&*it);
    }
    return e;
}

void PrefStore::WarnTypeMismatch(Map::value_type& item, PrefType requested) {
    // The flag is not cleared by later writes, so a key warns at most once in the life of the
    // store, even if its type changes.
    if (item.second.typeWarned) return;
    item.second.typeWarned = true;
    Log::Warning("Preference \"" + item.first + "\" holds " + TypeName(item.second.type) + ", read as " +
                 TypeName(requested) + ": returning the default");
}

void PrefStore::CommitFrame() {
    if (!db) return;
    if (dirty.empty()) {
        // A due checkpoint waits for a frame with nothing to commit, so its cost does not add to
        // that of a transaction.
        if (idleCheckpointDue) {
            idleCheckpointDue = false;
            ++gameThreadCheckpoints;
            (void)db->CheckpointPassive();  // failing loses nothing: the WAL keeps every commit
        }
        return;
    }
    Commit(false);
    const int pages = db->WalPages();
    // Example with 256 as the limit: a request at 300 pages is followed by a WAL that restarts at
    // 5. Resetting the mark to 0 makes the next request come at 256 pages; with the old mark it
    // would wait until 556.
    if (pages < requestedAtPages) requestedAtPages = 0;  // the WAL started over
    if (pages - requestedAtPages >= kCheckpointPages) Checkpoint();
}

void PrefStore::Checkpoint() {
    if (!db || db->WalPages() == 0) return;
    // CommitFrame() measures growth from this mark, so a request made at a scene load also puts
    // off the next automatic one.
    requestedAtPages = db->WalPages();
    ++checkpoints;
    if (!checkpointer && !checkpointerFailed) {
        Result<std::unique_ptr<PrefCheckpointer>> started = PrefCheckpointer::Start(db->Path());
        if (started.ok) {
            checkpointer = std::move(started.value);
        } else {
            // Remembered so that a failed start is neither tried nor logged again; from then on
            // each request only sets idleCheckpointDue. Several requests before an idle frame
            // therefore end in a single run.
            checkpointerFailed = true;
            Log::Warning("Preference store: " + started.message +
                         "; checkpoints run between frames that write");
        }
    }
    if (checkpointer)
        checkpointer->Request();
    else
        idleCheckpointDue = true;
}

// Writes all queued entries or none. Once a step fails the remaining ones are skipped, and the
// queue and dirty flags stay as they were, so the next call retries with the values the entries
// hold by then.
void PrefStore::Commit(bool wait) {
    if (dirty.empty()) return;
    Status saved = db->Begin(wait);
    for (std::size_t i = 0; saved.ok && i < dirty.size(); ++i) {
        const Entry& e = dirty[i]->second;
        saved = db->Put(dirty[i]->first, e.type, e.intValue, e.floatValue);
    }
    if (saved.ok) saved = db->Commit();
    if (!saved.ok) {
        // Read before Rollback(), so that it describes the step that failed.
        const bool busy = db->Busy();
        db->Rollback();
        // Lock trouble and other failures have separate flags: each is logged once until a commit
        // succeeds, and a change from one to the other still gets its own message.
        if (busy && !commitBusy)
            Log::Warning("Preference store " + db->Path().string() +
                         " is locked by another program; keeping " + std::to_string(dirty.size()) +
                         " changed keys in memory and trying again every frame");
        if (!busy && !commitFailing)
            Log::Error("Preference store " + db->Path().string() + ": could not save " +
                       std::to_string(dirty.size()) + " changed keys (" + saved.message +
                       "); keeping them in memory and retrying every frame");
        (busy ? commitBusy : commitFailing) = true;
        return;
    }
    // The flags must be cleared while the list still names the entries; an entry left flagged
    // would never be queued again.
    for (Map::value_type* item : dirty) item->second.dirty = false;
    dirty.clear();
    if (commitFailing || commitBusy) Log::Info("Preference store " + db->Path().string() + ": saving again");
    commitFailing = commitBusy = false;
}

// Commits first so that the checkpoint covers this frame's writes too. If that commit fails, the
// checkpoint is still tried for earlier frames and the pending keys stay queued.
void PrefStore::Flush() {
    CommitFrame();
    if (!db) return;
    if (checkpointer) checkpointer->WaitIdle();  // else its checkpoint would look like another program
    // A busy database is reported once until a flush succeeds, while any other failure is logged
    // at every flush.
    if (Status flushed = db->Checkpoint(false); flushed.ok) {
        checkpointBusy = false;
    } else if (!db->Busy()) {
        Log::Error("Preference store flush: " + flushed.message);
    } else if (!checkpointBusy) {
        // Committed frames are safe from a crash already; only their copy into the main file waits.
        checkpointBusy = true;
        Log::Warning("Preference store flush: " + db->Path().string() +
                     " is in use by another program; the checkpoint waits for a later flush");
    }
}

}  // namespace engine
