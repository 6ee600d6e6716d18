#include "engine/prefs/PrefDatabase.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type INTEGER NOT NULL CHECK (type IN (0, 1)),"
    "  value CHECK ((type = 0 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)"
    "            OR (type = 1 AND typeof(value) IN ('real', 'null')))"
    ") WITHOUT ROWID;"
    "PRAGMA application_id = 1347568966;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(PrefDatabase::kApplicationId == 1347568966, "kCreateSchema spells the id in decimal");
static_assert(PrefDatabase::kSchemaVersion == 1, "kCreateSchema spells the version");

constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

// The companions SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close(db); }
};

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

PrefDatabase::Inspection Verdict(PrefDatabase::FileState state, std::string reason) {
    return {state, std::move(reason)};
}

PrefDatabase::Inspection SqliteVerdict(sqlite3* db, int rc, std::string_view what) {
    std::string reason = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    if (IsDamageCode(rc)) return Verdict(PrefDatabase::FileState::Damaged, std::move(reason));
    return Verdict(PrefDatabase::FileState::Unavailable, std::move(reason));
}

// Reads a single integer from a constant pragma; rc is SQLITE_ROW on success.
int ReadPragmaInt(sqlite3* db, const char* sql, std::int64_t& out) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_ROW) out = sqlite3_column_int64(s.stmt, 0);
    return rc;
}

// "file:" URI of a path, for the open flags only a URI can carry.
std::string FileUri(const fs::path& path, std::string_view query) {
    std::string uri = "file:";
    for (char ch : fs::absolute(path).string()) {
        if (ch == '%' || ch == '?' || ch == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(ch));
            uri += hex;
        } else {
            uri += ch;
        }
    }
    return uri + "?" + std::string(query);
}

// A read-only connection. `immutable` reads the main file alone with no locks and no -shm: the only
// way to read a WAL database in a folder where SQLite cannot make its -shm file.
int OpenReadOnly(const fs::path& path, bool immutable, Connection& c) {
    if (!immutable) return sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READONLY, nullptr);
    return sqlite3_open_v2(FileUri(path, "immutable=1").c_str(), &c.db,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

// Integrity, identity and schema of an open read-only connection.
PrefDatabase::Inspection CheckOpened(sqlite3* db, int& rawRc) {
    using FileState = PrefDatabase::FileState;
    sqlite3_extended_result_codes(db, 1);  // to tell a hot journal from other read-only refusals
    sqlite3_busy_timeout(db, PrefDatabase::kBusyTimeoutMs);

    {
        Statement s;
        rawRc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s.stmt, nullptr);
        if (rawRc != SQLITE_OK) return SqliteVerdict(db, rawRc, "integrity_check");
        rawRc = sqlite3_step(s.stmt);
        if (rawRc != SQLITE_ROW) return SqliteVerdict(db, rawRc, "integrity_check");
        const char* first = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
        std::string verdict = first ? first : "";
        if (verdict != "ok") return Verdict(FileState::Damaged, "integrity_check: " + verdict);
    }

    std::int64_t appId = 0, version = 0, objects = 0;
    rawRc = ReadPragmaInt(db, "PRAGMA application_id", appId);
    if (rawRc != SQLITE_ROW) return SqliteVerdict(db, rawRc, "application_id");
    rawRc = ReadPragmaInt(db, "PRAGMA user_version", version);
    if (rawRc != SQLITE_ROW) return SqliteVerdict(db, rawRc, "user_version");
    rawRc = ReadPragmaInt(db, "SELECT count(*) FROM sqlite_schema", objects);
    if (rawRc != SQLITE_ROW) return SqliteVerdict(db, rawRc, "reading the schema");
    rawRc = SQLITE_OK;

    if (appId == 0 && version == 0 && objects == 0) return Verdict(FileState::Empty, "");
    if (appId != PrefDatabase::kApplicationId)
        return Verdict(FileState::Damaged, "an SQLite database of another program (application_id " +
                                               std::to_string(appId) + ", " + std::to_string(objects) +
                                               " schema objects)");
    if (version != PrefDatabase::kSchemaVersion)
        return Verdict(FileState::Damaged, "schema version " + std::to_string(version) +
                                               ", this build reads " +
                                               std::to_string(PrefDatabase::kSchemaVersion));
    for (const char* sql : {kSelectAll, kUpsert}) {
        Statement s;
        if (sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr) != SQLITE_OK)
            return Verdict(FileState::Damaged,
                           std::string("the prefs table does not fit: ") + sqlite3_errmsg(db));
    }
    return Verdict(FileState::Ours, "");
}

