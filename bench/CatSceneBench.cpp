// One frame of the home scene with the granny chasing the cat (every item, the HUD, a dozen running
// timers and tweens), of each chef scene in play and of the restaurant with the chef chasing, and the loads
// of every play scene. Reports the 99th percentile frame and the heap allocations of steady frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/AllocationCounter.h"
#include "bench/ColdLoad.h"
#include "bench/ScenarioWorld.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/registry/EngineRegistry.h"
#include "engine/scenario/Scenario.h"
#include "game/GameRegistry.h"
#include "game/monetisation/MonetisationRegistry.h"

namespace {

// The chase is set up through the same commands a player's session would give.
constexpr const char* kChaseSetup = R"(
pref set FirstOpen 1
pref set StartCut 1
pref set Env 0
scene "Cat Main GamePlay"
wait 0.5
aim Items/Book1
frames 1
press Canvas/PlayerControlls/Actions/PickBtn
wait 0.6
aim Granny/AimPoint
frames 1
press Canvas/PlayerControlls/Actions/ThrowBtn
wait 1.5
teleport Cat 10 0.02 -4.5
move 0.3 1
)";

// Frame-time targets of a scene in play, headless.
constexpr double kTargetP99Ms = 0.25;

// Runs `setup` on the shipped content, then measures steady frames: the 50th and 99th percentile frame
// and the heap allocations per frame. `holds`, when given, is checked after the measured frames (the
// state the benchmark names must still hold, or the figure is not reported).
void MeasureSceneFrames(benchmark::State& state, const char* setup, const char* name,
                        const char* holds = nullptr) {
    bench::ScenarioWorld scene;
    if (!scene.SetUp(state, setup, name)) return;
    engine::World& world = scene.world;
    engine::ScenarioRunner& runner = scene.runner;
    std::ostringstream& trace = scene.trace;
    world.StepFrames(60);  // warm caches and pools
    std::vector<double> frameMs;
    frameMs.reserve(1 << 16);
    long long before = bench::Allocations();
    bench::ArmAllocationTrap(std::getenv("PRANK_ALLOC_TRAP") != nullptr);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        world.Step(1.0f / 60);
        auto t1 = std::chrono::steady_clock::now();
        if (frameMs.size() < frameMs.capacity())
            frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    long long allocs = bench::Allocations() - before;
    bench::ArmAllocationTrap(false);
    if (holds && runner.Run(holds, std::string(name) + "-check") != 0) {
        state.SkipWithError(("the measured state did not last the frames: " + trace.str()).c_str());
        return;
    }
    std::sort(frameMs.begin(), frameMs.end());
    if (frameMs.empty()) return;
    double p50 = frameMs[frameMs.size() / 2];
    double p99 = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
    double perFrame = double(allocs) / double(frameMs.size());
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["allocs_per_frame"] = perFrame;
    char label[160];
    std::snprintf(label, sizeof label, "p99 %.3f ms (target <= %.2f), %.2f allocs/frame (target 0)", p99,
                  kTargetP99Ms, perFrame);
    state.SetLabel(label);
}

// The granny must be chasing when the measured frames start and still chasing after them.
constexpr const char* kChasing = "expect field * Granny.FollowPlayer == true\n";

// The chase's measured length: from a second after the hit to before she gives up (her search ends
// about 18 s after the hit), so every frame measured is a chase frame.
constexpr int kChaseFrames = 840;

void BM_HomeSceneChaseFrame(benchmark::State& state) {
    std::string setup = std::string(kChaseSetup) + kChasing;
    MeasureSceneFrames(state, setup.c_str(), "chase-setup", kChasing);
}
BENCHMARK(BM_HomeSceneChaseFrame)->Unit(benchmark::kMillisecond)->Iterations(kChaseFrames);

// A frame of each chef scene in play: the countdown running, the chef on fire, the rank bar, the hit
// meter and the loading bar tweening. Its budget is the cat scene's frame above.
constexpr const char* kChefSetups[] = {
    R"(
pref set newtutorial 1
pref set cutscene 1
pref set Env 0
scene "Cheff n Mouse"
wait 0.5
call * GameManagerCheff.StartCalCulateSurvival
call * GameManagerCheff.FireEffect
call * GameManagerCheff.UpdateHit
call * GameManagerCheff.AddHit 5
)",
    R"(
pref set newtutorial 1
pref set cutscene 1
pref set Env 1
scene "Cat Cheff Game"
wait 0.5
call * GameManagerCheff.StartCalCulateSurvival
call * GameManagerCheff.DiscoEffect
call * GameManagerCheff.UpdateHit
call * GameManagerCheff.AddHit 5
)",
};

void BM_ChefSceneFrame(benchmark::State& state) {
    MeasureSceneFrames(state, kChefSetups[state.range(0)], "chef-setup");
}
BENCHMARK(BM_ChefSceneFrame)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(3000);

