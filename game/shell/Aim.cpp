/*
 * Builds aim rays from a camera and finds what they strike. PlayerAimRay takes the ray from
 * CentreRay and moves its start forward, and NearestHitSkipping casts a given ray and uses
 * IsOwnedBy to reject the owner's own objects. MainCameraForward supplies a bare direction, with a
 * fixed fallback.
 */
#include "game/shell/Aim.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace game {

engine::Ray CentreRay(const engine::Camera& camera) {
    return camera.ScreenPointToRay(camera.screenSize * 0.5f);
}

engine::Ray PlayerAimRay(const engine::Camera& camera, const engine::Transform& player, float behind) {
    engine::Ray ray = CentreRay(camera);
    // The dot product is the player's distance along the ray, given a unit direction. A player 4
    // ahead with `behind` 1 skips 3; one 0.5 ahead gives -0.5, clamped to 0 so the origin never
    // moves backwards.
    const float skip = std::max(0.0f, glm::dot(player.position() - ray.origin, ray.direction) - behind);
    ray.origin += ray.direction * skip;
    return ray;
}

glm::vec3 MainCameraForward(engine::World& world, std::string_view who) {
    if (engine::Camera* camera = engine::Camera::Main(world)) return camera->transform().forward();
    engine::Log::WarnOnce(std::string(who) + ".MainCamera",
                          std::string(who) + ": the scene has no main camera; throws fly along +Z");
    return {0, 0, 1};
}

bool IsOwnedBy(const engine::GameObject& object, const engine::Transform& owner) {
    return &object.transform() == &owner || object.transform().IsChildOf(owner);
}

const engine::RaycastHit* NearestHitSkipping(engine::World& world, const engine::Ray& ray, float range,
                                             const engine::Transform& owner, engine::RaycastHit& nearest,
                                             std::vector<engine::RaycastHit>& hits) {
    auto& physics = world.GetSystem<engine::PhysicsSystem>();
    if (!physics.Raycast(ray.origin, ray.direction, range, nearest)) return nullptr;
    if (!IsOwnedBy(*nearest.gameObject, owner)) return &nearest;
    // Rare with the camera above the player's head: look past the player for what lies behind it.
    physics.RaycastAll(ray.origin, ray.direction, range, hits);
    // The first unowned entry wins, so this relies on hits ordered by distance. The result points
    // into `hits` and lasts only until that buffer changes.
    for (const engine::RaycastHit& h : hits)
        if (!IsOwnedBy(*h.gameObject, owner)) return &h;
    return nullptr;
}

}  // namespace game
