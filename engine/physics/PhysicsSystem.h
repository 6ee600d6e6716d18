// PhysicsSystem: the world's physics service on Bullet, reached with world.GetSystem<PhysicsSystem>().
// Each fixed step it (1) syncs every collider and body from its transform, (2) steps the simulation,
// (3) writes dynamic bodies back to their transforms, (4) collects contact changes and (5) hands them
// to the components of both objects. Queries (rays, sweeps, overlaps) see the state after the last sync;
// by default they sync first (autoSyncTransforms). docs/physics.md has the rules.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Layers.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Rigidbody;
class CharacterController;

namespace detail {
struct PhysicsImpl;
}  // namespace detail

class PhysicsSystem : public WorldSystem {
public:
    static constexpr float kMaxQueryDistance = 1.0e5f;  // [Units: m] longer rays are cut here

    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    int Order() const override { return -100; }  // contacts are delivered before other systems step
    void OnFixedStep(float dt) override;

    // settings
    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& g);  // [Units: m/s²] default (0, -9.81, 0)
    // Queries report trigger volumes unless told otherwise (QueryTriggerInteraction::UseGlobal).
    bool queriesHitTriggers = true;
    // Queries and character moves sync poses from transforms first, so they see code's latest moves.
    bool autoSyncTransforms = true;

    // Applies every pending collider and body change and reads every pose from its transform.
    void SyncTransforms();

    // Rays. The direction need not be unit length; a zero or non-finite one finds nothing (logged once).
    // A ray that starts inside a collider does not report that collider.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 LayerMask mask = Layers::kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kMaxQueryDistance,
                 LayerMask mask = Layers::kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first; returns the count. `hits` is cleared first.
    int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                   std::vector<RaycastHit>& hits, LayerMask mask = Layers::kDefaultRaycastLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along the ray; colliders it starts in are not reported.
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                    RaycastHit& hit, LayerMask mask = Layers::kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere; returns the count. `results` is cleared first.
    int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                      LayerMask mask = Layers::kAll,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Bodies and colliders in the physics world now (tests, benchmarks, tools).
    int SimulatedColliderCount() const;
    int SimulatedBodyCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    friend struct detail::PhysicsImpl;

    void AddCollider(Collider& c);
    // `destroying`: the collider goes for good; otherwise its proxy is kept for its next enable.
    void RemoveCollider(Collider& c, bool destroying = false);
    void DropParked(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void PrepareQuery();

    std::unique_ptr<detail::PhysicsImpl> impl_;
};

// Registers every physics component type for loading by name.
void RegisterPhysicsComponents();

}  // namespace engine
