#include "engine/prefs/PrefStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "tests/engine/prefs/PrefTestFiles.h"

namespace engine {
namespace {

using test::QueryColumn;
using test::TempDir;

std::unique_ptr<PrefStore> Reopen(const std::filesystem::path& path) {
    PrefStore::OpenResult r = PrefStore::OpenFile(path);
    EXPECT_EQ(r.status, PrefOpenStatus::Opened) << r.message;
    return std::move(r.store);
}

class PrefStoreFile : public ::testing::Test {
protected:
    LogCapture log;
    TempDir dir;
    std::filesystem::path path = dir / "prefs.sqlite";
};

TEST_F(PrefStoreFile, FreshStoresReadDefaults) {
    PrefStore::OpenResult r = PrefStore::OpenFile(path);
    ASSERT_EQ(r.status, PrefOpenStatus::Created) << r.message;
    ASSERT_TRUE(r.store->IsPersistent());
    std::unique_ptr<PrefStore> memory = PrefStore::OpenMemory();
    for (PrefStore* store : {r.store.get(), memory.get()}) {
        EXPECT_EQ(store->GetInt("Absent"), 0);
        EXPECT_EQ(store->GetInt("Absent", -7), -7);
        EXPECT_EQ(store->GetFloat("Absent"), 0.0f);
        EXPECT_EQ(store->GetFloat("Absent", 2.5f), 2.5f);
        EXPECT_FALSE(store->HasKey("Absent"));
    }
    // A default is not a write: nothing appears in the store or the file.
    EXPECT_FALSE(r.store->HasKey("Absent"));
    r.store->CommitFrame();
    EXPECT_EQ(QueryColumn(path, "SELECT count(*) FROM prefs"), "0");
    EXPECT_FALSE(log.Contains("holds"));
}

TEST_F(PrefStoreFile, ReadModifyWriteTwiceInOneFrameLosesNothing) {
    auto store = PrefStore::OpenFile(path).store;
    store->SetInt("Balance", 10);
    store->CommitFrame();
    // Two components change the balance in the same frame, each re-reading first.
    store->SetInt("Balance", store->GetInt("Balance") + 5);
    store->SetInt("Balance", store->GetInt("Balance") - 3);
    EXPECT_EQ(store->GetInt("Balance"), 12);
    EXPECT_EQ(store->PendingCount(), 1u);
    store->CommitFrame();
    store.reset();
    EXPECT_EQ(Reopen(path)->GetInt("Balance"), 12);
}

TEST_F(PrefStoreFile, ValuesSurviveCloseAndReopenExactly) {
    struct IntCase {
        std::string key;
        int value;
    };
    // Keys come from scene data: quotes, SQL, spaces, non-ASCII, an empty name and a NUL all stay keys.
    const IntCase ints[] = {
        {"Zero", 0},
        {"Min", std::numeric_limits<int>::min()},
        {"Max", std::numeric_limits<int>::max()},
        {"Minus", -1},
        {"", 42},
        {"it's \"quoted\"", 7},
        {"x'); DROP TABLE prefs; --", 8},
        {"Caf\xc3\xa9 \xe7\x8c\xab", 9},
        {std::string("nul\0inside", 10), 10},
        {std::string(300, 'k'), 11},
    };
    struct FloatCase {
        std::string key;
        float value;
    };
    const FloatCase floats[] = {
        {"FZero", 0.0f},
        {"FNegZero", -0.0f},
        {"FTenth", 0.1f},
        {"FMax", std::numeric_limits<float>::max()},
        {"FLowest", std::numeric_limits<float>::lowest()},
        {"FDenorm", std::numeric_limits<float>::denorm_min()},
        {"FInf", std::numeric_limits<float>::infinity()},
        {"FNegInf", -std::numeric_limits<float>::infinity()},
        {"FNaN", std::numeric_limits<float>::quiet_NaN()},
    };
    {
        auto store = PrefStore::OpenFile(path).store;
        for (const IntCase& c : ints) store->SetInt(c.key, c.value);
        store->CommitFrame();
        // Left pending on purpose: closing must commit them.
        for (const FloatCase& c : floats) store->SetFloat(c.key, c.value);
    }
    EXPECT_EQ(QueryColumn(path, "SELECT count(*) FROM prefs"),
              std::to_string(std::size(ints) + std::size(floats)));
    EXPECT_EQ(QueryColumn(path, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'"), "1");

    auto store = Reopen(path);
    for (const IntCase& c : ints) {
        EXPECT_TRUE(store->HasKey(c.key)) << c.key;
        EXPECT_EQ(store->GetInt(c.key, 12345), c.value) << c.key;
    }
    for (const FloatCase& c : floats) {
        float got = store->GetFloat(c.key, 12345.0f);
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(got)) << c.key;
        } else {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(c.value)) << c.key;
        }
    }
    EXPECT_FALSE(log.Contains("skipped"));
}

TEST_F(PrefStoreFile, OtherTypeReadsReturnTheDefaultAndWarnOncePerKey) {
    {
        auto store = PrefStore::OpenFile(path).store;
        store->SetInt("Whole", 5);
        store->SetFloat("Fraction", 0.75f);
    }
    auto store = Reopen(path);
    EXPECT_TRUE(store->HasKey("Whole"));
    EXPECT_TRUE(store->HasKey("Fraction"));
    EXPECT_EQ(store->GetFloat("Whole", -1.0f), -1.0f);
    EXPECT_EQ(store->GetFloat("Whole"), 0.0f);
    EXPECT_EQ(store->GetInt("Fraction", -2), -2);
    EXPECT_EQ(store->GetInt("Fraction"), 0);
    // The mismatched read leaves the value alone.
    EXPECT_EQ(store->GetInt("Whole"), 5);
    EXPECT_EQ(store->GetFloat("Fraction"), 0.75f);
    EXPECT_EQ(log.Count("\"Whole\" holds int, read as float"), 1);
    EXPECT_EQ(log.Count("\"Fraction\" holds float, read as int"), 1);

    // A write of the other type takes the key over, in memory and on disk.
    store->SetFloat("Whole", 1.5f);
    store->CommitFrame();
    EXPECT_EQ(store->GetFloat("Whole"), 1.5f);
    EXPECT_EQ(store->GetInt("Whole", 9), 9);
    store.reset();
    EXPECT_EQ(Reopen(path)->GetFloat("Whole"), 1.5f);
}

TEST_F(PrefStoreFile, WritesReachTheFileOnlyAtTheEndOfTheFrame) {
    auto store = PrefStore::OpenFile(path).store;
    for (int i = 0; i < 100; ++i) store->SetInt("Key" + std::to_string(i), i);
    store->SetInt("Key0", 1000);
    EXPECT_EQ(store->GetInt("Key0"), 1000);
    EXPECT_EQ(store->PendingCount(), 100u);
    EXPECT_EQ(QueryColumn(path, "SELECT count(*) FROM prefs"), "0");

    store->CommitFrame();
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_EQ(QueryColumn(path, "SELECT count(*) FROM prefs"), "100");
    EXPECT_EQ(QueryColumn(path, "SELECT value FROM prefs WHERE key = 'Key0'"), "1000");

    // A frame that wrote nothing does not touch the file.
    auto walSize = std::filesystem::file_size(test::WithSuffix(path, "-wal"));
    for (int i = 0; i < 10; ++i) store->CommitFrame();
    EXPECT_EQ(std::filesystem::file_size(test::WithSuffix(path, "-wal")), walSize);
    EXPECT_EQ(QueryColumn(path, "PRAGMA journal_mode"), "wal");
}

TEST_F(PrefStoreFile, FlushLeavesEverythingInTheMainFile) {
    auto store = PrefStore::OpenFile(path).store;
    store->SetInt("Stock", 2);
    store->CommitFrame();
    store->SetFloat("Meter", 0.25f);
    store->Flush();
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_EQ(std::filesystem::file_size(test::WithSuffix(path, "-wal")), 0u);

    // The main file alone, as a power cut right now would leave it, holds both values.
    std::filesystem::path copy = dir / "copy.sqlite";
    std::filesystem::copy_file(path, copy);
    auto copied = Reopen(copy);
    EXPECT_EQ(copied->GetInt("Stock"), 2);
    EXPECT_EQ(copied->GetFloat("Meter"), 0.25f);
}

TEST_F(PrefStoreFile, FailedCommitKeepsValuesAndRetriesNextFrame) {
    auto store = PrefStore::OpenFile(path).store;
    store->SetInt("Saved", 1);
    store->CommitFrame();
    // Another hand makes the file refuse one key, as a full disk would refuse everything.
    ASSERT_EQ(QueryColumn(path,
                          "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'Refused' "
                          "BEGIN SELECT RAISE(ABORT, 'refused for the test'); END",
                          false),
              "");
    store->SetInt("Saved", 2);
    store->SetInt("Refused", 3);
    for (int frame = 0; frame < 3; ++frame) store->CommitFrame();
    EXPECT_EQ(log.Count("could not save 2 changed keys"), 1);
    EXPECT_TRUE(log.Contains("refused for the test"));
    EXPECT_EQ(store->PendingCount(), 2u);
    EXPECT_EQ(store->GetInt("Saved"), 2);
    EXPECT_EQ(QueryColumn(path, "SELECT value FROM prefs WHERE key = 'Saved'"), "1")
        << "the frame is all or nothing";

    ASSERT_EQ(QueryColumn(path, "DROP TRIGGER refuse", false), "");
    store->CommitFrame();
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_TRUE(log.Contains("saving again"));
    store.reset();
    auto reopened = Reopen(path);
    EXPECT_EQ(reopened->GetInt("Saved"), 2);
    EXPECT_EQ(reopened->GetInt("Refused"), 3);
}

TEST(PrefStoreDefaultPath, FollowsXdgDataHomeThenHome) {
    LogCapture log;
    TempDir dir;
    struct SavedEnv {
        std::string name;
        std::optional<std::string> value;
        explicit SavedEnv(const char* n) : name(n) {
            if (const char* v = getenv(n)) value = v;
        }
        ~SavedEnv() { value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str()); }
    } xdg("XDG_DATA_HOME"), home("HOME");

