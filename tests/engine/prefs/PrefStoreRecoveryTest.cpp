// Damaged, foreign and unusable files: the original is always kept, the fault is reported, and the
// game gets a working store.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/PrefTestFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::QueryColumn;
using test::ReadBytes;
using test::TempDir;
using test::WithSuffix;
using test::WriteBytes;

// The empty suffix stands for the main file, so one loop covers the database and its side files.
const char* const kCompanions[] = {"", "-wal", "-shm", "-journal"};

// Every file that belongs to the database at `path`, by suffix, with its bytes. The -shm file is
// only a shared-memory index that any reader may rewrite and SQLite rebuilds from the -wal, so only
// its presence counts.
std::map<std::string, std::string> Snapshot(const fs::path& path) {
    // Keyed by suffix and not by file name, so a snapshot of the original path and one of the path
    // it was moved to compare equal when the contents match.
    std::map<std::string, std::string> files;
    for (const char* suffix : kCompanions) {
        fs::path file = WithSuffix(path, suffix);
        // A missing file gets no entry, so a companion that was lost or newly made shows up as a
        // difference between two snapshots.
        if (fs::exists(file))
            files[suffix] = std::string_view(suffix) == "-shm" ? "present" : ReadBytes(file);
    }
    return files;
}

// The same seed gives the same bytes again, so a test can rebuild the original for a comparison
// without having kept it.
std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = char(rng());
    return bytes;
}

// Returns void because the ASSERT macros need it. With `leaveWal` the -wal file is still there
// after the close; otherwise the tables are in the main file alone.
void MakeForeignDatabase(const fs::path& path, bool leaveWal) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    if (leaveWal) {
        sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        // The last connection to close normally copies the WAL into the main file and deletes it.
        // Switching that off keeps the -wal on disk after sqlite3_close.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE scores (name TEXT, points INTEGER);"
                           "INSERT INTO scores VALUES ('first', 10), ('second', 20);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// `make` builds the damage at the path it is given. `reasonPart` is searched for in the message,
// and an empty one matches any message, which the corrupt page case uses to leave the wording
// open.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reasonPart;  // what the error line says about the file
};
// GoogleTest finds this overload through the argument's namespace and prints the case name with a
// failure.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

// Names and sizes only: a failure should not print megabytes of file.
std::string Describe(const std::map<std::string, std::string>& files) {
    // A -wal of 4152 bytes comes out as "[main-wal: 4152 bytes] ". For -shm the size is 7, the
    // length of the word "present" that Snapshot stores, not that of the file.
    std::string out;
    for (const auto& [suffix, bytes] : files)
        out += "[main" + suffix + ": " + std::to_string(bytes.size()) + " bytes] ";
    return out;
}

const DamageCase kDamageCases[] = {
    {"garbage bytes", [](const fs::path& p) { WriteBytes(p, RandomBytes(10000, 7)); }, "not a database"},
    {"short text file", [](const fs::path& p) { WriteBytes(p, "volume=3\n"); }, "not a database"},
    {"foreign SQLite database", [](const fs::path& p) { MakeForeignDatabase(p, false); }, "another program"},
    {"foreign SQLite database with a live WAL", [](const fs::path& p) { MakeForeignDatabase(p, true); },
     "another program"},
    {"newer schema version",
     [](const fs::path& p) {
         // The store lives only until the end of this statement. Closing it commits the pending
         // key, so the version is raised on a finished, closed store that holds "Kept".
         PrefStore::OpenFile(p).store->SetInt("Kept", 1);
         QueryColumn(p, "PRAGMA user_version = 2", false);
     },
     "schema version 2"},
    {"our id over another table",
     [](const fs::path& p) {
         // The prefs table made here has the columns k and v, where the store's own table has key
         // and value, so the file carries the right marks over the wrong table.
         QueryColumn(p,
                     "PRAGMA application_id = 1347568966; PRAGMA user_version = 1; CREATE TABLE prefs (k, v)",
                     false);
     },
     "does not fit"},
    {"WAL left without its database",
     [](const fs::path& p) {
         // Only the -wal is moved to the tested path. The database it came from stays behind under
         // the .other name, so the snapshot of `p` has a "-wal" entry and none for the main file.
         fs::path other = WithSuffix(p, ".other");
         MakeForeignDatabase(other, true);
         fs::rename(WithSuffix(other, "-wal"), WithSuffix(p, "-wal"));
     },
     "-wal file is there"},
    {"corrupt page",
     [](const fs::path& p) {
         {
             // Enough keys to fill well over four pages. Flush brings them into the main file, and
             // the inner block closes the store before the bytes are read and changed.
             auto store = PrefStore::OpenFile(p).store;
             for (int i = 0; i < 2000; ++i) store->SetInt("Key" + std::to_string(i), i);
             store->Flush();
         }
         std::string bytes = ReadBytes(p);
         // The loop below writes up to byte 16383, so the file must be longer than that.
         ASSERT_GT(bytes.size(), 4u * 4096);
         // Bytes 8192 to 16383 are overwritten and the first 8192, with the database header, stay
         // intact, so the file still begins like a healthy one. The pattern follows the low byte
         // of `i`: 0xA5 at 8192, 0xA4 at 8193.
         for (std::size_t i = 2 * 4096; i < 4 * 4096; ++i) bytes[i] = char(0xA5 ^ i);
         WriteBytes(p, bytes);
     },
     ""},
};

