// Component: the base of every behaviour. The engine calls the hooks below; the order is fixed and
// written down in docs/engine.md:
//   Awake      once, when the object is first active in the hierarchy (all of a loaded scene's
//              components wake before any of them enables or starts)
//   OnEnable   each time the component becomes enabled and active
//   Start      once, before the component's first Update, only while enabled and active
//   FixedUpdate, Update, LateUpdate   per physics step / per frame, only while enabled and active
//   OnDisable  each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy  once, when destroyed (only if it woke)
// Hooks are public so the engine can tell at compile time which ones a type overrides.
#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;
class Coroutine;
struct CoroutineHandle;

class Component : public Lifetime {
public:
    static constexpr std::string_view kTypeName = "Component";
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }

    // lifecycle
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // physics and input (dispatched at one fixed point of the frame, see docs/engine.md)
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnTap() {}

    // Named timers: call the registered operation `op` of this component after `delaySeconds` of game
    // time. Pending calls survive disable and deactivation and die with the component. A zero delay
    // fires on a later frame, never inside this call.
    void Invoke(std::string_view op, float delaySeconds);
    // Repeats every `repeatSeconds` after the first call until cancelled.
    void InvokeRepeating(std::string_view op, float delaySeconds, float repeatSeconds);
    void CancelInvoke(std::string_view op);
    void CancelInvoke();
    bool IsInvoking(std::string_view op) const;
    // Pending calls of `op`; 0 for an unknown operation.
    int InvokeCount(std::string_view op) const;

    // Calls a registered operation by name now; false (and a logged error) when it is unknown or the
    // arguments do not fit.
    bool CallOp(std::string_view op, std::span<const Value> args = {}, LoadContext* ctx = nullptr);

    // Timed sequences; stopped when the object is deactivated or the component destroyed.
    CoroutineHandle StartCoroutine(Coroutine&& routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

private:
    friend class GameObject;
    friend class World;
    friend class SceneBuilder;
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool destroying_ = false;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and its OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
};

template <class T>
unsigned OverriddenHooks() {
    unsigned mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kHookLateUpdate;
    return mask;
}

}  // namespace engine
