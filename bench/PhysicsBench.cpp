// Physics step: 200 awake boxes dropped onto a floor, stepped at 50 Hz through a World and our
// PhysicsSystem next to the same scene on bare Bullet with the same shapes and solver settings (the
// wrapper should cost at most 10% more), with the heap allocations of a steady-state step (which must
// be zero). Also a frame's queries in a furnished room: the aim rays and a character move.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdio>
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

// Where box i of n starts: rows of 10 (of 50 past 200 boxes), 1.5 m apart, dropped from 1 to 3 m.
glm::vec3 Start(int i, int n = kBodies) {
    int columns = n <= 200 ? 10 : 50;
    return {-0.75f * float(columns) + 1.5f * float(i % columns), 1.0f + 0.25f * float(i % 9),
            -15.0f + 1.5f * float(i / columns)};
}
constexpr float kFloor = 120;  // [Units: m] the floor's side, wide enough for 2,000 boxes

struct WrapperRun {
    engine::World world;
    engine::PhysicsSystem& physics = world.GetSystem<engine::PhysicsSystem>();

    explicit WrapperRun(int n = kBodies, int statics = 0) {
        world.time().fixedDeltaTime = kStep;
        engine::GameObject* floor = world.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->size = {kFloor, 1, kFloor};
        // Scenery: static colliders placed over each other at one spot away from the boxes.
        for (int i = 0; i < statics; ++i) {
            engine::GameObject* o = world.CreateObject("Static" + std::to_string(i));
            o->transform().SetPosition({-55, 0.5f, -55});
            o->AddComponent<engine::BoxCollider>();
        }
        for (int i = 0; i < n; ++i) {
            engine::GameObject* o = world.CreateObject("Box" + std::to_string(i));
            o->transform().SetPosition(Start(i, n));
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
    btBoxShape floorShape{btVector3(kFloor / 2, 0.5f, kFloor / 2)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btCollisionObject floor;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit RawRun(int n = kBodies) {
        dynamics.setGravity(btVector3(0, -9.81f, 0));
        dynamics.setForceUpdateAllAabbs(false);
        floor.setCollisionShape(&floorShape);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        dynamics.addCollisionObject(&floor);
        btVector3 inertia;
        boxShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < n; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            glm::vec3 p = Start(i, n);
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

// Both side by side, step for step, so the ratio is measured under the same machine load, at 200,
// 1,000 and 2,000 awake boxes. Target: ratio <= 1.10.
void BM_PhysicsBoxesOursOverRaw(benchmark::State& state) {
    int n = int(state.range(0));
    WrapperRun ours(n);
    RawRun raw(n);
    bench::RunSideBySide(state, ours, raw, kSettleSteps);
    char label[64];
    std::snprintf(label, sizeof label, "%d boxes, ratio %.3f (target <= 1.10)", n,
                  state.counters["ratio"].value);
    state.SetLabel(label);
}
BENCHMARK(BM_PhysicsBoxesOursOverRaw)->Arg(200)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// What resting static colliders cost a step: 200 awake boxes with 1,000 statics piled at one spot,
// side by side with the same boxes without them. Target: 0 per static (the ratio 1.0).
void BM_PhysicsStaticCollidersCost(benchmark::State& state) {
    constexpr int kStatics = 1000;
    WrapperRun with(kBodies, kStatics);
    WrapperRun without(kBodies, 0);
    bench::RunSideBySide(state, with, without, kSettleSteps);
    double perStaticNs = (state.counters["ours_us"].value - state.counters["raw_us"].value) * 1e3 / kStatics;
    state.counters["ns_per_static"] = perStaticNs;
    char label[96];
    std::snprintf(label, sizeof label, "%d statics: %.2f ns a static a step (target 0)", kStatics,
                  perStaticNs);
    state.SetLabel(label);
}
BENCHMARK(BM_PhysicsStaticCollidersCost)->Unit(benchmark::kMicrosecond);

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
