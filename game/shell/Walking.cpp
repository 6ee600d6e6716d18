/*
 * Turns stick input into character motion. The axes from MoveAxes go through CameraRelative to
 * become a floor direction, which a caller can scale for MoveWithGravity and pass to FaceTowards.
 * The vertical speed belongs to the caller and must be kept between frames, since MoveWithGravity
 * reads and updates it.
 */
#include "game/shell/Walking.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"

namespace game::walking {

namespace {

// Keeps the capsule pressed to the floor so isGrounded holds on flat ground and down slopes.
constexpr float kGroundStick = -1.0f;  // [Units: m/s]

}  // namespace

glm::vec2 MoveAxes(engine::World& world) {
    const auto& input = world.GetSystem<engine::InputSystem>();
    return {input.GetAxis(engine::InputSystem::kHorizontal), input.GetAxis(engine::InputSystem::kVertical)};
}

glm::vec3 CameraRelative(engine::World& world, const glm::vec2& axes) {
    glm::vec3 forward{0, 0, 1};
    glm::vec3 right{1, 0, 0};
    if (engine::Camera* camera = engine::Camera::Main(world)) {
        glm::vec3 f = camera->transform().forward();
        f.y = 0;
        // A camera looking straight up or down has no heading on the floor, so the world axes stay
        // in use.
        if (glm::length(f) > 1e-4f) {
            forward = glm::normalize(f);
            right = glm::vec3(forward.z, 0, -forward.x);
        }
    }
    glm::vec3 d = forward * axes.y + right * axes.x;
    float len = glm::length(d);
    // The stick's tilt is lost here: half and full tilt both give length 1.
    return len > 1e-6f ? d / len : glm::vec3(0.0f);
}

void MoveWithGravity(engine::CharacterController& body, const glm::vec3& horizontal, float& verticalSpeed,
                     float gravity, float dt) {
    if (body.isGrounded() && verticalSpeed < 0) verticalSpeed = kGroundStick;
    verticalSpeed -= gravity * dt;
    glm::vec3 motion = horizontal;
    motion.y = verticalSpeed * dt;
    body.Move(motion);
    // Checked again after the move, so a landing clears the fall speed in the same frame.
    if (body.isGrounded() && verticalSpeed < 0) verticalSpeed = kGroundStick;
}

float JumpSpeed(float jumpHeight, float gravity) {
    // From v² = 2gh: a gravity of 10 and a height of 1.25 give 5.
    return std::sqrt(2 * gravity * jumpHeight);
}

void FaceTowards(engine::Transform& t, const glm::vec3& direction, float turnSpeed, float dt) {
    glm::quat goal = glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0, 1, 0));
    glm::quat current = t.rotation();
    float angle = glm::degrees(glm::angle(glm::inverse(current) * goal));
    // Measures the shorter way round: 270 degrees counts as 90.
    if (angle > 180) angle = 360 - angle;
    float step = turnSpeed * dt;
    t.SetRotation(angle <= step ? goal : glm::slerp(current, goal, step / angle));
}

}  // namespace game::walking
