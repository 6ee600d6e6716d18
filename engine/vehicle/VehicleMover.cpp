/*
 * Each update turns the axes into a signed speed, the speed and steering into a yaw, and the
 * result into a move along the level heading. The order matters: steering uses the new speed, and
 * the move uses the new rotation. After a move through the controller, side contact feeds back
 * into the speed, which the next update starts from. When not driven, both axes read as zero and
 * drag takes over.
 */
#include "engine/vehicle/VehicleMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/vehicle/VehicleCamera.h"

namespace engine {

namespace {

// Speed changes by at most `step` towards `wanted`.
float Approach(float current, float wanted, float step) {
    // The min and max stop it overshooting: from 3.9 towards 4.0 in steps of 0.08 it goes to 3.98,
    // then exactly 4.0.
    if (current < wanted) return std::min(current + step, wanted);
    return std::max(current - step, wanted);
}

}  // namespace

void VehicleMover::Reflect(TypeBuilder<VehicleMover>& t) {
    using V = VehicleMover;
    t.Field("maxSpeed", &V::maxSpeed)
        .Field("reverseSpeed", &V::reverseSpeed)
        .Field("acceleration", &V::acceleration)
        .Field("braking", &V::braking)
        .Field("drag", &V::drag)
        .Field("turnSpeed", &V::turnSpeed)
        .Field("throttleAxis", &V::throttleAxis)
        .Field("steerAxis", &V::steerAxis)
        .Field("driving", &V::driving)
        .Field("speed", &V::speed);
    t.Op("StartDriving", &V::StartDriving).Op("StopDriving", &V::StopDriving);
}

void VehicleMover::StartDriving() {
    driving = true;
}

void VehicleMover::StopDriving() {
    driving = false;
    speed = 0;
}

void VehicleMover::Update() {
    const float dt = world().time().deltaTime;
    // No time has passed, so speed and position stay as they are.
    if (dt <= 0) return;
    float throttle = 0, steer = 0;
    if (driving) {
        if (const InputSystem* input = world().FindSystem<InputSystem>()) {
            throttle = std::clamp(input->GetAxis(throttleAxis), -1.0f, 1.0f);
            steer = std::clamp(input->GetAxis(steerAxis), -1.0f, 1.0f);
        }
    }
    if (throttle > 0) {
        // Throttle against the motion uses braking: at -1 m/s, with braking 8 and a 0.1 s step,
        // speed becomes -0.2. Half throttle aims for half of maxSpeed, so a faster car slows down
        // to it.
        speed = Approach(speed, throttle * maxSpeed, (speed < 0 ? braking : acceleration) * dt);
    } else if (throttle < 0) {
        speed = Approach(speed, throttle * reverseSpeed, (speed > 0 ? braking : acceleration) * dt);
    } else {
        speed = Approach(speed, 0.0f, drag * dt);
    }

    Transform& self = transform();
    // The maxSpeed test also protects the division below.
    if (speed != 0 && steer != 0 && maxSpeed > 0) {
        // Reversing turns the other way, as a real car does.
        const float turn = steer * turnSpeed * dt * std::clamp(speed / maxSpeed, -1.0f, 1.0f);
        // Multiplying on the left turns the car about the world's up axis, even when it is tilted.
        // At 2 of 4 m/s with full steer, turnSpeed 110 and a 0.02 s step, the turn is 1.1 degrees.
        self.SetRotation(Transform::Euler(glm::vec3(0.0f, turn, 0.0f)) * self.rotation());
    }
    glm::vec3 heading = self.forward();
    heading.y = 0;
    // A car pointing straight up or down has no level direction to normalize, so it does not move.
    if (glm::dot(heading, heading) < 1e-8f) return;
    const glm::vec3 velocity = glm::normalize(heading) * speed;
    CharacterController* body = gameObject().GetComponent<CharacterController>();
    if (body && body->isActiveAndEnabled()) {
        // Runs at zero speed too, unlike the direct move below, so a parked car still goes through
        // its controller.
        body->SimpleMove(velocity);
        // Against a wall the car keeps only the speed it made along its heading: head-on it stops,
        // a glancing touch slides on.
        if (HasFlag(body->collisionFlags(), CollisionFlags::Sides)) {
            glm::vec3 made = body->velocity();
            made.y = 0;
            const float along = glm::dot(made, glm::normalize(heading));
            // The clamp lets a collision reduce the speed but not raise or reverse it: at 4 m/s, a
            // measured 1.5 is kept, while -0.3 becomes 0.
            speed = speed > 0 ? std::clamp(along, 0.0f, speed) : std::clamp(along, speed, 0.0f);
        }
    } else if (speed != 0) {
        self.Translate(velocity * dt);
    }
}

void RegisterVehicleComponents() {
    RegisterComponent<VehicleMover>();
    RegisterComponent<VehicleCamera>();
}

}  // namespace engine
