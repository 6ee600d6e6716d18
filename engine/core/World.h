// World: one running game. It owns the objects of the loaded scene and the persistent ones, the clock,
// named timers, timed sequences, engine systems and services, and steps them in a fixed frame order
// (docs/engine.md, "The frame"):
//   1 time advances            2 systems: OnFrameBegin (service events, input)
//   3 Start of pending components
//   4 fixed steps: FixedUpdate, then systems OnFixedStep (physics step, contact events), repeated
//   5 Update    6 due timers    7 timed sequences    8 systems OnUpdate (tweens, agents, animation)
//   9 LateUpdate   10 systems OnLateUpdate
//  11 end of frame: deferred destroys, a pending scene load, systems OnFrameEnd (store commit)
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Status.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"
#include "engine/prefs/PrefStore.h"
#include "engine/services/Analytics.h"
#include "engine/services/Clock.h"
#include "engine/services/Device.h"
#include "engine/services/Random.h"

namespace engine {

class PrefStore;
class TimerQueue;
class CoroutineScheduler;
class AssetCache;

struct SceneEntry {
    std::string name;
    std::string file;  // relative to the content folder
};

struct WorldOptions {
    std::filesystem::path contentDir = PRANK_CONTENT_DIR;
    uint64_t seed = 1;
    std::unique_ptr<PrefStore> prefs;  // null: a fresh in-memory store
};

// A scene, prefab or build-list load: ok, or one message naming the file, the object path and the
// field.
using LoadStatus = Status;

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // frame loop
    void Step(float dt);
    // Runs `frames` frames of `dt` each.
    void StepFrames(int frames, float dt = 1.0f / 60.0f);
    // Advances game time by whole frames of `dt` until at least `seconds` of unscaled time passed.
    void Advance(float seconds, float dt = 1.0f / 60.0f);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    bool InFrame() const { return inFrame_; }

    // objects
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Destroys at the end of this frame (or after `delaySeconds` of game time).
    void Destroy(GameObject* object, float delaySeconds = 0);
    void Destroy(Component* component);
    // Destroys now: hooks run and every Ref reads null at once; memory goes at the end of the frame.
    void DestroyImmediate(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);

    // Active objects only, like the usual engine Find: a plain name searches every active object; a
    // path "A/B/C" starts at a root named A.
    GameObject* Find(std::string_view nameOrPath) const;
    // By path from a root, inactive objects included (scenarios, loader).
    GameObject* FindPath(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    Component* FindComponentByTypeName(std::string_view typeName, bool includeInactive = false) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = true) const;

    // scenes
    void SetBuildList(std::vector<SceneEntry> scenes) { buildList_ = std::move(scenes); }
    LoadStatus LoadBuildList(const std::filesystem::path& file);
    const std::vector<SceneEntry>& buildList() const { return buildList_; }
    // Takes effect at the end of the frame (at once when called outside a frame). An unknown name or
    // index is logged and ignored.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    void ReloadActiveScene() { LoadScene(activeSceneIndex_); }
    const std::string& activeSceneName() const { return activeSceneName_; }
    int activeSceneIndex() const { return activeSceneIndex_; }
    // The last load's outcome (a rejected file keeps the scene that was running).
    const LoadStatus& lastLoadStatus() const { return lastLoadStatus_; }
    // Loads a scene file now (tests); not in the build list: index -1.
    LoadStatus LoadSceneFile(const std::filesystem::path& file, std::string name = {});

    // prefabs: instantiates the resource at content/prefabs/<path>.json under `parent` with zero
    // local pose. Null (and a logged error) when missing or malformed.
    GameObject* Instantiate(std::string_view resourcePath, Transform* parent = nullptr);

    // services
    PrefStore& prefs() { return *prefs_; }
    void SetPrefs(std::unique_ptr<PrefStore> store);
    Random& random() { return random_; }
    Device& device() { return device_; }
    Analytics& analytics() { return analytics_; }
    Attribution& attribution() { return attribution_; }
    WallClock& clock() { return clock_; }
    const std::filesystem::path& contentDir() const { return contentDir_; }
    AssetCache& assets() { return *assets_; }

    // systems
    template <class T>
    T& GetSystem();
    template <class T>
    T* FindSystem() const;

