/*
 * Moves a character by input, gravity, contacts and moving platforms. Update checks the ground,
 * reads the input, starts jumps, dashes and jetpack thrust, then carries the character along with
 * its platform. FixedUpdate turns the stored axes into a camera-relative move and applies gravity
 * and drag to `_velocity`. Contacts from those moves set `_hitNormal` and CurrentActivePlatform,
 * which later steps read. Timed coroutines change CanControl, Gravity and RunningSpeed and restore
 * them, the last two from values saved in Start and Awake. SwimmingController sets the flag that
 * stops vertical speed in water.
 */
#include "game/controller/MovementCharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/controller/HoldObjects.h"
#include "game/controller/Inputs.h"

namespace controller {

namespace {

constexpr glm::vec3 kUp(0, 1, 0);
constexpr float kGroundRayExtra = 0.2f;    // [Units: m] beyond half the body's height
constexpr float kPlatformMinMove = 0.01f;  // [Units: m] smaller platform moves are not followed
constexpr float kTiny = 1e-5f;

// Vectors too short to have a reliable direction become zero, which avoids a division by zero and
// NaN positions later.
glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    float length = glm::length(v);
    return length > kTiny ? v / length : glm::vec3(0.0f);
}

// Keeps only the turn about the vertical axis of a rotation.
glm::quat YawOnly(const glm::quat& rotation) {
    // Turns the forward axis, flattens it and reads the angle back: a forward of (1, 0, 0) gives
    // atan2(1, 0), or 90 degrees. A rotation that points straight up or down has no heading and
    // gives the identity.
    glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    forward.y = 0;
    if (glm::length(forward) <= kTiny) return glm::quat(1, 0, 0, 0);
    return engine::Transform::Euler({0, glm::degrees(std::atan2(forward.x, forward.z)), 0});
}

// Ignores the height part of the direction. A zero direction would come out as 0 degrees, a turn
// to +z, so callers test the length first.
glm::quat FacingOf(const glm::vec3& direction) {
    return engine::Transform::Euler({0, glm::degrees(std::atan2(direction.x, direction.z)), 0});
}

// The shortest rotation taking unit vector `from` to unit vector `to`.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    // Rounding can push the dot product of unit vectors just past 1, where acos returns NaN.
    float d = glm::clamp(glm::dot(from, to), -1.0f, 1.0f);
    if (d > 1 - 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 axis = glm::cross(from, to);
    // Parallel vectors were handled above, so a vanishing cross product means opposite ones. Any
    // perpendicular axis then serves for the half turn; the second try covers a `from` that lies
    // along x itself.
    if (glm::length(axis) <= kTiny) {
        axis = glm::cross(from, glm::vec3(1, 0, 0));
        if (glm::length(axis) <= kTiny) axis = glm::cross(from, glm::vec3(0, 0, 1));
    }
    return glm::angleAxis(std::acos(d), glm::normalize(axis));
}

float AngleFromUp(const glm::vec3& normal) {
    float length = glm::length(normal);
    // Jump clears the contact normal to zero, and that must read as flat ground rather than divide
    // by zero.
    if (length <= 0) return 0;
    return glm::degrees(std::acos(glm::clamp(glm::dot(normal / length, kUp), -1.0f, 1.0f)));
}

}  // namespace