PrefDatabase::Inspection InspectOnce(const fs::path& path, int& rawRc, bool immutable = false) {
    Connection c;
    rawRc = OpenReadOnly(path, immutable, c);
    if (rawRc != SQLITE_OK) return SqliteVerdict(c.db, rawRc, "open");
    return CheckOpened(c.db, rawRc);
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

PrefDatabase::Inspection PrefDatabase::Inspect(const fs::path& path, bool mayRecover) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        if (ec && ec != std::errc::no_such_file_or_directory)
            return Verdict(FileState::Unavailable, "cannot look at it: " + ec.message());
        // SQLite would replay a leftover -wal or -journal into a new file at this path.
        for (const char* suffix : {"-wal", "-journal"})
            if (Exists(WithSuffix(path, suffix)))
                return Verdict(FileState::Damaged,
                               std::string("the file is missing but its ") + suffix + " file is there");
        return Verdict(FileState::Missing, "");
    }
    if (!fs::is_regular_file(status)) return Verdict(FileState::Unavailable, "it is not a regular file");

    // A read-only look at a WAL database makes empty -wal and -shm files; remove the ones we made
    // so a file that goes aside goes exactly as it was found.
    bool hadCompanion[std::size(kCompanionSuffixes)];
    for (std::size_t i = 0; i < std::size(kCompanionSuffixes); ++i)
        hadCompanion[i] = Exists(WithSuffix(path, kCompanionSuffixes[i]));
    auto removeMadeCompanions = [&] {
        for (std::size_t i = 0; i < std::size(kCompanionSuffixes); ++i) {
            std::error_code ignored;
            if (!hadCompanion[i]) fs::remove(WithSuffix(path, kCompanionSuffixes[i]), ignored);
        }
    };

    int rc = SQLITE_OK;
    Inspection result = InspectOnce(path, rc);
    if (rc == SQLITE_READONLY_ROLLBACK && mayRecover) {
        // A hot rollback journal: the last writer died mid-transaction. Rolling it back is the
        // recovery any SQLite reader performs, so let a writable connection do it, then look again.
        {
            Connection c;
            if (sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
                sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
                sqlite3_exec(c.db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
            }
        }
        result = InspectOnce(path, rc);
    }
    // Only a file that goes aside must go exactly as it was found; for a healthy one the empty
    // companions are what the next open makes anyway.
    if (result.state == FileState::Damaged) removeMadeCompanions();
    return result;
}

bool PrefDatabase::ReadSnapshot(const fs::path& path, const RowVisitor& visit, Inspection& inspection) {
    inspection = Inspect(path, /*mayRecover=*/false);
    bool immutable = false;
    if (inspection.state == FileState::Unavailable && fs::is_regular_file(path)) {
        // A folder that cannot be written: SQLite cannot make the -shm file a WAL reader needs. The
        // main file alone is then all there is to read, unless a -wal holds more.
        std::error_code ec;
        const fs::path wal = WithSuffix(path, "-wal");
        if (!Exists(wal) || fs::file_size(wal, ec) == 0) {
            int rc = SQLITE_OK;
            Inspection again = InspectOnce(path, rc, true);
            if (again.state != FileState::Unavailable) {
                inspection = again;
                immutable = true;
            }
        }
    }
    if (inspection.state == FileState::Missing || inspection.state == FileState::Empty) return true;
    if (inspection.state != FileState::Ours) return false;
    Connection c;
    int rc = OpenReadOnly(path, immutable, c);
    std::string error;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
        Status read = VisitRows(c.db, path, visit);
        if (read.ok) return true;
        error = std::move(read.message);
    } else {
        error = std::string("open: ") + (c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc));
    }
    inspection = {FileState::Unavailable, error};
    return false;
}

