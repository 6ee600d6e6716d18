// Aiming and throwing pieces both games' players share: the crosshair's ray through the centre of the
// main camera's view, the nearest thing along it that is not the player itself (its body, or the item
// in its hands, sit in front of a camera over the shoulder), and the thrower test an item in flight
// uses to leave the hands it was thrown from without landing on them.
#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace game {

// What a player's aim ray hit this frame (cleared on a miss).
struct AimHit {
    engine::Ref<engine::Collider> collider;
    glm::vec3 point{0.0f};
};

// A throw that aims at nothing flies this far along the main camera's view.
inline constexpr float kAimFallbackDistance = 100;  // [Units: m]

// The ray through the centre of the camera's view (where the crosshair sits): from its near plane
// along its forward axis.
engine::Ray CentreRay(const engine::Camera& camera);

// The crosshair's ray of a third-person player: the centre ray, started `behind` short of where the
// view passes the player, so nothing between the camera and the player (a prop behind it, a wall the
// camera leans on) is aimed at and a throw never flies back; what stands beside the player still counts.
engine::Ray PlayerAimRay(const engine::Camera& camera, const engine::Transform& player, float behind);

// The main camera's forward axis; +Z (reported once under `who`) without a main camera.
glm::vec3 MainCameraForward(engine::World& world, std::string_view who);

// `object` is `owner` or sits below it (the player's body, its hands, the item it carries).
bool IsOwnedBy(const engine::GameObject& object, const engine::Transform& owner);

// The nearest hit along `ray` within `range` that `owner` does not own, or null. `hits` is the
// caller's buffer, reused so a frame's aim allocates nothing once it has grown.
const engine::RaycastHit* NearestHitSkipping(engine::World& world, const engine::Ray& ray, float range,
                                             const engine::Transform& owner, engine::RaycastHit& nearest,
                                             std::vector<engine::RaycastHit>& hits);

}  // namespace game
