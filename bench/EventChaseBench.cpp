// A chase in each cat scene full of events, repeated: the cat picks a book and throws it at the granny
// (the hit's sounds, particles, log lines and a new chase), then opens the pause panel and resumes. Every
// frame of the measured cycles, the presses included, must allocate nothing on the heap.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/ScenarioWorld.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/registry/EngineRegistry.h"
#include "engine/scenario/Scenario.h"
#include "engine/ui/Ui.h"
#include "game/GameRegistry.h"

namespace {

// Each cat scene, with where the cat and the granny start each cycle: the cat in reach of the book,
// the granny far enough that the chase the hit starts runs the rest of the cycle without a catch.
struct SceneCase {
    // Run by SetUp before any actor is looked up. The prefs come ahead of the scene command in it,
    // so they are already set when the scene loads.
    const char* setup;
    glm::vec3 cat, granny;
};
// Indexed by the benchmark's argument, so the DenseRange at the registration must cover exactly
// these entries.
const SceneCase kScenes[] = {
    {R"(
pref set FirstOpen 1
pref set StartCut 1
pref set Env 0
scene "Cat Main GamePlay"
wait 0.5
)",
     {-6, 0.02f, -6},
     {-6, 0, 5.5f}},
    {R"(
pref set FirstOpen 1
pref set StartCut 1
pref set Env 1
scene "Cat Main GamePlay_OfficeEnv"
wait 0.5
)",
     {-9, 0.02f, -7},
     {-8, 0, 5}},
    {R"(
pref set FirstOpen 1
pref set StartCut 1
pref set Env 2
scene "Cat Main GamePlay_OutdoorEnv"
wait 0.5
)",
     {-12, 0.02f, -10},
     {-12, 0, 1}},
};

// What one cycle does, by frame.
constexpr int kCycleFrames = 150;
// Each aim comes one frame before its press, so a whole world step runs with the camera turned
// before the button acts on it. The frames must differ from each other, being case labels in
// Drive, and stay below kCycleFrames or they never come up. Pausing at 100 and resuming at 110
// leaves frames 110 to 149 for the chase to go on.
constexpr int kAimItemFrame = 2;
constexpr int kPickFrame = 3;
constexpr int kAimGrannyFrame = 45;
constexpr int kThrowFrame = 46;
constexpr int kPauseFrame = 100;
constexpr int kResumeFrame = 110;
// Warm-up cycles run the same presses, and a refused press still ends the benchmark, but their
// times and allocations are dropped.
constexpr int kWarmCycles = 2;
constexpr int kMeasuredCycles = 8;

// Looked up once before the loop, so that no search by path falls into a measured frame.
struct Actors {
    glm::vec3 catSpot{0}, grannySpot{0};
    engine::Ref<engine::GameObject> cat, granny, grannyAim, book, camera;
    engine::Ref<engine::Button> pick, throwBtn, pause, resume;
    glm::vec3 bookSpot{0};
    glm::quat bookTurn{1, 0, 0, 0};
};

// Goes on after a failed lookup and appends each path to `missing`, so one run names everything
// the scene lacks. The caller must pass an empty string, since the result is simply whether it is
// still empty.
bool FindActors(engine::World& world, Actors& a, std::string& missing) {
    auto object = [&](const char* path, engine::Ref<engine::GameObject>& out) {
        out.Reset(world.FindPath(path));
        if (!out) missing += std::string(" ") + path;
    };
    auto button = [&](const char* path, engine::Ref<engine::Button>& out) {
        engine::GameObject* o = world.FindPath(path);
        // An object that exists but has no Button is reported the same way as an absent one.
        out.Reset(o ? o->GetComponent<engine::Button>() : nullptr);
        if (!out) missing += std::string(" ") + path;
    };
    object("Cat", a.cat);
    object("Granny", a.granny);
    object("Granny/AimPoint", a.grannyAim);
    object("Items/Book1", a.book);
    a.camera.Reset(world.FindWithTag("MainCamera"));
    if (!a.camera) missing += " (main camera)";
    button("Canvas/PlayerControlls/Actions/PickBtn", a.pick);
    button("Canvas/PlayerControlls/Actions/ThrowBtn", a.throwBtn);
    button("Canvas/PlayerControlls/Actions/SettingsBtn", a.pause);
    button("Canvas/SettingsPanel/ResumeBtn", a.resume);
    // Taken before the first throw, this pose is where Drive puts the book back at frame 0 of each
    // cycle.
    if (a.book) {
        a.bookSpot = a.book->transform().position();
        a.bookTurn = a.book->transform().rotation();
    }
    return missing.empty();
}

// The driver's part of frame `f` of a cycle, before the frame runs. False when a press was refused.
bool Drive(Actors& a, int f) {
    switch (f) {
        case 0:
            a.cat->transform().SetPosition(a.catSpot);
            a.granny->transform().SetPosition(a.grannySpot);
            a.book->transform().SetPositionAndRotation(a.bookSpot, a.bookTurn);
            return true;
        case kAimItemFrame:
            a.camera->transform().LookAt(a.book->transform().position());
            return true;
        case kPickFrame:
            return a.pick->Press();
        case kAimGrannyFrame:
            // Read at this frame rather than stored at the start, because she may have moved
            // during the 45 frames since the reset.
            a.camera->transform().LookAt(a.grannyAim->transform().position());
            return true;
        case kThrowFrame:
            return a.throwBtn->Press();
        case kPauseFrame:
            return a.pause->Press();
        case kResumeFrame:
            return a.resume->Press();
        default:
            return true;
    }
}

