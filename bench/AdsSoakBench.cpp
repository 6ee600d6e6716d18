// Ad and remote configuration services: the per-frame cost of their pumps while nothing is due
// (which must allocate nothing), and a soak of full rewarded-video cycles on both networks that must
// leave no queued events behind.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/services/ads/NetworkA.h"
#include "engine/services/ads/NetworkM.h"
#include "engine/services/remoteconfig/RemoteConfigService.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// 200 loads waiting on a long delay on each network, a remote configuration service with nothing in
// flight: what the start of every frame costs.
void BM_AdsIdlePump(benchmark::State& state) {
    engine::AdServerSim sim(1);
    engine::NetworkA a(sim);
    engine::NetworkM m(sim);
    engine::RemoteConfigService config({});
    a.Initialize(nullptr);
    m.InitializeSdk();
    sim.Pump(0);
    sim.Behaviour(engine::AdNetwork::A, engine::AdFormat::Interstitial).loadDelay = 1e9;
    sim.Behaviour(engine::AdNetwork::M, engine::AdFormat::Interstitial).loadDelay = 1e9;
    for (int i = 0; i < 200; ++i) {
        a.LoadInterstitial("inter", {}, [](auto, const auto&) {});
        m.LoadInterstitial("inter" + std::to_string(i));
    }
    double now = 0;
    for (int i = 0; i < 3; ++i) sim.Pump(now += kFrame);
    const long long before = bench::Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        sim.Pump(now += kFrame);
        config.Pump();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(bench::Allocations() - before) / double(frames);
    state.counters["pending"] = sim.PendingEventCount();
}
BENCHMARK(BM_AdsIdlePump)->Unit(benchmark::kMicrosecond);

// One iteration: load, show and finish a rewarded video on network M, then on network A.
void BM_AdsRewardedSoak(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::AdServerSim sim(7);
    engine::NetworkA a(sim);
    engine::NetworkM m(sim);
    a.Initialize(nullptr);
    m.InitializeSdk();
    double now = 0;
    sim.Pump(now);
    int64_t rewards = 0;
    m.rewarded.onReceivedReward.Subscribe([&](const std::string&, const engine::NetworkM::Reward&,
                                              const engine::NetworkM::AdInfo&) { ++rewards; });
    std::shared_ptr<engine::NetworkA::RewardedAd> held;
    int64_t cycles = 0;
    for (auto _ : state) {
        m.LoadRewardedAd("m-rewarded");
        sim.Pump(now += kFrame);
        m.ShowRewardedAd("m-rewarded");
        sim.Pump(now += kFrame);
        sim.FinishShowing();
        sim.Pump(now += kFrame);

        a.LoadRewarded("a-rewarded", {}, [&](auto ad, const auto&) { held = std::move(ad); });
        sim.Pump(now += kFrame);
        if (held) held->Show([&](const engine::NetworkA::Reward&) { ++rewards; });
        sim.Pump(now += kFrame);
        sim.FinishShowing();
        sim.Pump(now += kFrame);
        held.reset();
        ++cycles;
    }
    if (rewards != 2 * cycles || sim.PendingEventCount() != 0)
        state.SkipWithError("a cycle lost a reward or left events");
    state.counters["cycles_per_s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_AdsRewardedSoak)->Unit(benchmark::kMicrosecond);

}  // namespace
