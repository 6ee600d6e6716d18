// The cat's per-frame work: walking on its character body, the camera follow, the aim's ray cast and
// the items it sweeps over, in a room with 40 items. A steady frame must allocate nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/CameraFollow.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "game/cat/CatMovement.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/ItemCat.h"
#include "game/cat/PlayerDetectionCat.h"

namespace {

// Builds a room in code, lets it run, then times single world steps while the cat keeps walking
// under fixed input. The cat object carries the body, the item detection and the movement; the
// hold point and the model are its children, and the camera follows its transform. All references
// are wired before the first step, and the input axes are set once, ahead of the warm-up.
constexpr float kFrame = 1.0f / 60.0f;

engine::GameObject* Box(engine::World& world, const std::string& name, glm::vec3 at, glm::vec3 size) {
    engine::GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->size = size;
    return o;
}

void BM_CatWalksAndAims(benchmark::State& state) {
    // Declared before the world, so it is destroyed after it and also covers the world's teardown.
    engine::LogCapture quiet;
    engine::World world;
    // This flag is static and outlives a world, while the benchmark function may be called several
    // times in one process; resetting it gives each run the same start.
    GrannyCat::ItemCat::ItemPicked = false;
    // One unit high and centred at -0.5, the floor has its top at y = 0.
    Box(world, "Floor", {0, -0.5f, 0}, {60, 1, 60});
    auto* manager = world.CreateObject("GameManager")->AddComponent<GrannyCat::GameManagerCat>();
    manager->isgamePlay = false;  // the menu form: no meow timer or countdown, only the cat measured

    engine::GameObject* cat = world.CreateObject("Cat");
    cat->SetTag("Player");
    auto* body = cat->AddComponent<engine::CharacterController>();
    // Half the height of 1, which puts the bottom of the body at the cat's origin, level with the
    // floor.
    body->center = {0, 0.5f, 0};
    body->radius = 0.3f;
    body->height = 1.0f;
    engine::GameObject* hold = world.CreateObject("HoldPoint", &cat->transform());
    hold->transform().SetLocalPosition({0, 0.6f, 0.6f});
    auto* detection = cat->AddComponent<GrannyCat::PlayerDetectionCat>();
    detection->ItemPikPos.Reset(&hold->transform());
    detection->catAnim.Reset(
        world.CreateObject("Model", &cat->transform())->AddComponent<engine::Animator>());
    engine::GameObject* pick = world.CreateObject("PickBtn");
    detection->ItemPikBtn.Reset(pick->AddComponent<engine::Button>());
    detection->Crosshair.Reset(world.CreateObject("Crosshair")->AddComponent<engine::Image>());
    cat->AddComponent<GrannyCat::CatMovement>();

    engine::GameObject* camera = world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    auto* follow = camera->AddComponent<engine::CameraFollow>();
    follow->target.Reset(&cat->transform());

    for (int i = 0; i < 40; ++i) {
        // 40 steps of 0.157 rad make 6.28, one full circle of radius 8. Heights cycle through
        // 0.15, 0.55, 0.95 and 1.35, so only every fourth box starts touching the floor.
        float angle = float(i) * 0.157f;
        engine::GameObject* item =
            Box(world, "Item" + std::to_string(i),
                {8 * std::cos(angle), 0.15f + float(i % 4) * 0.4f, 8 * std::sin(angle)}, glm::vec3(0.3f));
        item->SetTag("Item");
        item->AddComponent<engine::Rigidbody>();
        item->AddComponent<GrannyCat::ItemCat>();
    }

    auto& input = world.GetSystem<engine::InputSystem>();
    input.SetAxis(engine::InputSystem::kVertical, 1);
    input.SetAxis(engine::InputSystem::kHorizontal, 0.35f);
    // Two seconds of play come before the baseline count, keeping setup and first-frame
    // allocations out of the result.
    world.StepFrames(120, kFrame);
    long long before = bench::Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        world.Step(kFrame);
        ++frames;
    }
    // The count spans the whole loop, so even one allocation in 1000 frames shows up as 0.001.
    state.counters["allocs_per_frame"] = double(bench::Allocations() - before) / double(frames);
}
BENCHMARK(BM_CatWalksAndAims)->Unit(benchmark::kMicrosecond);

}  // namespace