// Counts lines, not occurrences: a line holding the text twice adds 1. The total includes earlier
// cycles, so callers compare two readings.
int CountLines(std::string_view text) {
    int n = 0;
    for (const engine::LogLine& line : engine::Log::Lines()) n += line.text.find(text) != std::string::npos;
    return n;
}

void BM_CatSceneEventChase(benchmark::State& state) {
    bench::ScenarioWorld scene;
    const SceneCase& sceneCase = kScenes[state.range(0)];
    if (!scene.SetUp(state, sceneCase.setup, "event-chase-setup")) return;
    engine::World& world = scene.world;
    Actors actors;
    actors.catSpot = sceneCase.cat;
    actors.grannySpot = sceneCase.granny;
    std::string missing;
    if (!FindActors(world, actors, missing)) {
        state.SkipWithError(("the scene lacks:" + missing).c_str());
        return;
    }
    engine::AudioSystem* audio = &world.GetSystem<engine::AudioSystem>();
    const float dt = 1.0f / 60;

    std::vector<double> frameMs;
    // Room for 8 * 150 = 1200 samples, so push_back does not grow the vector while the trap may be
    // armed.
    frameMs.reserve(kMeasuredCycles * kCycleFrames);
    long long allocs = 0, worstFrame = 0;
    int allocatingFrames = 0, hits = 0, sounds = 0;
    // Only the variable's presence counts: even an empty value turns the trap on.
    bool trap = std::getenv("PRANK_ALLOC_TRAP") != nullptr;
    for (auto _ : state) {
        for (int cycle = 0; cycle < kWarmCycles + kMeasuredCycles; ++cycle) {
            const bool measured = cycle >= kWarmCycles;
            const int hitsBefore = CountLines("Hit with granny");
            // Without a null device both readings are 0, and the check after the cycle then stops
            // the benchmark for lack of sounds.
            const int soundsBefore = audio && audio->nullDevice() ? audio->nullDevice()->CountPlays() : 0;
            if (measured) bench::ArmAllocationTrap(trap);
            for (int f = 0; f < kCycleFrames; ++f) {
                // The counter is read outside the two clock readings, so the timed span holds just
                // the driver's action and the world step.
                long long before = bench::Allocations();
                auto t0 = std::chrono::steady_clock::now();
                if (!Drive(actors, f)) {
                    // Disarmed before the message is made, so that reporting the failure does not
                    // run under the trap.
                    bench::ArmAllocationTrap(false);
                    char error[120];
                    std::snprintf(error, sizeof error, "a press was refused at frame %d of cycle %d", f,
                                  cycle);
                    state.SkipWithError(error);
                    // After SkipWithError the loop body has to be left explicitly; the library
                    // does not break out of it.
                    return;
                }
                world.Step(dt);
                auto t1 = std::chrono::steady_clock::now();
                long long n = bench::Allocations() - before;
                if (!measured) continue;
                frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
                allocs += n;
                worstFrame = std::max(worstFrame, n);
                allocatingFrames += n > 0;
            }
            // The log scan and the checks below belong to no frame, so they run with the trap off.
            bench::ArmAllocationTrap(false);
            if (!measured) continue;
            // Each cycle must have hit her and played sounds, or the frames measured were not event frames.
            int cycleHits = CountLines("Hit with granny") - hitsBefore;
            int cycleSounds =
                (audio && audio->nullDevice() ? audio->nullDevice()->CountPlays() : 0) - soundsBefore;
            if (cycleHits < 1 || cycleSounds < 1) {
                char error[160];
                std::snprintf(error, sizeof error,
                              "cycle %d: %d hits on the granny and %d sounds (need both)", cycle, cycleHits,
                              cycleSounds);
                state.SkipWithError(error);
                return;
            }
            hits += cycleHits;
            sounds += cycleSounds;
        }
    }
    // Checked after the loop, so the script's own work is not counted. It looks at the state after
    // the last cycle's final frame, 40 frames after the resume press was made.
    if (scene.runner.Run("expect field * Granny.FollowPlayer == true\n", "event-chase-check") != 0) {
        state.SkipWithError(("the granny was not chasing at the end: " + scene.trace.str()).c_str());
        return;
    }
    std::sort(frameMs.begin(), frameMs.end());
    // Needs the sorted order. With 1200 samples the index is 1200 * 99 / 100 = 1188, which leaves
    // 11 slower frames above it. The vector is not empty here, because a cycle that fails returns
    // earlier.
    double p99 = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
    state.counters["p99_ms"] = p99;
    // A total above 0 is only reported, here and in the label; it does not turn into an error.
    state.counters["allocs"] = double(allocs);
    state.counters["allocating_frames"] = allocatingFrames;
    state.counters["hits"] = hits;
    state.counters["sounds"] = sounds;
    char label[200];
    std::snprintf(label, sizeof label,
                  "%zu event frames (%d hits, %d sounds): %lld allocations (target 0), worst frame %lld, "
                  "p99 %.3f ms",
                  frameMs.size(), hits, sounds, allocs, worstFrame, p99);
    state.SetLabel(label);
}
// One iteration already holds all 10 cycles, and frameMs is sized for a single pass. The time the
// library prints covers the warm-up cycles and the log scans too, so p99_ms is the figure for a
// frame.
BENCHMARK(BM_CatSceneEventChase)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
