// The physics both games' throwable items share: holding still in the hand, flying straight to the
// aimed point, and the pushes of a landing, a hit or a drop. Each game's item keeps its own rules for
// what its contacts mean.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class Rigidbody;
class Transform;
class World;
}  // namespace engine

namespace game::throwable {

inline constexpr float kExplosionForce = 200;  // [Units: N] the push of a landing, a hit or a knock
inline constexpr float kExplosionRadius = 5;   // [Units: m]
inline constexpr float kDropForce = 400;       // [Units: N] forward push of a drop, for one physics step

// Where a throw flies: the aimed point, or, when the aim met nothing (a zero point), the point 100
// units from the world origin along the main camera's view (reported once under `who` without one).
glm::vec3 ThrowTarget(engine::World& world, const glm::vec3& hitPoint, std::string_view who);

// One frame of flight: moves `item` towards `target` by at most `step` without overshooting; true once
// it stands on the target.
bool FlyTowards(engine::Transform& item, const glm::vec3& target, float step);

// Held in the hand: gravity off, not kinematic, every axis frozen, at rest. A null body is skipped.
void HoldStill(engine::Rigidbody* body);
void ReleaseFreezes(engine::Rigidbody* body);
void SetGravity(engine::Rigidbody* body, bool on);
// The explosion push from the body's own position.
void Explode(engine::Rigidbody* body, const glm::vec3& from);
// A drop: unfrozen, falling, pushed along `forward`.
void Drop(engine::Rigidbody* body, const glm::vec3& forward);

}  // namespace game::throwable