void MovementCharacterController::Reflect(engine::TypeBuilder<MovementCharacterController>& t) {
    t.Field("RunningSpeed", &MovementCharacterController::RunningSpeed);
    t.Field("SlopeLimit", &MovementCharacterController::SlopeLimit);
    t.Field("SlideFriction", &MovementCharacterController::SlideFriction);
    t.Field("Gravity", &MovementCharacterController::Gravity);
    t.Field("MaxDownYVelocity", &MovementCharacterController::MaxDownYVelocity);
    t.Field("CanControl", &MovementCharacterController::CanControl);
    t.Field("CanJump", &MovementCharacterController::CanJump);
    t.Field("JumpHeight", &MovementCharacterController::JumpHeight);
    t.Field("CanDoubleJump", &MovementCharacterController::CanDoubleJump);
    t.Field("CanDash", &MovementCharacterController::CanDash);
    t.Field("DashCooldown", &MovementCharacterController::DashCooldown);
    t.Field("DashForce", &MovementCharacterController::DashForce);
    t.Field("Jetpack", &MovementCharacterController::Jetpack);
    t.Field("JetPackMaxFuelCapacity", &MovementCharacterController::JetPackMaxFuelCapacity);
    t.Field("JetPackFuel", &MovementCharacterController::JetPackFuel);
    t.Field("JetPackForce", &MovementCharacterController::JetPackForce);
    t.Field("FuelConsumeSpeed", &MovementCharacterController::FuelConsumeSpeed);
    t.Field("HaveSlowFall", &MovementCharacterController::HaveSlowFall);
    t.Field("SlowFallSpeed", &MovementCharacterController::SlowFallSpeed);
    t.Field("SlowFallForwardSpeed", &MovementCharacterController::SlowFallForwardSpeed);
    t.Field("PushInFixedDirections", &MovementCharacterController::PushInFixedDirections);
    t.Field("PushPower", &MovementCharacterController::PushPower);
    t.Field("DragForce", &MovementCharacterController::DragForce);
    t.Field("HoldingObject", &MovementCharacterController::HoldingObject);
    t.Field("Swimming", &MovementCharacterController::Swimming);
    t.Field("PlayerAnimator", &MovementCharacterController::PlayerAnimator);
    t.Field("LowZonePosition", &MovementCharacterController::LowZonePosition);
    t.Field("JumpEffect", &MovementCharacterController::JumpEffect);
    t.Field("DashEffect", &MovementCharacterController::DashEffect);
    t.Field("JetPackObject", &MovementCharacterController::JetPackObject);
    t.Field("SlowFallObject", &MovementCharacterController::SlowFallObject);
    t.Field("PlayerInputs", &MovementCharacterController::PlayerInputs);
    t.Field("CurrentActivePlatform", &MovementCharacterController::CurrentActivePlatform);
    // Read by scenarios: the vertical speed and the state the frame steps keep.
    t.Property("VerticalVelocity", &MovementCharacterController::verticalVelocity,
               &MovementCharacterController::SetVerticalVelocity);
    t.Property("InvertedControl", &MovementCharacterController::invertedControl,
               &MovementCharacterController::SetInvertedControl);
    t.Property("SlowFalling", &MovementCharacterController::slowFalling,
               &MovementCharacterController::SetSlowFalling);
    t.Property("Grounded", &MovementCharacterController::isGrounded,
               &MovementCharacterController::SetGrounded);
    t.Property("DoubleJumpReady", &MovementCharacterController::doubleJumpReady,
               &MovementCharacterController::SetDoubleJumpReady);
    t.Property("Yaw", &MovementCharacterController::yaw, &MovementCharacterController::SetYaw);
    t.Property("PositionX", &MovementCharacterController::positionX,
               &MovementCharacterController::SetPositionX);
    t.Property("PositionY", &MovementCharacterController::positionY,
               &MovementCharacterController::SetPositionY);
    t.Property("PositionZ", &MovementCharacterController::positionZ,
               &MovementCharacterController::SetPositionZ);
    t.Op("Jump", &MovementCharacterController::Jump);
    t.Op("Dash", &MovementCharacterController::Dash);
    t.Op("ChangeSpeed", &MovementCharacterController::ChangeSpeed);
    t.Op("ChangeSpeedInTime", &MovementCharacterController::ChangeSpeedInTime);
    t.Op("ResetOriginalSpeed", &MovementCharacterController::ResetOriginalSpeed);
    t.Op("InvertPlayerControls", &MovementCharacterController::InvertPlayerControls);
    t.Op("AddFuel", &MovementCharacterController::AddFuel);
    t.Op("LookAtTarget", &MovementCharacterController::LookAtTarget);
    t.Op("ActivateDeactivateJump", &MovementCharacterController::ActivateDeactivateJump);
    t.Op("ActivateDeactivateDoubleJump", &MovementCharacterController::ActivateDeactivateDoubleJump);
    t.Op("ActivateDeactivateDash", &MovementCharacterController::ActivateDeactivateDash);
    t.Op("ActivateDeactivateSlowFall", &MovementCharacterController::ActivateDeactivateSlowFall);
    t.Op("ActivateDeactivateJetpack", &MovementCharacterController::ActivateDeactivateJetpack);
    t.Op("DeactivatePlayerControlByTime", &MovementCharacterController::DeactivatePlayerControlByTime);
}

