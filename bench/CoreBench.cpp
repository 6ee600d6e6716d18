// Frame loop hot paths: components updated per frame, pending named timers, and the heap
// allocations of a steady-state frame (which must be zero).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Timers.h"
#include "engine/core/World.h"

namespace {

class Spinner : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "BenchSpinner";
    float angle = 0;
    void Update() override { angle += world().time().deltaTime; }
};

class Idle : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "BenchIdle";
    int fired = 0;
    void Fire() { ++fired; }
    static void Reflect(engine::TypeBuilder<Idle>& t) { t.Op("Fire", &Idle::Fire); }
};

// Times one 1/60 s frame per iteration and reports the heap allocations per frame.
void StepSteadyFrames(benchmark::State& state, engine::World& world) {
    long long before = bench::Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        double(bench::Allocations() - before) / double(std::max<int64_t>(frames, 1));
}

// 10,000 components with an Update on 1,000 objects (plus 10,000 without one, which cost nothing).
void BM_Update10kComponents(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* o = world.CreateObject("O");
        for (int j = 0; j < 10; ++j) {
            o->AddComponent<Spinner>();
            o->AddComponent<Idle>();
        }
    }
    world.StepFrames(3);
    StepSteadyFrames(state, world);
}
BENCHMARK(BM_Update10kComponents)->Unit(benchmark::kMillisecond);

// 10,000 pending named timers that are not due: the per-frame cost of waiting.
void BM_Pending10kTimers(benchmark::State& state) {
    engine::World world;
    world.timers().Reserve(10001);
    Idle* idle = world.CreateObject("T")->AddComponent<Idle>();
    for (int i = 0; i < 10000; ++i) idle->Invoke("Fire", 1e6f + float(i));
    world.StepFrames(3);
    StepSteadyFrames(state, world);
}
BENCHMARK(BM_Pending10kTimers)->Unit(benchmark::kMicrosecond);

// Timers firing and re-arming every frame: schedule plus fire cost, steady state.
void BM_TimerChurn1k(benchmark::State& state) {
    engine::World world;
    world.timers().Reserve(4096);
    std::vector<Idle*> idles;
    for (int i = 0; i < 1000; ++i) idles.push_back(world.CreateObject("T")->AddComponent<Idle>());
    for (Idle* i : idles) i->InvokeRepeating("Fire", 0, 1.0f / 60);
    world.StepFrames(10);
    StepSteadyFrames(state, world);
}
BENCHMARK(BM_TimerChurn1k)->Unit(benchmark::kMicrosecond);

}  // namespace
