/*
 * Carries objects by means of two cooperating components. Trigger callbacks on HoldObjects keep
 * _closeItem as the candidate, and the carry input, read in Update, starts either the pick-up or
 * the drop coroutine. Busy is changed before the coroutine starts, so each sequence can tell after
 * its wait whether the other has stepped in. On the object's side Catch and Drop bracket the
 * carrying: Catch saves and freezes the body, Drop restores it, and InUse keeps a held object from
 * being offered again. The character's control, speed and HoldingObject flag are changed along the
 * way and must be given back on each way out.
 */
#include "game/controller/HoldObjects.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/controller/Inputs.h"
#include "game/controller/MovementCharacterController.h"

namespace controller {

namespace {

constexpr float kPickUpTime = 0.1f;  // [Units: s] without control while taking an object
constexpr float kDropTime = 0.3f;    // [Units: s] without control while putting it down
constexpr float kHintDelay = 0.1f;   // [Units: s] before the hint shows

// The object a collider belongs to for carrying: its own, or its body's.
LoadableObject* LoadableOf(engine::Collider& collider) {
    // The collider's own object is tried first; a child collider with no LoadableObject falls back
    // to the object holding the body.
    if (auto* l = collider.gameObject().GetComponent<LoadableObject>()) return l;
    if (engine::Rigidbody* rb = collider.attachedRigidbody())
        return rb->gameObject().GetComponent<LoadableObject>();
    return nullptr;
}

}  // namespace

// HoldObjects

void HoldObjects::Reflect(engine::TypeBuilder<HoldObjects>& t) {
    t.Field("CarryMovementSpeed", &HoldObjects::CarryMovementSpeed);
    t.Field("Busy", &HoldObjects::Busy);
    t.Field("BadPosition", &HoldObjects::BadPosition);
    t.Field("CarryPosition", &HoldObjects::CarryPosition);
    t.Field("CurrentItem", &HoldObjects::CurrentItem);
    t.Field("MovementCharacterControllerComponent", &HoldObjects::MovementCharacterControllerComponent);
    t.Property("CloseItem", &HoldObjects::closeItemRef, &HoldObjects::SetCloseItem);
    t.Op("DropOrCarryItem", &HoldObjects::DropOrCarryItem);
    t.Op("CarryItem", &HoldObjects::CarryItem);
    t.Op("DropItem", &HoldObjects::DropItem);
    t.Op("CarryObject", &HoldObjects::CarryObject);
    t.Op("SetCarryAnimation", &HoldObjects::SetCarryAnimation);
}

void HoldObjects::Awake() {
    // A controller set in the scene is kept.
    if (!MovementCharacterControllerComponent)
        MovementCharacterControllerComponent.Reset(gameObject().GetComponent<MovementCharacterController>());
}

void HoldObjects::Update() {
    MovementCharacterController* c = MovementCharacterControllerComponent.Get();
    Inputs* input = c ? c->PlayerInputs.Get() : nullptr;
    _dropCarryItem = input && input->DropCarryItem();
    if (_dropCarryItem) DropOrCarryItem();
}

void HoldObjects::DropOrCarryItem() {
    // Busy is already true during the 0.1 s pick-up, so a second press then cancels it through
    // DropItem.
    if (Busy)
        DropItem();
    else if (_closeItem)
        CarryItem();
}

void HoldObjects::CarryItem() {
    if (Busy || BadPosition) return;
    engine::GameObject* item = _closeItem.Get();
    if (!item || !item->GetComponent<LoadableObject>()) return;
    Busy = true;
    // The item is passed along because _closeItem may point to something else by the time the wait
    // ends.
    StartCoroutine(CarryItemSequence(engine::Ref<engine::GameObject>(item)));
}

void HoldObjects::CarryObject(engine::GameObject* itemToCarry) {
    if (!itemToCarry || !itemToCarry->GetComponent<LoadableObject>()) {
        engine::Log::Warning("HoldObjects.CarryObject on " + gameObject().Path() + ": not a loadable object");
        return;
    }
    // Becomes the candidate even if CarryItem then refuses because of Busy or BadPosition.
    _closeItem.Reset(itemToCarry);
    CarryItem();
}

engine::Coroutine HoldObjects::CarryItemSequence(engine::Ref<engine::GameObject> item) {
    MovementCharacterController* c = MovementCharacterControllerComponent.Get();
    if (c) {
        c->LookAtTarget(item.Get());
        c->HoldingObject = true;
        c->RunningSpeed = CarryMovementSpeed;
        c->CanControl = false;
    }
    // Caught before the wait, so the object is already frozen and marked InUse while the character
    // reaches for it.
    if (LoadableObject* l = item ? item->GetComponent<LoadableObject>() : nullptr) l->Catch();

    co_await engine::WaitSeconds{kPickUpTime};

    // Looked up again, since the character, the item or its component may have gone during the
    // wait.
    c = MovementCharacterControllerComponent.Get();
    engine::GameObject* taken = item.Get();
    LoadableObject* loadable = taken ? taken->GetComponent<LoadableObject>() : nullptr;
    // For example, a press 0.05 s into the pick-up clears Busy while CurrentItem is still empty,
    // so DropCarryItem has nothing to release. This branch frees the object at 0.1 s, and the drop
    // sequence returns control at about 0.35 s.
    if (!Busy) {
        // Put down again while being taken: the drop sequence has the character; free the object.
        if (loadable) loadable->Drop();
        co_return;
    }
    if (!loadable) {
        // Gone while being taken: nothing is carried, the character goes on as before.
        Busy = false;
        if (c) {
            c->HoldingObject = false;
            c->CanControl = true;
            c->ResetOriginalSpeed();
        }
        co_return;
    }
    SetCarryAnimation(true);
    engine::Transform* carry = CarryPosition.Get();
    // Without a CarryPosition the object is neither moved nor parented, but it still becomes
    // CurrentItem so that it can be dropped.
    if (carry) loadable->ResetPosition(carry);
    CurrentItem.Reset(taken);
    // Control returns here, while the carrying speed stays until the drop sequence resets it.
    if (c) c->CanControl = true;
    if (carry) taken->transform().SetParent(carry);
}

void HoldObjects::DropItem() {
    if (!Busy) return;
    Busy = false;
    StartCoroutine(DropCarryItem());
}

engine::Coroutine HoldObjects::DropCarryItem() {
    SetCarryAnimation(false);
    if (MovementCharacterController* c = MovementCharacterControllerComponent.Get()) {
        c->CanControl = false;
        c->HoldingObject = false;
    }
    if (engine::GameObject* item = CurrentItem.Get()) {
        // Detached before Drop, so the body does not get its own physics settings back while still
        // a child of the carrier.
        item->transform().SetParent(nullptr);
        if (LoadableObject* l = item->GetComponent<LoadableObject>()) l->Drop();
    }
    CurrentItem.Reset();

    co_await engine::WaitSeconds{kDropTime};

    // Runs whether or not there was an item to release, so the character does not stay without
    // control.
    if (MovementCharacterController* c = MovementCharacterControllerComponent.Get()) {
        c->CanControl = true;
        c->ResetOriginalSpeed();
    }
}

void HoldObjects::SetCarryAnimation(bool carry) {
    MovementCharacterController* c = MovementCharacterControllerComponent.Get();
    if (engine::Animator* a = c ? c->PlayerAnimator.Get() : nullptr) a->SetBool("Carrying", carry);
}

LoadableObject* HoldObjects::FreeLoadable(engine::Collider& other) const {
    // Only bodies count: another trigger volume (a crate's hint volume) is not the crate.
    if (other.isTrigger) return nullptr;
    LoadableObject* l = LoadableOf(other);
    // An object in use is not a candidate, which also keeps the carried one out of the three
    // callbacks below.
    return l && !l->InUse ? l : nullptr;
}

void HoldObjects::OnTriggerEnter(engine::Collider& other) {
    // The newest arrival replaces an earlier candidate.
    if (LoadableObject* l = FreeLoadable(other)) _closeItem.Reset(&l->gameObject());
}

void HoldObjects::OnTriggerStay(engine::Collider& other) {
    // Fills an empty slot only. If crates A and B are both inside and B leaves, the exit clears
    // the slot and the next stay call for A makes A the candidate.
    if (_closeItem) return;
    if (LoadableObject* l = FreeLoadable(other)) _closeItem.Reset(&l->gameObject());
}

void HoldObjects::OnTriggerExit(engine::Collider& other) {
    if (!FreeLoadable(other)) return;
    // Cleared whichever free object left; OnTriggerStay finds one that is still inside.
    _closeItem.Reset();
    BadPosition = false;
}

// LoadableObject

void LoadableObject::Reflect(engine::TypeBuilder<LoadableObject>& t) {
    t.Field("InUse", &LoadableObject::InUse);
    t.Field("RigidBodyComponent", &LoadableObject::RigidBodyComponent);
    t.Field("PopUpText", &LoadableObject::PopUpText);
    t.Op("Catch", &LoadableObject::Catch);
    t.Op("Drop", &LoadableObject::Drop);
    t.Op("ActivateCollider", &LoadableObject::ActivateCollider);
    t.Op("DestroyPopUp", &LoadableObject::DestroyPopUp);
}

void LoadableObject::Catch() {
    InUse = true;
    DestroyPopUp();
    if (engine::Rigidbody* rb = RigidBodyComponent.Get()) {
        // Saved for Drop, so Catch and Drop must alternate: a second Catch in a row would record
        // the frozen values (no gravity, kinematic) as the object's own.
        _itemUseGravity = rb->useGravity;
        _itemIsKinematic = rb->isKinematic;
        rb->useGravity = false;
        rb->isKinematic = true;
        ActivateCollider(false);
    }
}

void LoadableObject::Drop() {
    if (engine::Rigidbody* rb = RigidBodyComponent.Get()) {
        rb->useGravity = _itemUseGravity;
        rb->isKinematic = _itemIsKinematic;
    }
    // Runs with or without a body, whereas Catch switches the colliders off only when there is
    // one.
    ActivateCollider(true);
    InUse = false;
}

void LoadableObject::ResetPosition(engine::Transform* carryTransform) {
    if (!carryTransform) return;
    transform().SetPositionAndRotation(carryTransform->position(), carryTransform->rotation());
}

void LoadableObject::ActivateCollider(bool active) {
    std::vector<engine::Collider*> colliders;
    gameObject().GetComponentsInChildren<engine::Collider>(colliders, true);
    for (engine::Collider* c : colliders) c->SetEnabled(active);
}

void LoadableObject::DestroyPopUp() {
    if (engine::GameObject* hint = _popUpText.Get()) world().Destroy(hint);
    _popUpText.Reset();
}

void LoadableObject::OnTriggerEnter(engine::Collider& other) {
    if (other.isTrigger) return;
    // The old hint goes before a new one is queued, since _popUpText can track just one.
    DestroyPopUp();
    StartCoroutine(ShowPopUp(engine::Ref<engine::GameObject>(&other.gameObject())));
}

engine::Coroutine LoadableObject::ShowPopUp(engine::Ref<engine::GameObject> body) {
    co_await engine::WaitSeconds{kHintDelay};
    engine::GameObject* character = body.Get();
    // Checked after the delay and not on entry, so an object picked up within that 0.1 s shows no
    // hint.
    if (InUse || !character || !character->CompareTag("Player") || PopUpText.empty()) co_return;
    HoldObjects* hold = character->GetComponent<HoldObjects>();
    if (!hold || hold->BadPosition || hold->Busy) co_return;
    engine::GameObject* hint = world().Instantiate(PopUpText, &character->transform());
    if (!hint) co_return;
    // The hint takes this object's rotation, not the character's.
    hint->transform().SetRotation(transform().rotation());
    _popUpText.Reset(hint);
}

void LoadableObject::OnTriggerExit(engine::Collider& other) {
    if (other.isTrigger) return;
    // While the object is in use there is nothing to remove, as Catch has already destroyed the
    // hint.
    if (!InUse && other.gameObject().CompareTag("Player")) DestroyPopUp();
}

// ObjectMovementType

void ObjectMovementType::OnTriggerEnter(engine::Collider& other) {
    // This class sets the mode on entry and has no exit handler, so the value stays on the
    // character until something else writes it.
    if (other.isTrigger || !other.gameObject().CompareTag("Player")) return;
    if (auto* c = other.gameObject().GetComponent<MovementCharacterController>())
        c->PushInFixedDirections = FixedMovement;
}

}  // namespace controller