float MovementCharacterController::yaw() const {
    return transform().eulerAngles().y;
}

// Clears pitch and roll as well, so the character stands upright afterwards.
void MovementCharacterController::SetYaw(float degrees) {
    transform().SetEulerAngles({0, degrees, 0});
}

float MovementCharacterController::positionX() const {
    return transform().position().x;
}
float MovementCharacterController::positionY() const {
    return transform().position().y;
}
float MovementCharacterController::positionZ() const {
    return transform().position().z;
}
void MovementCharacterController::SetPositionX(float x) {
    glm::vec3 p = transform().position();
    transform().SetPosition({x, p.y, p.z});
}
void MovementCharacterController::SetPositionY(float y) {
    glm::vec3 p = transform().position();
    transform().SetPosition({p.x, y, p.z});
}
void MovementCharacterController::SetPositionZ(float z) {
    glm::vec3 p = transform().position();
    transform().SetPosition({p.x, p.y, z});
}

engine::CharacterController* MovementCharacterController::body() const {
    return _controller.Get();
}

// Guards the moves made in this file: a missing body or one disabled by ControlLock is not moved.
bool MovementCharacterController::BodyEnabled() const {
    engine::CharacterController* b = _controller.Get();
    return b && b->isActiveAndEnabled();
}

// set-up

void MovementCharacterController::Awake() {
    // An input source set in the scene wins. Otherwise the lookup by the base type finds whichever
    // implementation sits on the character.
    if (!PlayerInputs) PlayerInputs.Reset(gameObject().GetComponent<Inputs>());
    _controller.Reset(gameObject().GetComponent<engine::CharacterController>());
    _holdObjects.Reset(gameObject().GetComponent<HoldObjects>());
    _characterTransform.Reset(&transform());
    // Sprint and speed zones return to this value, so the scene's RunningSpeed has to be in place
    // before Awake.
    _originalRunningSpeed = RunningSpeed;
    if (!_controller)
        engine::Log::Warning("MovementCharacterController on " + gameObject().Path() +
                             ": no CharacterController on the character; it cannot move");
    // A step divides the velocity by (1 + drag x step): at or below 0 it would flip or blow it up.
    const float step = world().time().fixedDeltaTime;
    // The test is written as "not above 0" so that a NaN drag is caught too. With a 0.02 s step a
    // drag of -50 gives 1 - 1 = 0 and is replaced by 0.
    for (int axis = 0; axis < 3; ++axis)
        if (!(1 + DragForce[axis] * step > 0)) {
            engine::Log::Warning("MovementCharacterController on " + gameObject().Path() + ": DragForce " +
                                 "xyz"[axis] + " " + engine::Format::Shortest(DragForce[axis]) +
                                 " makes a physics step's factor 0 or less; that axis has no drag");
            DragForce[axis] = 0;
        }
}

void MovementCharacterController::Start() {
    if (engine::Camera* camera = engine::Camera::Main(world())) _cameraTransform.Reset(&camera->transform());
    // DashCooldown is both the setting and the running timer: Update counts it down and Dash
    // refills it from this copy. As the timer starts full, the first dash has to wait as well.
    _dashCooldown = DashCooldown;
    // Dashing restores Gravity from this copy, because a dash in the air sets the field itself to
    // 0.
    _gravity = Gravity;
}

// every frame