class PrefStoreDamaged : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PrefStoreDamaged, KeepsTheOriginalAsideReportsItAndStartsEmpty) {
    LogCapture log;
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    GetParam().make(path);
    const std::map<std::string, std::string> before = Snapshot(path);
    // Two empty snapshots would be equal and the comparison below would prove nothing.
    ASSERT_FALSE(before.empty());
    Log::Clear();  // only what opening says

    PrefStore::OpenResult r = PrefStore::OpenFile(path);
    ASSERT_EQ(r.status, PrefOpenStatus::ReplacedDamaged) << r.message;
    ASSERT_TRUE(r.store->IsPersistent());
    EXPECT_EQ(r.asidePath.parent_path(), path.parent_path());
    EXPECT_EQ(r.asidePath.filename().string().rfind("prefs.sqlite.damaged-", 0), 0u) << r.asidePath;
    // Snapshot adds the suffixes to the new name, so companions count only if they were moved
    // along under matching names, which is also how SQLite pairs them with their database.
    const std::map<std::string, std::string> aside = Snapshot(r.asidePath);
    // The maps are compared outside the macro so that a failure prints the sizes from Describe and
    // not the contents.
    EXPECT_TRUE(aside == before) << "the damaged file and its companions must be kept byte for byte: before "
                                 << Describe(before) << "aside " << Describe(aside);

    // ASSERT, because back() on the next line needs at least one logged line.
    ASSERT_EQ(log.Count(r.message), 1);
    EXPECT_EQ(log.Lines().back().level, LogLevel::Error);
    EXPECT_NE(r.message.find(path.string()), std::string::npos) << r.message;
    EXPECT_NE(r.message.find(r.asidePath.string()), std::string::npos) << r.message;
    EXPECT_NE(r.message.find(GetParam().reasonPart), std::string::npos) << r.message;

    // Only the newer schema case ever wrote this key; finding it would mean that the old contents
    // were carried over.
    EXPECT_FALSE(r.store->HasKey("Kept"));
    // The list of tables must be exactly "prefs", so a leftover such as "scores" fails here too.
    EXPECT_EQ(QueryColumn(path, "SELECT group_concat(name) FROM sqlite_schema WHERE type = 'table'"),
              "prefs");
    r.store->SetInt("After", 5);
    // No frame was committed, so it is the close that saves "After". It also gives up the lock;
    // with the first store still open the second open would be read-only.
    r.store.reset();
    PrefStore::OpenResult again = PrefStore::OpenFile(path);
    EXPECT_EQ(again.status, PrefOpenStatus::Opened) << again.message;
    EXPECT_EQ(again.store->GetInt("After"), 5);
    EXPECT_EQ(QueryColumn(path, "PRAGMA integrity_check"), "ok");
}