    setenv("XDG_DATA_HOME", (dir.Path() / "data").c_str(), 1);
    EXPECT_EQ(PrefStore::DefaultPath(), dir.Path() / "data" / "prank-game" / "prefs.sqlite");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "data" / "prank-game"));

    setenv("HOME", (dir.Path() / "home").c_str(), 1);
    for (const char* unusable : {"", "relative/data"}) {
        setenv("XDG_DATA_HOME", unusable, 1);
        EXPECT_EQ(PrefStore::DefaultPath(),
                  dir.Path() / "home" / ".local" / "share" / "prank-game" / "prefs.sqlite")
            << "XDG_DATA_HOME=" << unusable;
    }
    unsetenv("XDG_DATA_HOME");
    std::filesystem::path p = PrefStore::DefaultPath();
    EXPECT_EQ(p, dir.Path() / "home" / ".local" / "share" / "prank-game" / "prefs.sqlite");
    EXPECT_TRUE(std::filesystem::is_directory(p.parent_path()));
    EXPECT_EQ(PrefStore::OpenFile(p).status, PrefOpenStatus::Created);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Commits never checkpoint by themselves, so the WAL is kept short by the store's own checkpoints:
// a thousand writing frames leave it a fraction of what they wrote, the game thread runs none of
// them, and every value is there after reopening. SQLite starts the WAL over at a commit that finds
// it all copied, which needs a pause between commits as a game's frames have (here every fifth).
TEST(PrefStoreCheckpoints, KeepTheWalShortWithoutTheGameThreadAndLoseNothing) {
    LogCapture log;
    test::TempDir dir;
    const std::filesystem::path path = dir / "prefs.sqlite";
    constexpr int kFrames = 1200;
    {
        auto store = PrefStore::OpenFile(path).store;
        for (int f = 0; f < kFrames; ++f) {
            store->SetInt("Frame", f);
            store->SetInt("Key" + std::to_string(f % 50), f);
            store->CommitFrame();
            if (f % 5 == 4) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_GT(store->checkpointCount(), 0);
        EXPECT_EQ(store->checkpointsOnGameThread(), 0);
        // Each commit appends at least one 4 KiB page: unchecked, the WAL would hold them all.
        std::error_code ec;
        const auto walBytes = std::filesystem::file_size(path.string() + "-wal", ec);
        ASSERT_FALSE(ec) << ec.message();
        EXPECT_LT(walBytes, std::uintmax_t(kFrames) * 4096 * 3 / 4);
    }
    auto reopened = PrefStore::OpenFile(path).store;
    EXPECT_EQ(reopened->GetInt("Frame"), kFrames - 1);
    for (int k = 0; k < 50; ++k) EXPECT_EQ(reopened->GetInt("Key" + std::to_string(k)), kFrames - 50 + k);
    EXPECT_FALSE(log.Contains("checkpoint"));
}

}  // namespace
}  // namespace engine
