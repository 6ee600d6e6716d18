// Physics step: 200 awake boxes dropped onto a floor, stepped at 50 Hz through a World and our
// PhysicsSystem next to the same scene on bare Bullet with the same shapes and solver settings (the
// wrapper should cost at most 10% more), with the heap allocations of a steady-state step (which must
// be zero). Also a frame's queries in a furnished room: the aim rays and a character move.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/SideBySide.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kStep = 0.02f;  // [Units: s] 50 Hz
constexpr int kBodies = 200;
constexpr int kSettleSteps = 150;  // 3 s: every box has landed

// Where box i starts: a 10 x 20 grid, 1.5 m apart, dropped from 1 to 3 m.
glm::vec3 Start(int i) {
    return {-7.0f + 1.5f * float(i % 10), 1.0f + 0.25f * float(i % 9), -15.0f + 1.5f * float(i / 10)};
}

struct WrapperRun {
    engine::World world;
    engine::PhysicsSystem& physics = world.GetSystem<engine::PhysicsSystem>();

    WrapperRun() {
        world.time().fixedDeltaTime = kStep;
        engine::GameObject* floor = world.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};
        for (int i = 0; i < kBodies; ++i) {
            engine::GameObject* o = world.CreateObject("Box" + std::to_string(i));
            o->transform().SetPosition(Start(i));
            o->AddComponent<engine::BoxCollider>();
            auto* rb = o->AddComponent<engine::Rigidbody>();
            rb->angularDrag = 0;
            rb->sleepThreshold = 0;  // stay awake
        }
    }
    void Step() { world.Step(kStep); }
};

// The same scene on bare Bullet: the settings PhysicsSystem gives its world and bodies.
struct RawRun {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floorShape{btVector3(20, 0.5f, 20)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btCollisionObject floor;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    RawRun() {
        dynamics.setGravity(btVector3(0, -9.81f, 0));
        dynamics.setForceUpdateAllAabbs(false);
        floor.setCollisionShape(&floorShape);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        dynamics.addCollisionObject(&floor);
        btVector3 inertia;
        boxShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < kBodies; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            glm::vec3 p = Start(i);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            body->setSleepingThresholds(0, 0);
            dynamics.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
    }
    ~RawRun() {
        for (auto& b : bodies) dynamics.removeRigidBody(b.get());
        dynamics.removeCollisionObject(&floor);
    }
    void Step() { dynamics.stepSimulation(kStep, 0, kStep); }
};

void BM_Physics200BoxesOurs(benchmark::State& state) {
    WrapperRun run;
    for (int i = 0; i < kSettleSteps; ++i) run.Step();
    long long before = bench::Allocations();
    int64_t steps = 0;
    for (auto _ : state) {
        run.Step();
        ++steps;
    }
    state.counters["allocs_per_step"] = double(bench::Allocations() - before) / double(steps);
    state.counters["bodies"] = run.physics.SimulatedBodyCount();
}
BENCHMARK(BM_Physics200BoxesOurs)->Unit(benchmark::kMicrosecond);

void BM_Physics200BoxesRawBullet(benchmark::State& state) {
    RawRun run;
    for (int i = 0; i < kSettleSteps; ++i) run.Step();
    for (auto _ : state) run.Step();
}
BENCHMARK(BM_Physics200BoxesRawBullet)->Unit(benchmark::kMicrosecond);

// Both side by side, step for step, so the ratio is measured under the same machine load.
void BM_Physics200BoxesOursOverRaw(benchmark::State& state) {
    WrapperRun ours;
    RawRun raw;
    bench::RunSideBySide(state, ours, raw, kSettleSteps);
}
BENCHMARK(BM_Physics200BoxesOursOverRaw)->Unit(benchmark::kMicrosecond);

// A 20 m room with 200 pieces of furniture and a cat walking in circles: per frame, the aim ray as
// RaycastAll and as Raycast, and one character move (each syncs poses first).
void BM_PhysicsAimAndMoveInRoom(benchmark::State& state) {
    engine::World world;
    auto& physics = world.GetSystem<engine::PhysicsSystem>();
    engine::GameObject* floor = world.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
    for (int i = 0; i < kBodies; ++i) {
        engine::GameObject* o = world.CreateObject("Piece" + std::to_string(i));
        o->transform().SetPosition({-9.5f + 1.0f * float(i % 20), 0.25f, -9.5f + 1.0f * float(i / 20) * 2});
        o->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.5f, 0.4f};
    }
    engine::GameObject* cat = world.CreateObject("Cat");
    cat->transform().SetPosition({0.5f, 0.6f, 0});
    auto* cc = cat->AddComponent<engine::CharacterController>();
    cc->height = 1;
    cc->radius = 0.25f;
    world.StepFrames(5, kStep);
    std::vector<engine::RaycastHit> hits;
    engine::RaycastHit hit;
    long long before = bench::Allocations();
    int64_t frames = 0;
    float angle = 0;
    for (auto _ : state) {
        angle += 0.05f;
        glm::vec3 heading(std::cos(angle), 0, std::sin(angle));
        glm::vec3 eye = cat->transform().position() + glm::vec3(0, 1, 0);
        benchmark::DoNotOptimize(physics.RaycastAll(eye, heading + glm::vec3(0, -0.2f, 0), 8, hits));
        benchmark::DoNotOptimize(physics.Raycast(eye, heading + glm::vec3(0, -0.2f, 0), 8, hit));
        cc->Move(heading * 0.05f + glm::vec3(0, -0.01f, 0));
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(bench::Allocations() - before) / double(frames);
}
BENCHMARK(BM_PhysicsAimAndMoveInRoom)->Unit(benchmark::kMicrosecond);

}  // namespace
