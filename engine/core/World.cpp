/*
 * Owns the game objects of a world, drives their component hooks frame by frame, and loads, swaps
 * and destroys scenes. Destruction has two phases: DestroyNow runs the hooks and moves ownership
 * into the graveyards, and ReleaseDestroyed frees the memory once no component code can still be
 * using it. Destroy and LoadScene requests made during a frame are settled in EndOfFrame. Loaded
 * scenes and prefabs are first built as staged objects, then marked live, and SpreadActive wakes
 * and enables them. The frame lists hold raw pointers, so they must be compacted before the
 * graveyards are emptied.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/AssetCache.h"
#include "engine/core/ContentPath.h"
#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/data/SceneBuilder.h"
#include "engine/prefs/PrefStore.h"

namespace engine {

namespace {
// Parents come before their children: for A with children B and C, and D under B, the order is A,
// B, D, C. Callers that run hooks over the result inherit this order.
void CollectSubtree(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (Transform* c : o.transform().children()) CollectSubtree(c->gameObject(), out);
}
}  // namespace

// A null store is replaced by an in-memory one, which lets EndOfFrame use prefs_ without a check.
World::World(WorldOptions options)
    : contentDir_(std::move(options.contentDir)),
      prefs_(options.prefs ? std::move(options.prefs) : PrefStore::OpenMemory()),
      random_(options.seed),
      assets_(std::make_unique<AssetCache>()),
      timers_(std::make_unique<TimerQueue>()),
      coroutines_(std::make_unique<CoroutineScheduler>()) {
    updateList_.reserve(1024);
    startQueue_.reserve(256);
}

World::~World() {
    pendingSceneIndex_.reset();
    hookDepth_ = 1;  // nothing is freed until every object has run its hooks
    ForEachSystem([&](WorldSystem& sys) { sys.OnSceneUnloading(); });
    // DestroyNow takes each root out of roots_, so the walk needs a copy. A root already destroyed
    // by another root's hooks is still in the graveyard, so asking whether it is alive is valid.
    std::vector<GameObject*> roots = roots_;
    for (GameObject* r : roots)
        if (r->IsAlive()) DestroyNow(r);
    // Staged objects of an interrupted load, if any.
    while (!objects_.empty()) {
        GameObject* o = objects_.back().get();
        o->EndLife();
        graveyard_.push_back(std::move(objects_.back()));
        objects_.pop_back();
    }
    graveyard_.clear();
    componentGraveyard_.clear();
    coroutines_.reset();
    systems_.clear();
    // Flushed last, so that a preference set by a hook during teardown is included.
    if (prefs_) prefs_->Flush();
}

void World::SetPrefs(std::unique_ptr<PrefStore> store) {
    // The old store is flushed before it is replaced, since its owner is about to let go of it.
    if (prefs_) prefs_->Flush();
    prefs_ = store ? std::move(store) : PrefStore::OpenMemory();
}

// frame loop

void World::Step(float dt) {
    if (inFrame_) {
        Log::Error("World::Step called from inside a frame; ignored");
        return;
    }
    // The negated test also catches NaN, which fails every comparison. A bad dt still runs a full
    // frame with no time passing, so starts, updates and queued destroys go ahead.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
    RunFrame(dt);
}

void World::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void World::Advance(float seconds, float dt) {
    if (!(dt > 0)) return;
    // The small subtraction keeps rounding from adding a frame: 0.3f / 0.1f comes out as about
    // 3.00000007, which would round up to 4, but gives 3 here.
    double frames = std::ceil(double(seconds) / double(dt) - 1e-6);
    // Written as a negation so that NaN seconds are refused here as well.
    if (!(frames <= double(std::numeric_limits<int>::max()))) {
        // Converting a count past int's range is undefined; no caller means to step that far.
        Log::Error("World::Advance: " + std::to_string(seconds) + " s in frames of " + std::to_string(dt) +
                   " s is too many frames; not advanced");
        return;
    }
    StepFrames(std::max(int(frames), 0), dt);
}

// The order is a contract for hooks: Start comes before any update, fixed steps before Update,
// then timers, coroutines and system updates, then LateUpdate, with destruction and scene loads at
// the end.
void World::RunFrame(float dt) {
    inFrame_ = true;
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    // The cap applies before the scale: with a maximum of 0.1, a dt of 0.5 at scale 2 gives 0.2. A
    // negative scale counts as zero, so it stops time instead of reversing it. The unscaled clock
    // takes the full dt.
    float scaled = std::min(dt, time_.maximumDeltaTime) * std::max(time_.timeScale, 0.0f);
    time_.deltaTime = scaled;
    time_.time += scaled;

    ForEachSystem([&](WorldSystem& sys) { sys.OnFrameBegin(); });
    RunStartPass();

    fixedAccumulator_ += scaled;
    int steps = 0;
    constexpr int kMaxFixedSteps = 8;
    // Leftover time carries over: with a fixed step of 0.02, a frame of 0.05 runs two steps and
    // keeps 0.01. The tolerance lets a sum that rounding left just short of a step still count.
    while (time_.fixedDeltaTime > 0 && fixedAccumulator_ + 1e-6f >= time_.fixedDeltaTime &&
           steps < kMaxFixedSteps) {
        // FixedUpdate hooks read the fixed step as deltaTime; the frame's own value is put back
        // after the loop.
        time_.deltaTime = time_.fixedDeltaTime;
        // The size is taken once, so components registered by a hook wait for the next pass.
        // Indexing survives a regrown vector, and entries are not removed until the lists are
        // compacted. The Update and LateUpdate loops work the same way.
        size_t n = fixedList_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = fixedList_[i];
            if (c->enableCalled_ && c->started_ && !c->destroying_) c->FixedUpdate();
        }
        ForEachSystem([&](WorldSystem& sys) { sys.OnFixedStep(time_.fixedDeltaTime); });
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
    }
    // After eight steps the backlog is cut to one step at most, so a slow frame cannot burden the
    // next ones. With 0.3 accumulated and a step of 0.02, eight steps use 0.16 and the remaining
    // 0.14 becomes 0.02.
    if (steps == kMaxFixedSteps) fixedAccumulator_ = std::min(fixedAccumulator_, time_.fixedDeltaTime);
    time_.deltaTime = scaled;

    size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (c->enableCalled_ && c->started_ && !c->destroying_) c->Update();
    }
    // Timers and coroutines are given the scaled clock, which stands still while timeScale is
    // zero.
    timers_->FireDue(time_.time, time_.frameCount);
    coroutines_->Resume(time_.time, time_.frameCount);
    ForEachSystem([&](WorldSystem& sys) { sys.OnUpdate(scaled); });
    n = lateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = lateList_[i];
        if (c->enableCalled_ && c->started_ && !c->destroying_) c->LateUpdate();
    }
    ForEachSystem([&](WorldSystem& sys) { sys.OnLateUpdate(scaled); });

    EndOfFrame();
    inFrame_ = false;
}

void World::RunStartPass() {
    // Index loop: a Start may add components, which start in this same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (c->destroying_ || c->started_) continue;
        // Cleared before the enabled check, because EnableComponent queues only components whose
        // flag is off. Left set, a component disabled before its turn would never start.
        c->startQueued_ = false;
        if (!c->enableCalled_) continue;  // re-queued when it is next enabled
        // Set before the call, so a Start that disables and re-enables its own component does not
        // queue it again.
        c->started_ = true;
        c->Start();
    }
    startQueue_.clear();
}

void World::EndOfFrame() {
    if (!delayedDestroy_.empty()) {
        // Due times are on the scaled clock and looked at only here. Resetting the Ref marks an
        // entry as handled, and the erase below drops it together with entries whose Ref is
        // already empty.
        for (DelayedDestroy& d : delayedDestroy_)
            if (d.object && d.due <= time_.time + 1e-6) {
                pendingDestroy_.push_back(d.object.Get());
                d.object.Reset();
            }
        std::erase_if(delayedDestroy_, [](const DelayedDestroy& d) { return !d.object; });
    }
    // Hooks of destroyed objects may destroy more; loop until settled.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // Swapping into a local leaves the member free to collect requests made by the hooks. An
        // object queued twice is destroyed once, because the second entry finds it no longer
        // alive.
        std::vector<GameObject*> objects;
        objects.swap(pendingDestroy_);
        for (GameObject* o : objects)
            if (o->IsAlive()) DestroyNow(o);
        std::vector<Component*> comps;
        comps.swap(pendingComponentDestroy_);
        for (Component* c : comps)
            if (c->IsAlive()) DestroyComponentNow(c);
    }
    // The load follows the queued destroys and precedes the release, so the old scene's objects
    // are freed in the same sweep as the rest.
    if (pendingSceneIndex_) PerformSceneLoad();
    ReleaseDestroyed();
    ForEachSystem([&](WorldSystem& sys) { sys.OnFrameEnd(); });
    prefs_->CommitFrame();
}

void World::CompactLists() {
    if (!listsDirty_) return;
    auto dead = [](Component* c) { return c->destroying_; };
    // Erasing keeps the survivors in order, so components go on updating in the order they were
    // registered.
    std::erase_if(updateList_, dead);
    std::erase_if(fixedList_, dead);
    std::erase_if(lateList_, dead);
    std::erase_if(startQueue_, dead);
    listsDirty_ = false;
}

// objects

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* o = owned.get();
    // slot_ must equal the object's index in objects_; Bury relies on it to remove an object
    // without a search.
    o->slot_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        o->transform_.parent_ = parent;
        parent->children_.push_back(&o->transform_);
        o->transform_.Invalidate();
        // A child takes over its parent's state, so an object created under a staged parent stays
        // staged and is woken along with it.
        o->live_ = parent->gameObject().live_;
        o->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        roots_.push_back(o);
        o->activeInHierarchy_ = true;
    }
    return o;
}

// A staged object without a parent is not put in roots_, so queries, which start from there,
// cannot see it until AddRoot is called.
GameObject* World::CreateStaged(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* o = owned.get();
    o->slot_ = objects_.size();
    o->live_ = false;
    o->activeInHierarchy_ = false;
    objects_.push_back(std::move(owned));
    if (parent) {
        o->transform_.parent_ = parent;
        parent->children_.push_back(&o->transform_);
        o->transform_.Invalidate();
    }
    return o;
}

// Takes apart a staged subtree without running OnDisable or OnDestroy. Every object and component
// is marked and ended before the first one is buried.
void World::DiscardStaged(GameObject* root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(*root, subtree);
    for (GameObject* o : subtree) {
        o->destroying_ = true;
        for (auto& c : o->components_) {
            c->destroying_ = true;
            c->EndLife();
        }
        o->EndLife();
    }
    if (Transform* p = root->transform_.parent_) std::erase(p->children_, &root->transform_);
    for (GameObject* o : subtree) {
        Bury(o);
    }
    listsDirty_ = true;
    if (AtTopLevel()) ReleaseDestroyed();
}

void World::AddRoot(GameObject* object) {
    // The search keeps roots_ free of duplicates; a root listed twice would be visited twice by
    // ForEachObject.
    if (std::find(roots_.begin(), roots_.end(), object) == roots_.end()) roots_.push_back(object);
}

void World::RemoveRoot(GameObject* object) {
    std::erase(roots_, object);
}

// Brings the root list, persistence and activity in line after a move. Becoming a root ends
// persistence, while moving under a persistent parent grants it.
void World::OnReparented(GameObject& object, bool wasRoot) {
    bool isRoot = object.transform_.parent_ == nullptr;
    if (!object.live_) return;  // staged objects are placed by the builder
    if (wasRoot && !isRoot) RemoveRoot(&object);
    if (!wasRoot && isRoot) {
        AddRoot(&object);
        object.persistent_ = false;
    }
    if (!isRoot && object.transform_.parent_->gameObject().persistent_) object.persistent_ = true;
    bool parentActive = isRoot ? true : object.transform_.parent_->gameObject().activeInHierarchy_;
    GameObject* moved = &object;
    SpreadActive({&moved, 1}, parentActive, Spread::kEachObject);
}

void World::Destroy(GameObject* object, float delaySeconds) {
    if (!object || !object->IsAlive() || object->destroying_) return;
    if (delaySeconds > 0) {
        // Held as a Ref because the object may be destroyed some other way before the delay is
        // over. At time 10 with a delay of 2, it goes at the end of the first frame whose time
        // reaches 12.
        delayedDestroy_.push_back({Ref<GameObject>(object), time_.time + delaySeconds});
        return;
    }
    if (!inFrame_) {
        DestroyNow(object);
        if (AtTopLevel()) ReleaseDestroyed();
        return;
    }
    // The object is not marked yet, so it keeps receiving its hooks for the rest of the frame.
    pendingDestroy_.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || !component->IsAlive() || component->destroying_) return;
    if (!inFrame_) {
        DestroyComponentNow(component);
        if (AtTopLevel()) ReleaseDestroyed();
        return;
    }
    pendingComponentDestroy_.push_back(component);
}

// Runs the hooks at once even in the middle of a frame; only the release of the memory waits for
// the top level.
void World::DestroyImmediate(GameObject* object) {
    if (!object || !object->IsAlive() || object->destroying_) return;
    DestroyNow(object);
    if (AtTopLevel()) ReleaseDestroyed();
}

// Leaving a scope frees nothing by itself, so callers check AtTopLevel and release after their own
// scope has closed.
void World::CloseHookScope() {
    --hookDepth_;
}

void World::Bury(GameObject* o) {
    // Swap-remove from the object list; the memory waits in the graveyard until the frame ends.
    size_t slot = o->slot_;
    // An object no longer at its slot has been buried already, so a second call does nothing.
    if (slot >= objects_.size() || objects_[slot].get() != o) return;
    graveyard_.push_back(std::move(objects_[slot]));
    // With slots 0 to 3, burying slot 1 moves the object from slot 3 into it and sets that
    // object's slot_ to 1. The order of objects_ therefore carries no meaning.
    if (slot != objects_.size() - 1) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();
}

void World::ReleaseDestroyed() {
    // The frame lists still point at what was destroyed: drop those entries before the memory goes.
    CompactLists();
    graveyard_.clear();
    componentGraveyard_.clear();
}

void World::DestroyNow(GameObject* object) {
    HookScope scope(*this);
    std::vector<GameObject*> subtree;
    CollectSubtree(*object, subtree);
    // The whole subtree is marked before any hook runs, so a hook that calls Destroy on one of its
    // members returns early instead of starting a second teardown.
    for (GameObject* o : subtree) o->destroying_ = true;
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            if (c->enableCalled_) {
                // Cleared before the call, so nothing the hook does can make OnDisable run twice.
                c->enableCalled_ = false;
                c->OnDisable();
            }
    // A second pass, so every OnDisable in the subtree comes before the first OnDestroy.
    // Coroutines stop before OnDestroy, and a component that never woke gets no OnDestroy.
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            if (!c->destroying_) {
                c->destroying_ = true;
                coroutines_->StopAll(*c);
                if (c->awoken_) c->OnDestroy();
            }
    // Detach the subtree's root from the hierarchy.
    if (Transform* p = object->transform_.parent_) {
        std::erase(p->children_, &object->transform_);
        object->transform_.parent_ = nullptr;
        object->transform_.Invalidate();
    } else {
        RemoveRoot(object);
    }
    // Lives end only after all hooks have run, so an OnDestroy can still reach the other objects
    // of the subtree.
    for (GameObject* o : subtree) {
        o->activeInHierarchy_ = false;
        for (auto& c : o->components_) c->EndLife();
        o->EndLife();
        Bury(o);
    }
    listsDirty_ = true;
}

void World::DestroyComponentNow(Component* c) {
    if (c->destroying_) return;
    HookScope scope(*this);
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    c->destroying_ = true;
    coroutines_->StopAll(*c);
    if (c->awoken_) c->OnDestroy();
    c->EndLife();
    auto& list = c->owner_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            // Ownership moves to the graveyard because the frame lists still point at the
            // component and its own code may be the caller.
            componentGraveyard_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    listsDirty_ = true;
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    // Like the usual engine, only a root can be kept; a child is kept by keeping its root.
    GameObject* root = &object->transform_.root()->gameObject();
    std::vector<GameObject*> subtree;
    CollectSubtree(*root, subtree);
    // Unloading tests the flag on roots alone, but Instantiate and OnReparented read it from
    // whatever parent they are given, so the children carry it too.
    for (GameObject* o : subtree) o->persistent_ = true;
}

// A component joins only the lists its type has hooks for. It stays there while disabled, which is
// why the frame loops test its flags each time.
void World::RegisterComponent(Component* c) {
    unsigned hooks = c->type_->hooks;
    if (hooks & kHookUpdate) updateList_.push_back(c);
    if (hooks & kHookFixedUpdate) fixedList_.push_back(c);
    if (hooks & kHookLateUpdate) lateList_.push_back(c);
}

void World::SpreadActive(std::span<GameObject* const> roots, bool parentActive, Spread order) {
    // The scope keeps destroyed objects in memory, so the loops below can still ask whether they
    // are alive.
    HookScope scope(*this);
    if (order == Spread::kEachObject) {
        for (GameObject* r : roots) r->UpdateActiveInHierarchy(parentActive, nullptr);
        return;
    }
    std::vector<GameObject*> placed;
    // Gathers the objects first so that hooks run in two passes. For A and B the order is A.Awake,
    // B.Awake, A.OnEnable, B.OnEnable, which lets OnEnable count on objects later in the list
    // being awake.
    for (GameObject* r : roots) r->UpdateActiveInHierarchy(parentActive, &placed);
    // A hook may destroy or deactivate objects later in the list: check each before its turn.
    for (GameObject* o : placed)
        if (o->IsAlive() && o->activeInHierarchy_) WakeObject(*o);
    for (GameObject* o : placed)
        if (o->IsAlive() && o->activeInHierarchy_) EnableObject(*o);
}

void World::RunActiveHooks(GameObject& object) {
    if (object.activeInHierarchy_) {
        WakeObject(object);
        EnableObject(object);
    } else {
        DisableObject(object);
    }
}

void World::WakeObject(GameObject& object) {
    // Index loop: Awake may add components (they wake as they attach).
    for (size_t i = 0; i < object.components_.size(); ++i) {
        WakeComponent(*object.components_[i]);
        // If an Awake deactivates the object, the remaining components stay asleep; a later call
        // wakes just those, as WakeComponent skips the ones already awake.
        if (!object.activeInHierarchy_) return;
    }
}

void World::WakeComponent(Component& c) {
    if (c.awoken_ || c.destroying_) return;
    // Set before the call, so an Awake that leads back here does not run again.
    c.awoken_ = true;
    c.Awake();
}

void World::EnableObject(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.activeInHierarchy_) return;  // a hook deactivated the object
        Component* c = object.components_[i].get();
        if (c->enabled_ && !c->destroying_) EnableComponent(*c);
    }
}

void World::DisableObject(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        // Deactivating an object stops its components' coroutines, even for a component that was
        // not enabled. DisableComponent on its own leaves them running.
        coroutines_->StopAll(*c);
        DisableComponent(*c);
    }
}

void World::EnableComponent(Component& c) {
    // A component that has not woken is turned away, which keeps Awake ahead of OnEnable.
    if (c.enableCalled_ || c.destroying_ || !c.awoken_) return;
    c.enableCalled_ = true;
    // The flag keeps a component toggled several times before the start pass from being queued
    // more than once. Queuing comes before OnEnable, so components enabled from within that hook
    // start after this one.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
    c.OnEnable();
}

void World::DisableComponent(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    c.OnDisable();
}

// queries

namespace {
GameObject* FindByName(GameObject& o, std::string_view name, bool includeInactive) {
    // An inactive object hides everything below it, so the search does not descend further.
    if (!includeInactive && !o.activeInHierarchy()) return nullptr;
    if (o.name() == name && !o.IsDestroying()) return &o;
    for (Transform* c : o.transform().children())
        if (GameObject* f = FindByName(c->gameObject(), name, includeInactive)) return f;
    return nullptr;
}
}  // namespace

GameObject* World::Find(std::string_view nameOrPath) const {
    std::string_view p = nameOrPath;
    if (!p.empty() && p[0] == '/') p.remove_prefix(1);
    // A name without a slash matches at any depth, even after a leading slash is dropped:
    // "/Player" searches like "Player". "Level/Player" must begin at a root named Level.
    if (p.find('/') == std::string_view::npos) {
        for (GameObject* r : roots_)
            if (GameObject* f = FindByName(*r, p, false)) return f;
        return nullptr;
    }
    GameObject* o = FindPath(p);
    if (!o) return nullptr;
    // FindPath does not look at activity, so it is tested here.
    return o->activeInHierarchy() ? o : nullptr;
}

GameObject* World::FindPath(std::string_view path) const {
    if (!path.empty() && path[0] == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->name() != rootName || r->IsDestroying()) continue;
        if (slash == std::string_view::npos) return r;
        // Roots may share a name: if the first "Level" has no "Door", the path "Level/Door" is
        // tried on the next one.
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

namespace {
// With firstOnly, out must be empty on entry, because any content is taken as a match already
// found and ends the search.
void CollectTagged(GameObject& o, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
    if (!o.activeInHierarchy() || o.IsDestroying()) return;
    if (o.CompareTag(tag)) {
        out.push_back(&o);
        if (firstOnly) return;
    }
    for (Transform* c : o.transform().children()) {
        CollectTagged(c->gameObject(), tag, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}
}  // namespace

GameObject* World::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* r : roots_) {
        CollectTagged(*r, tag, out, true);
        if (!out.empty()) return out.front();
    }
    return nullptr;
}

// Matches are appended; what out already holds is kept.
void World::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (GameObject* r : roots_) CollectTagged(*r, tag, out, false);
}

namespace {
Component* FindTyped(GameObject& o, std::string_view typeName, bool includeInactive) {
    if (!includeInactive && !o.activeInHierarchy()) return nullptr;
    if (Component* c = o.GetComponent(typeName)) return c;
    for (Transform* child : o.transform().children())
        if (Component* c = FindTyped(child->gameObject(), typeName, includeInactive)) return c;
    return nullptr;
}
void Walk(GameObject& o, const std::function<void(GameObject&)>& fn, bool includeInactive) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    fn(o);
    // Copied because fn may add, remove or move children during the walk.
    std::vector<Transform*> children = o.transform().children();
    for (Transform* c : children) Walk(c->gameObject(), fn, includeInactive);
}
}  // namespace

Component* World::FindComponentByTypeName(std::string_view typeName, bool includeInactive) const {
    for (GameObject* r : roots_)
        if (Component* c = FindTyped(*r, typeName, includeInactive)) return c;
    return nullptr;
}

void World::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
    std::vector<GameObject*> roots = roots_;
    for (GameObject* r : roots) Walk(*r, fn, includeInactive);
}

// scenes

LoadStatus World::LoadBuildList(const std::filesystem::path& file) {
    // Read into a local, so a failed read leaves the current build list in place.
    std::vector<SceneEntry> list;
    LoadStatus s = SceneBuilder::ReadBuildList(file, list);
    if (s.ok)
        buildList_ = std::move(list);
    else
        Log::Error(s.message);
    return s;
}

void World::LoadScene(std::string_view name) {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) {
            LoadScene(int(i));
            return;
        }
    Log::Error("LoadScene: no scene named \"" + std::string(name) + "\" in the build list");
}

void World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= int(buildList_.size())) {
        Log::Error("LoadScene: build index " + std::to_string(buildIndex) + " is out of range (0 to " +
                   std::to_string(int(buildList_.size()) - 1) + ")");
        return;
    }
    // A single slot: of several requests made in one frame, the last one wins.
    pendingSceneIndex_ = buildIndex;
    if (AtTopLevel()) PerformSceneLoad();
}

void World::PerformSceneLoad() {
    int index = *pendingSceneIndex_;
    // Cleared before the work begins, so a LoadScene call from a hook during this load is kept as
    // a new request and not wiped afterwards.
    pendingSceneIndex_.reset();
    const SceneEntry& entry = buildList_[size_t(index)];
    std::vector<GameObject*> staged;
    // The new scene is staged while the old one is still running, so a file that fails to load
    // leaves the current scene untouched.
    LoadStatus s = SceneBuilder::Stage(*this, contentDir_ / entry.file, staged);
    lastLoadStatus_ = s;
    if (!s.ok) {
        Log::Error("Scene \"" + entry.name + "\" not loaded: " + s.message);
        return;
    }
    ForEachSystem([&](WorldSystem& sys) { sys.OnSceneUnloading(); });
    UnloadSceneObjects();
    activeSceneName_ = entry.name;
    activeSceneIndex_ = index;
    ActivateLoadedRoots(staged);
    ForEachSystem([&](WorldSystem& sys) { sys.OnSceneLoaded(); });
}

LoadStatus World::LoadSceneFile(const std::filesystem::path& file, std::string name) {
    std::vector<GameObject*> staged;
    LoadStatus s = SceneBuilder::Stage(*this, file, staged);
    lastLoadStatus_ = s;
    if (!s.ok) {
        Log::Error(s.message);
        return s;
    }
    ForEachSystem([&](WorldSystem& sys) { sys.OnSceneUnloading(); });
    UnloadSceneObjects();
    activeSceneName_ = name.empty() ? file.stem().string() : std::move(name);
    // The index is looked up by name and stays -1 for a scene that is not in the build list.
    activeSceneIndex_ = -1;
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == activeSceneName_) activeSceneIndex_ = int(i);
    ActivateLoadedRoots(staged);
    ForEachSystem([&](WorldSystem& sys) { sys.OnSceneLoaded(); });
    // A load is a long frame anyway: the store's WAL is copied into its file here, not mid-play.
    prefs_->Checkpoint();
    return s;
}

void World::UnloadSceneObjects() {
    {
        HookScope scope(*this);  // one root's hooks may destroy another: keep memory until all are done
        std::vector<GameObject*> roots = roots_;
        for (GameObject* r : roots)
            if (r->IsAlive() && !r->persistent_) DestroyNow(r);
    }
    // Calls scheduled by the old scene's objects died with them; their memory goes now unless component
    // code is still on the stack (then at the end of the frame).
    if (AtTopLevel()) ReleaseDestroyed();
}

void World::ActivateLoadedRoots(const std::vector<GameObject*>& newRoots) {
    std::vector<GameObject*> all;
    for (GameObject* r : newRoots) {
        CollectSubtree(*r, all);
        AddRoot(r);
    }
    // All roots are listed and all objects live before the first hook, so an Awake can find
    // objects anywhere in the new scene.
    for (GameObject* o : all) o->live_ = true;
    SpreadActive(newRoots, true, Spread::kWakeAllFirst);
}

GameObject* World::Instantiate(std::string_view resourcePath, Transform* parent) {
    if (Status inside = CheckContentPath(resourcePath); !inside.ok) {
        Log::Error("Instantiate: prefab " + inside.message);
        return nullptr;
    }
    // The path "props/crate" becomes prefabs/props/crate.json below the content directory.
    std::filesystem::path file = contentDir_ / "prefabs" / (std::string(resourcePath) + ".json");
    std::vector<GameObject*> staged;
    LoadStatus s = SceneBuilder::Stage(*this, file, staged);
    if (!s.ok) {
        Log::Error("Instantiate \"" + std::string(resourcePath) + "\": " + s.message);
        return nullptr;
    }
    if (staged.size() != 1) {
        Log::Error("Instantiate \"" + std::string(resourcePath) +
                   "\": a prefab file must have exactly one root");
        // Staged objects are already owned by the world, so a rejected prefab has to be discarded
        // or it would stay in objects_.
        SceneBuilder::Discard(*this, staged);
        return nullptr;
    }
    GameObject* root = staged.front();
    if (parent) {
        root->transform_.parent_ = parent;
        parent->children_.push_back(&root->transform_);
        // Under a parent the root's stored position and rotation are dropped, while its scale is
        // kept. Without a parent it stays where the prefab file put it.
        root->transform_.localPosition_ = glm::vec3(0);
        root->transform_.localRotation_ = glm::quat(1, 0, 0, 0);
        root->transform_.Invalidate();
        root->persistent_ = parent->gameObject().persistent_;
    } else {
        AddRoot(root);
    }
    std::vector<GameObject*> all;
    CollectSubtree(*root, all);
    // Under a staged parent the copy stays staged as well.
    for (GameObject* o : all) o->live_ = parent ? parent->gameObject().live_ : true;
    bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
    SpreadActive({&root, 1}, parentActive, Spread::kWakeAllFirst);
    return root;
}

// application events

void World::SetFocus(bool focused) {
    // Updated before the hooks run, so they read the new state.
    device_.focused = focused;
    std::vector<Component*> comps;
    ForEachObject([&](GameObject& o) {
        for (auto& c : o.components_)
            if (c->isActiveAndEnabled()) comps.push_back(c.get());
    });
    for (Component* c : comps)
        if (c->IsAlive()) c->OnApplicationFocus(focused);
}

void World::Quit() {
    std::vector<Component*> comps;
    ForEachObject([&](GameObject& o) {
        // Tests for awake and not for enabled, so a disabled component still hears about the quit.
        for (auto& c : o.components_)
            if (c->awoken_) comps.push_back(c.get());
    });
    for (Component* c : comps)
        if (c->IsAlive()) c->OnApplicationQuit();
    device_.quitRequested = true;
    prefs_->Flush();
}

// systems

WorldSystem* World::FindSystemByType(std::type_index t) const {
    for (const SystemSlot& s : systems_)
        if (s.type == t) return s.system.get();
    // Systems waiting to join count as present, so one added during a walk can be found before the
    // walk ends.
    for (const SystemSlot& s : pendingSystems_)
        if (s.type == t) return s.system.get();
    return nullptr;
}

// The counter allows fn to start another walk. Waiting systems join only when the outermost walk
// ends, so systems_ does not change under a running loop.
void World::ForEachSystem(const std::function<void(WorldSystem&)>& fn) {
    ++systemsIterating_;
    for (size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i].system);
    --systemsIterating_;
    if (systemsIterating_ == 0 && !pendingSystems_.empty()) {
        std::vector<SystemSlot> pending;
        pending.swap(pendingSystems_);
        for (SystemSlot& slot : pending) InsertSystem(std::move(slot));
    }
}

void World::InsertSystem(SystemSlot slot) {
    int order = slot.system->Order();
    // Goes in front of the first system with a higher order, so equals keep the order they were
    // added in. Into 0, 10, 10, a 5 lands second and another 10 lands last.
    auto it = std::find_if(systems_.begin(), systems_.end(),
                           [&](const SystemSlot& other) { return other.system->Order() > order; });
    systems_.insert(it, std::move(slot));
}

WorldSystem& World::AddSystem(std::type_index t, std::unique_ptr<WorldSystem> s) {
    // Taken before the pointer is moved; it stays valid when the list grows, because only the
    // owning pointers move.
    WorldSystem& ref = *s;
    // A system made while the list is being walked (an animation event enabling a new kind of
    // component) joins after the walk.
    if (systemsIterating_ > 0) {
        pendingSystems_.push_back(SystemSlot{t, std::move(s)});
        return ref;
    }
    int order = s->Order();
    auto it = std::find_if(systems_.begin(), systems_.end(),
                           [&](const SystemSlot& slot) { return slot.system->Order() > order; });
    systems_.insert(it, SystemSlot{t, std::move(s)});
    return ref;
}

}  // namespace engine
