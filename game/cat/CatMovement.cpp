#include "game/cat/CatMovement.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/PlayerDetectionCat.h"

namespace GrannyCat {

namespace {

// Keeps the capsule pressed to the floor so isGrounded holds on flat ground and down slopes.
constexpr float kGroundStick = -1.0f;  // [Units: m/s]

}  // namespace

void CatMovement::Reflect(engine::TypeBuilder<CatMovement>& t) {
    t.Field("moveSpeed", &CatMovement::moveSpeed);
    t.Field("turnSpeed", &CatMovement::turnSpeed);
    t.Field("jumpHeight", &CatMovement::jumpHeight);
    t.Field("gravity", &CatMovement::gravity);
    t.Field("deadZone", &CatMovement::deadZone);
    t.Field("controller", &CatMovement::controller);
    t.Field("playerDetection", &CatMovement::playerDetection);
    t.Field("isWalking", &CatMovement::isWalking);
    t.Field("verticalSpeed", &CatMovement::verticalSpeed);
    t.Op("Jump", &CatMovement::Jump);
}

void CatMovement::Awake() {
    if (!controller) controller.Reset(gameObject().GetComponent<engine::CharacterController>());
    if (!playerDetection) playerDetection.Reset(gameObject().GetComponent<PlayerDetectionCat>());
}

void CatMovement::Update() {
    engine::CharacterController* body = controller.Get();
    if (!body) {
        engine::Log::WarnOnce("CatMovement.controller",
                              "CatMovement: the cat has no CharacterController; it cannot walk");
        return;
    }
    float dt = world().time().deltaTime;
    if (dt <= 0) return;

    bool controls = ControlsShown();
    glm::vec2 axes = controls ? ReadMoveAxes() : glm::vec2(0.0f);
    float stick = std::min(1.0f, glm::length(axes));
    bool walking = stick > deadZone;
    glm::vec3 heading = walking ? CameraRelative(axes) : glm::vec3(0.0f);

    bool grounded = body->isGrounded();
    if (grounded && verticalSpeed < 0) verticalSpeed = kGroundStick;
    if (controls && JumpPressed()) Jump();
    verticalSpeed -= gravity * dt;

    glm::vec3 motion = heading * (moveSpeed * stick * dt);
    motion.y = verticalSpeed * dt;
    body->Move(motion);
    if (body->isGrounded() && verticalSpeed < 0) verticalSpeed = kGroundStick;

    if (walking) FaceTowards(heading, dt);
    SetWalking(walking);
}

void CatMovement::OnDisable() {
    SetWalking(false);
}

void CatMovement::Jump() {
    engine::CharacterController* body = controller.Get();
    if (!body || !body->isGrounded()) return;
    verticalSpeed = std::sqrt(2 * gravity * jumpHeight);
    if (PlayerDetectionCat* cat = playerDetection.Get()) cat->CatJump(true);
    if (GameManagerCat::instance) GameManagerCat::instance->CAtJumpSound();
}

// The cat reads the on-screen controls: while the manager hides them (caught, cut scene) it stands.
bool CatMovement::ControlsShown() const {
    GameManagerCat* manager = GameManagerCat::instance.Get();
    if (!manager || !manager->PlayerControlls) return true;
    return manager->PlayerControlls->activeInHierarchy();
}

// Forward on the stick is the camera's heading on the floor.
glm::vec3 CatMovement::CameraRelative(const glm::vec2& axes) const {
    glm::vec3 forward{0, 0, 1};
    glm::vec3 right{1, 0, 0};
    if (engine::Camera* camera = engine::Camera::Main(world())) {
        glm::vec3 f = camera->transform().forward();
        f.y = 0;
        if (glm::length(f) > 1e-4f) {
            forward = glm::normalize(f);
            right = glm::vec3(forward.z, 0, -forward.x);
        }
    }
    glm::vec3 d = forward * axes.y + right * axes.x;
    float len = glm::length(d);
    return len > 1e-6f ? d / len : glm::vec3(0.0f);
}

void CatMovement::FaceTowards(const glm::vec3& direction, float dt) {
    glm::quat goal = glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0, 1, 0));
    glm::quat current = transform().rotation();
    float angle = glm::degrees(glm::angle(glm::inverse(current) * goal));
    if (angle > 180) angle = 360 - angle;
    float step = turnSpeed * dt;
    transform().SetRotation(angle <= step ? goal : glm::slerp(current, goal, step / angle));
}

void CatMovement::SetWalking(bool walking) {
    if (walking == isWalking) return;
    isWalking = walking;
    if (PlayerDetectionCat* cat = playerDetection.Get()) cat->CatWalk(walking);
    GameManagerCat* manager = GameManagerCat::instance.Get();
    if (!manager) return;
    if (walking)
        manager->FootStepsSound();
    else
        manager->DisableSteps();
}

glm::vec2 CatMovement::ReadMoveAxes() const {
    const auto& input = world().GetSystem<engine::InputSystem>();
    return {input.GetAxis(engine::InputSystem::kHorizontal), input.GetAxis(engine::InputSystem::kVertical)};
}

bool CatMovement::JumpPressed() const {
    return world().GetSystem<engine::InputSystem>().GetKeyDown("Space");
}

}  // namespace GrannyCat
