/*
 * Implements five independent scene behaviours that share no state. SpawnItem counts down in the
 * fixed step, while DestroyByTime, ObjectOff and FirstObjOffNextOn queue one of their own ops by
 * name through Invoke, so the string must match the name given in Reflect. FaceCamera looks its
 * camera up once and copies its rotation late in the frame.
 */
#include "game/chef_extras/SmallBehaviours.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/shell/Required.h"

namespace ChefMouse {

void SpawnItem::Reflect(engine::TypeBuilder<SpawnItem>& t) {
    t.Field("Item", &SpawnItem::Item)
        .Field("_currentItem", &SpawnItem::_currentItem)
        .Field("_spawnTime", &SpawnItem::_spawnTime);
    t.Op("SpawnTheItem", &SpawnItem::SpawnTheItem);
}

void SpawnItem::FixedUpdate() {
    if (_currentItem) return;
    // The countdown runs only while there is no live copy, so the full wait starts when the last
    // one is gone.
    _spawnTime -= world().time().deltaTime;
    if (_spawnTime > 0.0f) return;
    // Rearmed before spawning, so a failed spawn is tried again 4 s later and not on the next
    // step.
    _spawnTime = kRespawnSeconds;
    SpawnTheItem();
}

void SpawnItem::SpawnTheItem() {
    // A direct call while a copy still exists replaces it, which keeps the count at one.
    if (engine::GameObject* old = _currentItem.Get()) world().Destroy(old);
    _currentItem.Reset();
    if (Item.empty()) {
        engine::Log::Warning("Please add a item to spawn.");
        return;
    }
    engine::GameObject* copy = world().Instantiate(Item);
    if (!copy) return;  // the world has logged why
    copy->transform().SetPosition(transform().position());
    copy->transform().SetRotation(transform().rotation());
    _currentItem.Reset(copy);
}

void DestroyByTime::Reflect(engine::TypeBuilder<DestroyByTime>& t) {
    t.Field("TimeToDestroy", &DestroyByTime::TimeToDestroy);
    t.Op("DestroyEffect", &DestroyByTime::DestroyEffect);
}

void DestroyByTime::Start() {
    Invoke("DestroyEffect", TimeToDestroy);
}

void DestroyByTime::DestroyEffect() {
    world().Destroy(&gameObject());
}

void FaceCamera::Reflect(engine::TypeBuilder<FaceCamera>& t) {
    t.Field("CameraTransform", &FaceCamera::CameraTransform);
}

void FaceCamera::Start() {
    // With no main camera the reference keeps its scene value, and if that is empty LateUpdate
    // leaves the rotation alone.
    if (engine::Camera* camera = engine::Camera::Main(world())) CameraTransform.Reset(&camera->transform());
}

void FaceCamera::LateUpdate() {
    if (engine::Transform* camera = CameraTransform.Get()) transform().SetRotation(camera->rotation());
}

void ObjectOff::Reflect(engine::TypeBuilder<ObjectOff>& t) {
    t.Field("timer", &ObjectOff::timer);
    t.Op("objoff", &ObjectOff::objoff);
}

void ObjectOff::OnEnable() {
    Invoke("objoff", timer);
}

void ObjectOff::objoff() {
    gameObject().SetActive(false);
    // Drops any objoff call still queued, such as one from an earlier enable.
    CancelInvoke("objoff");
}

void FirstObjOffNextOn::Reflect(engine::TypeBuilder<FirstObjOffNextOn>& t) {
    t.Field("firstobj", &FirstObjOffNextOn::firstobj)
        .Field("nextobj", &FirstObjOffNextOn::nextobj)
        .Field("timer", &FirstObjOffNextOn::timer);
    t.Op("objoff", &FirstObjOffNextOn::objoff);
}

void FirstObjOffNextOn::OnEnable() {
    Invoke("objoff", timer);
}

void FirstObjOffNextOn::objoff() {
    // nextobj goes on before firstobj goes off, so the two are not both hidden in between.
    game::SetShown(nextobj, *this, "nextobj", true);
    game::SetShown(firstobj, *this, "firstobj", false);
    CancelInvoke("objoff");
}

}  // namespace ChefMouse
