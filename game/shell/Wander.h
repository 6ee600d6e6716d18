// Wandering over the navigation mesh, shared by both games' opponents and the cat game's small
// wanderers: a random walkable point near where they stand, and turning towards where they go.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game {

// A wander point: a random point inside the sphere of `radius` around `from` (the world's seeded
// random source), snapped to the nearest walkable point within `radius`. False when the navigation
// mesh has none there; `point` is then untouched.
bool SampleWanderPoint(engine::World& world, const glm::vec3& from, float radius, glm::vec3& point);

// Turns the transform about the vertical axis from its heading towards `point` by `fraction` (0..1).
void TurnTowards(engine::Transform& transform, const glm::vec3& point, float fraction);

}  // namespace game