Result<fs::path> PrefDatabase::MoveAside(const fs::path& path) {
    const std::string stamp = UtcStamp();
    fs::path aside;
    for (int n = 0;; ++n) {
        if (n == 1000) return Status::Fail("no free name beside it");
        fs::path candidate = WithSuffix(path, ".damaged-" + stamp + (n ? "-" + std::to_string(n) : ""));
        bool taken = Exists(candidate);
        for (const char* suffix : kCompanionSuffixes) taken = taken || Exists(WithSuffix(candidate, suffix));
        if (!taken) {
            aside = std::move(candidate);
            break;
        }
    }
    // Companions first: a kill between the renames then leaves the damaged main file in place, to
    // be moved aside again next launch, rather than a stale -wal that SQLite would replay into the
    // new store.
    std::error_code ec;
    for (const char* suffix : kCompanionSuffixes) {
        fs::path from = WithSuffix(path, suffix);
        if (!Exists(from)) continue;
        fs::rename(from, WithSuffix(aside, suffix), ec);
        if (ec)
            return Status::Fail("renaming " + from.string() + " to " + WithSuffix(aside, suffix).string() +
                                " failed: " + ec.message());
    }
    if (Exists(path)) {
        fs::rename(path, aside, ec);
        if (ec) return Status::Fail("renaming it to " + aside.string() + " failed: " + ec.message());
    }
    return aside;
}

