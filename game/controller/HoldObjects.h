// Carrying: HoldObjects on the character notices free LoadableObjects inside its trigger volume and
// picks the one in reach up (0.1 s without control, then carried at CarryPosition at the carrying
// speed) or puts the carried one down (0.3 s without control) on the carry input. LoadableObject
// freezes its body while carried and gives it back its own settings when dropped, and shows a hint
// above a character that could take it. ObjectMovementType switches how the character pushes bodies
// inside its area.
//
// Robustness: objects are held by weak reference, so an object destroyed while in reach or carried is
// simply forgotten; dropping one that is gone still gives the control and the speed back.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Reflect.h"

namespace engine {
class Rigidbody;
}

namespace controller {

class MovementCharacterController;
class LoadableObject;

class HoldObjects : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "HoldObjects";
    static void Reflect(engine::TypeBuilder<HoldObjects>& t);

    // scene values
    float CarryMovementSpeed = 0;                  // [Units: m/s] running speed while carrying
    bool Busy = false;                             // carrying, or picking up
    bool BadPosition = false;                      // standing on a loose body: picking up is refused
    engine::Ref<engine::Transform> CarryPosition;  // a carried object becomes its child
    engine::Ref<engine::GameObject> CurrentItem;
    engine::Ref<MovementCharacterController> MovementCharacterControllerComponent;  // the character's

    void DropOrCarryItem();
    void CarryItem();
    void DropItem();
    // Starts picking up `itemToCarry` at once (it must have a LoadableObject).
    void CarryObject(engine::GameObject* itemToCarry);
    void SetCarryAnimation(bool carry);

    engine::GameObject* closeItem() const { return _closeItem.Get(); }
    engine::Ref<engine::GameObject> closeItemRef() const { return _closeItem; }
    void SetCloseItem(engine::Ref<engine::GameObject> item) { _closeItem = item; }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Coroutine CarryItemSequence(engine::Ref<engine::GameObject> item);
    engine::Coroutine DropCarryItem();
    // The free loadable object a body entering the volume belongs to, or null.
    LoadableObject* FreeLoadable(engine::Collider& other) const;

    engine::Ref<engine::GameObject> _closeItem;
    bool _dropCarryItem = false;
};

class LoadableObject : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "LoadableObject";
    static void Reflect(engine::TypeBuilder<LoadableObject>& t);

    // scene values
    bool InUse = false;
    engine::Ref<engine::Rigidbody> RigidBodyComponent;  // may be empty: an object without a body
    std::string PopUpText;                              // hint prefab path, may be empty

    void Catch();
    void Drop();
    void ResetPosition(engine::Transform* carryTransform);
    void ActivateCollider(bool active);
    void DestroyPopUp();

    engine::GameObject* popUp() const { return _popUpText.Get(); }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Coroutine ShowPopUp(engine::Ref<engine::GameObject> body);

    engine::Ref<engine::GameObject> _popUpText;
    bool _itemUseGravity = false, _itemIsKinematic = false;
};

class ObjectMovementType : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ObjectMovementType";
    static void Reflect(engine::TypeBuilder<ObjectMovementType>& t) {
        t.Field("FixedMovement", &ObjectMovementType::FixedMovement);
    }

    bool FixedMovement = false;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace controller
