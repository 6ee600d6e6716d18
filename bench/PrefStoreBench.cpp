// Preference store hot paths: a frame's writes and their commit, reads, a flush, and the heap
// allocations of steady-state writes and reads (which must be zero).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace {

constexpr int kFrameWrites = 1000;

// A store file in a fresh temp folder, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        engine::Log::SetEcho(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        store = engine::PrefStore::OpenFile(dir / "prefs.sqlite").store;
        for (int i = 0; i < kFrameWrites; ++i) keys.push_back("BenchKey" + std::to_string(i));
        for (const std::string& key : keys) store->SetInt(key, 0);
        store->Flush();
    }
    ~BenchStore() {
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        engine::Log::SetEcho(true);
    }
    std::filesystem::path dir;
    std::unique_ptr<engine::PrefStore> store;
    std::vector<std::string> keys;
};

void BM_PrefStoreFrameOf1000Writes(benchmark::State& state) {
    BenchStore b;
    int value = 0;
    long long allocations = 0;
    for (auto _ : state) {
        long long start = bench::Allocations();
        ++value;
        for (const std::string& key : b.keys) b.store->SetInt(key, value);
        b.store->CommitFrame();
        allocations += bench::Allocations() - start;
    }
    state.SetItemsProcessed(state.iterations() * kFrameWrites);
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocations) / double(state.iterations()));
}
BENCHMARK(BM_PrefStoreFrameOf1000Writes)->Unit(benchmark::kMicrosecond);

void BM_PrefStoreRead(benchmark::State& state) {
    BenchStore b;
    const std::string& key = b.keys[kFrameWrites / 2];
    for (auto _ : state) benchmark::DoNotOptimize(b.store->GetInt(key));
}
BENCHMARK(BM_PrefStoreRead);

// The read-modify-write every coin change does, on keys that already exist, between commits.
void BM_PrefStoreSteadyWriteRead(benchmark::State& state) {
    BenchStore b;
    b.store->SetFloat("BenchMeter", 0.0f);
    b.store->CommitFrame();
    const std::string& key = b.keys[7];
    // Warm-up: the list of keys pending a commit reaches its working capacity once.
    b.store->SetInt(key, 1);
    b.store->SetFloat("BenchMeter", 1.0f);
    b.store->CommitFrame();
    long long allocations = 0;
    for (auto _ : state) {
        long long start = bench::Allocations();
        b.store->SetInt(key, b.store->GetInt(key) + 1);
        b.store->SetFloat("BenchMeter", b.store->GetFloat("BenchMeter") + 0.5f);
        allocations += bench::Allocations() - start;
    }
    state.counters["allocs_per_write_read"] =
        benchmark::Counter(double(allocations) / double(state.iterations()));
}
BENCHMARK(BM_PrefStoreSteadyWriteRead);

// What a stock change pays: one write, its commit and a durable checkpoint.
void BM_PrefStoreWriteAndFlush(benchmark::State& state) {
    BenchStore b;
    int value = 0;
    for (auto _ : state) {
        b.store->SetInt(b.keys[0], ++value);
        b.store->Flush();
    }
}
BENCHMARK(BM_PrefStoreWriteAndFlush)->Unit(benchmark::kMicrosecond);

// Frames that write, as a game's do: a few keys each frame, then the frame's commit. The WAL grows
// far past the length at which SQLite would checkpoint inside a commit; the store's checkpoints run
// on its own thread instead, so none of them lands in these frames.
void BM_PrefStoreWritingFrames(benchmark::State& state) {
    BenchStore b;
    constexpr int kFrames = 12000;  // a page or more a commit: over ten times SQLite's own threshold
    std::vector<double> frameMs;
    frameMs.reserve(kFrames);
    int checkpointsBefore = b.store->checkpointsOnGameThread();
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            auto t0 = std::chrono::steady_clock::now();
            for (int k = 0; k < 3; ++k) b.store->SetInt(b.keys[size_t((f * 3 + k) % kFrameWrites)], f);
            b.store->CommitFrame();
            auto t1 = std::chrono::steady_clock::now();
            frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
    }
    std::sort(frameMs.begin(), frameMs.end());
    const double p99 = frameMs[frameMs.size() * 99 / 100];
    const double p999 = frameMs[frameMs.size() * 999 / 1000];
    const int inFrames = b.store->checkpointsOnGameThread() - checkpointsBefore;
    state.counters["p99_ms"] = p99;
    state.counters["worst_ms"] = frameMs.back();
    state.counters["checkpoints_in_frames"] = inFrames;
    state.counters["checkpoints"] = b.store->checkpointCount();
    char label[200];
    std::snprintf(label, sizeof label,
                  "%zu writing frames: p99 %.3f ms, p99.9 %.3f ms, worst %.3f ms; %d checkpoints, %d of them "
                  "inside a frame (target 0)",
                  frameMs.size(), p99, p999, frameMs.back(), b.store->checkpointCount(), inFrames);
    state.SetLabel(label);
}
BENCHMARK(BM_PrefStoreWritingFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
