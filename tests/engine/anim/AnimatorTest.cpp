/*
 * Steps a world frame by frame and checks which state each animator layer is in, which events
 * reach the components beside the animator, and what its timeline recorded. Parameters set by a
 * test take effect at the next step, while Play changes the state at once and leaves its events to
 * that step. The fixture tests share one controller text parsed in memory; the scene tests at the
 * end go through content paths instead. StepRecorder is the receiving end, and can also act on the
 * animator from inside an event.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "tests/engine/anim/AnimTestFiles.h"

namespace engine {
namespace {

// 1/64 s frames add up exactly, so event times land on known frames.
constexpr float kDt = 1.0f / 64;

// The controller the tests run on. Walk lists its event at 0.5 before the one at 0, so the file's
// order is not the firing order. No transition leads to Burst or Wave, so tests enter them with
// Play. Special can be reached from any state but has no way out, and Attack leaves by its exit
// time alone.
constexpr const char* kController = R"({
  "name": "walker",
  "parameters": [
    {"name": "Attack", "type": "trigger"},
    {"name": "MoveSpeed", "type": "float", "default": 0},
    {"name": "isOpen", "type": "bool"},
    {"name": "Mode", "type": "int", "default": 0}
  ],
  "layers": [
    {"name": "Base", "states": [
      {"name": "Idle", "length": 1, "loop": true},
      {"name": "Walk", "length": 1, "loop": true,
       "events": [{"time": 0.5, "op": "Step", "arg": 1}, {"time": 0, "op": "Step", "arg": 0}]},
      {"name": "Attack", "length": 0.5, "events": [{"time": 0.25, "op": "Hit", "arg": 7}]},
      {"name": "Open", "length": 0.5},
      {"name": "Special", "length": 1},
      {"name": "Burst", "length": 1, "loop": true,
       "events": [{"time": 0.1, "op": "First"}, {"time": 0.2, "op": "Second"}]}
    ],
    "transitions": [
      {"from": "Any", "to": "Special", "conditions": [{"param": "Mode", "op": "==", "value": 2}]},
      {"from": "Idle", "to": "Attack", "conditions": [{"param": "Attack"}]},
      {"from": "Attack", "to": "Idle", "exitTime": 1},
      {"from": "Idle", "to": "Walk", "conditions": [{"param": "MoveSpeed", "op": ">", "value": 0.1}]},
      {"from": "Walk", "to": "Idle", "conditions": [{"param": "MoveSpeed", "op": "<", "value": 0.1}]},
      {"from": "Idle", "to": "Open", "conditions": [{"param": "isOpen", "op": "==", "value": true}]},
      {"from": "Open", "to": "Idle", "conditions": [{"param": "isOpen", "op": "==", "value": false}]}
    ]},
    {"name": "Hands", "weight": 0, "states": [
      {"name": "Carry", "length": 1, "loop": true},
      {"name": "Wave", "length": 1}
    ]}
  ]
})";

// Receives animation events and records when they arrived.
class StepRecorder : public Component {
public:
    static constexpr std::string_view kTypeName = "StepRecorder";
    // The event's argument paired with the world time at which it arrived.
    std::vector<std::pair<int, double>> steps;
    int hits = 0;
    std::vector<std::string> calls;
    // Runs inside the "First" event, so a test can change or destroy the animator in the middle of
    // its own step. Empty in tests that don't set it.
    std::function<void()> onFirst;
    void Step(int foot) { steps.emplace_back(foot, world().time().time); }
    void Hit() { ++hits; }  // takes no argument: the event's argument is ignored
    void First() {
        calls.push_back("First");
        if (onFirst) onFirst();
    }
    void Second() { calls.push_back("Second"); }
    static void Reflect(TypeBuilder<StepRecorder>& t) {
        // These names must match the "op" strings of the events in kController, as events find
        // their receivers by operation name.
        t.Op("Step", &StepRecorder::Step)
            .Op("Hit", &StepRecorder::Hit)
            .Op("First", &StepRecorder::First)
            .Op("Second", &StepRecorder::Second);
    }
};

// A second receiver of "Hit" on the same object, disabled in one test.
class HitCounter : public Component {
public:
    static constexpr std::string_view kTypeName = "HitCounter";
    std::vector<int> args;
    void Hit(int arg) { args.push_back(arg); }
    static void Reflect(TypeBuilder<HitCounter>& t) { t.Op("Hit", &HitCounter::Hit); }
};

// The path only labels messages, and the warning test below expects it in its text. EXPECT is used
// because ASSERT cannot stand in a function that returns a value.
std::shared_ptr<const AnimatorController> Parsed(const char* json = kController) {
    auto c = AnimatorController::Parse(json, "anim/walker.anim.json");
    EXPECT_TRUE(c.ok) << c.message;
    return c.value;
}

// The member order matters: members are initialised from top to bottom, so the world must exist
// before the object, and the object before its components.
struct AnimatorFixture : ::testing::Test {
    World world;
    GameObject* object = world.CreateObject("Walker");
    Animator* animator = object->AddComponent<Animator>();
    StepRecorder* recorder = object->AddComponent<StepRecorder>();
    void SetUp() override { animator->SetController(Parsed()); }
};

TEST_F(AnimatorFixture, StartsInEachLayersDefaultStateWithDefaultParameters) {
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(animator->IsInState("Carry", 1));
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 0);
    EXPECT_FALSE(animator->GetBool("isOpen"));
    EXPECT_FALSE(animator->IsTriggerSet("Attack"));
    // This is the object's name; the controller's own is "walker" in lower case.
    EXPECT_EQ(animator->name(), "Walker");
}

// The speed of 1 moves Idle to Walk in the first frame, and that same frame already advances Walk
// by 1/64. Frame 32 therefore reaches exactly 0.5, frame 64 the wrap at 1.0 and frame 96 the event
// at 1.5, which makes four events in all.
TEST_F(AnimatorFixture, EventsCallTheirOperationAtTheirTimeOnEntryAndOnEveryLoop) {
    animator->SetFloat("MoveSpeed", 1);
    world.StepFrames(96, kDt);
    // Entered in frame 1: the event at 0 fires on entry, the one at 0.5 half a length later, and the
    // event at 0 again when the loop wraps.
    using Steps = std::vector<std::pair<int, double>>;
    EXPECT_EQ(recorder->steps, (Steps{{0, 1.0 / 64}, {1, 0.5}, {0, 1.0}, {1, 1.5}}));
    EXPECT_EQ(animator->CountTimeline(AnimTimelineKind::EventFired, "Step"), 4);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5, 1e-6);
}

TEST_F(AnimatorFixture, EventReachesEveryComponentWithTheOperationEnabledOrNot) {
    HitCounter* counter = object->AddComponent<HitCounter>();
    counter->SetEnabled(false);  // like SendMessage, a disabled receiver still gets it
    animator->SetTrigger("Attack");
    // The hit lies 0.25 s into Attack, which is frame 16, so 20 frames pass it while Attack is
    // still running.
    world.StepFrames(20, kDt);
    EXPECT_EQ(recorder->hits, 1);
    // The same event passes its argument 7 to this receiver, whose operation takes one.
    EXPECT_EQ(counter->args, std::vector<int>{7});
}

// Follows one trigger from being set, through the state it starts, and back to Idle, where a
// trigger that had not been consumed would start Attack again.
TEST_F(AnimatorFixture, TriggerFiresItsTransitionOnceAndIsConsumed) {
    animator->SetTrigger("Attack");
    EXPECT_TRUE(animator->IsTriggerSet("Attack"));
    world.Step(kDt);
    EXPECT_TRUE(animator->IsInState("Attack"));
    EXPECT_FALSE(animator->IsTriggerSet("Attack"));
    // With the entry frame this makes 32 frames, exactly 0.5 s. The exit time is reached at the
    // end of that frame, so the transition is taken only in the next one.
    world.StepFrames(31, kDt);  // Attack is 0.5 s long; its exit time is one length
    EXPECT_TRUE(animator->IsInState("Attack"));
    world.Step(kDt);
    EXPECT_TRUE(animator->IsInState("Idle"));
    world.StepFrames(64, kDt);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(animator->CountTimeline(AnimTimelineKind::StateEntered, "Attack"), 1);
    EXPECT_EQ(animator->CountTimeline(AnimTimelineKind::TriggerSet, "Attack"), 1);
    EXPECT_EQ(recorder->hits, 1);
}

// A trigger that no transition of the current state uses is kept, not dropped.
TEST_F(AnimatorFixture, TriggerWaitsForAStateThatUsesItUnlessReset) {
    animator->SetTrigger("Attack");
    world.Step(kDt);
    animator->SetTrigger("Attack");  // Attack has no transition on it: the trigger stays set
    // This runs to frame 41. The first Attack ends in frame 33, and the waiting trigger then
    // starts the second from Idle.
    world.StepFrames(40, kDt);
    EXPECT_TRUE(animator->IsInState("Attack")) << "back in Idle, the waiting trigger fired again";
    EXPECT_EQ(animator->CountTimeline(AnimTimelineKind::StateEntered, "Attack"), 2);

    // Lets the second Attack run out, so the next trigger is set in Idle, where only the reset can
    // keep it from firing.
    world.StepFrames(40, kDt);
    animator->SetTrigger("Attack");
    animator->ResetTrigger("Attack");
    world.StepFrames(40, kDt);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(animator->CountTimeline(AnimTimelineKind::StateEntered, "Attack"), 2);
}

// `drive` gets the world as well, so a case can step into a first state before setting the
// parameter that matters. The loop takes the last step.
struct ConditionCase {
    const char* what;
    std::function<void(Animator&, World&)> drive;
    const char* expected;
};

// Each case starts from a fresh world in Idle. The strict comparisons keep 0.1 from leaving Idle,
// and Open returns to Idle after a single frame, since its transition asks for a condition and no
// exit time.
TEST(AnimatorConditions, BoolFloatAndIntConditionsPickTheirTransitions) {
    const ConditionCase cases[] = {
        {"float above", [](Animator& a, World&) { a.SetFloat("MoveSpeed", 0.2f); }, "Walk"},
        {"float > is strict", [](Animator& a, World&) { a.SetFloat("MoveSpeed", 0.1f); }, "Idle"},
        {"float back below",
         [](Animator& a, World& w) {
             a.SetFloat("MoveSpeed", 0.5f);
             w.Step(kDt);
             a.SetFloat("MoveSpeed", 0.05f);
         },
         "Idle"},
        {"bool true", [](Animator& a, World&) { a.SetBool("isOpen", true); }, "Open"},
        {"bool back to false",
         [](Animator& a, World& w) {
             a.SetBool("isOpen", true);
             w.Step(kDt);
             a.SetBool("isOpen", false);
         },
         "Idle"},
        {"int equals from any state",
         [](Animator& a, World& w) {
             a.SetFloat("MoveSpeed", 1);
             w.Step(kDt);
             a.SetInteger("Mode", 2);
         },
         "Special"},
        {"int not equal", [](Animator& a, World&) { a.SetInteger("Mode", 1); }, "Idle"},
    };
    for (const ConditionCase& c : cases) {
        World world;
        Animator* a = world.CreateObject("A")->AddComponent<Animator>();
        a->SetController(Parsed());
        c.drive(*a, world);
        world.Step(kDt);
        EXPECT_TRUE(a->IsInState(c.expected)) << c.what << ": in " << a->GetCurrentAnimatorStateInfo(0).name;
    }
}

// The condition stays true for all ten frames. Entering Special again each time would hold its
// time at 1/64, whereas it reaches 10/64.
TEST_F(AnimatorFixture, AnyStateTransitionDoesNotReenterItsOwnTarget) {
    animator->SetInteger("Mode", 2);
    world.StepFrames(10, kDt);
    EXPECT_TRUE(animator->IsInState("Special"));
    EXPECT_EQ(animator->CountTimeline(AnimTimelineKind::StateEntered, "Special"), 1);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 10.0 / 64, 1e-6);
}

// A Play without a time on the state already playing changes nothing, while one with a time
// restarts the state there and counts as a new entry. That gives two entries of Walk for three
// calls.
TEST_F(AnimatorFixture, PlayByNameKeepsACurrentStateUnlessATimeIsGiven) {
    LogCapture log;
    animator->SetFloat("MoveSpeed", 1);  // else Walk leaves for Idle at once
    animator->Play("Walk");
    EXPECT_TRUE(animator->IsInState("Walk"));
    world.StepFrames(16, kDt);
    animator->Play("Walk");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25, 1e-6) << "still playing";
    animator->Play("Walk", 0, 0.5f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5, 1e-6);
    EXPECT_EQ(animator->CountTimeline(AnimTimelineKind::StateEntered, "Walk"), 2);

    animator->Play("Wave");  // layer -1: the first layer that has it
    EXPECT_TRUE(animator->IsInState("Wave", 1));
    // Playing a state on the second layer leaves the first as it was.
    EXPECT_TRUE(animator->IsInState("Walk", 0));

    animator->Play("Nowhere");
    animator->Play("Nowhere");
    // Two failed calls give one warning, and the layer stays in its state.
    EXPECT_EQ(log.Count("no state \"Nowhere\""), 1);
    EXPECT_TRUE(animator->IsInState("Walk"));
}

// Starting at 0.5 passes over the event at 0, so only the one with argument 1 arrives.
TEST_F(AnimatorFixture, PlayedStateFiresItsEntryEventsInTheNextAnimationStep) {
    animator->SetFloat("MoveSpeed", 1);
    animator->Play("Walk", 0, 0.5f);
    EXPECT_TRUE(recorder->steps.empty()) << "Play never calls into components inline";
    world.Step(kDt);
    ASSERT_EQ(recorder->steps.size(), 1u);
    EXPECT_EQ(recorder->steps[0].first, 1) << "the event at the start time fires";
}

// An unknown layer name gives -1, and a weight set on that index is reported instead of being
// applied to some layer.
TEST_F(AnimatorFixture, LayersAreFoundByNameAndWeightsClamped) {
    LogCapture log;
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_EQ(animator->GetLayerIndex("Base"), 0);
    EXPECT_EQ(animator->GetLayerIndex("Hands"), 1);
    EXPECT_EQ(animator->GetLayerIndex("Gulati"), -1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0);
    animator->SetLayerWeight(1, 1.5f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1);
    animator->SetLayerWeight(1, -1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0);
    animator->SetLayerWeight(animator->GetLayerIndex("Gulati"), 1);
    EXPECT_TRUE(log.Contains("SetLayerWeight: no layer with index -1"));
}

// Warnings are counted per parameter, not per call: three rounds leave one for each name. A float
// written to a bool is refused rather than converted, so isOpen stays false.
TEST_F(AnimatorFixture, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        animator->SetTrigger("Disco");
        animator->SetFloat("isOpen", 1);
    }
    EXPECT_EQ(log.Count("no parameter \"Disco\""), 1);
    EXPECT_EQ(log.Count("parameter is a bool, not a float: \"isOpen\""), 1);
    EXPECT_TRUE(log.Contains("Walker"));
    EXPECT_FALSE(animator->GetBool("isOpen"));
    EXPECT_FALSE(animator->HasParameter("Disco"));
    EXPECT_TRUE(animator->HasParameter("Attack"));
}

// Both animators get the same trigger, but only the one on unscaled time may act on it while the
// time scale is 0.
TEST_F(AnimatorFixture, TimeScaleZeroPausesNormalAnimatorsButNotUnscaledOnes) {
    Animator* menu = world.CreateObject("Menu")->AddComponent<Animator>();
    menu->SetController(Parsed());
    menu->updateMode = AnimatorUpdateMode::UnscaledTime;
    animator->SetFloat("MoveSpeed", 1);
    world.Step(kDt);
    world.time().timeScale = 0;
    // This would take Walk back to Idle, so staying in Walk shows that transitions wait along with
    // time.
    animator->SetFloat("MoveSpeed", 0);
    animator->SetTrigger("Attack");
    menu->SetTrigger("Attack");
    // Attack needs 33 frames to start, run and return to Idle, so 64 are enough for the unscaled
    // animator.
    world.StepFrames(64, kDt);
    EXPECT_TRUE(animator->IsInState("Walk")) << "no transition while paused";
    EXPECT_TRUE(animator->IsTriggerSet("Attack"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0 / 64, 1e-6);
    EXPECT_EQ(recorder->steps.size(), 1u) << "no events while paused";
    EXPECT_EQ(menu->CountTimeline(AnimTimelineKind::StateEntered, "Attack"), 1);
    EXPECT_TRUE(menu->IsInState("Idle")) << "the unscaled animator ran through its attack";

    world.time().timeScale = 1;
    world.Step(kDt);
    // The attack trigger is still set, but one step took only the one transition out of Walk.
    EXPECT_TRUE(animator->IsInState("Idle"));
}

// Disabling freezes the state's time at 16/64, and the 64 frames in between must not count. After
// enabling, 16 more frames reach 0.5, where the second event fires.
TEST_F(AnimatorFixture, DisabledAnimatorHoldsItsStateAndResumes) {
    animator->SetFloat("MoveSpeed", 1);
    world.StepFrames(16, kDt);
    animator->SetEnabled(false);
    world.StepFrames(64, kDt);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25, 1e-6);
    // Switching the object off and on must not bring a disabled animator back into the system.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(world.GetSystem<AnimationSystem>().activeCount(), 0);
    animator->SetEnabled(true);
    world.StepFrames(16, kDt);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5, 1e-6);
    EXPECT_EQ(recorder->steps.size(), 2u);
}

// The events at 0.1 and 0.2 both fall inside one step of 0.25 s. "First" leaves Burst, so "Second"
// must not arrive.
TEST_F(AnimatorFixture, EventThatPlaysAnotherStateStopsTheOldStatesLaterEvents) {
    recorder->onFirst = [this] { animator->Play("Idle"); };
    animator->Play("Burst");
    world.Step(0.25f);  // crosses both events in one frame
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"First"});
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorFixture, EventThatDisablesOrDestroysItsObjectEndsTheStepSafely) {
    recorder->onFirst = [this] { animator->SetEnabled(false); };
    animator->Play("Burst");
    world.Step(0.25f);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"First"});

    recorder->calls.clear();
    recorder->onFirst = [this] { world.DestroyImmediate(object); };
    animator->SetEnabled(true);
    // The explicit time 0 restarts Burst. Without it the animator would keep its place in the
    // current state, already past "First".
    animator->Play("Burst", 0, 0);
    world.Step(0.25f);
    // The object died during the previous step, so from there on the test touches only the world;
    // the animator and recorder pointers are no longer valid.
    world.Step(0.25f);
    EXPECT_EQ(world.GetSystem<AnimationSystem>().activeCount(), 0);
}

TEST_F(AnimatorFixture, EventThatSwapsTheControllerEndsTheStep) {
    // The pointer type is spelled out because SetController also takes a content path.
    recorder->onFirst = [this] { animator->SetController(std::shared_ptr<const AnimatorController>()); };
    animator->Play("Burst");
    world.Step(0.25f);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"First"});
    EXPECT_EQ(animator->layerCount(), 0);
    EXPECT_EQ(animator->CountTimeline(AnimTimelineKind::EventFired, "First"), 1)
        << "timeline survives the swap";
    // One more step, now with no controller to run.
    world.Step(0.25f);
}

TEST(AnimatorEvents, EventWithoutReceiverWarnsOnce) {
    LogCapture log;
    World world;
    Animator* a = world.CreateObject("Lonely")->AddComponent<Animator>();
    a->SetController(Parsed());
    a->SetFloat("MoveSpeed", 1);
    // Walk fires "Step" in frames 1, 32, 64, 96, 128, 160 and 192, seven events that together give
    // one warning.
    world.StepFrames(200, kDt);
    EXPECT_EQ(log.Count("Animator on Lonely (anim/walker.anim.json): animation event \"Step\" of state "
                        "\"Walk\" has no receiver"),
              1);
}

TEST(AnimatorTimeline, KeepsTheNewestEntriesWithinItsLimit) {
    World world;
    Animator* a = world.CreateObject("A")->AddComponent<Animator>();
    a->SetController(Parsed());
    // Calls SetTrigger three times as often as the timeline has room for, with no step in between.
    for (int i = 0; i < Animator::kMaxTimeline * 3; ++i) a->SetTrigger("Attack");
    EXPECT_EQ(a->timeline().size(), size_t(Animator::kMaxTimeline));
}

// Without a controller the setters, Play and stepping do nothing but log, lookups give -1, and no
// state counts as current.
TEST(AnimatorWithoutController, StaysUsable) {
    LogCapture log;
    World world;
    Animator* a = world.CreateObject("Bare")->AddComponent<Animator>();
    a->SetTrigger("Attack");
    a->Play("Idle");
    a->SetLayerWeight(0, 1);
    world.StepFrames(5, kDt);
    EXPECT_EQ(a->GetLayerIndex("Base"), -1);
    EXPECT_FALSE(a->IsInState("Idle"));
    EXPECT_TRUE(log.Contains("no controller"));
}

// Component types are registered by name before a scene is loaded, as the scene text refers to
// them that way. The content folder is removed again with the test object.
class SceneAnimator : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnimComponents();
        RegisterComponent<StepRecorder>();
    }
    AnimContentDir content;
};

// Two animators name the same file, and comparing their pointers shows that it was loaded once.
// The fields set on one must not show on the other, since speed and update mode belong to the
// component.
TEST_F(SceneAnimator, SceneFieldNamesTheControllerByContentPathAndSharesIt) {
    content.Write("anim/walker.anim.json", kController);
    content.Write("scene.json", R"({"objects": [
      {"name": "A", "components": [{"type": "Animator", "fields": {"controller": "anim/walker.anim.json", "speed": 2}},
                                   {"type": "StepRecorder"}]},
      {"name": "B", "components": [{"type": "Animator", "fields": {"controller": "anim/walker.anim.json",
                                                                  "updateMode": "UnscaledTime"}}]}]})");
    World world(content.Options());
    ASSERT_TRUE(world.LoadSceneFile(content.dir() / "scene.json").ok) << world.lastLoadStatus().message;
    Animator* a = world.Find("A")->GetComponent<Animator>();
    Animator* b = world.Find("B")->GetComponent<Animator>();
    EXPECT_EQ(a->controller(), b->controller()) << "one controller shared through the asset cache";
    EXPECT_EQ(a->controller()->name, "walker");
    EXPECT_EQ(b->updateMode, AnimatorUpdateMode::UnscaledTime);
    // Read through reflection, the field gives back the path it was set from, not the controller's
    // contents.
    EXPECT_EQ(a->type().FindField("controller")->get(*a), Value("anim/walker.anim.json"));
    a->SetFloat("MoveSpeed", 1);
    world.StepFrames(16, kDt);
    EXPECT_EQ(world.Find("A")->GetComponent<StepRecorder>()->steps.size(), 2u)
        << "speed 2: half a length in 1/4 s";
}

// "Wlak" matches no state, so the file is refused. Both objects ask for it, yet the message
// appears once.
TEST_F(SceneAnimator, MalformedControllerIsReportedOnceWithItsFileAndLeavesAnEmptyController) {
    content.Write("anim/bad.anim.json", R"({"parameters": [], "layers": [{"name": "Base",
      "states": [{"name": "Idle"}], "transitions": [{"from": "Idle", "to": "Wlak", "exitTime": 1}]}]})");
    content.Write("scene.json", R"({"objects": [
      {"name": "A", "components": [{"type": "Animator", "fields": {"controller": "anim/bad.anim.json"}}]},
      {"name": "B", "components": [{"type": "Animator", "fields": {"controller": "anim/bad.anim.json"}}]}]})");
    LogCapture log;
    World world(content.Options());
    ASSERT_TRUE(world.LoadSceneFile(content.dir() / "scene.json").ok)
        << "a bad controller does not stop the scene";
    EXPECT_EQ(
        log.Count("anim/bad.anim.json: layer \"Base\" transition 0 (Idle -> Wlak): unknown state \"Wlak\""),
        1);
    Animator* a = world.Find("A")->GetComponent<Animator>();
    // The failed file still yields a controller object, which carries the error and has no layers.
    // The calls below therefore have nothing to act on and must pass without harm.
    ASSERT_TRUE(a->controller());
    EXPECT_FALSE(a->controller()->error.empty());
    EXPECT_EQ(a->layerCount(), 0);
    a->SetTrigger("Attack");
    a->Play("Idle");
    world.StepFrames(10, kDt);
}

// Sets the path from code instead of a scene; the content folder holds no such file.
TEST_F(SceneAnimator, MissingControllerFileIsReported) {
    LogCapture log;
    World world(content.Options());
    Animator* a = world.CreateObject("A")->AddComponent<Animator>();
    a->SetController(std::string_view("anim/none.anim.json"));
    EXPECT_TRUE(log.Contains("anim/none.anim.json: cannot open the animation controller file"));
    EXPECT_EQ(a->layerCount(), 0);
}

}  // namespace
}  // namespace engine
