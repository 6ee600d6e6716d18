/*
 * Turns player input into the answers the movement controller polls, from two sources. PlayerInput
 * asks the world's InputSystem again at each call and keeps no state. MobilePlayerInput reads its
 * stick through a reference, and its buttons either act at once on the components that Awake found
 * or set a held flag that is polled later. Awake has to run before the jump, dash and carry
 * buttons can do anything.
 */
#include "game/controller/Inputs.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "game/controller/HoldObjects.h"
#include "game/controller/MovementCharacterController.h"

namespace controller {

namespace {
engine::InputSystem& Input(engine::Component& c) {
    return c.world().GetSystem<engine::InputSystem>();
}
}  // namespace

// PlayerInput: the touch-control layer's unified axes and keys.

float PlayerInput::GetHorizontal() {
    return Input(*this).GetAxis(engine::InputSystem::kHorizontal);
}
float PlayerInput::GetVertical() {
    return Input(*this).GetAxis(engine::InputSystem::kVertical);
}
bool PlayerInput::Jump() {
    return Input(*this).GetKeyDown("Space");
}
bool PlayerInput::Dash() {
    return Input(*this).GetKeyDown("F");
}
// GetKey rather than GetKeyDown: the jetpack burns for as long as the key is down, while the other
// keys count one press.
bool PlayerInput::JetPack() {
    return Input(*this).GetKey("X");
}
bool PlayerInput::Parachute() {
    return Input(*this).GetKeyDown("R");
}
bool PlayerInput::DropCarryItem() {
    return Input(*this).GetKeyDown("K");
}

// MobilePlayerInput: the on-screen stick and buttons.

void MobilePlayerInput::Reflect(engine::TypeBuilder<MobilePlayerInput>& t) {
    t.Base<Inputs>();
    t.Field("MobileJoystick", &MobilePlayerInput::MobileJoystick);
    t.Field("MovementCharacterController", &MobilePlayerInput::MovementCharacterController);
    t.Field("HoldObjectsController", &MobilePlayerInput::HoldObjectsController);
    t.Property("JetPackHeld", &MobilePlayerInput::jetPackHeld, &MobilePlayerInput::ActiveJetPack);
    t.Property("ParachuteHeld", &MobilePlayerInput::parachuteHeld, &MobilePlayerInput::ActiveParachute);
    t.Op("MakeJump", &MobilePlayerInput::MakeJump);
    t.Op("MakeDash", &MobilePlayerInput::MakeDash);
    t.Op("DropOrCarryOnButton", &MobilePlayerInput::DropOrCarryOnButton);
    t.Op("ActiveJetPack", &MobilePlayerInput::ActiveJetPack);
    t.Op("ActiveParachute", &MobilePlayerInput::ActiveParachute);
}

// Looks both components up on the character itself, replacing references set in the scene. A
// missing one leaves its buttons without effect, since each button tests its reference first.
void MobilePlayerInput::Awake() {
    MovementCharacterController.Reset(gameObject().GetComponent<controller::MovementCharacterController>());
    HoldObjectsController.Reset(gameObject().GetComponent<HoldObjects>());
}

float MobilePlayerInput::GetHorizontal() {
    // Without a stick the axis reads as centred, so the character stands still.
    engine::Joystick* stick = MobileJoystick.Get();
    return stick ? stick->Horizontal() : 0.0f;
}

float MobilePlayerInput::GetVertical() {
    engine::Joystick* stick = MobileJoystick.Get();
    return stick ? stick->Vertical() : 0.0f;
}

// Passes the controller's own JumpHeight, so the button jumps as high as a polled jump. Jump still
// applies its own CanJump and CanControl tests.
void MobilePlayerInput::MakeJump() {
    if (auto* c = MovementCharacterController.Get()) c->Jump(c->JumpHeight);
}

void MobilePlayerInput::MakeDash() {
    if (auto* c = MovementCharacterController.Get()) c->Dash();
}

void MobilePlayerInput::DropOrCarryOnButton() {
    if (HoldObjects* h = HoldObjectsController.Get()) h->DropOrCarryItem();
}

}  // namespace controller
