/*
 * Picks random walkable points and turns a transform towards a point by a fraction of the
 * remaining angle, without moving it.
 */
#include "game/shell/Wander.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"

namespace game {

bool SampleWanderPoint(engine::World& world, const glm::vec3& from, float radius, glm::vec3& point) {
    // Written as a negation so that a NaN radius is refused too.
    if (!(radius > 0)) return false;
    const glm::vec3 around = from + world.random().InsideUnitSphere() * radius;
    engine::NavMeshHit hit;
    // The snap may add another radius, so the result can lie up to twice `radius` from `from`.
    if (!engine::NavSystem::Of(world).SamplePosition(around, radius, hit)) return false;
    point = hit.position;
    return true;
}

void TurnTowards(engine::Transform& transform, const glm::vec3& point, float fraction) {
    glm::vec3 direction = point - transform.position();
    direction.y = 0;
    // A point straight above, below or on the transform gives no heading, so the rotation stays.
    if (glm::dot(direction, direction) < 1e-12f) return;
    const glm::quat heading = glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0, 1, 0));
    transform.SetRotation(glm::slerp(transform.rotation(), heading, std::clamp(fraction, 0.0f, 1.0f)));
}

}  // namespace game