Result<std::unique_ptr<PrefDatabase>> PrefDatabase::Open(const fs::path& path) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<PrefDatabase> db(new PrefDatabase(raw, path));
    if (rc != SQLITE_OK) return Status::Fail(db->Error("open"));
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    {
        Statement s;
        std::string mode;
        if (sqlite3_prepare_v2(raw, "PRAGMA journal_mode = WAL", -1, &s.stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(s.stmt) == SQLITE_ROW) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
            mode = text ? text : "";
        }
        if (mode != "wal") {
            // Still crash-safe with a rollback journal, only slower; worth a note, not a failure.
            Log::Warning("Preference store " + path.string() + ": WAL journal unavailable (" +
                         sqlite3_errmsg(raw) + "), using journal mode '" + mode + "'");
        }
    }
    // Per connection, not stored in the file: NORMAL keeps every commit safe from a process kill
    // and skips the fsync per frame; Flush() checkpoints for durability against power loss.
    if (sqlite3_exec(raw, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Status::Fail(db->Error("setting synchronous=NORMAL"));
    // A commit that crosses SQLite's WAL limit would otherwise checkpoint inside that frame; the
    // store checkpoints at scene loads, idle frames and flushes instead (PrefStore.h). Per connection.
    if (sqlite3_exec(raw, "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Status::Fail(db->Error("turning the automatic checkpoint off"));
    sqlite3_wal_hook(raw, &PrefDatabase::OnWalCommit, db.get());

    std::int64_t version = 0;
    if (ReadPragmaInt(raw, "PRAGMA user_version", version) != SQLITE_ROW)
        return Status::Fail(db->Error("reading user_version"));
    if (version == 0 && sqlite3_exec(raw, kCreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
        return Status::Fail(db->Error("creating the schema"));  // closing rolls the half-made schema back
    if (Status prepared = db->Prepare(); !prepared.ok) return prepared;
    return db;
}

PrefDatabase::PrefDatabase(sqlite3* connection, fs::path filePath)
    : conn(connection), path(std::move(filePath)) {}

PrefDatabase::~PrefDatabase() {
    for (sqlite3_stmt* s : {beginStmt, commitStmt, rollbackStmt, upsertStmt}) sqlite3_finalize(s);
    // Closing the last connection checkpoints the WAL into the main file and removes it.
    if (conn && sqlite3_close(conn) != SQLITE_OK)
        Log::Error("Preference store " + path.string() + ": close failed: " + sqlite3_errmsg(conn));
}

Status PrefDatabase::Prepare() {
    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } const statements[] = {
        {&beginStmt, "BEGIN IMMEDIATE"},
        {&commitStmt, "COMMIT"},
        {&rollbackStmt, "ROLLBACK"},
        {&upsertStmt, kUpsert},
    };
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(conn, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK)
            return Status::Fail(Error(std::string("preparing ") + s.sql));
    }
    return Status::Ok();
}

std::string PrefDatabase::Error(std::string_view what) const {
    return std::string(what) + " failed for " + path.string() + ": " +
           (conn ? sqlite3_errmsg(conn) : "out of memory");
}

Status PrefDatabase::Load(const RowVisitor& visit) {
    return VisitRows(conn, path, visit);
}

Status PrefDatabase::VisitRows(sqlite3* conn, const fs::path& path, const RowVisitor& visit) {
    auto Error = [&](std::string_view what) {
        return std::string(what) + " failed for " + path.string() + ": " + sqlite3_errmsg(conn);
    };
    Statement s;
    if (sqlite3_prepare_v2(conn, kSelectAll, -1, &s.stmt, nullptr) != SQLITE_OK)
        return Status::Fail(Error("reading the values"));
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
        std::string_view key(keyText ? keyText : "", std::size_t(sqlite3_column_bytes(s.stmt, 0)));
        std::int64_t type = sqlite3_column_int64(s.stmt, 1);
        int valueType = sqlite3_column_type(s.stmt, 2);
        bool valid = sqlite3_column_type(s.stmt, 0) == SQLITE_TEXT;
        if (valid && type == 0 && valueType == SQLITE_INTEGER) {
            std::int64_t v = sqlite3_column_int64(s.stmt, 2);
            valid = v >= std::numeric_limits<std::int32_t>::min() &&
                    v <= std::numeric_limits<std::int32_t>::max();
            if (valid) visit(key, PrefType::Int, std::int32_t(v), 0.0f);
        } else if (valid && type == 1 && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
            visit(key, PrefType::Float, 0, float(sqlite3_column_double(s.stmt, 2)));
        } else if (valid && type == 1 && valueType == SQLITE_NULL) {
            visit(key, PrefType::Float, 0, std::numeric_limits<float>::quiet_NaN());
        } else {
            valid = false;
        }
        if (!valid)
            Log::Warning("Preference store " + path.string() + ": skipped key \"" + std::string(key) +
                         "\" whose stored value does not fit its type");
    }
    if (rc != SQLITE_DONE) return Status::Fail(Error("reading the values"));
    return Status::Ok();
}

Status PrefDatabase::Begin(bool wait) {
    sqlite3_busy_timeout(conn, wait ? kBusyTimeoutMs : 0);
    int rc = sqlite3_step(beginStmt);
    sqlite3_reset(beginStmt);
    return rc == SQLITE_DONE ? Status::Ok() : Status::Fail(Error("BEGIN"));
}

Status PrefDatabase::Put(std::string_view key, PrefType type, std::int32_t intValue, float floatValue) {
    sqlite3_bind_text(upsertStmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsertStmt, 2, int(type));
    if (type == PrefType::Int)
        sqlite3_bind_int(upsertStmt, 3, intValue);
    else if (std::isnan(floatValue))
        sqlite3_bind_null(upsertStmt, 3);
    else
        sqlite3_bind_double(upsertStmt, 3, double(floatValue));
    int rc = sqlite3_step(upsertStmt);
    sqlite3_reset(upsertStmt);
    return rc == SQLITE_DONE ? Status::Ok() : Status::Fail(Error("writing \"" + std::string(key) + "\""));
}

Status PrefDatabase::Commit() {
    int rc = sqlite3_step(commitStmt);
    sqlite3_reset(commitStmt);
    return rc == SQLITE_DONE ? Status::Ok() : Status::Fail(Error("COMMIT"));
}

void PrefDatabase::Rollback() {
    if (sqlite3_get_autocommit(conn)) return;  // nothing open
    sqlite3_step(rollbackStmt);
    sqlite3_reset(rollbackStmt);
}

bool PrefDatabase::Busy() const {
    int primary = sqlite3_errcode(conn) & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool PrefDatabase::ReadOnly() const {
    return sqlite3_db_readonly(conn, "main") == 1;
}

int PrefDatabase::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
    static_cast<PrefDatabase*>(self)->walPages = pages;
    return SQLITE_OK;
}

Status PrefDatabase::CheckpointPassive() {
    int logFrames = 0, copiedFrames = 0;
    int rc = sqlite3_wal_checkpoint_v2(conn, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
    if (rc != SQLITE_OK) return Status::Fail(Error("checkpoint"));
    if (logFrames == copiedFrames) walPages = 0;
    return Status::Ok();
}

Status PrefDatabase::Checkpoint(bool wait) {
    sqlite3_busy_timeout(conn, wait ? kBusyTimeoutMs : 0);
    int logFrames = 0, copiedFrames = 0;
    int rc = sqlite3_wal_checkpoint_v2(conn, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copiedFrames);
    if (rc != SQLITE_OK) return Status::Fail(Error("checkpoint"));
    if (logFrames == copiedFrames) walPages = 0;
    if (logFrames != copiedFrames)
        return Status::Fail("checkpoint of " + path.string() + " copied " + std::to_string(copiedFrames) +
                            " of " + std::to_string(logFrames) + " frames");
    return Status::Ok();
}

}  // namespace engine
