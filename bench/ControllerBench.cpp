// The platform character controller's cost over the engine's bare character body: two worlds stepped
// side by side, each a floor and one character running in circles at 50 physics steps a second. The
// bare one moves its CharacterController itself with the same two moves a step (the run, then the
// fall) and carries the same animator, so the ratio is what the controller adds: its ground check,
// camera axes, contacts, animator parameters and input. Target: within 1.1x; a steady step allocates
// nothing.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/SideBySide.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/Camera.h"
#include "game/GameRegistry.h"
#include "game/controller/Inputs.h"
#include "game/controller/MovementCharacterController.h"

namespace {

constexpr float kStep = 0.02f;  // one frame, one physics step
constexpr int kWarmSteps = 100;
constexpr const char* kCharacterAnim = "anim/Controller/character.anim.json";

// Runs the body as a minimal mover would: the run, then gravity with a fall-speed limit.
class BareMover : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "BenchBareMover";
    engine::CharacterController* body = nullptr;
    glm::vec3 run{0.0f};
    float fall = 0;
    void FixedUpdate() override {
        const float dt = world().time().deltaTime;
        body->Move(run * (5 * dt));
        if (fall >= -15) fall -= 30 * dt;
        body->Move(glm::vec3(0, fall * dt, 0));
        if (body->isGrounded()) fall = -15;
    }
};

struct Level {
    engine::World world;
    engine::GameObject* character = nullptr;
    float angle = 0;

    Level() {
        engine::GameObject* floor = world.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->size = {60, 1, 60};
        engine::GameObject* camera = world.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition({0, 10, -8});
        camera->transform().SetEulerAngles({45, 0, 0});
        camera->AddComponent<engine::Camera>();
        character = world.CreateObject("Player");
        character->SetTag("Player");
        character->transform().SetPosition({0, 1.1f, 0});
        character->AddComponent<engine::CharacterController>();
    }
    // The direction of this step's run: a circle of about 8 m.
    glm::vec2 Heading() {
        angle += 0.0125f;
        return {std::cos(angle), std::sin(angle)};
    }
};

struct ControllerRun : Level {
    engine::InputSystem* input = nullptr;
    ControllerRun() {
        character->SetActive(false);
        character->AddComponent<controller::PlayerInput>();
        auto* animator = character->AddComponent<engine::Animator>();
        animator->SetController(kCharacterAnim);
        auto* mover = character->AddComponent<controller::MovementCharacterController>();
        mover->PlayerAnimator.Reset(animator);
        mover->DragForce = {6, 0, 6};
        character->SetActive(true);
        input = &world.GetSystem<engine::InputSystem>();
    }
    void Step() {
        glm::vec2 h = Heading();
        input->SetAxis(engine::InputSystem::kHorizontal, h.x);
        input->SetAxis(engine::InputSystem::kVertical, h.y);
        world.Step(kStep);
    }
};

struct BareRun : Level {
    BareMover* mover = nullptr;
    BareRun() {
        mover = character->AddComponent<BareMover>();
        mover->body = character->GetComponent<engine::CharacterController>();
        // The same animated model, so the engine's animation step weighs on both sides.
        character->AddComponent<engine::Animator>()->SetController(kCharacterAnim);
    }
    void Step() {
        glm::vec2 h = Heading();
        mover->run = glm::vec3(h.x, 0, h.y);
        world.Step(kStep);
    }
};

void BM_ControllerStepOverBareCharacterBody(benchmark::State& state) {
    engine::LogCapture quiet;
    game::RegisterGameComponents();
    ControllerRun ours;
    BareRun bare;
    // A controller that does not run (a missing animator file, input not reaching it) would be timed
    // standing still: refuse to give a figure for it.
    const glm::vec3 start = ours.character->transform().position();
    for (int i = 0; i < 30; ++i) ours.Step();
    if (glm::length(ours.character->transform().position() - start) < 0.5f) {
        state.SkipWithError("the controller's character did not run in its first 30 steps");
        return;
    }
    bench::RunSideBySide(state, ours, bare, kWarmSteps);
}
BENCHMARK(BM_ControllerStepOverBareCharacterBody)->Unit(benchmark::kMicrosecond);

}  // namespace
