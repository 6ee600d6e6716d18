// Navigation hot paths: building the mesh of a room-sized level, and 50 patrolling agents stepped
// through our NavSystem next to the same 50 on a bare DetourCrowd over the same mesh (the wrapper
// should cost at most 10% more), with the heap allocations of a steady-state step (which must be zero).
#include <benchmark/benchmark.h>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/SideBySide.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavSystem.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kAgents = 50;
constexpr int kWaypoints = 64;
constexpr float kReached = 0.3f;  // [Units: m] a patrol point counts as reached this close

// A 20 m x 15 m living room: floor, four walls, a sofa, tables, shelves, a raised bed top.
engine::NavMeshBuildInput RoomLevel() {
    engine::NavMeshBuildInput in;
    in.AddQuad({-10, 0, -7.5f}, {10, 0, -7.5f}, {10, 0, 7.5f}, {-10, 0, 7.5f});
    auto box = [&](glm::vec3 c, glm::vec3 size, float yawDegrees = 0) {
        in.obstacles.push_back(
            {c, size * 0.5f, glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0))});
    };
    box({0, 1.25f, -7.6f}, {20.4f, 2.5f, 0.2f});
    box({0, 1.25f, 7.6f}, {20.4f, 2.5f, 0.2f});
    box({-10.1f, 1.25f, 0}, {0.2f, 2.5f, 15});
    box({10.1f, 1.25f, 0}, {0.2f, 2.5f, 15});
    box({-6, 0.4f, -5}, {3, 0.8f, 1});            // sofa
    box({-6, 0.25f, -3}, {1.5f, 0.5f, 0.8f});     // coffee table
    box({2, 0.375f, 0}, {2, 0.75f, 1.2f});        // dining table
    box({5, 1, -7}, {3, 2, 0.5f});                // shelves
    box({8, 0.5f, 5}, {1, 1, 1}, 30);             // armchair, turned
    box({-2, 0.5f, 4}, {0.6f, 1, 0.6f}, 45);      // plant
    box({4, 0.9f, 6.5f}, {2.5f, 1.8f, 0.6f});     // wardrobe
    in.AddBox({{-7, 0.3f, 4}, {1, 0.3f, 1.5f}});  // bed: its top is an island
    in.seeds.push_back({0, 0, -2});
    return in;
}

// Open points of the level, from a fixed sequence.
std::vector<glm::vec3> Waypoints(const engine::NavMesh& mesh) {
    std::vector<glm::vec3> points;
    uint32_t state = 12345;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1 << 24);
    };
    while (int(points.size()) < kWaypoints) {
        glm::vec3 p(-9.5f + 19 * next(), 0, -7 + 14 * next());
        engine::NavMeshHit hit;
        if (mesh.SamplePosition(p, 0.2f, hit)) points.push_back(hit.position);
    }
    return points;
}

std::shared_ptr<const engine::NavMesh> RoomMesh() {
    static std::shared_ptr<const engine::NavMesh> mesh = engine::NavMeshBuilder::Build(RoomLevel()).mesh;
    return mesh;
}

void BM_NavMeshBuildRoom(benchmark::State& state) {
    engine::NavMeshBuildInput in = RoomLevel();
    int polys = 0;
    for (auto _ : state) {
        engine::NavBuildResult r = engine::NavMeshBuilder::Build(in);
        polys = r.mesh->walkablePolyCount();
        benchmark::DoNotOptimize(r.mesh.get());
    }
    state.counters["polygons"] = polys;
}
BENCHMARK(BM_NavMeshBuildRoom)->Unit(benchmark::kMillisecond);

// 50 agents patrolling on our NavSystem.
struct WrapperRun {
    engine::World world;
    engine::NavSystem& nav = engine::NavSystem::Of(world);
    std::vector<engine::NavMeshAgent*> agents;
    std::vector<glm::vec3> points;
    std::vector<int> leg;

