// Animation and audio hot paths: a frame of 200 walking animators whose events call a component and
// whose parameters are set every frame, a frame of 64 playing voices, and the SDL callback's mix of
// 32 voices. Steady-state frames must not allocate.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace {

// Two benchmarks step a world once per iteration and one calls the mixer directly. Each world is
// built and run to a steady state before the timing loop, and the allocation count is read just
// before and just after the step, so setup never enters the per-frame figure. Walkers share one
// controller parsed from the text below, whose Walk events reach StepCounter by operation name.
// The mix benchmark needs no world, only an array of voices and an output buffer.
constexpr float kDt = 1.0f / 60.0f;

// With MoveSpeed held at 1, Idle passes to Walk (1 > 0.1) and the way back never opens. Walk loops
// every 0.6 s, or 36 frames, with two events a loop.
constexpr const char* kWalker = R"({
  "parameters": [{"name": "MoveSpeed", "type": "float"}, {"name": "Jump", "type": "trigger"}],
  "layers": [{"name": "Base", "states": [
      {"name": "Idle", "length": 1, "loop": true},
      {"name": "Walk", "length": 0.6, "loop": true,
       "events": [{"time": 0, "op": "FootStep", "arg": 0}, {"time": 0.3, "op": "FootStep", "arg": 1}]},
      {"name": "Jump", "length": 0.4}],
    "transitions": [
      {"from": "Any", "to": "Jump", "conditions": [{"param": "Jump"}]},
      {"from": "Jump", "to": "Walk", "exitTime": 1},
      {"from": "Idle", "to": "Walk", "conditions": [{"param": "MoveSpeed", "op": ">", "value": 0.1}]},
      {"from": "Walk", "to": "Idle", "conditions": [{"param": "MoveSpeed", "op": "<", "value": 0.1}]}]},
    {"name": "Hands", "states": [{"name": "Carry", "loop": true}]}]
})";

class StepCounter : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "StepCounter";
    int steps = 0;
    // Adding foot + 1 makes the event with argument 0 count too: one Walk loop adds 1 + 2 = 3.
    void FootStep(int foot) { steps += foot + 1; }
    // The name must match the "op" of the Walk events in kWalker.
    static void Reflect(engine::TypeBuilder<StepCounter>& t) { t.Op("FootStep", &StepCounter::FootStep); }
};

void BM_AnimatorsFrame(benchmark::State& state) {
    engine::World world;
    std::shared_ptr<const engine::AnimatorController> controller =
        engine::AnimatorController::Parse(kWalker, "anim/walker.anim.json").value;
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* o = world.CreateObject("Walker" + std::to_string(i));
        engine::Animator* a = o->AddComponent<engine::Animator>();
        o->AddComponent<StepCounter>();
        a->SetController(controller);
        a->SetFloat("MoveSpeed", 1.0f);
        animators.push_back(a);
    }
    // Steady state: every timeline is full (it then overwrites its oldest entries in place).
    for (int i = 0;
         i < 100000 && animators.back()->timeline().size() < size_t(engine::Animator::kMaxTimeline); ++i)
        world.Step(kDt);
    long long frames = 0;
    long long allocs = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < animators.size(); ++i) {
            animators[i]->SetFloat("MoveSpeed", 1.0f);
            // Jumps are staggered by index, so each walker jumps once in 120 frames: frame 0
            // triggers walkers 0 and 120, frame 1 only walker 119.
            if ((frames + i) % 120 == 0) animators[i]->SetTrigger("Jump");
        }
        // Setting the parameters above is timed but lies outside this allocation window.
        long long a0 = bench::Allocations();
        world.Step(kDt);
        allocs += bench::Allocations() - a0;
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocs) / double(frames);
}
BENCHMARK(BM_AnimatorsFrame)->Unit(benchmark::kMicrosecond);

void BM_AudioVoicesFrame(benchmark::State& state) {
    engine::World world;
    engine::AudioSystem& audio = world.GetSystem<engine::AudioSystem>();
    // 22050 mono samples at 22050 Hz last one second.
    auto clip = engine::AudioClip::FromSamples("loop", 22050, 1, std::vector<int16_t>(22050, 100));
    for (int i = 0; i < 64; ++i) {
        engine::AudioSource* s =
            world.CreateObject("Speaker" + std::to_string(i))->AddComponent<engine::AudioSource>();
        s->clip = clip;
        // Without looping, the one-second clip would run out after about 60 frames and later
        // frames would have no voices to time.
        s->loop = true;
        s->Play();
    }
    world.StepFrames(10, kDt);
    long long frames = 0;
    long long allocs = 0;
    for (auto _ : state) {
        long long a0 = bench::Allocations();
        world.Step(kDt);
        allocs += bench::Allocations() - a0;
        ++frames;
    }
    state.counters["voices"] = audio.voiceCount();
    state.counters["allocs_per_frame"] = double(allocs) / double(frames);
}
BENCHMARK(BM_AudioVoicesFrame)->Unit(benchmark::kMicrosecond);

void BM_Mix32Voices(benchmark::State& state) {
    auto clip = engine::AudioClip::FromSamples("tone", 22050, 1, std::vector<int16_t>(22050, 100));
    std::vector<engine::MixVoice> voices(32);
    for (size_t i = 0; i < voices.size(); ++i) {
        voices[i].clip = clip;
        voices[i].loop = true;
        voices[i].gain = 0.03f;
        // Pitches run from 0.80 to 1.11, so the voices advance through the shared clip at
        // different rates.
        voices[i].pitch = 0.8f + 0.01f * float(i);
    }
    // 1024 frames of two channels.
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        engine::MixVoices(voices, out, 44100);
        engine::ClipSamples(out);
        benchmark::DoNotOptimize(out.data());
    }
    // The playing time of one buffer, about 23.2 ms, which is the limit to hold the measured mix
    // time against.
    state.counters["buffer_ms"] = 1024.0 * 1000.0 / 44100.0;
}
BENCHMARK(BM_Mix32Voices)->Unit(benchmark::kMicrosecond);

}  // namespace