// A frame of the restaurant with the chef chasing the mouse after a thrown plate hit it: the AI's
// chase step on the navigation mesh, the mouse's aim every frame, the countdown. The mouse waits in
// the far corner, which the chef reaches after about 9 s: the frames measured end before that.
constexpr const char* kChefChaseSetup = R"(
pref set newtutorial 1
pref set cutscene 1
pref set GameTut 1
pref set Env 0
scene "Cheff n Mouse"
wait 0.5
aim Items/Plate
frames 1
press Canvas/PlayerControlls/Actions/PickBtn
wait 0.6
aim Chef/AimPoint
frames 1
press Canvas/PlayerControlls/Actions/ThrowBtn
wait 1.3
expect field * Teacher_StudentAI.FollowPlayer == true
teleport Mouse -7.8 0.02 -6
)";

void BM_ChefSceneChaseFrame(benchmark::State& state) {
    MeasureSceneFrames(state, kChefChaseSetup, "chef-chase-setup");
}
BENCHMARK(BM_ChefSceneChaseFrame)->Unit(benchmark::kMillisecond)->Iterations(420);

}  // namespace

namespace {

// Loading each shipped play scene again in a process that has loaded it: the file, its objects, and its
// navigation mesh (built from scratch, or taken from the per-content cache as a reload does). Asset
// files stay cached; BM_ColdLoadCatScene below is the first load of a new process.
void BM_LoadCatScene(benchmark::State& state) {
    static const char* kScenes[] = {"Cat Main GamePlay", "Cat Main GamePlay_OfficeEnv",
                                    "Cat Main GamePlay_OutdoorEnv", "Cheff n Mouse", "Cat Cheff Game"};
    const char* scene = kScenes[state.range(0)];
    bool cached = state.range(1) != 0;
    engine::Log::SetEcho(false);
    game::RegisterGameComponents();
    engine::World world;
    engine::InstallEngineServices(world);
    world.LoadBuildList(world.contentDir() / "scenes" / "build.json");
    for (auto _ : state) {
        if (!cached) engine::NavMeshCache::Instance().Clear();
        world.LoadScene(scene);
        if (!world.lastLoadStatus().ok) {
            state.SkipWithError(world.lastLoadStatus().message.c_str());
            return;
        }
    }
    state.SetLabel(std::string(scene) +
                   (cached ? " (warm process, mesh cached)" : " (warm process, mesh built)"));
}
BENCHMARK(BM_LoadCatScene)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

constexpr const char* kCatScenes[] = {"Cat Main GamePlay", "Cat Main GamePlay_OfficeEnv",
                                      "Cat Main GamePlay_OutdoorEnv"};
constexpr double kTargetColdLoadMs = 50;

// One load in a new process (no asset cached; the navigation mesh built, or read from the files in
// `navCache`): the benchmark binary runs itself with --cold-load and reads the milliseconds the
// child printed.
double ColdLoadInChild(const char* scene, const std::string& navCache, std::string& error) {
    int out[2];
    if (pipe(out) != 0) {
        error = "pipe failed";
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char self[] = "/proc/self/exe";
    char flag[] = "--cold-load";
    std::string sceneArg = scene;
    std::string cacheArg = navCache;
    char* argv[] = {self, flag, sceneArg.data(), navCache.empty() ? nullptr : cacheArg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    if (rc == 0) waitpid(pid, &status, 0);
    if (rc != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "the cold load failed: " + text;
        return -1;
    }
    return std::strtod(text.c_str(), nullptr);
}

void BM_ColdLoadCatScene(benchmark::State& state) {
    const char* scene = kCatScenes[state.range(0)];
    const bool cached = state.range(1) != 0;
    std::string navCache;
    if (cached) {
        // A folder of this run's own, filled by one untimed load first.
        std::string pattern = (std::filesystem::temp_directory_path() / "prank-navcache-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            state.SkipWithError("cannot make a folder for the navigation mesh files");
            return;
        }
        navCache = pattern;
        std::string error;
        if (ColdLoadInChild(scene, navCache, error) < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    double worst = 0;
    for (auto _ : state) {
        std::string error;
        double ms = ColdLoadInChild(scene, navCache, error);
        if (ms < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1e3);
    }
    if (cached) {
        std::error_code ec;
        std::filesystem::remove_all(navCache, ec);
    }
    state.counters["worst_ms"] = worst;
    char label[160];
    std::snprintf(label, sizeof label, "%s, fresh process, mesh %s: worst %.1f ms (target <= %.0f)", scene,
                  cached ? "from its file" : "built", worst, kTargetColdLoadMs);
    state.SetLabel(label);
}
BENCHMARK(BM_ColdLoadCatScene)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// The child side of BM_ColdLoadCatScene: one load, its milliseconds on standard output.
int bench::ColdLoadMain(const char* scene, const char* navCache) {
    engine::Log::SetEcho(false);
    if (navCache) engine::NavMeshCache::Instance().SetDiskFolder(navCache);
    game::RegisterGameComponents();
    engine::World world;
    engine::InstallEngineServices(world);
    world.LoadBuildList(world.contentDir() / "scenes" / "build.json");
    auto t0 = std::chrono::steady_clock::now();
    world.LoadScene(scene);
    auto t1 = std::chrono::steady_clock::now();
    if (!world.lastLoadStatus().ok || world.activeSceneName() != scene) {
        std::printf("%s\n", world.lastLoadStatus().message.c_str());
        return 1;
    }
    std::printf("%.3f\n", std::chrono::duration<double, std::milli>(t1 - t0).count());
    return 0;
}
