// MovementCharacterController: runs a player character on the engine's CharacterController, relative
// to the main camera (the stick's x along the camera's right, its y along the camera's flattened
// forward; the character faces where it moves), with gravity and a fall-speed limit, sliding down
// slopes steeper than SlopeLimit, jump and one double jump, a dash with a cool-down, a jetpack that
// burns fuel, a slow fall, riding platforms tagged "Platform", pushing loose bodies, swimming and drag
// per axis. Other components change it through the hooks below (speed, control lock, inversion,
// fuel, ability switches).
//
// Every frame (Update), in this order:
//   1 ground check (a ray down of half the body's height + 0.2, or the body's own grounded flag)
//   2 read Inputs   3 inversion swaps jump and dash and negates the axes
//   4 jump / dash unless carrying   5 jetpack and the slow-fall toggle (control on), else axes 0
//   6 the dash cool-down falls by one physics step   7 "Running"   8 the platform's move and turn
// Every physics step (FixedUpdate), in this order:
//   1 jetpack flame and slow fall   2 camera axes   3 the move   4 the slide push off a too-steep
//   contact of the last step   5 the run move   6 the slope check   7 facing   8 gravity (0 vertical
//   speed while swimming)   9 drag   10 the velocity move   11 "Grounded"
// Contacts of the body's moves (OnControllerColliderHit) pick the platform stood on and push bodies.
//
// Robustness: a square root of a negative number (a positive Gravity, a negative jump height or
// jetpack force) is taken as 0 and warned once, so the character never gets a NaN speed; a drag whose
// step factor (1 + drag x step) is 0 or less is refused at start with a warning (that axis gets 0);
// LookAtTarget at the character's own position does nothing.
#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Reflect.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine

namespace controller {

class Inputs;
class HoldObjects;

class MovementCharacterController : public engine::Component, public engine::ControllerHitReceiver {
public:
    static constexpr std::string_view kTypeName = "MovementCharacterController";
    static void Reflect(engine::TypeBuilder<MovementCharacterController>& t);

    // movement
    float RunningSpeed = 5;       // [Units: m/s] [Limit: >= 0]
    float SlopeLimit = 45;        // [Units: degrees] steepest walkable slope
    float SlideFriction = 0.3f;   // [Limit: 0..1] how much a too-steep slope resists sliding
    float Gravity = -30;          // [Units: m/s²] vertical acceleration, negative pulls down
    float MaxDownYVelocity = 15;  // [Units: m/s] gravity stops adding past this fall speed
    bool CanControl = true;       // input is obeyed
    // jump and dash
    bool CanJump = true;
    float JumpHeight = 2;  // [Units: m]
    bool CanDoubleJump = true;
    bool CanDash = true;
    float DashCooldown = 3;  // [Units: s] configured cool-down; from the start on, what remains of it
    float DashForce = 5;     // the dash lasts DashForce / 10 seconds
    // jetpack and slow fall
    bool Jetpack = true;
    float JetPackMaxFuelCapacity = 90;
    float JetPackFuel = 0;
    float JetPackForce = 0;      // [Units: m] lift, as a height
    float FuelConsumeSpeed = 0;  // [Units: fuel/s] while flying
    bool HaveSlowFall = false;
    float SlowFallSpeed = 1.5f;         // [Units: m/s] sink speed
    float SlowFallForwardSpeed = 0.1f;  // [Units: m per physics step] forward drift
    // pushing and drag
    bool PushInFixedDirections = false;  // set pushed bodies' velocity instead of applying a force
    float PushPower = 2;
    glm::vec3 DragForce{0.0f};  // [Units: 1/s] per axis
    // state other components read and set
    bool HoldingObject = false;
    bool Swimming = false;
    engine::Ref<engine::Animator> PlayerAnimator;
    engine::Ref<engine::Transform> LowZonePosition;  // where the jump effect appears (the feet)
    std::string JumpEffect, DashEffect;              // prefab paths, may be empty
    engine::Ref<engine::GameObject> JetPackObject, SlowFallObject;
    engine::Ref<Inputs> PlayerInputs;
    engine::Ref<engine::Transform> CurrentActivePlatform;

