// Walking a player character on its CharacterController, shared by the cat and the mouse: the stick
// read relative to the main camera's heading, a frame of motion under gravity, a jump, and turning
// the character to face where it walks.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class CharacterController;
class Transform;
class World;
}  // namespace engine

namespace game::walking {

// The movement axes (x right, y forward) of the input system.
glm::vec2 MoveAxes(engine::World& world);

// Forward on the stick is the main camera's heading on the floor (+Z without a camera): a unit
// direction on the floor, or zero for a centred stick.
glm::vec3 CameraRelative(engine::World& world, const glm::vec2& axes);

// One frame of motion: `horizontal` [Units: m] along the floor and `verticalSpeed` [Units: m/s]
// (upwards positive), pulled down by `gravity` [Units: m/s²]. On the ground the speed rests at a small
// downward value, so the capsule stays pressed to the floor and reports grounded.
void MoveWithGravity(engine::CharacterController& body, const glm::vec3& horizontal, float& verticalSpeed,
                     float gravity, float dt);

// The upward speed that reaches `jumpHeight` [Units: m] under `gravity`.
float JumpSpeed(float jumpHeight, float gravity);

// Turns `t` about the vertical towards `direction`, at most `turnSpeed` [Units: degrees/s] × dt.
void FaceTowards(engine::Transform& t, const glm::vec3& direction, float turnSpeed, float dt);

}  // namespace game::walking