// Test names may hold only letters, digits and underscores, so everything else is dropped: "short
// text file" becomes "shorttextfile". Two cases whose names differ only in dropped characters
// would clash.
INSTANTIATE_TEST_SUITE_P(Files, PrefStoreDamaged, ::testing::ValuesIn(kDamageCases), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

TEST(PrefStoreRecovery, DamagedTwiceInOneSecondKeepsBothOriginals) {
    LogCapture log;
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    std::vector<fs::path> asides;
    // `r` closes its store at the end of each round, so the second round damages a path that is no
    // longer in use.
    for (unsigned seed : {1u, 2u}) {
        WriteBytes(path, RandomBytes(5000, seed));
        PrefStore::OpenResult r = PrefStore::OpenFile(path);
        ASSERT_EQ(r.status, PrefOpenStatus::ReplacedDamaged);
        asides.push_back(r.asidePath);
    }
    // With equal names the second original would have taken the place of the first.
    ASSERT_NE(asides[0], asides[1]);
    EXPECT_EQ(ReadBytes(asides[0]), RandomBytes(5000, 1));
    EXPECT_EQ(ReadBytes(asides[1]), RandomBytes(5000, 2));
    EXPECT_EQ(log.Count("is damaged"), 2);
}

TEST(PrefStoreRecovery, UnusablePathLeavesEverythingAloneAndRunsInMemory) {
    LogCapture log;
    TempDir dir;
    struct Case {
        const char* name;
        fs::path path;
        std::function<void()> make;
    } const cases[] = {
        {"a folder at the path", dir / "folder.sqlite",
         [&] { fs::create_directories(dir / "folder.sqlite" / "x"); }},
        {"a file where the folder should be", dir / "plain" / "prefs.sqlite",
         [&] { WriteBytes(dir / "plain", "x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        // Listed after `make`, so the case's own files are counted and only what OpenFile adds or
        // removes can change the number.
        const std::vector<fs::path> before = {fs::directory_iterator(dir.Path()), {}};
        PrefStore::OpenResult r = PrefStore::OpenFile(c.path);
        EXPECT_EQ(r.status, PrefOpenStatus::MemoryOnly) << r.message;
        EXPECT_TRUE(r.asidePath.empty());
        EXPECT_FALSE(r.store->IsPersistent());
        EXPECT_TRUE(log.Contains(c.path.string()));
        EXPECT_EQ(log.Lines().back().level, LogLevel::Error);
        EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dir.Path()), {}).size(), before.size());

        // All the calls a game makes must also work without a file behind them, and neither the
        // commit nor the flush may drop the value.
        r.store->SetInt("Works", 3);
        r.store->CommitFrame();
        r.store->Flush();
        EXPECT_EQ(r.store->GetInt("Works"), 3);
    }
}

// A store left by a writer that died mid-transaction with a rollback journal (the fallback where
// WAL is unavailable): the journal is rolled back, not taken for damage.
TEST(PrefStoreRecovery, HotRollbackJournalIsRecoveredNotMovedAside) {
    LogCapture log;
    TempDir dir;
    const fs::path live = dir / "live.sqlite";
    const fs::path path = dir / "prefs.sqlite";
    {
        auto store = PrefStore::OpenFile(live).store;
        store->SetInt("Committed", 1);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(live.c_str(), &db), SQLITE_OK);
    // DELETE mode replaces the WAL with a rollback journal. The one-page cache makes SQLite write
    // changed pages to the main file before any commit, and the transaction is left open on
    // purpose. Changing 'Committed' to 2 lets the test tell a rollback, which gives 1, from a
    // half-kept transaction.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 1; BEGIN;"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                           "  INSERT INTO prefs SELECT 'Uncommitted' || i, 0, i FROM n;"
                           "UPDATE prefs SET value = 2 WHERE key = 'Committed';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    // A copy taken mid-transaction is exactly what a kill leaves: spilled pages and a hot journal.
    ASSERT_TRUE(fs::exists(WithSuffix(live, "-journal")));
    // Both files must be copied before sqlite3_close, which rolls the transaction back and removes
    // the journal.
    fs::copy_file(live, path);
    // SQLite finds a journal by the database's name plus "-journal", so the copy has to follow the
    // new name.
    fs::copy_file(WithSuffix(live, "-journal"), WithSuffix(path, "-journal"));
    sqlite3_close(db);

    PrefStore::OpenResult r = PrefStore::OpenFile(path);
    ASSERT_EQ(r.status, PrefOpenStatus::Opened) << r.message;
    EXPECT_EQ(r.store->GetInt("Committed"), 1);
    EXPECT_FALSE(r.store->HasKey("Uncommitted1"));
    EXPECT_FALSE(log.Contains("damaged"));
}

TEST(PrefStoreRecovery, EmptyFilesAreTakenOverNotMovedAside) {
    LogCapture log;
    TempDir dir;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    } const cases[] = {
        {"zero bytes", [](const fs::path& p) { WriteBytes(p, ""); }},
        // What a kill during the very first launch can leave.
        {"WAL database with no tables",
         [](const fs::path& p) { QueryColumn(p, "PRAGMA journal_mode = WAL", false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file, such as "zero bytes.sqlite", so the first case's store
        // cannot affect the second.
        const fs::path path = dir / (std::string(c.name) + ".sqlite");
        c.make(path);
        PrefStore::OpenResult r = PrefStore::OpenFile(path);
        // Created, not Opened: an existing file with no tables counts as a new store.
        EXPECT_EQ(r.status, PrefOpenStatus::Created) << r.message;
        r.store->SetInt("Works", 1);
        r.store.reset();
        EXPECT_EQ(PrefStore::OpenFile(path).store->GetInt("Works"), 1);
    }
    EXPECT_FALSE(log.Contains("damaged"));
}

}  // namespace
}  // namespace engine