void MovementCharacterController::Update() {
    // Comes first because Jump below uses `_isGrounded` to choose between a ground jump and a
    // double jump.
    CheckGroundStatus();

    if (Inputs* input = PlayerInputs.Get()) {
        _horizontal = input->GetHorizontal();
        _vertical = input->GetVertical();
        _jump = input->Jump();
        _dash = input->Dash();
        _flyJetPack = input->JetPack();
        _activeFall = input->Parachute();
    } else {
        engine::Log::WarnOnce("MovementCharacterController.PlayerInputs",
                              "MovementCharacterController on " + gameObject().Path() +
                                  ": no Inputs on the character; it stands still");
        _horizontal = _vertical = 0;
        _jump = _dash = _flyJetPack = _activeFall = false;
    }

    // Inverted controls mirror both axes and also swap the buttons, so the jump key dashes and the
    // dash key jumps. This has to happen before the buttons are used.
    if (_invertedControl) {
        _horizontal = -_horizontal;
        _vertical = -_vertical;
        std::swap(_jump, _dash);
    }

    // The carrying rule is tested here and not inside Jump or Dash, so direct callers such as a
    // jumping pad are not held back by it.
    if (_jump && !HoldingObject) Jump(JumpHeight);
    if (_dash && !HoldingObject) Dash();

    if (CanControl) {
        // The last burn may take the fuel slightly below 0; the test then fails on the next frame
        // and the thrust ends.
        if (Jetpack && _flyJetPack && JetPackFuel > 0 && !HoldingObject) FlyByJetPack();
        // A press toggles the wish to glide. FixedUpdate decides whether it takes effect and
        // clears it on the ground or without HaveSlowFall.
        if (_activeFall) {
            _activeFall = false;
            _slowFall = !_slowFall;
        }
    } else {
        // Clearing the axes stops both the running animation and the next physics step's walking
        // move. Gravity and existing velocity still act.
        _horizontal = _vertical = 0;
    }

    // One physics step's worth a frame, whatever the frame's length.
    if (DashCooldown > 0)
        DashCooldown -= world().time().fixedDeltaTime;
    else
        DashCooldown = 0;

    SetRunningAnimation(_horizontal != 0 || _vertical != 0);
    // Runs after the jump, which lets go of the platform, so a character that jumps this frame is
    // no longer carried.
    FollowPlatform();
}

void MovementCharacterController::CheckGroundStatus() {
    engine::CharacterController* b = _controller.Get();
    // Without a body there is nothing to stand with, so the character counts as airborne.
    if (!b) {
        _isGrounded = false;
        return;
    }
    // The body's own flag first: when it holds, the ray cannot change the answer, so it is not cast.
    if (b->isGrounded()) {
        _isGrounded = true;
        return;
    }
    auto& physics = world().GetSystem<engine::PhysicsSystem>();
    // Trigger volumes count as ground too, as the ray's default says.
    _isGrounded = physics.Raycast(transform().position(), -kUp, b->height * 0.5f + kGroundRayExtra);
}

// Sets the upward speed afresh each frame instead of adding to it, so the climb is steady however
// long the key is held. JetPackForce is read as a height, like a jump's. Gliding ends, because
// SlowFall would overwrite the same vertical speed.
void MovementCharacterController::FlyByJetPack() {
    _slowFall = false;
    ShowObject(SlowFallObject, false);
    JetPackFuel -= world().time().deltaTime * FuelConsumeSpeed;
    _velocity.y = LaunchSpeed(JetPackForce, "JetPackForce");
}

void MovementCharacterController::FollowPlatform() {
    engine::Transform* platform = CurrentActivePlatform.Get();
    // Whatever surface the character stands on becomes the active one, but only surfaces tagged
    // "Platform" carry it.
    if (!platform || !platform->gameObject().CompareTag("Platform")) return;
    engine::Transform& me = transform();

    // The rider's spot was stored in the platform's own space. Mapping it through the platform's
    // present pose shows where that spot is now, and the difference to the old world point is the
    // distance to follow, including the swing of a turning platform. If the platform slid 0.05 m
    // along x, the move is (0.05, 0, 0).
    glm::vec3 newGlobalPoint = platform->TransformPoint(_activeLocalPlatformPoint);
    _moveDirection = newGlobalPoint - _activeGlobalPlatformPoint;
    if (glm::length(_moveDirection) > kPlatformMinMove && BodyEnabled()) {
        // Being carried is not the character's own move: touching the platform sideways while it
        // carries must not let go of it.
        _followingPlatform = true;
        _controller->Move(_moveDirection);
        _followingPlatform = false;
    }
    if (!CurrentActivePlatform) return;  // the move's contacts let go of it (another surface)

    // The same idea for rotation: `turn` is what the platform has rotated since the last record. A
    // platform that turned 10 degrees about "up" adds 10 degrees to the rider's yaw.
    glm::quat newGlobalRotation = platform->rotation() * _activeLocalPlatformRotation;
    glm::quat turn = newGlobalRotation * glm::inverse(_activeGlobalPlatformRotation);
    // Only the turn about "up": a tilting platform never tilts its rider.
    turn = FromToRotation(glm::normalize(turn * kUp), kUp) * turn;
    me.SetRotation(YawOnly(turn * me.rotation()));
    // Records the pose reached now. Without it the next frame would apply the same displacement
    // again.
    UpdateMovingPlatform();
}