    // application events
    void SetFocus(bool focused);
    void Quit();  // OnApplicationQuit on every component, then the store flushes

    // Marks component code on the stack outside a frame: while one is open, destroyed objects keep
    // their memory and a requested scene load waits for the end of the next frame.
    class HookScope {
    public:
        explicit HookScope(World& w) : world_(w) { ++world_.hookDepth_; }
        ~HookScope() { world_.CloseHookScope(); }
        HookScope(const HookScope&) = delete;
        HookScope& operator=(const HookScope&) = delete;

    private:
        World& world_;
    };

    // timers and sequences (used through Component)
    TimerQueue& timers() { return *timers_; }
    CoroutineScheduler& coroutines() { return *coroutines_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class SceneBuilder;

    void OnReparented(GameObject& object, bool wasRoot);
    GameObject* CreateStaged(std::string name, Transform* parent);
    void DiscardStaged(GameObject* root);

    void RunFrame(float dt);
    void RunStartPass();
    void EndOfFrame();
    void PerformSceneLoad();
    void UnloadSceneObjects();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* c);
    void RegisterComponent(Component* c);
    // The one walk that follows a change of activeInHierarchy down the subtrees of `roots` (whose
    // parent reads `parentActive`) and runs the hooks it calls for, in the order docs/engine.md
    // states. Every path that makes objects active or inactive goes through here.
    enum class Spread {
        kEachObject,    // SetActive, re-parenting: an object wakes and enables before its children
        kWakeAllFirst,  // a loaded scene, an instantiated prefab: all wake before any enables
    };
    void SpreadActive(std::span<GameObject* const> roots, bool parentActive, Spread order);
    void RunActiveHooks(GameObject& object);  // wake and enable, or disable, as the object now reads
    void WakeObject(GameObject& object);
    void WakeComponent(Component& c);
    void EnableObject(GameObject& object);
    void DisableObject(GameObject& object);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);
    void CompactLists();
    void ReleaseDestroyed();
    void Bury(GameObject* object);
    void ActivateLoadedRoots(const std::vector<GameObject*>& newRoots);
    WorldSystem* FindSystemByType(std::type_index t) const;
    WorldSystem& AddSystem(std::type_index t, std::unique_ptr<WorldSystem> s);

    Time time_;
    bool inFrame_ = false;
    int hookDepth_ = 0;
    void CloseHookScope();
    // Outside a frame with no component code on the stack: safe to free memory and load scenes.
    bool AtTopLevel() const { return !inFrame_ && hookDepth_ == 0; }
    std::filesystem::path contentDir_;
    std::unique_ptr<PrefStore> prefs_;
    Random random_;
    Device device_;
    Analytics analytics_;
    Attribution attribution_;
    WallClock clock_;
    std::unique_ptr<AssetCache> assets_;
    std::unique_ptr<TimerQueue> timers_;
    std::unique_ptr<CoroutineScheduler> coroutines_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;  // destroyed, freed at the end of the frame
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroy_;

    std::vector<Component*> startQueue_;
    std::vector<Component*> updateList_;
    std::vector<Component*> fixedList_;
    std::vector<Component*> lateList_;
    bool listsDirty_ = false;
    float fixedAccumulator_ = 0;

    std::vector<SceneEntry> buildList_;
    std::string activeSceneName_;
    int activeSceneIndex_ = -1;
    std::optional<int> pendingSceneIndex_;
    LoadStatus lastLoadStatus_;

    struct SystemSlot {
        std::type_index type;
        std::unique_ptr<WorldSystem> system;
    };
    std::vector<SystemSlot> systems_;
    std::vector<SystemSlot> pendingSystems_;
    int systemsIterating_ = 0;
    void ForEachSystem(const std::function<void(WorldSystem&)>& fn);
    void InsertSystem(SystemSlot slot);
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (GameObject* root : roots_)
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    for (GameObject* root : roots_) root->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T& World::GetSystem() {
    if (WorldSystem* s = FindSystemByType(typeid(T))) return static_cast<T&>(*s);
    return static_cast<T&>(AddSystem(typeid(T), std::make_unique<T>(*this)));
}

template <class T>
T* World::FindSystem() const {
    return static_cast<T*>(FindSystemByType(typeid(T)));
}

}  // namespace engine
