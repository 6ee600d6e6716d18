/*
 * Lets level volumes change a character that touches them. Each trigger callback first asks
 * PlayerControllerOf for the controller and does nothing when there is none. Skill switches then
 * write ability flags through Apply, pickups go through PickUpOnce so that they work a single
 * time, and the speed zone, pad and teleporter call the controller directly. Effects with a
 * duration run as coroutines on the controller, except the teleport's delayed move, which runs on
 * the teleporter.
 */
#include "game/controller/LevelPickups.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/controller/MovementCharacterController.h"

namespace controller {

namespace {

// An empty prefab path means no effect. The world pose is set after the copy is made, so a copy
// with a parent also starts at `at` and then moves with the parent.
void SpawnAt(engine::World& world, const std::string& prefab, const engine::Transform& at,
             engine::Transform* parent = nullptr) {
    if (prefab.empty()) return;
    if (engine::GameObject* copy = world.Instantiate(prefab, parent))
        copy->transform().SetPositionAndRotation(at.position(), at.rotation());
}

// The pickups' one rule: the first "Player" body to enter uses the pickup up; `use` spawns its effect
// and acts on the controller; the pickup goes in the same step.
template <class Use>
void PickUpOnce(engine::Component& pickup, bool& active, engine::Collider& other, Use use) {
    MovementCharacterController* c = PlayerControllerOf(other);
    if (!c || !active) return;
    // Cleared before the effect runs, so a second contact that arrives before the object is gone
    // finds the pickup already used. A pickup whose `_active` is false in the scene does nothing.
    active = false;
    use(*c);
    pickup.world().Destroy(&pickup.gameObject());
}

}  // namespace

MovementCharacterController* PlayerControllerOf(engine::Collider& other) {
    // The trigger test keeps the character's own trigger volumes from counting as a second entry
    // of its body. A tagged body without a controller also gives null.
    if (other.isTrigger || !other.gameObject().CompareTag("Player")) return nullptr;
    return other.gameObject().GetComponent<MovementCharacterController>();
}

// skill switches

void SkillSwitch::OnTriggerEnter(engine::Collider& other) {
    MovementCharacterController* c = PlayerControllerOf(other);
    if (!c) return;
    // The flags are set before the effect and the removal. Without DestroyIfActive the switch
    // stays, and each new entry applies the same values and spawns the effect again.
    Apply(*c);
    SpawnAt(world(), Effect, transform());
    if (DestroyIfActive) world().Destroy(&gameObject());
}

void EnableDisableAllSkills::Apply(MovementCharacterController& c) {
    // One value goes to all five abilities, so false takes everything away, including a plain
    // jump.
    c.CanJump = c.CanDoubleJump = c.CanDash = c.HaveSlowFall = c.Jetpack = EnableAllSkills;
}

void HandleJumpSkill::Apply(MovementCharacterController& c) {
    c.CanJump = ActivateJump;
}

void HandleDoubleJumpSkill::Apply(MovementCharacterController& c) {
    c.CanDoubleJump = ActivateDoubleJump;
    // The controller's Jump returns early without CanJump, so a double jump needs both flags.
    // Switching the double jump off leaves CanJump as it was.
    if (ActivateDoubleJump) c.CanJump = true;
}

void HandelDashSkill::Apply(MovementCharacterController& c) {
    c.CanDash = ActivateDash;
}

void HandleJetpackSkill::Apply(MovementCharacterController& c) {
    c.Jetpack = ActivateJetpack;
}

void HandleSlowFall::Apply(MovementCharacterController& c) {
    c.HaveSlowFall = ActivateSlowFall;
}

// speed zone

void ChangeSpeedZone::OnTriggerEnter(engine::Collider& other) {
    // Writes only the current speed. The controller's saved original stays untouched, which is
    // what lets the exit restore it.
    if (MovementCharacterController* c = PlayerControllerOf(other)) c->RunningSpeed = ZoneSpeed;
}

void ChangeSpeedZone::OnTriggerExit(engine::Collider& other) {
    // The reset picks the carrying speed instead of the original when the character is holding
    // something.
    if (MovementCharacterController* c = PlayerControllerOf(other)) c->ResetOriginalSpeed();
}

// pickups

void Fuel::Reflect(engine::TypeBuilder<Fuel>& t) {
    t.Field("FuelValue", &Fuel::FuelValue);
    t.Field("Effect", &Fuel::Effect);
    t.Field("_active", &Fuel::_active);
}

void Fuel::AddFuel(MovementCharacterController& c) {
    c.AddFuel(FuelValue);
}

void Fuel::OnTriggerEnter(engine::Collider& other) {
    PickUpOnce(*this, _active, other, [this](MovementCharacterController& c) {
        // The effect is placed at the pickup, without a parent, so it stays when the pickup is
        // destroyed.
        SpawnAt(world(), Effect, transform());
        AddFuel(c);
    });
}

void InvertControls::Reflect(engine::TypeBuilder<InvertControls>& t) {
    t.Field("InvertControlTime", &InvertControls::InvertControlTime);
    t.Field("Effect", &InvertControls::Effect);
    t.Field("_active", &InvertControls::_active);
}

void InvertControls::InvertPlayerMovement(MovementCharacterController& c) {
    c.InvertPlayerControls(InvertControlTime);
}

void InvertControls::OnTriggerEnter(engine::Collider& other) {
    PickUpOnce(*this, _active, other, [this](MovementCharacterController& c) {
        // The effect travels with the character.
        SpawnAt(world(), Effect, c.transform(), &c.transform());
        InvertPlayerMovement(c);
    });
}

void Sprint::Reflect(engine::TypeBuilder<Sprint>& t) {
    t.Field("SpeedPlus", &Sprint::SpeedPlus);
    t.Field("SprintTime", &Sprint::SprintTime);
    t.Field("Effect", &Sprint::Effect);
    t.Field("_active", &Sprint::_active);
}

void Sprint::SprintPlayer(MovementCharacterController& c) {
    // SpeedPlus is added to the current speed: at 6 m/s a SpeedPlus of 5 gives 11 m/s for
    // SprintTime, after which the controller goes back to its original speed.
    c.ChangeSpeedInTime(SpeedPlus, SprintTime);
}

void Sprint::OnTriggerEnter(engine::Collider& other) {
    PickUpOnce(*this, _active, other, [this](MovementCharacterController& c) {
        SpawnAt(world(), Effect, transform());
        SprintPlayer(c);
    });
}

// jumping pad

void JumpingPlatform::Reflect(engine::TypeBuilder<JumpingPlatform>& t) {
    t.Field("JumpForze", &JumpingPlatform::JumpForze);
    t.Field("PlatformAnimator", &JumpingPlatform::PlatformAnimator);
}

void JumpingPlatform::OnTriggerStay(engine::Collider& other) {
    MovementCharacterController* c = PlayerControllerOf(other);
    if (!c) return;
    // Jump keeps its own conditions, so a character without CanJump or CanControl is not launched.
    // The animator trigger below is set either way.
    c->Jump(JumpForze);
    if (engine::Animator* a = PlatformAnimator.Get()) a->SetTrigger("In");
}

// teleporter

void Teleport::Reflect(engine::TypeBuilder<Teleport>& t) {
    t.Field("StartTeleport", &Teleport::StartTeleport);
    t.Field("TimeToControlPlayer", &Teleport::TimeToControlPlayer);
    t.Field("TeleportEffect", &Teleport::TeleportEffect);
    t.Field("TeleportPosition", &Teleport::TeleportPosition);
}

void Teleport::OnTriggerEnter(engine::Collider& other) {
    MovementCharacterController* c = PlayerControllerOf(other);
    if (!c) return;
    // The lock runs on the character: switching the teleporter off cannot leave it without control.
    c->DeactivatePlayerControlByTime(TimeToControlPlayer);
    // Passed as a Ref, not a pointer, because the character may be gone by the time the wait ends.
    StartCoroutine(TeleportPlayer(engine::Ref<engine::Transform>(&c->transform())));
}

engine::Coroutine Teleport::TeleportPlayer(engine::Ref<engine::Transform> character) {
    // The lock and this wait start together. With StartTeleport 0.5 and TimeToControlPlayer 1 the
    // character moves at 0.5 s, while its body is still disabled, and gets control back at 1 s.
    co_await engine::WaitSeconds{StartTeleport};
    engine::Transform* body = character.Get();
    if (!body) co_return;
    // Spawned before the position changes, so the effect marks the place the character leaves.
    SpawnAt(world(), TeleportEffect, *body);
    if (engine::Transform* target = TeleportPosition.Get())
        body->SetPosition(target->position());
    else
        engine::Log::WarnOnce("Teleport.TeleportPosition", "Teleport on " + gameObject().Path() +
                                                               ": TeleportPosition is not set; nobody moves");
}

}  // namespace controller