// Stores the rider's pose twice, in world space and relative to the platform, so that the two
// agree at this moment and any later difference is the platform's motion. Called on landing and
// after each followed frame.
void MovementCharacterController::UpdateMovingPlatform() {
    engine::Transform* platform = CurrentActivePlatform.Get();
    if (!platform) return;
    engine::Transform& me = transform();
    _activeGlobalPlatformPoint = me.position();
    _activeLocalPlatformPoint = platform->InverseTransformPoint(_activeGlobalPlatformPoint);
    _activeGlobalPlatformRotation = me.rotation();
    _activeLocalPlatformRotation = glm::inverse(platform->rotation()) * me.rotation();
}

// every physics step

void MovementCharacterController::FixedUpdate() {
    const float dt = world().time().deltaTime;
    engine::Transform& me = transform();

    // While control is off, both shown objects and `_slowFall` stay as they were.
    if (CanControl) {
        ShowObject(JetPackObject, Jetpack && _flyJetPack && JetPackFuel > 0 && !HoldingObject);
        if (HaveSlowFall && !_isGrounded && _slowFall) {
            SlowFall();
        } else {
            ShowObject(SlowFallObject, false);
            // Landing ends the glide, so it does not resume by itself at the next fall.
            _slowFall = false;
        }
    }

    // Looks again whenever the reference is empty, for a camera that appears after Start.
    if (!_cameraTransform) {
        if (engine::Camera* camera = engine::Camera::Main(world()))
            _cameraTransform.Reset(&camera->transform());
    }
    if (engine::Transform* camera = _cameraTransform.Get()) {
        glm::vec3 forward = camera->forward();
        // Flattened so that the camera's tilt neither slows the character nor drives it into the
        // ground.
        forward.y = 0;
        _forward = NormalizedOrZero(forward);
    } else {
        engine::Log::WarnOnce("MovementCharacterController.camera",
                              "MovementCharacterController: no main camera; moving along the world's axes");
        _forward = glm::vec3(0, 0, 1);
    }
    // The level vector at right angles to forward: forward (0, 0, 1) gives (1, 0, 0), and forward
    // (1, 0, 0) gives (0, 0, -1).
    _right = glm::vec3(_forward.z, 0, -_forward.x);

    _move = _right * _horizontal + _forward * _vertical;
    // Kept before the slope push is added, so the character faces where the player steers and not
    // where it slides.
    _direction = _move;

    // On a slope beyond SlopeLimit the level part of the normal points downhill and is added to
    // the move. A normal of (0.6, 0.8, 0) with SlideFriction 0.3 adds 0.2 x 0.6 x 0.7 = 0.084
    // along x. The steepness flag comes from the previous step, as it is renewed further down.
    if (!_isCorrectGrounded && _isGrounded) {
        const float push = 1 - SlideFriction;
        _move.x += (1 - _hitNormal.y) * _hitNormal.x * push;
        _move.z += (1 - _hitNormal.y) * _hitNormal.z * push;
    }

    // Diagonal input is no faster than straight input. A slope push without any input also grows
    // to full length here, so the slide runs at RunningSpeed.
    _move = NormalizedOrZero(_move);
    // A zero move changes nothing; the velocity move below reports the same contacts.
    if (!_slowFall && BodyEnabled() && _move != glm::vec3(0.0f)) _controller->Move(_move * dt * RunningSpeed);

    // Taken after the walking move, whose contacts may have changed the normal, and used by the
    // next step's slope test.
    _isCorrectGrounded = AngleFromUp(_hitNormal) <= SlopeLimit;

    // The threshold is on the squared length, so it equals a length of 1e-5. Without input the
    // last facing stays.
    if (glm::dot(_direction, _direction) >= 1e-10f) me.SetRotation(FacingOf(_direction));

    // The cap is tested before gravity is added, so the speed can pass it by one step's worth:
    // with a cap of 15, Gravity -10 and a 0.02 s step, -15 still becomes -15.2 and then no more is
    // added.
    if (_velocity.y >= -MaxDownYVelocity) _velocity.y += Gravity * dt;
    // After gravity, so in water the character neither sinks nor rises, and a jump's vertical
    // speed is dropped too.
    if (Swimming) _velocity.y = 0;

    // Dividing slows each axis without turning it round: a drag of 10 with a 0.02 s step divides
    // the speed by 1.2.
    for (int axis = 0; axis < 3; ++axis) _velocity[axis] /= 1 + DragForce[axis] * dt;

    if (BodyEnabled()) _controller->Move(_velocity * dt);

    SetGroundedState();
}

