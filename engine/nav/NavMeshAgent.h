// NavMeshAgent: moves its object over the navigation mesh towards a destination. The NavSystem steps
// every agent once a frame, after the components' Update (docs/nav.md): the agent's tunables are
// read then, so a change made in Update takes effect in the same frame; the object's position and
// facing are written from the agent afterwards. Moving the object by hand is a Warp.
//
// An agent acts only while enabled and active. Disabling it drops its path; enabling it places it
// on the mesh again where its object stands.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavTypes.h"

namespace engine {

class NavSystem;

class NavMeshAgent : public Component {
public:
    static constexpr std::string_view kTypeName = "NavMeshAgent";
    static void Reflect(TypeBuilder<NavMeshAgent>& t);

    // steering
    float speed = 3.5f;           // [Units: m/s] [Limit: >= 0] top speed along the path
    float angularSpeed = 120.0f;  // [Units: degrees/s] [Limit: >= 0] how fast the facing turns to the heading
    float acceleration = 8.0f;    // [Units: m/s^2] [Limit: >= 0] speeding up and braking
    float stoppingDistance = 0.0f;  // [Units: m] [Limit: >= 0] arrived when this close to the destination
    float radius = 0.3f;            // [Units: m] [Limit: > 0] body size other agents steer round
    float height = 1.8f;            // [Units: m] [Limit: > 0]
    // True: stands where it is (velocity zero) and keeps its path; false: goes on along the path.
    bool isStopped = false;

    // Finds the mesh within NavSystem::destinationSampleRadius of `target` and heads for that point.
    // False, logged once per agent, and the current path kept, when the point is not finite, off the
    // mesh, or the agent is disabled or not on the mesh itself.
    bool SetDestination(const glm::vec3& target);
    // Drops the path; the agent brakes to a stand.
    void ResetPath();
    // Moves the agent (and its object) to the mesh point nearest `position`, dropping its path.
    // False, with nothing changed, when there is no mesh near it.
    bool Warp(const glm::vec3& position);

    // From a successful SetDestination until ResetPath, Warp, disable or a mesh rebuild without the
    // destination; true also after arrival.
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }  // paths are usable at once
    // Along the path's next corners to the destination [Units: m]; 0 with no path.
    float remainingDistance() const { return hasPath_ ? remainingDistance_ : 0.0f; }
    NavMeshPathStatus pathStatus() const { return pathStatus_; }
    // [Units: m/s] world space, as moved in the last step.
    glm::vec3 velocity() const { return velocity_; }
    // The destination on the mesh; with no path, where the agent stands.
    glm::vec3 destination() const;
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;

    // crowd slot, -1 while off the mesh
    int crowdIndex_ = -1;
    // path
    bool hasPath_ = false;
    bool arrived_ = false;
    glm::vec3 destination_{0.0f};
    NavPolyRef destinationRef_ = 0;
    float remainingDistance_ = 0;
    NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathInvalid;
    glm::vec3 velocity_{0.0f};
    // what the system last handed the crowd and wrote to the transform
    float appliedSpeed_ = -1, appliedAcceleration_ = -1, appliedRadius_ = -1, appliedHeight_ = -1;
    bool appliedStopped_ = false;
    bool moveRequested_ = false;       // the crowd has our destination as its target
    bool destinationChanged_ = false;  // hand the destination to the crowd at the next step
    glm::vec3 placedPosition_{0.0f};
    bool placementFailed_ = false;
    unsigned warned_ = 0;  // NavSystem's warning bits: each problem is logged once per agent
};

}  // namespace engine
