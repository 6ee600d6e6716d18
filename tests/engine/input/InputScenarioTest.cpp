/*
 * Runs short scenario scripts against a world and checks that their input commands arrive as a
 * component in the game would see them. Small recorder components note what they read in Update or
 * are handed in tap and drag handlers, so the tests can check how frames went by and not just the
 * final state. A script that succeeds returns 0 and one with a failing command returns 1, with its
 * messages in `out`. The input commands have to be registered before a script runs, which the
 * fixture's SetUp does.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputScenarioCommands.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/render/Camera.h"
#include "engine/scenario/Scenario.h"
#include "engine/ui/Ui.h"

namespace engine {
namespace {

// Records what the game would read each frame.
class Reader : public Component {
public:
    static constexpr std::string_view kTypeName = "InputReader";
    int jumps = 0;
    int taps = 0;
    float lastH = 0, lastV = 0;
    // A sum, not the last value: a look delivered in two frames by mistake would show up doubled.
    glm::vec2 lookTotal{0};
    void Update() override {
        InputSystem& in = world().GetSystem<InputSystem>();
        if (in.GetKeyDown("Space")) ++jumps;
        lastH = in.GetAxis("Horizontal");
        lastV = in.GetAxis("Vertical");
        lookTotal += in.GetLookDelta();
    }
    void OnTap() override { ++taps; }
};

struct InputScenarioFixture : ::testing::Test {
    // Runs before each test, so the registration has to bear being repeated within one process.
    void SetUp() override { RegisterInputScenarioCommands(); }
    World world;
    Reader* reader = world.CreateObject("Player")->AddComponent<Reader>();
    std::ostringstream out;
    // Each call makes a new runner on the same world and the same `out`. Held input therefore
    // carries over from one call to the next, and text piles up until a test clears it.
    int Run(const std::string& text) {
        ScenarioRunner runner(world, out);
        runner.SetQuiet(true);
        return runner.Run(text);
    }
};

TEST_F(InputScenarioFixture, MoveLookAndKeysDriveWhatTheGameReads) {
    EXPECT_EQ(Run("move 0.5 -1\n"
                  "key Space press\n"
                  "look 3 4\n"
                  "wait 0.5\n"
                  "key Space press\n"
                  "frames 2\n"),
              0)
        << out.str();
    // Each `press` lets go of the key by itself, so the second one makes a new down edge with no
    // release in the script.
    EXPECT_EQ(reader->jumps, 2);
    EXPECT_EQ(reader->lastH, 0.5f);
    EXPECT_EQ(reader->lastV, -1.0f);
    EXPECT_EQ(reader->lookTotal, glm::vec2(3, 4)) << "one frame of look, not one per frame";
    // The axes still hold the first script's values here. The extra frame is needed because the
    // reader copies them only in its Update.
    EXPECT_EQ(Run("move 0 0\nframes 1\n"), 0);
    EXPECT_EQ(reader->lastH, 0.0f);
}

TEST_F(InputScenarioFixture, StickAndTapScreen) {
    GameObject* canvas = world.CreateObject("Controls");
    world.CreateObject("Stick", &canvas->transform())->AddComponent<Joystick>();
    GameObject* cam = world.CreateObject("Main Camera");
    // A screen tap needs a camera with this tag to get its ray from.
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    Reader* target = reader;
    // This hook answers the player's object for whatever ray it gets, so the scene needs no
    // colliders for the tap to hit something.
    world.GetSystem<InputSystem>().SetRayCaster(
        [target](glm::vec3, glm::vec3, float) { return &target->gameObject(); });
    EXPECT_EQ(Run("stick Controls/Stick 0 1\nframes 1\ntapscreen 640 360\n"), 0) << out.str();
    EXPECT_EQ(reader->lastV, 1.0f);
    EXPECT_EQ(reader->taps, 1);
    canvas->SetActive(false);
    EXPECT_EQ(Run("stick Controls/Stick 1 0\n"), 1) << "a hidden stick cannot be moved";
}

// A knob that records the drags it is handed.
class DragRecorder : public Component, public DragReceiver {
public:
    static constexpr std::string_view kTypeName = "DragRecorder";
    std::vector<glm::vec2> drags;
    int ends = 0;
    void OnDrag(const PointerEvent& e) override { drags.push_back(e.position); }
    void OnEndDrag(const PointerEvent&) override { ++ends; }
};

class PointerReader : public Component {
public:
    static constexpr std::string_view kTypeName = "PointerReader";
    // One entry per frame, so the index is the frame number counted from zero.
    std::vector<glm::vec2> positions;
    int downs = 0, ups = 0, heldFrames = 0;
    void Update() override {
        InputSystem& in = world().GetSystem<InputSystem>();
        positions.push_back(in.PointerPosition());
        // The bools add up as 0 or 1, which makes these counts of frames.
        downs += in.GetPointerDown();
        ups += in.GetPointerUp();
        heldFrames += in.GetPointer();
    }
};

TEST_F(InputScenarioFixture, PointerMovesAndHoldsFromTheNextFrameAndDragsReachTheKnob) {
    auto* pointer = world.CreateObject("Pointer")->AddComponent<PointerReader>();
    auto* knob = world.CreateObject("Knob")->AddComponent<DragRecorder>();
    // The script runs 2 + 1 + 2 = 5 frames. The pointer goes down before frame 0 and up before
    // frame 3, so it is held in frames 0, 1 and 2. The drag comes before frame 2 and moves the
    // pointer too, which is why that frame reads (150, 250).
    EXPECT_EQ(Run("pointer move 100 200\n"
                  "pointer down\n"
                  "frames 2\n"
                  "drag Knob 150 250\n"
                  "frames 1\n"
                  "drag Knob end\n"
                  "pointer up\n"
                  "frames 2\n"),
              0)
        << out.str();
    // An ASSERT, because the indexing below would run past the end if frames were missing.
    ASSERT_EQ(pointer->positions.size(), 5u);
    EXPECT_EQ(pointer->positions[0], glm::vec2(100, 200));
    EXPECT_EQ(pointer->positions[2], glm::vec2(150, 250));
    EXPECT_EQ(pointer->downs, 1);
    EXPECT_EQ(pointer->ups, 1);
    EXPECT_EQ(pointer->heldFrames, 3);
    // `drag Knob end` adds an end but no further drag position.
    EXPECT_EQ(knob->drags, std::vector<glm::vec2>{glm::vec2(150, 250)});
    EXPECT_EQ(knob->ends, 1);
}

TEST_F(InputScenarioFixture, BadCommandsFailWithTheirUsage) {
    // Some of these are well formed and fail on the world instead: `tapscreen 1 1` runs with no
    // camera and no ray cast hook set up, and Player exists but its Reader is no DragReceiver.
    const char* lines[] = {
        "move 1\n",         "move a b\n",          "look 1 2 3\n",       "key Space sideways\n",
        "axis Throttle\n",  "stick Nowhere 1 0\n", "tapscreen 1 1\n",    "pointer sideways\n",
        "pointer move 1\n", "pointer down 1 2\n",  "drag Nowhere 1 2\n", "drag Player 1 2\n",
        "drag Player\n"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        out.str("");
        EXPECT_EQ(Run(line), 1);
    }
    // The loop already ran this same line, so the output is cleared to make sure the usage text
    // comes from the run below.
    out.str("");
    Run("key Space sideways\n");
    EXPECT_NE(out.str().find("usage: key NAME down|up|press"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace engine
