// Stores this process may not write: a second running copy of the game, another program's lock, a
// read-only file or folder. Saved progress is read whenever it can be, the player is told once, the
// game goes on in memory, and the other side's files are never touched.
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/PrefDatabase.h"
#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/PrefTestFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::QueryColumn;
using test::TempDir;
using test::WithSuffix;

std::vector<fs::path> Listing(const fs::path& dir) {
    // Directory order is unspecified, so the names are sorted; otherwise two listings of an
    // unchanged folder could compare unequal. Only names are compared, not contents.
    std::vector<fs::path> files{fs::directory_iterator(dir), {}};
    std::sort(files.begin(), files.end());
    return files;
}

// Both copies run in this one process, so the lock has to hold between two opens of the same
// process as well, and the process number in the message is our own.
TEST(PrefStoreSharing, ASecondCopyReadsTheStoreAndWritesNothingWhileTheFirstRuns) {
    LogCapture log;
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    auto first = PrefStore::OpenFile(path);
    ASSERT_EQ(first.status, PrefOpenStatus::Created);
    first.store->SetInt("CatCoins", 5);
    first.store->CommitFrame();
    // The first copy is still open and its commit went to the WAL, so the second has to read
    // through the -wal file to see 5.
    ASSERT_TRUE(fs::exists(WithSuffix(path, "-wal")));
    const auto files = Listing(dir.Path());

    auto second = PrefStore::OpenFile(path);
    EXPECT_EQ(second.status, PrefOpenStatus::ReadOnly) << second.message;
    EXPECT_FALSE(second.store->IsPersistent());
    EXPECT_NE(second.message.find("in use by another running copy of the game (process " +
                                  std::to_string(::getpid()) + ")"),
              std::string::npos)
        << second.message;
    EXPECT_NE(second.message.find(
                  "saved progress was read (1 keys), but nothing changed this session will be saved"),
              std::string::npos)
        << second.message;
    EXPECT_EQ(log.Count("in use by another running copy"), 1) << "told once";
    EXPECT_EQ(second.store->GetInt("CatCoins"), 5);
    second.store->SetInt("CatCoins", 99);
    second.store->CommitFrame();
    second.store->Flush();
    // Closing is part of the test: it must not remove the -wal and -shm files that the first copy
    // still uses.
    second.store.reset();
    EXPECT_EQ(Listing(dir.Path()), files) << "the first copy's files are all where they were";

    // The first copy must still be able to save after the second has come and gone; nothing
    // pending means that the commit went through.
    first.store->SetInt("CatCoins", 6);
    first.store->CommitFrame();
    EXPECT_EQ(first.store->PendingCount(), 0u);
    first.store.reset();
    auto third = PrefStore::OpenFile(path);
    EXPECT_EQ(third.status, PrefOpenStatus::Opened) << "the lock goes with the first copy";
    EXPECT_EQ(third.store->GetInt("CatCoins"), 6);
    EXPECT_FALSE(log.Contains("damaged"));
}

TEST(PrefStoreSharing, ASecondCopyOnABrandNewStoreStartsEmptyAndMovesNothingAside) {
    LogCapture log;
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    // The first copy has the lock but has not made the file yet.
    PrefLock::Outcome outcome;
    std::string reason;
    // Kept in a named variable so that the lock is still held when the second copy opens the same
    // path.
    PrefLock held = PrefLock::Acquire(path, 0, outcome, reason);
    ASSERT_EQ(outcome, PrefLock::Outcome::Held);
    auto second = PrefStore::OpenFile(path);
    EXPECT_EQ(second.status, PrefOpenStatus::ReadOnly) << second.message;
    EXPECT_NE(second.message.find("there is no saved progress to read"), std::string::npos) << second.message;
    EXPECT_FALSE(fs::exists(path)) << "the file is the lock holder's to make";
}

TEST(PrefStoreSharing, ACopyThatIsStillClosingIsWaitedFor) {
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    auto closing = PrefStore::OpenFile(path).store;
    // No frame is committed here, so reading 7 at the end also shows that the closing copy saved
    // its pending value before it let the next one in.
    closing->SetInt("CatCoins", 7);
    std::thread quit([&] {
        // A tenth of the allowed wait: long enough for the open below to meet the lock, with nine
        // tenths left for it to be released.
        std::this_thread::sleep_for(std::chrono::milliseconds(PrefStore::kLockWaitMs / 10));
        closing.reset();
    });
    auto next = PrefStore::OpenFile(path);
    // The thread uses `closing` by reference, so it has to finish before the test can end.
    quit.join();
    EXPECT_EQ(next.status, PrefOpenStatus::Opened) << next.message;
    EXPECT_EQ(next.store->GetInt("CatCoins"), 7);
}

