/*
 * Keeps a camera at an orbiting offset from its target. Each LateUpdate adds the look input to yaw
 * and pitch, moves base_ a share of the way to the target, then has Place and Focus turn base_
 * into a camera position and a point to look at. Place passes its result through KeepCameraClear,
 * which shortens the way when an obstacle is hit. placed_ and rejoining_ carry over between frames
 * and decide whether the camera jumps to its place or glides there.
 */
#include "engine/input/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {

// Closer than this the camera would sit inside the target's head; it stops there instead.
constexpr float kMinDistance = 0.3f;  // [Units: m]
constexpr float kRejoined = 0.01f;    // [Units: m] gliding back ends this close to the rig's place

}  // namespace

void CameraFollow::Reflect(TypeBuilder<CameraFollow>& t) {
    t.Field("target", &CameraFollow::target)
        .Field("offset", &CameraFollow::offset)
        .Field("lookOffset", &CameraFollow::lookOffset)
        .Field("shoulder", &CameraFollow::shoulder)
        .Field("smoothing", &CameraFollow::smoothing)
        .Field("orbitWithLook", &CameraFollow::orbitWithLook)
        .Field("lookSensitivity", &CameraFollow::lookSensitivity)
        .Field("minPitch", &CameraFollow::minPitch)
        .Field("maxPitch", &CameraFollow::maxPitch)
        .Field("yaw", &CameraFollow::yaw)
        .Field("pitch", &CameraFollow::pitch)
        .Field("collisionRadius", &CameraFollow::collisionRadius)
        .Field("obstacleLayers", &CameraFollow::obstacleLayers)
        .Op("SnapToTarget", &CameraFollow::SnapToTarget);
}

// With a target set, its heading replaces whatever yaw was loaded. The pitch is kept but forced
// into its limits, because Place uses it unchecked.
void CameraFollow::Start() {
    if (target) yaw = target->eulerAngles().y;
    pitch = std::clamp(pitch, minPitch, maxPitch);
}

void CameraFollow::OnEnable() {
    // The first enable places the camera at once; later ones glide back from wherever it was parked.
    rejoining_ = placed_;
}

// Only the yaw turns the shoulder, so pitching the view leaves the focus where it is.
glm::vec3 CameraFollow::Focus(const glm::vec3& base) const {
    return base + Transform::Euler(glm::vec3(0.0f, yaw, 0.0f)) * shoulder + lookOffset;
}

glm::vec3 KeepCameraClear(World& world, const glm::vec3& from, const glm::vec3& wanted, float radius,
                          const std::vector<std::string>& layers, float minDistance) {
    // A radius of zero or less turns the collision test off.
    if (radius <= 0) return wanted;
    PhysicsSystem* physics = world.FindSystem<PhysicsSystem>();
    if (!physics) return wanted;
    const glm::vec3 along = wanted - from;
    const float distance = glm::length(along);
    // Guards the division below: a way of almost no length has no direction.
    if (distance < 1e-4f) return wanted;
    const glm::vec3 direction = along / distance;
    LayerMask mask = 0;
    // A name that is no known layer adds no bit to the mask.
    for (const std::string& name : layers)
        if (const int layer = Layers::NameToLayer(name); layer >= 0) mask |= LayerMask(1) << layer;
    RaycastHit hit;
    if (!physics->SphereCast(from, radius, direction, distance, hit, mask, QueryTriggerInteraction::Ignore))
        return wanted;
    // With minDistance 0.3 and a way of 4, a hit at 2.5 puts the camera 2.5 from `from`, and a hit
    // at 0.1 puts it at 0.3. If the way is only 0.2, the inner min keeps it from overshooting
    // `wanted`.
    return from + direction * std::max(hit.distance, std::min(minDistance, distance));
}

glm::vec3 CameraFollow::Place(const glm::vec3& base) const {
    const glm::vec3 wanted = base + Transform::Euler(glm::vec3(0.0f, yaw, 0.0f)) * shoulder +
                             Transform::Euler(glm::vec3(pitch, yaw, 0.0f)) * offset;
    // From the target's head, so a wall beside the shoulder also pulls the camera in.
    return KeepCameraClear(world(), base + lookOffset, wanted, collisionRadius, obstacleLayers, kMinDistance);
}

void CameraFollow::TurnWithLook() {
    if (!orbitWithLook) return;
    const InputSystem* input = world().FindSystem<InputSystem>();
    if (!input) return;
    const glm::vec2 look = input->GetLookDelta();
    // fmod keeps the yaw from growing without end and keeps its sign: 350 + 20 gives 10, -350 - 20
    // gives -10.
    yaw = std::fmod(yaw + look.x * lookSensitivity, 360.0f);
    pitch = std::clamp(pitch - look.y * lookSensitivity, minPitch, maxPitch);
}

// base_ jumps along with the camera; otherwise the next LateUpdate would go on smoothing from the
// old position. Clearing rejoining_ ends a glide in progress.
void CameraFollow::SnapToTarget() {
    if (!target) return;
    base_ = target->position();
    placed_ = true;
    rejoining_ = false;
    transform().SetPosition(Place(base_));
    transform().LookAt(Focus(base_));
}

void CameraFollow::LateUpdate() {
    if (!target) {
        if (!warnedNoTarget_)
            Log::WarnOnce("CameraFollow.target:" + gameObject().Path(),
                          "CameraFollow on \"" + gameObject().Path() + "\": no target to follow");
        warnedNoTarget_ = true;
        return;
    }
    TurnWithLook();
    const float dt = world().time().deltaTime;
    // The exponential makes the catch-up independent of the frame rate: with smoothing 10, a frame
    // of 0.1 s closes about 63% of the gap, the same as two frames of 0.05 s towards a resting
    // target.
    const float follow = smoothing <= 0 ? 1.0f : 1.0f - std::exp(-smoothing * dt);
    if (!placed_) {
        base_ = target->position();
        placed_ = true;
    }
    base_ += (target->position() - base_) * follow;
    glm::vec3 place = Place(base_);
    // The glide blends from where the camera stands now and ends once the blended place is within
    // kRejoined of the real one. With smoothing 0 the share is 1, so it ends in a single frame.
    if (rejoining_) {
        const glm::vec3 position = transform().position();
        place = position + (place - position) * follow;
        rejoining_ = glm::distance(place, Place(base_)) > kRejoined;
    }
    transform().SetPosition(place);
    transform().LookAt(Focus(base_));
}

}  // namespace engine