    // hooks
    void Jump(float jumpHeight);
    void Dash();
    void ChangeSpeed(float speed);
    void ChangeSpeedInTime(float speedPlus, float time);
    void ResetOriginalSpeed();
    void InvertPlayerControls(float invertTime);
    void AddFuel(float fuel);
    void LookAtTarget(engine::GameObject* target);
    void ActivateDeactivateJump(bool active) { CanJump = active; }
    void ActivateDeactivateDoubleJump(bool active);
    void ActivateDeactivateDash(bool active) { CanDash = active; }
    void ActivateDeactivateSlowFall(bool active) { HaveSlowFall = active; }
    void ActivateDeactivateJetpack(bool active) { Jetpack = active; }
    // Disables the body and the control for `time` seconds. The sequence runs on the character, so a
    // caller that goes away meanwhile (a teleporter switched off) still gives the control back.
    void DeactivatePlayerControlByTime(float time);

    // state, read (and set up) by tests and scenarios
    bool isGrounded() const { return _isGrounded; }
    void SetGrounded(bool grounded) { _isGrounded = grounded; }
    bool invertedControl() const { return _invertedControl; }
    void SetInvertedControl(bool inverted) { _invertedControl = inverted; }
    bool slowFalling() const { return _slowFall; }
    void SetSlowFalling(bool slowFall) { _slowFall = slowFall; }
    bool doubleJumpReady() const { return _doubleJump; }
    void SetDoubleJumpReady(bool ready) { _doubleJump = ready; }
    const glm::vec3& velocity() const { return _velocity; }
    float verticalVelocity() const { return _velocity.y; }
    void SetVerticalVelocity(float v) { _velocity.y = v; }
    float yaw() const;  // [Units: degrees] the character's heading
    void SetYaw(float degrees);
    // The character's position one axis at a time, for scenarios (setting one moves it).
    float positionX() const;
    float positionY() const;
    float positionZ() const;
    void SetPositionX(float x);
    void SetPositionY(float y);
    void SetPositionZ(float z);
    float originalRunningSpeed() const { return _originalRunningSpeed; }
    engine::CharacterController* body() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

private:
    void CheckGroundStatus();
    void FlyByJetPack();
    void SlowFall();
    void UpdateMovingPlatform();
    void FollowPlatform();
    void SetRunningAnimation(bool running);
    void SetGroundedState();
    void SetJumpAnimation();
    void SetDashAnimation();
    engine::Coroutine Dashing(float time);
    engine::Coroutine ModifySpeedByTime(float speedPlus, float time);
    engine::Coroutine InvertControls(float invertTime);
    engine::Coroutine ControlLock(float time);
    void ShowObject(const engine::Ref<engine::GameObject>& object, bool show);
    void Spawn(const std::string& prefab, const glm::vec3& position, const glm::quat& rotation);
    // √(height × −2 × gravity), or 0 (warned once) when that is the root of a negative number.
    float LaunchSpeed(float height, std::string_view what) const;
    bool BodyEnabled() const;

    glm::vec3 _moveDirection{0.0f};
    glm::vec3 _activeGlobalPlatformPoint{0.0f}, _activeLocalPlatformPoint{0.0f};
    glm::quat _activeGlobalPlatformRotation{1, 0, 0, 0}, _activeLocalPlatformRotation{1, 0, 0, 0};
    engine::Ref<engine::Transform> _characterTransform;
    engine::Ref<engine::CharacterController> _controller;
    engine::Ref<HoldObjects> _holdObjects;
    glm::vec3 _velocity{0.0f};
    float _horizontal = 0, _vertical = 0;
    bool _jump = false, _dash = false, _flyJetPack = false, _slowFall = false;
    engine::Ref<engine::Transform> _cameraTransform;
    glm::vec3 _forward{0.0f}, _right{0.0f};
    float _originalRunningSpeed = 0, _dashCooldown = 0, _gravity = 0;
    bool _doubleJump = false, _invertedControl = false, _isCorrectGrounded = false, _isGrounded = false,
         _activeFall = false;
    glm::vec3 _hitNormal{0.0f}, _move{0.0f}, _direction{0.0f};
    bool _followingPlatform = false;  // inside the platform's carry move
};

// SwimmingController: switches the character's swimming on inside trigger volumes tagged "Water".
class SwimmingController : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "SwimmingController";
    static void Reflect(engine::TypeBuilder<SwimmingController>& t);

    engine::Ref<controller::MovementCharacterController> MovementCharacterController;  // the character's

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void SetSwimming(bool swimming);
    int _waterContacts = 0;
};

}  // namespace controller
