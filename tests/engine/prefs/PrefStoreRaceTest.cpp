// Two copies of the game started at the same moment on one store: every session either saves or
// says that it cannot, the counter they both advance never goes backwards, no session that saved is
// lost, and nothing healthy is moved aside.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/PrefTestFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A few in every test run; scripts/store-crash.sh sets PRANK_STORE_RACES to thousands.
const int kRaces = test::CountFromEnvironment("PRANK_STORE_RACES", 6);
constexpr int kFrames = 40;

struct Report {
    PrefOpenStatus status = PrefOpenStatus::MemoryOnly;
    bool told = false;  // a copy that cannot save said why
};

// One copy of the game: waits for the start signal, plays kFrames frames that each advance the
// shared counter, and quits normally.
[[noreturn]] void PlaySession(const fs::path& path, int startFd, int reportFd) {
    Log::SetEcho(false);
    char go;
    if (read(startFd, &go, 1) < 0) _exit(3);
    Report report;
    {
        PrefStore::OpenResult r = PrefStore::OpenFile(path);
        report.status = r.status;
        report.told = r.message.find("nothing changed this session will be saved") != std::string::npos ||
                      r.message.find("will not be saved") != std::string::npos;
        for (int frame = 0; frame < kFrames; ++frame) {
            r.store->SetInt("Counter", r.store->GetInt("Counter") + 1);
            r.store->SetInt("Frame" + std::to_string(frame % 8), frame);
            r.store->CommitFrame();
        }
    }
    if (write(reportFd, &report, sizeof report) != sizeof report) _exit(4);
    _exit(0);
}

TEST(PrefStoreRace, TwoCopiesStartingTogetherLoseNoSession) {
    LogCapture log;
    test::TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    int expected = 0;
    int bothSaved = 0;
    for (int race = 0; race < kRaces; ++race) {
        SCOPED_TRACE("race " + std::to_string(race));
        // Every other race starts from nothing: making the store is where the old races were.
        if (race % 2 == 0) {
            for (const auto& f : std::vector<fs::path>{fs::directory_iterator(dir.Path()), {}}) fs::remove(f);
            expected = 0;
        }
        int start[2], reports[2];
        ASSERT_EQ(pipe(start), 0);
        ASSERT_EQ(pipe(reports), 0);
        pid_t children[2];
        for (pid_t& child : children) {
            child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(start[1]);
                close(reports[0]);
                PlaySession(path, start[0], reports[1]);
            }
        }
        close(start[0]);
        close(reports[1]);
        close(start[1]);  // both read end-of-file at once: go
        int saved = 0;
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy of the game failed";
        }
        for (int i = 0; i < 2; ++i) {
            Report report;
            ASSERT_EQ(read(reports[0], &report, sizeof report), ssize_t(sizeof report));
            const bool saves =
                report.status == PrefOpenStatus::Opened || report.status == PrefOpenStatus::Created;
            ASSERT_TRUE(saves || report.status == PrefOpenStatus::ReadOnly)
                << "a copy could not even read the store: " << PrefOpenStatusName(report.status);
            ASSERT_TRUE(saves || report.told) << "a copy that cannot save must say so";
            saved += saves;
        }
        close(reports[0]);
        expected += saved * kFrames;
        bothSaved += saved == 2;

        PrefStore::OpenResult r = PrefStore::OpenFile(path);
        ASSERT_EQ(r.status, PrefOpenStatus::Opened) << r.message;
        ASSERT_EQ(r.store->GetInt("Counter"), expected) << "every session that saved is there, whole";
        for (const auto& f : fs::directory_iterator(dir.Path()))
            ASSERT_EQ(f.path().filename().string().find("damaged"), std::string::npos) << f.path();
    }
    // The second copy waits for the first's short session instead of giving up at once.
    EXPECT_GT(bothSaved, kRaces / 2);
}

}  // namespace
}  // namespace engine
