/*
 * Checks the order in which component hooks run as objects are created, switched, loaded and
 * destroyed. A recording component appends each hook to a trace owned by the running fixture, and
 * tests compare that trace with an exact list, often clearing it first to drop the setup hooks.
 * Other small components destroy or activate objects from inside their own hooks, to exercise
 * changes made while the world is in the middle of a pass. Refs are used to observe destruction,
 * since they turn absent when their target goes.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Points at the running fixture's trace and is null between tests, so Log has to check it before
// writing.
std::vector<std::string>* gTrace = nullptr;

// Records every hook it receives, tagged with its object's name.
class Recorder : public Component {
public:
    static constexpr std::string_view kTypeName = "Recorder";
    // Has to be set before the first enable, so the test that uses it adds the component while its
    // object is still inactive.
    bool deactivateInEnable = false;
    void Log(const char* hook) {
        if (gTrace) gTrace->push_back(gameObject().name() + "." + hook);
    }
    void Awake() override { Log("Awake"); }
    void OnEnable() override {
        Log("OnEnable");
        if (deactivateInEnable) gameObject().SetActive(false);
        // Logged after SetActive has returned, so its place behind OnDisable in the trace shows
        // that the disable hook ran nested inside OnEnable.
        if (deactivateInEnable) Log("OnEnable-rest");
    }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gTrace = &trace; }
    // The trace is a fixture member, so the global must be cleared before that vector is
    // destroyed.
    void TearDown() override { gTrace = nullptr; }
    std::vector<std::string> trace;
};

TEST_F(LifecycleTest, AddComponentWakesEnablesThenStartsBeforeFirstUpdate) {
    World world;
    GameObject* a = world.CreateObject("A");
    a->AddComponent<Recorder>();
    EXPECT_EQ(trace, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    // Two steps show that Start belongs to the first frame: the second adds just Update and
    // LateUpdate.
    world.Step(0.016f);
    world.Step(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate",
                                               "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentNeverStartsUntilEnabled) {
    World world;
    GameObject* a = world.CreateObject("A");
    Recorder* r = a->AddComponent<Recorder>();
    r->SetEnabled(false);
    // Drops the hooks recorded while adding and disabling, so what follows is only the effect of
    // stepping and enabling.
    trace.clear();
    world.Step(0.016f);
    EXPECT_TRUE(trace.empty());
    r->SetEnabled(true);
    world.Step(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    World world;
    GameObject* parent = world.CreateObject("P");
    parent->SetActive(false);
    // The child is active itself but sits under an inactive parent, so its component gets no hook,
    // not even Awake, until the parent is switched on.
    GameObject* child = world.CreateObject("C", &parent->transform());
    child->AddComponent<Recorder>();
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(trace.back(), "C.OnDisable");
}

TEST_F(LifecycleTest, DeactivatingInsideEnableRunsDisableAtOnceThenRestOfEnable) {
    World world;
    GameObject* a = world.CreateObject("A");
    a->SetActive(false);
    Recorder* r = a->AddComponent<Recorder>();
    r->deactivateInEnable = true;
    a->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable-rest"}));
    EXPECT_FALSE(a->activeInHierarchy());
}

TEST_F(LifecycleTest, DestroyRunsDisableThenDestroyAndRefsGoAbsent) {
    World world;
    GameObject* a = world.CreateObject("A");
    GameObject* child = world.CreateObject("Child", &a->transform());
    // The recorder sits on the child while the parent is destroyed, which shows that hooks and
    // deletion reach descendants.
    Recorder* r = child->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Ref<GameObject> objRef(a);
    trace.clear();
    world.Destroy(a);  // outside a frame: at once
    EXPECT_EQ(trace, (std::vector<std::string>{"Child.OnDisable", "Child.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(world.Find("Child"), nullptr);
}

class SelfDestroyer : public Component {
public:
    static constexpr std::string_view kTypeName = "SelfDestroyer";
    // Selects which destroy call Update makes; in both cases the component destroys the object it
    // sits on while its own hook is still running.
    bool immediate = false;
    int updates = 0;
    void Update() override {
        ++updates;
        if (immediate)
            world().DestroyImmediate(&gameObject());
        else
            world().Destroy(&gameObject());
        // Memory stays valid until the end of the frame, so finishing the hook is safe.
        updates += 0;
    }
};

TEST_F(LifecycleTest, DestroyInsideUpdateIsDeferredAndImmediateIsSafe) {
    World world;
    GameObject* a = world.CreateObject("A");
    a->AddComponent<SelfDestroyer>();
    GameObject* b = world.CreateObject("B");
    b->AddComponent<SelfDestroyer>()->immediate = true;
    Ref<GameObject> ra(a), rb(b);
    world.Step(0.016f);  // Start, then the first Update destroys
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    // A further frame would reach any leftover entry for either object in the update lists.
    world.Step(0.016f);
}

class Singleton : public Component {
public:
    static constexpr std::string_view kTypeName = "Singleton";
    // Static refs outlive each test's world, so they rely on turning absent when the component
    // they name is destroyed.
    static inline Ref<Singleton> first;
    static inline Ref<Singleton> newest;
    void Awake() override {
        ClaimFirstInstance(first, this);
        ClaimNewestInstance(newest, this);
    }
};

TEST_F(LifecycleTest, StaticInstancesFirstAndNewestWinAndClearOnDestroy) {
    World world;
    Singleton* s1 = world.CreateObject("S1")->AddComponent<Singleton>();
    Singleton* s2 = world.CreateObject("S2")->AddComponent<Singleton>();
    EXPECT_EQ(Singleton::first.Get(), s1);
    EXPECT_EQ(Singleton::newest.Get(), s2);
    // Losing the newest leaves that ref empty; it does not fall back to s1, which is still alive.
    world.Destroy(&s2->gameObject());
    EXPECT_EQ(Singleton::newest.Get(), nullptr);
    EXPECT_EQ(Singleton::first.Get(), s1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Destroying outside a frame frees memory at once; the frame lists must not keep pointing at it
// (ASan reads freed memory here otherwise).
TEST_F(LifecycleTest, DestroyOutsideAFrameLeavesNoStaleListEntries) {
    World world;
    for (int i = 0; i < 3; ++i) {
        GameObject* o = world.CreateObject("O");
        o->AddComponent<Recorder>();
        // Three removal routes, one per pass: the object immediately, the object by the ordinary
        // call, and only the component, whose object is not destroyed.
        if (i == 0) world.DestroyImmediate(o);
        if (i == 1) world.Destroy(o);
        if (i == 2) world.Destroy(o->GetComponent<Recorder>());
    }
    trace.clear();
    // A recorder still listed would show up here as Start or Update.
    world.Step(0.016f);
    EXPECT_TRUE(trace.empty());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A second copy of a single-instance component removes itself from its own Awake.
class SelfRemover : public Component {
public:
    static constexpr std::string_view kTypeName = "SelfRemover";
    static inline Ref<SelfRemover> instance;
    void Awake() override {
        if (instance)
            world().DestroyImmediate(&gameObject());
        else
            ClaimFirstInstance(instance, this);
    }
};

TEST_F(LifecycleTest, DestroyingItselfInAwakeOutsideAFrameIsSafe) {
    World world;
    // S0 claims the static ref. S1 and S2 find it taken and destroy their own objects while
    // AddComponent is still running, so one root is left at the end.
    for (int i = 0; i < 3; ++i) {
        GameObject* o = world.CreateObject("S" + std::to_string(i));
        o->AddComponent<SelfRemover>();
        o->AddComponent<Recorder>();  // attached after its object died: must not wake
    }
    world.StepFrames(2);
    EXPECT_EQ(world.roots().size(), 1u);
    EXPECT_TRUE(SelfRemover::instance);
}

// Switches another object on from its Awake, in the middle of a scene's wake pass.
class Activator : public Component {
public:
    static constexpr std::string_view kTypeName = "Activator";
    // Filled by the scene loader from the path in the file, so it has to be resolved before Awake
    // runs.
    Ref<GameObject> target;
    void Awake() override {
        if (target) target->SetActive(true);
    }
    static void Reflect(TypeBuilder<Activator>& t) { t.Field("target", &Activator::target); }
};

TEST_F(LifecycleTest, SceneWakesAllBeforeEnablingWhileSetActiveWakesEachObjectBeforeItsChildren) {
    // The file names its components by type, so both types must be registered before it is loaded.
    RegisterComponent<Recorder>();
    RegisterComponent<Activator>();
    // The process id keeps test processes that run at the same time from overwriting each other's
    // file.
    auto file =
        std::filesystem::temp_directory_path() / ("prank-lifecycle-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the load opens the file.
    std::ofstream(file) << R"({"objects": [
      {"name": "A", "components": [{"type": "Recorder"}, {"type": "Activator", "fields": {"target": "B"}}]},
      {"name": "B", "active": false, "components": [{"type": "Recorder"}]},
      {"name": "C", "components": [{"type": "Recorder"}], "children": [{"name": "D", "components": [{"type": "Recorder"}]}]},
      {"name": "E", "active": false, "components": [{"type": "Recorder"}],
       "children": [{"name": "F", "components": [{"type": "Recorder"}]}]}
    ]})";
    World world;
    ASSERT_TRUE(world.LoadSceneFile(file).ok);
    std::filesystem::remove(file);
    // B, switched on inside A's Awake, wakes and enables at once; the rest of the scene enables after
    // every active object woke.
    EXPECT_EQ(trace, (std::vector<std::string>{"A.Awake", "B.Awake", "B.OnEnable", "C.Awake", "D.Awake",
                                               "A.OnEnable", "C.OnEnable", "D.OnEnable"}));
    trace.clear();
    // F is active itself and waits only for E. E gets both Awake and OnEnable before F gets
    // either, unlike the scene load above, where A, C and D all woke before one of them was
    // enabled.
    world.FindPath("E")->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"E.Awake", "E.OnEnable", "F.Awake", "F.OnEnable"}));
}

}  // namespace
}  // namespace engine