    WrapperRun() {
        engine::Log::SetEcho(false);
        nav.SetNavMesh(RoomMesh());
        points = Waypoints(*RoomMesh());
        for (int i = 0; i < kAgents; ++i) {
            engine::GameObject* o = world.CreateObject("Walker" + std::to_string(i));
            o->transform().SetPosition(points[size_t(i)]);
            engine::NavMeshAgent* a = o->AddComponent<engine::NavMeshAgent>();
            a->speed = 1.5f;
            agents.push_back(a);
            leg.push_back(i);
            a->SetDestination(Next(i));
        }
        engine::Log::SetEcho(true);
    }
    glm::vec3 Next(int i) {
        leg[size_t(i)] = (leg[size_t(i)] * 7 + 3) % kWaypoints;
        return points[size_t(leg[size_t(i)])];
    }
    void Step() {
        for (int i = 0; i < kAgents; ++i)
            if (agents[size_t(i)]->remainingDistance() < kReached) agents[size_t(i)]->SetDestination(Next(i));
        nav.StepAgents(kDt);
    }
};

// The same patrol on a bare DetourCrowd with the parameters NavSystem hands it.
struct RawRun {
    std::shared_ptr<const engine::NavMesh> mesh = RoomMesh();
    dtCrowd* crowd = dtAllocCrowd();
    std::vector<glm::vec3> points;
    std::vector<int> leg;
    std::vector<glm::vec3> target;

    explicit RawRun(int capacity) {
        crowd->init(capacity, mesh->settings().agentRadius, mesh->detourMesh());
        crowd->getEditableFilter(0)->setIncludeFlags(engine::NavMesh::kPolyFlagWalk);
        points = Waypoints(*mesh);
        dtCrowdAgentParams p{};
        p.radius = 0.3f;
        p.height = 1.8f;
        p.maxAcceleration = 8;
        p.maxSpeed = 1.5f;
        p.collisionQueryRange = p.radius * 12;
        p.pathOptimizationRange = p.radius * 30;
        p.separationWeight = 2;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        for (int i = 0; i < kAgents; ++i) {
            crowd->addAgent(&points[size_t(i)].x, &p);
            leg.push_back(i);
            target.push_back({});
            Retarget(i);
        }
    }
    ~RawRun() { dtFreeCrowd(crowd); }
    void Retarget(int i) {
        leg[size_t(i)] = (leg[size_t(i)] * 7 + 3) % kWaypoints;
        glm::vec3 goal = points[size_t(leg[size_t(i)])];
        const float ext[3] = {1, 1, 1};
        dtPolyRef ref = 0;
        mesh->detourQuery()->findNearestPoly(&goal.x, ext, crowd->getFilter(0), &ref, &target[size_t(i)].x);
        crowd->requestMoveTarget(i, ref, &target[size_t(i)].x);
    }
    void Step() {
        for (int i = 0; i < kAgents; ++i)
            if (dtVdist(crowd->getAgent(i)->npos, &target[size_t(i)].x) < kReached) Retarget(i);
        crowd->update(kDt, nullptr);
    }
};

void BM_Nav50AgentsOurs(benchmark::State& state) {
    WrapperRun run;
    for (int i = 0; i < 120; ++i) run.Step();
    long long before = bench::Allocations();
    int64_t steps = 0;
    for (auto _ : state) {
        run.Step();
        ++steps;
    }
    state.counters["allocs_per_step"] = double(bench::Allocations() - before) / double(steps);
}
BENCHMARK(BM_Nav50AgentsOurs)->Unit(benchmark::kMicrosecond);

void BM_Nav50AgentsRawDetourCrowd(benchmark::State& state) {
    int capacity = WrapperRun().nav.crowdCapacity();
    RawRun run(capacity);
    for (int i = 0; i < 120; ++i) run.Step();
    for (auto _ : state) run.Step();
}
BENCHMARK(BM_Nav50AgentsRawDetourCrowd)->Unit(benchmark::kMicrosecond);

// Both side by side, step for step, so the ratio is measured under the same machine load.
void BM_Nav50AgentsOursOverRaw(benchmark::State& state) {
    WrapperRun ours;
    RawRun raw(ours.nav.crowdCapacity());
    bench::RunSideBySide(state, ours, raw, 120);
}
BENCHMARK(BM_Nav50AgentsOursOverRaw)->Unit(benchmark::kMicrosecond);

}  // namespace