TEST(PrefStoreSharing, AnotherProgramsLockNeverHoldsUpAFrameAndTheWritesWait) {
    LogCapture log;
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    auto store = PrefStore::OpenFile(path).store;
    // Saved before the other program steps in, so the file exists and later failures come from its
    // lock alone.
    store->SetInt("CatCoins", 1);
    store->CommitFrame();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, without waiting for a first write, so the store's
    // next commit is sure to find it taken.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The other program lets go after a while; a commit that waited for it would then succeed.
    std::thread release([other] {
        // Well inside the busy timeout, so a commit that used that timeout would get through and
        // leave nothing pending. The count of 2 below shows that the frame returned without it.
        std::this_thread::sleep_for(std::chrono::milliseconds(PrefDatabase::kBusyTimeoutMs / 4));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    store->SetInt("CatCoins", 2);
    store->SetFloat("TeacherHit", 0.5f);
    store->CommitFrame();
    EXPECT_EQ(store->PendingCount(), 2u) << "the frame did not wait for the other program";
    // A flush and another frame meet the same lock. Both changes stay pending, and the log count
    // below shows that the repeated tries give one message, not one each.
    store->Flush();
    store->CommitFrame();
    EXPECT_EQ(store->PendingCount(), 2u);
    EXPECT_EQ(store->GetInt("CatCoins"), 2);
    // The COMMIT runs on the other thread, so `other` may be closed only after the join.
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(log.Count("is locked by another program; keeping 2 changed keys in memory"), 1);
    EXPECT_FALSE(log.Contains("could not save"));

    // An ordinary frame is enough to save what waited, with no new SetInt or reopening.
    store->CommitFrame();
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_TRUE(log.Contains("saving again"));
    store.reset();
    auto reopened = PrefStore::OpenFile(path).store;
    EXPECT_EQ(reopened->GetInt("CatCoins"), 2);
    EXPECT_EQ(reopened->GetFloat("TeacherHit"), 0.5f);
}

// Runs `body` in a child process that file permissions apply to (root ignores them, so a root child
// becomes nobody first) and returns what the child wrote to its string.
std::string RunWithPermissions(const std::function<void(std::string&)>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::string out;
        // The order matters: groups first, then group id, then user id, because once the user id
        // is given up the process may no longer change the others.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            out = "could not drop root";
        else
            body(out);
        if (write(fds[1], out.data(), out.size()) < 0) _exit(2);
        // _exit ends the child without running the destructors and exit handlers it inherited from
        // the test process.
        _exit(0);
    }
    // The read loop ends only when no write end is open, so the parent must close its own copy or
    // wait forever.
    close(fds[1]);
    std::string out;
    char buffer[4096];
    // Read to the end before waitpid: a child whose output overfilled the pipe would block in
    // write and never exit.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, std::size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return out;
}

TEST(PrefStoreSharing, ReadOnlyFilesAndFoldersAreReadAndTheGameGoesOnInMemory) {
    struct Case {
        const char* name;
        mode_t folderMode, fileMode;
        const char* reason;
    } const cases[] = {
        {"read-only file", 0777, 0444, "is read-only; saved progress was read (1 keys)"},
        {"read-only folder", 0555, 0666,
         "cannot be written (Permission denied); saved progress was read (1 keys)"},
        {"both read-only", 0555, 0444,
         "cannot be written (Permission denied); saved progress was read (1 keys)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path path = dir / "prefs.sqlite";
        {
            auto store = PrefStore::OpenFile(path).store;
            store->SetInt("CatCoins", 42);
        }
        // Removed so that the child finds no lock file ready made and, in a read-only folder,
        // cannot make one either.
        fs::remove(WithSuffix(path, ".lock"));
        const auto files = Listing(dir.Path());
        chmod(path.c_str(), c.fileMode);
        chmod(dir.Path().c_str(), c.folderMode);

        // The body runs in the forked child, so the echo setting and the store stay there and only
        // the string comes back. It has the form "read only|42|message|pending 0".
        const std::string out = RunWithPermissions([&](std::string& out) {
            Log::SetEcho(false);
            PrefStore::OpenResult r = PrefStore::OpenFile(path);
            out = std::string(PrefOpenStatusName(r.status)) + "|" +
                  std::to_string(r.store->GetInt("CatCoins")) + "|" + r.message;
            // Changed in memory only; the file must still hold 42 when the parent queries it at
            // the end.
            r.store->SetInt("CatCoins", 43);
            r.store->CommitFrame();
            r.store->Flush();
            out += "|pending " + std::to_string(r.store->PendingCount());
        });
        // The owner's rights are given back before the parent lists the folder, queries the store
        // and cleans up.
        chmod(dir.Path().c_str(), 0700);
        // Only the folders that refuse new files are held to an unchanged listing; the 0777 case
        // is not.
        if (c.folderMode == 0555) {
            EXPECT_EQ(Listing(dir.Path()), files);
        }
        EXPECT_EQ(out.rfind("read only|42|", 0), 0u) << out;
        EXPECT_NE(out.find(c.reason), std::string::npos) << out;
        EXPECT_NE(out.find("|pending 0"), std::string::npos) << "nothing is retried every frame: " << out;
        EXPECT_EQ(QueryColumn(path, "SELECT value FROM prefs WHERE key = 'CatCoins'"), "42");
    }
}

TEST(PrefStoreSharing, AnEmptyFileNameOpensNothing) {
    LogCapture log;
    TempDir dir;
    // An empty name with a suffix such as "-wal" added would be a relative path, so a stray file
    // would land in the working directory. That is why this folder is watched and not the
    // temporary one.
    const auto before = Listing(fs::current_path());
    auto r = PrefStore::OpenFile("");
    EXPECT_EQ(r.status, PrefOpenStatus::MemoryOnly);
    EXPECT_EQ(r.message, "Preference store: no file name given; preferences will not be saved this session");
    EXPECT_EQ(Listing(fs::current_path()), before);
}

}  // namespace
}  // namespace engine
