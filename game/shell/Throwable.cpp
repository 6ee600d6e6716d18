/*
 * Carries a throwable through holding, flight and landing. ThrowTarget picks the point that
 * FlyTowards then closes in on, one call a frame until it returns true. FlyTowards writes the
 * transform directly, while the functions below it act on the rigid body and do nothing when it is
 * null. A body frozen by HoldStill stays so until ReleaseFreezes or Drop lifts the constraints.
 */
#include "game/shell/Throwable.h"

#include <glm/gtx/norm.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/shell/Aim.h"

namespace game::throwable {

namespace {
constexpr float kZeroPointSquared = 1e-10f;  // a hit point this close to the origin means "no hit"
}  // namespace

glm::vec3 ThrowTarget(engine::World& world, const glm::vec3& hitPoint, std::string_view who) {
    if (glm::length2(hitPoint) >= kZeroPointSquared) return hitPoint;
    return MainCameraForward(world, who) * kAimFallbackDistance;
}

bool FlyTowards(engine::Transform& item, const glm::vec3& target, float step) {
    const glm::vec3 position = item.position();
    const glm::vec3 toTarget = target - position;
    const float remaining = glm::length(toTarget);
    // With 0.3 left and a step of 0.5 the item lands exactly on the target. The zero test keeps
    // the division below from running on 0 when the step is negative.
    if (remaining <= step || remaining == 0) {
        item.SetPosition(target);
        return true;
    }
    item.SetPosition(position + toTarget * (step / remaining));
    return false;
}

void HoldStill(engine::Rigidbody* body) {
    if (!body) return;
    body->useGravity = false;
    body->isKinematic = false;
    body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
}

void ReleaseFreezes(engine::Rigidbody* body) {
    if (body) body->SetConstraints(engine::RigidbodyConstraints::None);
}

void SetGravity(engine::Rigidbody* body, bool on) {
    if (body) body->useGravity = on;
}

void Explode(engine::Rigidbody* body, const glm::vec3& from) {
    if (body) body->AddExplosionForce(kExplosionForce, from, kExplosionRadius);
}

void Drop(engine::Rigidbody* body, const glm::vec3& forward) {
    if (!body) return;
    body->SetConstraints(engine::RigidbodyConstraints::None);
    body->useGravity = true;
    body->AddForce(forward * kDropForce, engine::ForceMode::Force);
}

}  // namespace game::throwable
