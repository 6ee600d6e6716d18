/*
 * Works out a spot behind and above the target, shortens it where walls intrude, and turns the
 * camera to the focus point over the target. LateUpdate eases towards that spot, while
 * SnapToTarget jumps to it, and Follow snaps so that a new vehicle does not start with a long
 * glide. Place and Focus read the target unchecked, so callers must test it first.
 */
#include "engine/vehicle/VehicleCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/CameraFollow.h"

namespace engine {

namespace {
constexpr float kRisePerMetreLost = 0.8f;  // [Units: m per m]
}  // namespace

void VehicleCamera::Reflect(TypeBuilder<VehicleCamera>& t) {
    using C = VehicleCamera;
    t.Field("target", &C::target)
        .Field("distance", &C::distance)
        .Field("height", &C::height)
        .Field("lookHeight", &C::lookHeight)
        .Field("smoothing", &C::smoothing)
        .Field("collisionRadius", &C::collisionRadius)
        .Field("obstacleLayers", &C::obstacleLayers);
    t.Op("SnapToTarget", &C::SnapToTarget);
}

glm::vec3 VehicleCamera::Place() const {
    glm::vec3 heading = target->forward();
    heading.y = 0;
    // A target facing straight up or down has no level heading, and normalizing a zero vector
    // would give NaN; world +Z stands in.
    heading = glm::dot(heading, heading) > 1e-8f ? glm::normalize(heading) : glm::vec3(0, 0, 1);
    const glm::vec3 wanted = target->position() - heading * distance + glm::vec3(0.0f, height, 0.0f);
    glm::vec3 place = KeepCameraClear(world(), Focus(), wanted, collisionRadius, obstacleLayers, 0.0f);
    // Pulled in by a wall, the camera rises by what it lost, so it looks down on the car instead of
    // sitting in its roof.
    const float lost = glm::distance(wanted, Focus()) - glm::distance(place, Focus());
    // If the wanted place is 3 m from the focus and a wall leaves 2 m, the camera goes up by 0.8
    // m.
    if (lost > 0) place.y += lost * kRisePerMetreLost;
    return place;
}

glm::vec3 VehicleCamera::Focus() const {
    return target->position() + glm::vec3(0.0f, lookHeight, 0.0f);
}

void VehicleCamera::Follow(Transform* vehicle) {
    target.Reset(vehicle);
    SnapToTarget();
}

void VehicleCamera::SnapToTarget() {
    if (!target) return;
    transform().SetPosition(Place());
    // Turned after the move, since the direction to the focus depends on where the camera now
    // stands.
    transform().LookAt(Focus());
}

void VehicleCamera::LateUpdate() {
    if (!target) {
        // The flag saves building the path strings again on each frame without a target.
        if (!warnedNoTarget_)
            Log::WarnOnce("VehicleCamera.target:" + gameObject().Path(),
                          "VehicleCamera on \"" + gameObject().Path() + "\": no vehicle to follow");
        warnedNoTarget_ = true;
        return;
    }
    const float dt = world().time().deltaTime;
    // The exponential makes the catch-up independent of frame rate: two short frames leave the
    // same remainder as one long one. With smoothing 6 and a 1/60 s frame, about 9.5% of the gap
    // closes.
    const float follow = smoothing <= 0 ? 1.0f : 1.0f - std::exp(-smoothing * dt);
    const glm::vec3 position = transform().position();
    transform().SetPosition(position + (Place() - position) * follow);
    transform().LookAt(Focus());
}

}  // namespace engine