void MovementCharacterController::SlowFall() {
    ShowObject(SlowFallObject, true);
    if (BodyEnabled()) _controller->Move(transform().forward() * SlowFallForwardSpeed);
    // Replaces the fall speed each step, so gravity cannot build up. With SlowFallSpeed 2, Gravity
    // -10 and a 0.02 s step, the step moves at -2.2 before drag, and the next one starts from -2
    // again.
    _velocity.y = -SlowFallSpeed;
}

// contacts

void MovementCharacterController::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    // Every contact overwrites the normal, so the slope test sees the last one reported.
    _hitNormal = hit.normal;
    engine::Transform* surface = &hit.transform();
    if (_followingPlatform && surface == CurrentActivePlatform.Get()) return;
    // Only a nearly straight downward move onto a surface counts as standing on it. A normal
    // height of 0.41 corresponds to a slope of about 66 degrees. Other contacts, such as walking
    // into a wall, let go of the current surface.
    if (hit.moveDirection.y < -0.9f && hit.normal.y > 0.41f) {
        // Recording the pose again here would swallow the platform's motion since the last frame,
        // and the rider would be left behind.
        if (CurrentActivePlatform.Get() == surface) return;
        CurrentActivePlatform.Reset(surface);
        UpdateMovingPlatform();
    } else {
        CurrentActivePlatform.Reset();
    }

    engine::Rigidbody* rb = hit.rigidbody;
    // From here on the contact only concerns bodies that physics moves; static and kinematic ones
    // cannot be pushed.
    if (!rb || rb->isKinematic) return;
    HoldObjects* hold = _holdObjects.Get();
    // Coming down on a loose body marks the position as bad for HoldObjects and does not push the
    // body; a contact from the side clears the mark.
    if (hit.moveDirection.y < -0.3f) {
        if (hold) hold->BadPosition = true;
        return;
    }
    if (hold) hold->BadPosition = false;
    // The height part is dropped, so a push never lifts the body or presses it down.
    glm::vec3 push = glm::vec3(hit.moveDirection.x, 0, hit.moveDirection.z) * PushPower;
    // Fixed directions set the velocity outright, whatever the body's mass. Otherwise a force acts
    // at the contact point, so an off-centre push also turns the body.
    if (PushInFixedDirections)
        rb->SetVelocity(push);
    else
        rb->AddForceAtPosition(push * 10.0f, hit.point);
}

// jump and dash

float MovementCharacterController::LaunchSpeed(float height, std::string_view what) const {
    // The speed that just reaches `height` against Gravity, the square root of 2 x g x height:
    // height 5 with Gravity -10 gives the root of 100, so 10 m/s. Gravity has to be negative for a
    // positive height.
    float square = height * -2 * Gravity;
    if (square >= 0) return std::sqrt(square);
    engine::Log::WarnOnce("MovementCharacterController.sqrt." + std::string(what),
                          "MovementCharacterController on " + gameObject().Path() + ": " + std::string(what) +
                              " " + engine::Format::Shortest(height) + " with Gravity " +
                              engine::Format::Shortest(Gravity) +
                              " asks for the root of a negative number; " + "the vertical speed is 0");
    return 0;
}

