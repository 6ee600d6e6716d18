/*
 * Turns the movement axes into one move, one turn and one walking state per frame. Update reads
 * the input, lets Jump set verticalSpeed, passes that speed to the gravity move and then reports
 * the pose. SetWalking acts only on a change, so footsteps are started and stopped once per walk
 * and not on every frame.
 */
#include "game/cat/CatMovement.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/PlayerDetectionCat.h"
#include "game/shell/Walking.h"

namespace GrannyCat {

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
    // A reference set in the scene is kept; only an unset one is looked up on the same object.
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
    // With no time passed nothing moves, and a jump press in such a frame is not read.
    if (dt <= 0) return;

    bool controls = ControlsShown();
    glm::vec2 axes = controls ? game::walking::MoveAxes(world()) : glm::vec2(0.0f);
    // Axes of (1, 1) have length 1.41 and are capped at 1, so a diagonal gives no extra speed.
    // Axes of (0.3, 0.4) give 0.5, which at moveSpeed 2.5 reports 1.25 to the pose.
    float stick = std::min(1.0f, glm::length(axes));
    bool walking = stick > deadZone;
    glm::vec3 heading = walking ? game::walking::CameraRelative(world(), axes) : glm::vec3(0.0f);

    // Jumping comes before the move, so the new verticalSpeed already counts in this frame.
    if (controls && JumpPressed()) Jump();
    // This runs with a zero heading too, so gravity still acts on a cat that stands or whose
    // controls are hidden.
    game::walking::MoveWithGravity(*body, heading * (moveSpeed * stick * dt), verticalSpeed, gravity, dt);

    if (walking) game::walking::FaceTowards(transform(), heading, turnSpeed, dt);
    SetWalking(walking);
    if (PlayerDetectionCat* cat = playerDetection.Get()) cat->CatPose(walking ? moveSpeed * stick : 0.0f);
}

void CatMovement::OnDisable() {
    // Update no longer runs once the component is disabled, so the walk and its footsteps are
    // ended here.
    SetWalking(false);
}

void CatMovement::Jump() {
    engine::CharacterController* body = controller.Get();
    // A jump in mid-air is refused, which also keeps its pose and sound from starting.
    if (!body || !body->isGrounded()) return;
    verticalSpeed = game::walking::JumpSpeed(jumpHeight, gravity);
    if (PlayerDetectionCat* cat = playerDetection.Get()) cat->CatJump(true);
    if (GameManagerCat::instance) GameManagerCat::instance->CAtJumpSound();
}

// The cat reads the on-screen controls: while the manager hides them (caught, cut scene) it stands.
bool CatMovement::ControlsShown() const {
    GameManagerCat* manager = GameManagerCat::instance.Get();
    // Without a manager or a controls object the controls count as shown, so the cat can still
    // walk.
    if (!manager || !manager->PlayerControlls) return true;
    return manager->PlayerControlls->activeInHierarchy();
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

bool CatMovement::JumpPressed() const {
    return world().GetSystem<engine::InputSystem>().GetKeyDown("Space");
}

}  // namespace GrannyCat
