#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

std::string GameObject::Path() const {
    std::string path;
    PathInto(path);
    return path;
}

void GameObject::PathInto(std::string& out) const {
    size_t length = name_.size();
    for (const Transform* p = transform_.parent(); p; p = p->parent())
        length += p->gameObject().name().size() + 1;
    out.resize(length);
    // Written from the leaf back to the root.
    size_t end = length;
    for (const GameObject* o = this;;) {
        end -= o->name_.size();
        o->name_.copy(out.data() + end, o->name_.size());
        const Transform* parent = o->transform_.parent();
        if (!parent) break;
        out[--end] = '/';
        o = &parent->gameObject();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroying_) return;
    activeSelf_ = active;
    bool parentActive = transform_.parent() ? transform_.parent()->gameObject().activeInHierarchy_ : live_;
    GameObject* self = this;
    world_.SpreadActive({&self, 1}, parentActive, World::Spread::kEachObject);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive, std::vector<GameObject*>* placed) {
    bool now = parentActive && activeSelf_ && !destroying_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (placed)
        placed->push_back(this);
    else
        world_.RunActiveHooks(*this);
    // Walk a copy: a hook above may re-parent or destroy children. Small families (nearly all) copy
    // onto the stack so that showing and hiding panels does not allocate.
    const std::vector<Transform*>& live = transform_.children();
    constexpr size_t kInline = 32;
    Transform* inlineCopy[kInline];
    std::vector<Transform*> heapCopy;
    Transform** children = inlineCopy;
    size_t count = live.size();
    if (count <= kInline) {
        std::copy(live.begin(), live.end(), inlineCopy);
    } else {
        heapCopy = live;
        children = heapCopy.data();
    }
    for (size_t i = 0; i < count; ++i) {
        Transform* child = children[i];
        if (!IsAlive() || child->parent() != &transform_) continue;
        child->gameObject().UpdateActiveInHierarchy(activeInHierarchy_, placed);
    }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c, const TypeInfo& type) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->type_ = &type;
    if (destroying_) {
        // The object died (perhaps in an earlier component's Awake): the new component is born dead,
        // never wakes and reads as absent; its memory goes with the object's at the end of the frame.
        Log::Warning("AddComponent " + type.name + " on destroyed object " + name_ + " ignored");
        raw->destroying_ = true;
        raw->EndLife();
        components_.push_back(std::move(c));
        return raw;
    }
    components_.push_back(std::move(c));
    world_.RegisterComponent(raw);
    if (activeInHierarchy_) {
        World::HookScope scope(world_);
        world_.WakeComponent(*raw);
        if (raw->IsAlive() && raw->enabled_ && activeInHierarchy_) world_.EnableComponent(*raw);
    }
    return raw;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("AddComponent: " + type.name + " cannot be created (abstract), on " + Path());
        return nullptr;
    }
    return AttachComponent(type.create(), type);
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_) {
        if (c->IsDestroying()) continue;
        for (const TypeInfo* t = &c->type(); t; t = t->base)
            if (t->name == typeName) return c.get();
    }
    return nullptr;
}

}  // namespace engine
