// A desktop frame of the home scene at 1280 x 720 on the offscreen renderer (Mesa's software
// rasteriser when there is no GPU): the world's step, the scene and UI drawing and the wait for the
// picture (glFinish), and the game logic's share of the frame.
#include <benchmark/benchmark.h>

#if PRANK_HAVE_GL

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/registry/EngineRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/StillCasters.h"
#include "game/GameRegistry.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 200;  // measured desktop frames
// [Units: ms] the desktop frame's budget with the sun's shadows: what the frame cost before the models
// and shadows, on an idle machine of 15 cores.
constexpr double kFrameBudgetMs = 18.0;

struct Desktop {
    std::unique_ptr<engine::gl::GlWindow> window;
    std::unique_ptr<engine::gl::GlRenderer> renderer;
    std::string error;
};

Desktop& SharedDesktop() {
    static Desktop d = [] {
        Desktop made;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::gl::WindowOptions o;
        o.hidden = true;
        o.vsync = false;
        auto window = engine::gl::GlWindow::Create(o);
        made.error = window.message;
        made.window = std::move(window.value);
        if (made.window) {
            auto renderer = engine::gl::GlRenderer::Create(*made.window, PRANK_CONTENT_DIR);
            made.error = renderer.message;
            made.renderer = std::move(renderer.value);
        }
        return made;
    }();
    return d;
}

// The home scene after a second of play, or null with the reason.
std::unique_ptr<engine::World> HomeScene(std::string& why) {
    game::RegisterGameComponents();
    auto world = std::make_unique<engine::World>();
    engine::InstallEngineServices(*world);
    if (!world->LoadBuildList(world->contentDir() / "scenes" / "build.json").ok) {
        why = "no build list";
        return nullptr;
    }
    world->prefs().SetInt("FirstOpen", 1);
    world->prefs().SetInt("StartCut", 1);
    world->LoadScene("Cat Main GamePlay");
    if (!world->lastLoadStatus().ok || world->activeSceneName() != "Cat Main GamePlay") {
        why = "the home scene did not load";
        return nullptr;
    }
    if (engine::Camera* c = engine::Camera::Main(*world)) c->screenSize = {1280, 720};
    world->Advance(1.0f, kFrame);
    return world;
}

void DrawFrame(Desktop& d, engine::World& world) {
    d.renderer->BeginFrame(world);
    engine::gl::UiPointer none;
    none.available = false;
    d.renderer->DrawUi(world, none);
    d.renderer->EndFrame();
    glFinish();  // the software rasteriser works here: count the picture, not just the commands
}

void BM_HomeSceneDesktopFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    Desktop& d = SharedDesktop();
    if (!d.renderer) {
        state.SkipWithError(("no OpenGL 3.3 context: " + d.error).c_str());
        return;
    }
    std::string why;
    auto world = HomeScene(why);
    if (!world) {
        state.SkipWithError(why.c_str());
        return;
    }
    // Argument 0 draws without the sun's shadow pass, to tell its share of the frame.
    d.renderer->scene().castShadows = state.range(0) != 0;
    // The first frame compiles the shaders and uploads the meshes, and the still shapes join their
    // batches after a while: those frames are drawn before the measured ones.
    for (int i = 0; i <= engine::gl::StillCasters::kSettleFrames; ++i) {
        world->Step(kFrame);
        DrawFrame(d, *world);
    }
    using Clock = std::chrono::steady_clock;
    double game = 0, draw = 0;
    long long drawAllocs = 0, drawAllocsFirstHalf = 0;
    int drawn = 0, rebuilds = 0;
    const bool trap = std::getenv("PRANK_ALLOC_TRAP") != nullptr;
    std::vector<double> frameMs;
    frameMs.reserve(size_t(state.max_iterations));
    for (auto _ : state) {
        const auto a = Clock::now();
        world->Step(kFrame);
        const auto b = Clock::now();
        const long long before = bench::Allocations();
        bench::ArmAllocationTrap(trap && drawn >= kFrames / 2);
        DrawFrame(d, *world);
        bench::ArmAllocationTrap(false);
        drawAllocs += bench::Allocations() - before;
        if (++drawn == kFrames / 2) drawAllocsFirstHalf = drawAllocs;
        const auto c = Clock::now();
        game += std::chrono::duration<double>(b - a).count();
        draw += std::chrono::duration<double>(c - b).count();
        frameMs.push_back(std::chrono::duration<double, std::milli>(c - a).count());
        rebuilds += d.renderer->scene().stats().shadowRebuilds;
    }
    const double frames = double(state.iterations());
    std::sort(frameMs.begin(), frameMs.end());
    const double share = 100.0 * game / (game + draw);
    state.counters["game_ms"] = game / frames * 1e3;
    state.counters["draw_ms"] = draw / frames * 1e3;
    state.counters["p99_frame_ms"] = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
    state.counters["game_share_pct"] = share;
    state.counters["shapes"] = d.renderer->scene().stats().shapes;
    state.counters["draw_calls"] = d.renderer->scene().stats().drawCalls;
    state.counters["culled"] = d.renderer->scene().stats().culled;
    state.counters["shadow_rebuilds"] = double(rebuilds);
    state.counters["draw_allocs"] = double(drawAllocs);
    state.counters["draw_allocs_second_half"] = double(drawAllocs - drawAllocsFirstHalf);
    char label[200];
    std::snprintf(
        label, sizeof label,
        "frame %.1f ms (target <= %.0f), game share %.2f %% (target < 2 %%); %lld allocations drawing "
        "(target 0)",
        (game + draw) / frames * 1e3, kFrameBudgetMs, share, drawAllocs);
    state.SetLabel(label);
    d.renderer->scene().castShadows = true;
}
// A fixed count of frames (a few seconds on the software rasteriser) so the 99th percentile exists.
BENCHMARK(BM_HomeSceneDesktopFrame)
    ->ArgName("shadows")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFrames);

// The same frame's game logic alone (what a headless run pays).
void BM_HomeSceneStepOnly(benchmark::State& state) {
    engine::LogCapture quiet;
    std::string why;
    auto world = HomeScene(why);
    if (!world) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) world->Step(kFrame);
}
BENCHMARK(BM_HomeSceneStepOnly)->Unit(benchmark::kMillisecond);

}  // namespace

#endif
