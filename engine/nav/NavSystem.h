// NavSystem: a world's navigation. It builds the mesh from the scene's NavMeshSurface and
// NavMeshObstacle components when a scene loads (through the process-wide NavMeshCache), answers
// mesh queries, and steps every NavMeshAgent once a frame on DetourCrowd. The rules (docs/nav.md):
//  - The mesh builds at OnSceneLoaded, and again before the next query or step after a surface or
//    obstacle is enabled or disabled. Agents' positions are the seeds that decide which islands stay.
//  - Agents step on game time after the components' Update, in the order they were enabled; a frame
//    with no game time (time scale 0) does not move them. Same inputs and frame times, same motion.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavTypes.h"

class dtCrowd;

namespace engine {

class NavMeshAgent;
class World;

class NavSystem : public WorldSystem {
public:
    static constexpr int kOrder = 100;  // after physics, before animation reads the agents' speeds

    explicit NavSystem(World& world);
    ~NavSystem() override;
    static NavSystem& Of(World& world);

    // settings
    NavBuildSettings buildSettings;  // used by the next build
    float destinationSampleRadius =
        1.0f;  // [Units: m] [Limit: > 0] SetDestination and Warp look this far for the mesh

    // the mesh
    const NavMesh& navMesh();  // builds first when the scene's navigation content changed
    // Collects the scene's surfaces, obstacles and agents, builds through the cache and installs the
    // mesh. Logs an error when agents have nothing to walk on or the content is malformed.
    NavBuildResult BuildFromScene();
    // Installs a mesh built elsewhere (tools, tests); it stays until the scene's content changes.
    void SetNavMesh(std::shared_ptr<const NavMesh> mesh);
    // A surface or obstacle changed: rebuild before the next query or step.
    void MarkDirty() { dirty_ = true; }

    // queries (see NavMesh)
    bool SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit);
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path);
    bool Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit);

    int agentCount() const { return int(agents_.size()); }
    int placedAgentCount() const;
    int crowdCapacity() const { return crowdCapacity_; }  // grows as agents are added

    // WorldSystem
    int Order() const override { return kOrder; }
    void OnUpdate(float dt) override;
    void OnSceneLoaded() override;
    void OnSceneUnloading() override;

    // Steps every agent by `dt` of game time now (what OnUpdate does; benchmarks call it directly).
    void StepAgents(float dt);

private:
    friend class NavMeshAgent;

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, const glm::vec3& target);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const glm::vec3& position);

    void EnsureMesh();
    void InstallMesh(std::shared_ptr<const NavMesh> mesh);
    void DestroyCrowd();
    bool CreateCrowd(int capacity, float maxRadius);
    bool PlaceAgent(NavMeshAgent& agent, const glm::vec3& position, float searchRadius);
    void UnplaceAgent(NavMeshAgent& agent);
    bool SnapDestination(NavMeshAgent& agent);
    void RequestMove(NavMeshAgent& agent);
    void ApplyParams(NavMeshAgent& agent);
    void PreStep(NavMeshAgent& agent);
    void PostStep(NavMeshAgent& agent, float dt);

    std::shared_ptr<const NavMesh> mesh_;
    bool dirty_ = true;
    dtCrowd* crowd_ = nullptr;
    int crowdCapacity_ = 0;
    float crowdMaxRadius_ = 0;
    std::vector<NavMeshAgent*> agents_;  // in enable order: the stepping order
};

}  // namespace engine