void MovementCharacterController::Jump(float jumpHeight) {
    if (!CanJump || !CanControl) return;
    // Otherwise FollowPlatform would go on dragging the character along with the platform it has
    // left.
    CurrentActivePlatform.Reset();
    _slowFall = false;
    ShowObject(SlowFallObject, false);

    if (_isGrounded) {
        // Forgets the slope it stood on, so a steep take-off point does not count as the current
        // contact any more.
        _hitNormal = glm::vec3(0.0f);
        SetJumpAnimation();
        // A ground jump arms one further jump, and the branch below spends it. Both set the
        // vertical speed rather than add to it, so a double jump late in a fall rises as far as an
        // early one.
        _doubleJump = true;
        _velocity.y = LaunchSpeed(jumpHeight, "jump height");
    } else if (CanDoubleJump && _doubleJump) {
        _doubleJump = false;
        _velocity.y = LaunchSpeed(jumpHeight, "jump height");
    } else {
        // No jump took place, so no effect is spawned.
        return;
    }

    if (!JumpEffect.empty()) {
        engine::Transform* at = LowZonePosition.Get();
        // The effect belongs at the character's feet; without a LowZonePosition its own origin has
        // to do.
        if (!at) at = &transform();
        Spawn(JumpEffect, at->position(), at->rotation());
    }
}

void MovementCharacterController::Dash() {
    // `_flyJetPack` is the held key, not actual thrust, so holding it blocks a dash even when the
    // fuel is empty.
    if (!CanDash || DashCooldown > 0 || _flyJetPack) return;
    DashCooldown = _dashCooldown;
    engine::Transform& me = transform();
    if (!DashEffect.empty()) Spawn(DashEffect, me.position(), me.rotation());
    SetDashAnimation();
    // The dash's length also sets its duration: a DashForce of 5 takes control away for 0.5 s.
    StartCoroutine(Dashing(DashForce / 10));

    // The speed that drag brings back to rest over about DashForce metres; no drag, no dash speed.
    const float dt = world().time().fixedDeltaTime;
    const glm::vec3 forward = me.forward();
    // Equals ln(1 + drag x step) / step, matched to the per-step division in FixedUpdate. A drag
    // of 10 with a 0.02 s step gives ln(1.2) / 0.02, about 9.1, so DashForce 5 adds about 45.6
    // m/s. Drag 0 gives 0.
    auto scale = [dt](float drag) { return std::log(1 / (dt * drag + 1)) / -dt; };
    _velocity.x += forward.x * DashForce * scale(DragForce.x);
    _velocity.z += forward.z * DashForce * scale(DragForce.z);
}

engine::Coroutine MovementCharacterController::Dashing(float time) {
    CanControl = false;
    // In the air the dash runs level: the fall stops and no gravity builds up until it ends. On
    // the ground gravity stays on and keeps the character down.
    if (!_isGrounded) {
        Gravity = 0;
        _velocity.y = 0;
    }
    co_await engine::WaitSeconds{time};
    CanControl = true;
    Gravity = _gravity;
}

// speed and control hooks

void MovementCharacterController::ChangeSpeed(float speed) {
    RunningSpeed = speed;
}

void MovementCharacterController::ChangeSpeedInTime(float speedPlus, float time) {
    StartCoroutine(ModifySpeedByTime(speedPlus, time));
}

engine::Coroutine MovementCharacterController::ModifySpeedByTime(float speedPlus, float time) {
    // The floor of 0 keeps a negative speedPlus from making the character run backwards.
    RunningSpeed = std::max(RunningSpeed + speedPlus, 0.0f);
    co_await engine::WaitSeconds{time};
    // Goes back to the speed saved in Awake, not to the one in force when the boost began.
    RunningSpeed = _originalRunningSpeed;
}

void MovementCharacterController::ResetOriginalSpeed() {
    HoldObjects* hold = _holdObjects.Get();
    // A character that is carrying something goes back to its carrying speed, so leaving a speed
    // zone does not free it from the load.
    RunningSpeed = hold && hold->Busy ? hold->CarryMovementSpeed : _originalRunningSpeed;
}

void MovementCharacterController::InvertPlayerControls(float invertTime) {
    // A call while the controls are already inverted is ignored and does not extend the time.
    if (!_invertedControl) StartCoroutine(InvertControls(invertTime));
}

engine::Coroutine MovementCharacterController::InvertControls(float invertTime) {
    co_await engine::WaitSeconds{0.1f};
    _invertedControl = true;
    co_await engine::WaitSeconds{invertTime};
    _invertedControl = false;
}

void MovementCharacterController::DeactivatePlayerControlByTime(float time) {
    StartCoroutine(ControlLock(time));
}

engine::Coroutine MovementCharacterController::ControlLock(float time) {
    // With the body disabled the moves here are skipped, so a teleport can set the position
    // without them interfering.
    if (engine::CharacterController* b = _controller.Get()) b->SetEnabled(false);
    CanControl = false;
    co_await engine::WaitSeconds{time};
    CanControl = true;
    // The body is fetched again, since it may have gone during the wait.
    if (engine::CharacterController* b = _controller.Get()) b->SetEnabled(true);
}

