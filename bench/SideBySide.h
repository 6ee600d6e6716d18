// Steps our wrapper and the bare library in turn, step for step, so their ratio is measured under the
// same machine load; reports each one's time per step, the ratio and our allocations per step.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/AllocationCounter.h"

namespace bench {

template <class Ours, class Raw>
void RunSideBySide(benchmark::State& state, Ours& ours, Raw& raw, int warmSteps) {
    for (int i = 0; i < warmSteps; ++i) {
        ours.Step();
        raw.Step();
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{}, rawTime{};
    long long oursAllocs = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        long long a0 = Allocations();
        Clock::time_point t0 = Clock::now();
        ours.Step();
        Clock::time_point t1 = Clock::now();
        oursAllocs += Allocations() - a0;
        raw.Step();
        Clock::time_point t2 = Clock::now();
        oursTime += t1 - t0;
        rawTime += t2 - t1;
        ++steps;
    }
    if (steps == 0) return;
    state.counters["ours_us"] = std::chrono::duration<double, std::micro>(oursTime).count() / double(steps);
    state.counters["raw_us"] = std::chrono::duration<double, std::micro>(rawTime).count() / double(steps);
    state.counters["ratio"] = double(oursTime.count()) / double(rawTime.count());
    state.counters["allocs_per_step"] = double(oursAllocs) / double(steps);
}

}  // namespace bench
