// Small behaviours placed on scene objects of the chef scenes:
// - SpawnItem: keeps one copy of a prefab at its place; 4 s after the copy is destroyed a new one
//   appears (a copy carried off but not destroyed keeps it from spawning).
// - DestroyByTime: destroys its own object `TimeToDestroy` seconds after the scene starts.
// - FaceCamera: a billboard that takes the main camera's orientation after every frame's updates.
// - ObjectOff: switches its own object off `timer` seconds after each time it is enabled.
// - FirstObjOffNextOn: `timer` seconds after each time it is enabled, `nextobj` on and `firstobj` off.
#pragma once

#include <string>

#include "engine/core/Reflect.h"

namespace ChefMouse {

class SpawnItem : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "SpawnItem";
    static void Reflect(engine::TypeBuilder<SpawnItem>& t);

    static constexpr float kRespawnSeconds = 4.0f;  // [Units: s] from a copy's end to the next

    std::string Item;  // the prefab spawned (a resource path under prefabs/)
    engine::Ref<engine::GameObject> _currentItem;
    float _spawnTime = 4.0f;  // [Units: s] left until the next copy; the first wait is the scene's

    void FixedUpdate() override;
    void SpawnTheItem();
};

class DestroyByTime : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "DestroyByTime";
    static void Reflect(engine::TypeBuilder<DestroyByTime>& t);

    float TimeToDestroy = 5.0f;  // [Units: s]

    void Start() override;
    void DestroyEffect();
};

class FaceCamera : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "FaceCamera";
    static void Reflect(engine::TypeBuilder<FaceCamera>& t);

    engine::Ref<engine::Transform> CameraTransform;  // the main camera, found when the scene starts

    void Start() override;
    void LateUpdate() override;
};

class ObjectOff : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ObjectOff";
    static void Reflect(engine::TypeBuilder<ObjectOff>& t);

    float timer = 0.0f;  // [Units: s]

    void OnEnable() override;
    void objoff();
};

class FirstObjOffNextOn : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "FirstObjOffNextOn";
    static void Reflect(engine::TypeBuilder<FirstObjOffNextOn>& t);

    engine::Ref<engine::GameObject> firstobj;
    engine::Ref<engine::GameObject> nextobj;
    float timer = 0.0f;  // [Units: s]

    void OnEnable() override;
    void objoff();
};

}  // namespace ChefMouse
