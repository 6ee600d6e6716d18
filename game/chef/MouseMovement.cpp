/*
 * Turns the movement axes into one controller move per frame: Update scales a camera-relative
 * heading by pace and frame time, then hands it to the shared walking helpers. verticalSpeed
 * carries a fall or jump from frame to frame. Jump sets it before the move, so a key press already
 * counts in that frame.
 */
#include "game/chef/MouseMovement.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "game/chef/GameManagerCheff.h"
#include "game/shell/Required.h"
#include "game/shell/Walking.h"

namespace ChefMouse {

void MouseMovement::Reflect(engine::TypeBuilder<MouseMovement>& t) {
    using M = MouseMovement;
    t.Field("moveSpeed", &M::moveSpeed)
        .Field("turnSpeed", &M::turnSpeed)
        .Field("jumpHeight", &M::jumpHeight)
        .Field("gravity", &M::gravity)
        .Field("deadZone", &M::deadZone)
        .Field("controller", &M::controller)
        .Field("isWalking", &M::isWalking)
        .Field("verticalSpeed", &M::verticalSpeed);
    t.Op("Jump", &M::Jump);
}

void MouseMovement::Awake() {
    if (!controller) controller.Reset(gameObject().GetComponent<engine::CharacterController>());
}

void MouseMovement::Update() {
    engine::CharacterController* body = game::Required(controller, *this, "controller");
    float dt = world().time().deltaTime;
    // Without a controller or elapsed time the frame is skipped whole, and isWalking keeps its
    // last value.
    if (!body || dt <= 0) return;

    bool controls = ControlsShown();
    glm::vec2 axes = controls ? game::walking::MoveAxes(world()) : glm::vec2(0.0f);
    // Axes (1, 1) have length 1.41, capped to 1 so a diagonal gains no pace; travel 0.5 turns the
    // default 2.2 into 1.1.
    float stick = std::min(1.0f, glm::length(axes));
    isWalking = stick > deadZone;
    glm::vec3 heading = isWalking ? game::walking::CameraRelative(world(), axes) : glm::vec3(0.0f);
    if (controls && world().GetSystem<engine::InputSystem>().GetKeyDown("Space")) Jump();
    // Called with a zero heading too, so a standing mouse, or one with hidden controls, still
    // falls.
    game::walking::MoveWithGravity(*body, heading * (moveSpeed * stick * dt), verticalSpeed, gravity, dt);
    if (isWalking) game::walking::FaceTowards(transform(), heading, turnSpeed, dt);
    // Its pace, for the walk and run poses drawn on the desktop.
    if (engine::Animator* anim = gameObject().GetComponent<engine::Animator>())
        if (anim->HasParameter("Speed")) anim->SetFloat("Speed", isWalking ? moveSpeed * stick : 0.0f);
}

void MouseMovement::Jump() {
    engine::CharacterController* body = controller.Get();
    // A press in the air is dropped, sound included, so jumps cannot stack.
    if (!body || !body->isGrounded()) return;
    verticalSpeed = game::walking::JumpSpeed(jumpHeight, gravity);
    if (GameManagerCheff* manager = GameManagerCheff::instance.Get()) manager->CAtJumpSound();
}

// With no manager or no controls object set, walking stays allowed; a hidden parent of the
// controls also stops it.
bool MouseMovement::ControlsShown() const {
    GameManagerCheff* manager = GameManagerCheff::instance.Get();
    if (!manager || !manager->PlayerControlls) return true;
    return manager->PlayerControlls->activeInHierarchy();
}

}  // namespace ChefMouse
