// Tween hot paths: a frame with 1,000 running tweens, and a frame that starts and ends tweens
// steadily; both must allocate nothing once the pool has grown.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// 1,000 tweens of the kinds the game runs (moves, single-axis scales, rotations, fills, shakes), long
// enough never to end during the benchmark.
void BM_Tween1000Running(benchmark::State& state) {
    engine::World world;
    constexpr float kLong = 1e7f;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* o = world.CreateObject("T");
        engine::Transform& t = o->transform();
        switch (i % 5) {
            case 0:
                engine::Tweens::LocalMove(world, t, glm::vec3(float(i), 1, 2), kLong);
                break;
            case 1:
                engine::Tweens::LocalScaleZ(world, t, 6.0f, kLong).SetEase(engine::Ease::OutBack);
                break;
            case 2:
                engine::Tweens::LocalRotate(world, t, glm::vec3(0, 90, 0), kLong);
                break;
            case 3:
                engine::Tweens::FillAmount(world, o->AddComponent<engine::Image>(), 1.0f, kLong);
                break;
            case 4:
                engine::Tweens::ShakePosition(world, t, 1e4f, 3.0f, 10, 90, true);
                break;
        }
    }
    world.StepFrames(3, kFrame);
    long long before = bench::Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        world.Step(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(bench::Allocations() - before) / double(frames);
    state.counters["active"] = double(world.GetSystem<engine::TweenSystem>().ActiveCount());
}
BENCHMARK(BM_Tween1000Running)->Unit(benchmark::kMicrosecond);

// 20 short tweens started every frame (each lasts 0.1 s, about 120 running at once), each with a
// completion callback that fits in std::function's own storage.
void BM_TweenStartAndComplete(benchmark::State& state) {
    engine::World world;
    std::vector<engine::Transform*> targets;
    for (int i = 0; i < 20; ++i) targets.push_back(&world.CreateObject("T")->transform());
    int completed = 0;
    auto frame = [&] {
        for (engine::Transform* t : targets)
            engine::Tweens::LocalMoveY(world, t, 1.0f, 0.1f).OnComplete([&completed] { ++completed; });
        world.Step(kFrame);
    };
    for (int i = 0; i < 30; ++i) frame();  // the pool grows to its working size
    long long before = bench::Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(bench::Allocations() - before) / double(frames);
    benchmark::DoNotOptimize(completed);
}
BENCHMARK(BM_TweenStartAndComplete)->Unit(benchmark::kMicrosecond);

}  // namespace
