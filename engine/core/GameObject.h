// GameObject: a named node of a scene with a tag, a layer, an active flag, a transform and components.
// Objects are created and destroyed through their World; a destroyed object reads as absent through
// every Ref at once, and its memory is released at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class World;
class TypeInfo;

class GameObject : public Lifetime {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating wakes and enables the components of the newly active part of the hierarchy;
    // deactivating disables them and stops their timed sequences.
    void SetActive(bool active);

    bool IsDestroying() const { return destroying_; }
    // Kept when another scene loads.
    bool persistent() const { return persistent_; }

    // path from the root: "Root/Child/Leaf"
    std::string Path() const;
    // The same path written into `out` (replacing its text), reusing its buffer: no allocation while
    // the path fits.
    void PathInto(std::string& out) const;

    // components
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    Component* AddComponent(const TypeInfo& type);  // null for abstract types
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // by registered type name, including base type names
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Component;
    friend class SceneBuilder;
    Component* AttachComponent(std::unique_ptr<Component> c, const TypeInfo& type);
    // Settles activeInHierarchy down the subtree. Each object that changes either runs its hooks at
    // once (`placed` null) or is appended to `placed` for the caller to wake and enable
    // (World::SpreadActive).
    void UpdateActiveInHierarchy(bool parentActive, std::vector<GameObject*>* placed);

    World& world_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set true by the world when the object joins an active scene
    bool destroying_ = false;
    bool persistent_ = false;
    bool live_ = true;  // false while a scene file is being staged
    size_t slot_ = 0;   // index in the world's object list
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c), TypeOf<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->IsDestroying())
            if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (!c->IsDestroying())
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.children())
        child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace engine