void MovementCharacterController::AddFuel(float fuel) {
    // Fuel beyond the capacity is lost: 80 + 50 with a capacity of 100 gives 100.
    JetPackFuel = std::min(JetPackFuel + fuel, JetPackMaxFuelCapacity);
    engine::Log::Info("Fuel +" + engine::Format::Shortest(fuel));
}

void MovementCharacterController::LookAtTarget(engine::GameObject* target) {
    if (!target) return;
    engine::Transform& me = transform();
    glm::vec3 to = target->transform().position() - me.position();
    // Only the heading matters: a target above or below must not tilt the character.
    to.y = 0;
    // At the character's own place there is no direction to look in.
    if (glm::length(to) <= kTiny) return;
    me.SetRotation(FacingOf(to));
}

void MovementCharacterController::ActivateDeactivateDoubleJump(bool active) {
    CanDoubleJump = active;
    // Jump tests CanJump first, so a double jump alone would never be reached.
    if (active) CanJump = true;
}

// animation and objects

void MovementCharacterController::SetRunningAnimation(bool running) {
    engine::Animator* a = PlayerAnimator.Get();
    // Called every frame, so the animator is written only when the value changes.
    if (a && a->GetBool("Running") != running) a->SetBool("Running", running);
}

void MovementCharacterController::SetGroundedState() {
    engine::Animator* a = PlayerAnimator.Get();
    if (a && a->GetBool("Grounded") != _isGrounded) a->SetBool("Grounded", _isGrounded);
}

void MovementCharacterController::SetJumpAnimation() {
    if (engine::Animator* a = PlayerAnimator.Get()) a->SetTrigger("Jump");
}

void MovementCharacterController::SetDashAnimation() {
    if (engine::Animator* a = PlayerAnimator.Get()) a->SetTrigger("Dash");
}

void MovementCharacterController::ShowObject(const engine::Ref<engine::GameObject>& object, bool show) {
    // Called every physics step; the comparison avoids switching an object to the state it already
    // has.
    if (engine::GameObject* o = object.Get(); o && o->activeSelf() != show) o->SetActive(show);
}

void MovementCharacterController::Spawn(const std::string& prefab, const glm::vec3& position,
                                        const glm::quat& rotation) {
    // Spawned without a parent, so the effect stays in place while the character moves on. If no
    // copy is made, nothing more happens.
    if (engine::GameObject* copy = world().Instantiate(prefab))
        copy->transform().SetPositionAndRotation(position, rotation);
}

// swimming

void SwimmingController::Reflect(engine::TypeBuilder<SwimmingController>& t) {
    t.Field("MovementCharacterController", &SwimmingController::MovementCharacterController);
}

void SwimmingController::Awake() {
    // A controller set in the scene is kept, so this component may sit on another object than the
    // controller.
    if (!MovementCharacterController)
        MovementCharacterController.Reset(
            gameObject().GetComponent<controller::MovementCharacterController>());
}

void SwimmingController::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Water")) return;
    // Each of the character's colliders (body, reach volume) reports the water: count them.
    if (_waterContacts++ == 0) SetSwimming(true);
}

void SwimmingController::OnTriggerExit(engine::Collider& other) {
    // An exit without a counted entry is ignored, so the count cannot go below 0 and spoil the
    // next entry.
    if (!other.gameObject().CompareTag("Water") || _waterContacts == 0) return;
    if (--_waterContacts == 0) SetSwimming(false);
}

void SwimmingController::SetSwimming(bool swimming) {
    auto* c = MovementCharacterController.Get();
    if (!c) {
        engine::Log::WarnOnce(
            "SwimmingController.controller",
            "SwimmingController on " + gameObject().Path() + ": no MovementCharacterController");
        return;
    }
    c->Swimming = swimming;
    if (engine::Animator* a = c->PlayerAnimator.Get()) {
        // The trigger fires on entering and on leaving the water; the flag set next tells the
        // animator which of the two it is.
        a->SetTrigger("Swim");
        a->SetBool("Swimming", swimming);
    }
}

}  // namespace controller
