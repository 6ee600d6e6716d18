// A process killed at any instant, mid-write, mid-commit, mid-checkpoint or while opening, leaves a
// store that opens and holds every frame committed before the kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/PrefTestFiles.h"

namespace engine {
namespace {

// A few in every test run; scripts/store-crash.sh sets PRANK_STORE_KILLS to thousands.
const int kKills = test::CountFromEnvironment("PRANK_STORE_KILLS", 30);
// [Units: us] kill points are drawn from [0, kMaxKillDelay) after the fork, so some land while the
// child is still opening the store.
constexpr int kMaxKillDelay = 25000;
constexpr int kSlots = 8;
// The child flushes every few frames so kills also land inside checkpoints.
constexpr int kFlushEvery = 256;

std::string SlotKey(int slot) {
    return "Slot" + std::to_string(slot);
}
std::string SeenKey(int frame) {
    return "Seen" + std::to_string(frame);
}

// The child: every frame writes the frame number under several keys (and one new key per frame so
// the file keeps growing), commits, and only then reports the frame to the parent.
[[noreturn]] void WriteFramesUntilKilled(const std::filesystem::path& path, int reportFd) {
    PrefStore::OpenResult r = PrefStore::OpenFile(path);
    if (r.status != PrefOpenStatus::Opened) _exit(3);
    PrefStore& store = *r.store;
    int frame = store.GetInt("Frame");
    for (;;) {
        ++frame;
        store.SetInt("Frame", frame);
        store.SetFloat("FrameAsFloat", float(frame));
        for (int slot = 0; slot < kSlots; ++slot) store.SetInt(SlotKey(slot), frame);
        store.SetInt(SeenKey(frame), frame);
        store.CommitFrame();
        if (frame % kFlushEvery == 0) store.Flush();
        if (store.PendingCount() != 0) _exit(4);
        if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(5);
    }
}

int LastReportedFrame(int readFd, int previous) {
    int last = previous, frame = 0;
    // Reports are smaller than PIPE_BUF, so they arrive whole; the child is dead, so read ends.
    while (read(readFd, &frame, sizeof frame) == sizeof frame) last = std::max(last, frame);
    return last;
}

TEST(PrefStoreKill, EveryCommittedFrameSurvivesSigkill) {
    LogCapture log;
    test::TempDir dir;
    const std::filesystem::path path = dir / "prefs.sqlite";
    ASSERT_EQ(PrefStore::OpenFile(path).status, PrefOpenStatus::Created);

    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delay(0, kMaxKillDelay - 1);
    int committed = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteFramesUntilKilled(path, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with code " << WEXITSTATUS(status);
        committed = LastReportedFrame(fds[0], committed);
        close(fds[0]);

        ASSERT_EQ(test::QueryColumn(path, "PRAGMA integrity_check"), "ok");
        PrefStore::OpenResult r = PrefStore::OpenFile(path);
        ASSERT_EQ(r.status, PrefOpenStatus::Opened) << r.message;
        PrefStore& store = *r.store;
        // The store may hold a frame that was committed but not reported yet: never an older one.
        const int frame = store.GetInt("Frame");
        ASSERT_GE(frame, committed);
        // A frame is one transaction: every key written in it holds that frame, none a later one.
        EXPECT_EQ(store.GetFloat("FrameAsFloat"), float(frame));
        for (int slot = 0; slot < kSlots; ++slot)
            EXPECT_EQ(store.GetInt(SlotKey(slot)), frame) << SlotKey(slot);
        if (frame > 0) {
            EXPECT_EQ(store.GetInt(SeenKey(frame), -1), frame);
        }
        for (int earlier = 1; earlier <= frame; earlier += 97)
            EXPECT_EQ(store.GetInt(SeenKey(earlier), -1), earlier);
        EXPECT_FALSE(store.HasKey(SeenKey(frame + 1)));
        committed = frame;
    }
    // The kills must have landed among real work, not only before the first frame.
    EXPECT_GT(committed, kKills * 10);
    EXPECT_FALSE(log.Contains("damaged"));
}

}  // namespace
}  // namespace engine
