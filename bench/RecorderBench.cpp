// What recording a played session costs: the recorder's work for a frame of play (its time; mouse
// look and the pointer every frame; the movement axes and a key now and then; the scene check after
// the step) against the game's share of the frame, a frame of the restaurant in play with the same
// input. Both are timed in batches, in turn, on thread CPU time. The label gives the recording's share
// against its target and the recording's allocations per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>

#include "bench/AllocationCounter.h"
#include "bench/SideBySide.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/registry/EngineRegistry.h"
#include "engine/scenario/Scenario.h"
#include "engine/scenario/SessionRecorder.h"
#include "game/GameRegistry.h"

namespace {

constexpr double kTargetPercent = 2.0;  // of the game's share of a frame
constexpr float kFrame = 1.0f / 60;
constexpr int kBatch = 32;  // frames a timing covers, so the clock's own cost stays out of the figure

constexpr const char* kInPlay = R"(
pref set ConsentAd 1
pref set newtutorial 1
pref set GameTut 1
pref set Env 0
scene "Cheff n Mouse"
wait 0.5
)";

// Frame n's input, as the desktop gives it.
template <class Sink>
void FrameInput(Sink& to, int n) {
    const float look = (n % 120) < 60 ? 1.0f : -1.0f;
    to.Look(look, 0.5f);
    to.ScreenSize({1280.0f, 720.0f});  // every frame; recorded when it changes
    to.Pointer({640.0f, 360.0f + float(n % 90)});
    if (n % 30 == 0) to.Move(0.3f, (n / 30) % 2 ? 0.0f : 1.0f);
    if (n % 60 == 0) to.Key("E", (n / 60) % 2 == 0);
}

struct GameInput {
    engine::InputSystem& input;
    void Look(float x, float y) { input.AddLook({x, y}); }
    void ScreenSize(glm::vec2 size) { input.SetScreenSize(size); }
    void Pointer(glm::vec2 at) { input.MovePointer(at); }
    void Move(float x, float y) { input.Move(x, y); }
    void Key(const char* name, bool down) { down ? input.PressKey(name) : input.ReleaseKey(name); }
};

void BM_RecordedFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    game::RegisterGameComponents();
    engine::RegisterEngineScenarioCommands();
    engine::World world;
    engine::InstallEngineServices(world);
    world.LoadBuildList(world.contentDir() / "scenes" / "build.json");
    engine::SessionRecorder recorder;
    recorder.Begin(world, "Cheff n Mouse", 1, {});
    std::ostringstream trace;
    engine::ScenarioRunner runner(world, trace);
    runner.SetQuiet(true);
    if (runner.Run(kInPlay, "recorder-setup") != 0) {
        state.SkipWithError(("the scene could not be set up: " + trace.str()).c_str());
        return;
    }
    GameInput game{world.GetSystem<engine::InputSystem>()};
    for (int n = 0; n < 120; ++n) {  // warm: the recorder's texts are known, the scene's pools full
        FrameInput(recorder, n);
        recorder.Step(kFrame);
    }
    using Clock = bench::ThreadCpuClock;
    Clock::duration recording{}, playing{};
    long long allocations = 0;
    int64_t frames = 0;
    int n = 0;
    for (auto _ : state) {
        const long long a0 = bench::Allocations();
        const Clock::time_point t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            FrameInput(recorder, n + i);
            recorder.RecordFrame(kFrame);
            recorder.AfterFrame();
        }
        const Clock::time_point t1 = Clock::now();
        allocations += bench::Allocations() - a0;
        for (int i = 0; i < kBatch; ++i) {
            FrameInput(game, n + i);
            world.Step(kFrame);
        }
        playing += Clock::now() - t1;
        recording += t1 - t0;
        n += kBatch;
        frames += kBatch;
    }
    if (world.activeSceneName() != "Cheff n Mouse") {
        state.SkipWithError("the restaurant did not stay in play for the measured frames");
        return;
    }
    if (frames == 0 || playing.count() == 0) return;
    const double recordingUs = std::chrono::duration<double, std::micro>(recording).count() / double(frames);
    const double playingUs = std::chrono::duration<double, std::micro>(playing).count() / double(frames);
    const double percent = 100.0 * recordingUs / playingUs;
    const double perFrame = double(allocations) / double(frames);
    state.counters["recording_us"] = recordingUs;
    state.counters["game_us"] = playingUs;
    state.counters["recording_percent"] = percent;
    state.counters["allocs_per_frame"] = perFrame;
    char label[200];
    std::snprintf(
        label, sizeof label,
        "recording %.3f us = %.2f %% of the game's %.1f us frame (target < %.1f %%), %.2f allocs/frame "
        "(target 0)",
        recordingUs, percent, playingUs, kTargetPercent, perFrame);
    state.SetLabel(label);
}
BENCHMARK(BM_RecordedFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
