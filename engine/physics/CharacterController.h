// CharacterController: an upright capsule moved only by explicit Move calls. It slides along walls,
// climbs steps up to `stepOffset`, walks up slopes up to `slopeLimit`, keeps `skinWidth` clear of what it
// touches, and tells the object's ControllerHitReceiver components about every collider it touched
// during a move. It is a collider too: triggers see it, rays hit it and bodies bump into it; it never
// pushes bodies by itself. Colliders on its own child objects (a carried item) are ignored by its moves.
#pragma once

#include <string_view>

#include "engine/physics/Collider.h"

namespace engine {

class CharacterController : public Collider {
public:
    static constexpr std::string_view kTypeName = "CharacterController";
    static void Reflect(TypeBuilder<CharacterController>& t) {
        t.Base<Collider>();
        t.Field("center", &CharacterController::center);
        t.Field("radius", &CharacterController::radius);
        t.Field("height", &CharacterController::height);
        t.Field("stepOffset", &CharacterController::stepOffset);
        t.Field("slopeLimit", &CharacterController::slopeLimit);
        t.Field("skinWidth", &CharacterController::skinWidth);
        t.Field("minMoveDistance", &CharacterController::minMoveDistance);
    }

    // scene values
    glm::vec3 center{0.0f};    // [Units: m] capsule centre, local
    float radius = 0.5f;       // [Units: m] [Limit: > 0]
    float height = 2.0f;       // [Units: m] [Limit: > 0] end to end
    float stepOffset = 0.3f;   // [Units: m] [Limit: >= 0] tallest step climbed without jumping
    float slopeLimit = 45.0f;  // [Units: degrees] [Limit: 0..90] steepest slope walked up
    // [Units: m] [Limit: > 0] gap kept to what the capsule touches; contacts and triggers see the
    // capsule grown by it, so what the character stands or walks against touches it
    float skinWidth = 0.08f;
    float minMoveDistance = 0.0f;  // [Units: m] [Limit: >= 0] shorter moves are skipped

    // Moves by `motion` (world space, metres) and returns which sides touched something. A disabled or
    // inactive controller does not move (a warning is logged once).
    CollisionFlags Move(const glm::vec3& motion);
    // Moves at `speed` (m/s; its y is ignored) for this frame's time step with gravity applied, and
    // returns isGrounded.
    bool SimpleMove(const glm::vec3& speed);

    // The last move touched something below.
    bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // [Units: m/s] the last move's displacement over the frame's time step.
    glm::vec3 velocity() const { return velocity_; }

    ShapeDesc Describe() const override {
        return {ColliderShape::Character, center, glm::vec3(radius, height, skinWidth)};
    }

private:
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.0f};
    float fallSpeed_ = 0;  // SimpleMove's gravity, [Units: m/s] downwards positive
};

}  // namespace engine
