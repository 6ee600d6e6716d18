// Steps our wrapper and the bare library in turn, step for step, so their ratio is measured under the
// same machine load; reports each one's time per step, the ratio and our allocations per step. Times
// are this thread's CPU time, so a shared machine's descheduling does not land on either side.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>

#include "bench/AllocationCounter.h"

namespace bench {

// A clock of this thread's CPU time, for the side-by-side timings.
struct ThreadCpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadCpuClock>;
    static constexpr bool is_steady = true;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(rep(t.tv_sec) * 1000000000 + t.tv_nsec));
    }
};

template <class Ours, class Raw>
void RunSideBySide(benchmark::State& state, Ours& ours, Raw& raw, int warmSteps) {
    for (int i = 0; i < warmSteps; ++i) {
        ours.Step();
        raw.Step();
    }
    using Clock = ThreadCpuClock;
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
