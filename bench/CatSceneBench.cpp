// One frame of the home scene with the granny chasing the cat (every item, the HUD, a dozen running
// timers and tweens), of each chef scene in play and of the restaurant with the chef chasing, and the loads
// of every play scene. Reports the 99th percentile frame and the heap allocations of steady frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>

#include "bench/AllocationCounter.h"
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

// Runs `setup` on the shipped content, then measures steady frames: the 50th and 99th percentile frame
// and the heap allocations per frame.
void MeasureSceneFrames(benchmark::State& state, const char* setup, const char* name) {
    engine::Log::SetEcho(false);
    game::RegisterGameComponents();
    engine::RegisterEngineScenarioCommands();
    engine::World world;
    engine::InstallEngineServices(world);
    world.LoadBuildList(world.contentDir() / "scenes" / "build.json");
    std::ostringstream trace;
    engine::ScenarioRunner runner(world, trace);
    runner.SetQuiet(true);
    if (runner.Run(setup, name) != 0) {
        state.SkipWithError(("the scene could not be set up: " + trace.str()).c_str());
        return;
    }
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
    std::sort(frameMs.begin(), frameMs.end());
    if (!frameMs.empty()) {
        state.counters["p50_ms"] = frameMs[frameMs.size() / 2];
        state.counters["p99_ms"] = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
    }
    state.counters["allocs_per_frame"] = double(allocs) / double(std::max<size_t>(frameMs.size(), 1));
}

void BM_HomeSceneChaseFrame(benchmark::State& state) {
    MeasureSceneFrames(state, kChaseSetup, "chase-setup");
}
BENCHMARK(BM_HomeSceneChaseFrame)->Unit(benchmark::kMillisecond)->Iterations(3000);

// A frame of each chef scene in play: the countdown running, the chef on fire, the rank bar, the hit
// meter and the loading bar tweening. Its budget is the cat scene's frame above.
constexpr const char* kChefSetups[] = {
    R"(
pref set newtutorial 1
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
    state.SetLabel(state.range(0) == 0 ? "Cheff n Mouse" : "Cat Cheff Game");
}
BENCHMARK(BM_ChefSceneFrame)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(3000);

// A frame of the restaurant with the chef chasing the mouse after a thrown plate hit it: the AI's
// chase step on the navigation mesh, the mouse's aim every frame, the countdown. The mouse waits in
// the far corner, which the chef reaches after about 9 s: the frames measured end before that.
constexpr const char* kChefChaseSetup = R"(
pref set newtutorial 1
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

// Loading each shipped play scene: the file, its objects, and its navigation mesh (built from
// scratch, or taken from the per-content cache as a reload does).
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
    state.SetLabel(std::string(scene) + (cached ? " (mesh cached)" : " (mesh built)"));
}
BENCHMARK(BM_LoadCatScene)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
