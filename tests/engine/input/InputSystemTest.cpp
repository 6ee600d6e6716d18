/*
 * Pins down when input given to InputSystem becomes visible and how long it lasts. Key changes and
 * look input wait for the next frame, while axis values can be read back at once. Down and up
 * edges and look deltas live for one frame; held keys and axes stay until they are changed. Some
 * tests record from a component's Update, which is the view the game has, and others read the
 * system directly between steps.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// `input` refers to a system inside `world`, so `world` has to be declared before it.
struct InputFixture : ::testing::Test {
    World world;
    InputSystem& input = world.GetSystem<InputSystem>();
};

// What the game's Update sees of a key, frame by frame.
struct KeyFrame {
    // The order matters for the short initialisers below: {true, true, false} is the first frame
    // of a press, {false, false, true} the frame of its release.
    bool held, down, up;
    // Lets whole vectors of frames be compared with a single EXPECT_EQ.
    bool operator==(const KeyFrame&) const = default;
};

class KeyWatcher : public Component {
public:
    static constexpr std::string_view kTypeName = "KeyWatcher";
    // Read afresh on every Update, so a test may change it after adding the component, as long as
    // it does so before stepping.
    std::string key = "Space";
    std::vector<KeyFrame> seen;
    void Update() override {
        InputSystem& in = world().GetSystem<InputSystem>();
        seen.push_back({in.GetKey(key), in.GetKeyDown(key), in.GetKeyUp(key)});
    }
};

TEST_F(InputFixture, KeyEdgesLastExactlyOneFrameAfterTheyAreSet) {
    for (const char* name : {"Space", "F", "X", "R", "K", "Q", "E", "Escape", "Horn"}) {
        SCOPED_TRACE(name);
        // A new world for each name, so no held key or edge from the previous round leaks into
        // this one.
        World w;
        InputSystem& in = w.GetSystem<InputSystem>();
        auto* watch = w.CreateObject("W")->AddComponent<KeyWatcher>();
        watch->key = name;
        in.PressKey(name);
        EXPECT_FALSE(in.GetKey(name)) << "not before the next frame";
        // Three frames held and two after the release give the five entries expected below.
        w.StepFrames(3, kDt);
        in.ReleaseKey(name);
        w.StepFrames(2, kDt);
        const std::vector<KeyFrame> expected = {
            {true, true, false},  {true, false, false},  {true, false, false},  // pressed
            {false, false, true}, {false, false, false},                        // released
        };
        EXPECT_EQ(watch->seen, expected);
    }
}

TEST_F(InputFixture, TapIsDownOneFrameAndUpTheNext) {
    auto* watch = world.CreateObject("W")->AddComponent<KeyWatcher>();
    // One Press call covers both halves of the tap: the release follows a frame later without a
    // call of its own, and by then the key no longer counts as held.
    input.Key("R", KeyAction::Press);
    watch->key = "R";
    world.StepFrames(3, kDt);
    const std::vector<KeyFrame> expected = {{true, true, false}, {false, false, true}, {false, false, false}};
    EXPECT_EQ(watch->seen, expected);
}

// Presses a key from inside a frame (a UI handler, say).
class Presser : public Component {
public:
    static constexpr std::string_view kTypeName = "Presser";
    // Limits it to a single press, so the later frames show a plain hold.
    bool done = false;
    void Update() override {
        if (!done) world().GetSystem<InputSystem>().PressKey("Space");
        done = true;
    }
};

TEST_F(InputFixture, KeySetDuringAFrameShowsOnTheNextOne) {
    auto* watch = world.CreateObject("W")->AddComponent<KeyWatcher>();
    world.CreateObject("P")->AddComponent<Presser>();
    world.StepFrames(3, kDt);
    // The press is made inside frame one, yet that frame shows nothing, whichever of the two
    // Updates runs first. The down edge comes in frame two and the plain hold in frame three.
    const std::vector<KeyFrame> expected = {{false, false, false}, {true, true, false}, {true, false, false}};
    EXPECT_EQ(watch->seen, expected);
}

TEST_F(InputFixture, RepeatedPressesWhileHeldGiveNoSecondDownEdge) {
    input.Key("X", KeyAction::Down);
    world.Step(kDt);
    // The key is already held, so this second Down must leave it held without a new edge.
    input.Key("X", KeyAction::Down);
    world.Step(kDt);
    EXPECT_TRUE(input.GetKey("X"));
    EXPECT_FALSE(input.GetKeyDown("X"));
    // Two releases in the same frame make one up edge, which is gone a frame later.
    input.Key("X", KeyAction::Up);
    input.Key("X", KeyAction::Up);
    world.Step(kDt);
    EXPECT_TRUE(input.GetKeyUp("X"));
    world.Step(kDt);
    EXPECT_FALSE(input.GetKeyUp("X"));
    // A key that was never pressed simply reads as not held.
    EXPECT_FALSE(input.GetKey("Never"));
}

TEST_F(InputFixture, AxesAreHeldUntilChangedAndClamped) {
    input.Move(1.0f, -0.5f);
    world.StepFrames(100, kDt);
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(input.GetAxis("Vertical"), -0.5f);
    // No step between the call and the read: axes, unlike keys, change immediately.
    input.Move(0, 0);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    // Setting an axis is enough to create it. Values are limited to -1..1, so 3 reads as 1 and -7
    // as -1.
    input.SetAxis("Throttle", 3.0f);
    EXPECT_EQ(input.GetAxis("Throttle"), 1.0f);
    input.SetAxis("Throttle", -7.0f);
    EXPECT_EQ(input.GetAxis("Throttle"), -1.0f);
    LogCapture log;
    // NaN has no place in the range, so the axis falls to 0 instead of keeping its previous -1,
    // and a message names it.
    input.SetAxis("Throttle", std::nanf(""));
    EXPECT_EQ(input.GetAxis("Throttle"), 0.0f);
    EXPECT_TRUE(log.Contains("InputSystem::SetAxis: \"Throttle\""));
}

TEST_F(InputFixture, UnknownAxisReadsZeroAndIsLoggedOnce) {
    LogCapture log;
    EXPECT_EQ(input.GetAxis("Mouse Wheel"), 0.0f);
    // The second read gives zero again but adds nothing to the log.
    EXPECT_EQ(input.GetAxis("Mouse Wheel"), 0.0f);
    EXPECT_EQ(log.Count("no axis \"Mouse Wheel\""), 1);
}

TEST_F(InputFixture, LookDeltaIsFreshEveryFrame) {
    input.Look(3, 4);
    // Both calls land in the same frame and add up: (3, 4) + (1, -1) = (4, 3).
    input.AddLook(glm::vec2(1, -1));
    EXPECT_EQ(input.GetLookDelta(), glm::vec2(0)) << "not before the next frame";
    world.Step(kDt);
    EXPECT_EQ(input.GetLookDelta(), glm::vec2(4, 3));
    world.Step(kDt);
    EXPECT_EQ(input.GetLookDelta(), glm::vec2(0));
    LogCapture log;
    // One NaN component discards the whole delta, the valid y of 1 included.
    input.AddLook(glm::vec2(std::nanf(""), 1));
    world.Step(kDt);
    EXPECT_EQ(input.GetLookDelta(), glm::vec2(0));
}

TEST_F(InputFixture, FirstUseListenersRunOnceEach) {
    GameObject* tutorial = world.CreateObject("Tutorial");
    GameObject* gone = world.CreateObject("Gone");
    int stick = 0, look = 0, goneCalls = 0;
    // Each listener is tied to an owner object and is dropped when that object is destroyed. The
    // callbacks hold references to the local counters above.
    input.AddFirstUseListener(FirstUse::Stick, *tutorial, [&] { ++stick; });
    input.AddFirstUseListener(FirstUse::LookPad, *tutorial, [&] { ++look; });
    input.AddFirstUseListener(FirstUse::Stick, *gone, [&] { ++goneCalls; });
    world.DestroyImmediate(gone);
    // Frames without input must not count as a use.
    world.StepFrames(5, kDt);
    EXPECT_FALSE(input.HasUsed(FirstUse::Stick));
    EXPECT_EQ(stick + look, 0);

    input.Move(0, 1);
    world.Step(kDt);
    EXPECT_TRUE(input.HasUsed(FirstUse::Stick));
    EXPECT_FALSE(input.HasUsed(FirstUse::LookPad));
    EXPECT_EQ(stick, 1);
    // Letting go and pushing again is a second use, so the count has to stay at 1.
    input.Move(0, 0);
    world.Step(kDt);
    input.Move(1, 0);
    world.StepFrames(3, kDt);
    EXPECT_EQ(stick, 1);
    EXPECT_EQ(goneCalls, 0) << "its owner was destroyed";

    input.Look(0, 2);
    world.StepFrames(2, kDt);
    input.Look(5, 0);
    world.StepFrames(2, kDt);
    EXPECT_EQ(look, 1);
    int late = 0;
    input.AddFirstUseListener(FirstUse::LookPad, *tutorial, [&] { ++late; });
    input.Look(1, 1);
    world.StepFrames(2, kDt);
    EXPECT_EQ(late, 0) << "added after the first use: never runs";
}

}  // namespace
}  // namespace engine
