/*
 * Feeds an on-screen stick and a look pad with pointer events by calling their handlers directly,
 * then checks what reaches InputSystem. A stick's drag becomes a value that is added to the
 * keyboard's axes at once, while pad drags are gathered into the next frame's look delta. Both
 * controls hang under one canvas, so switching that off hides them together. Hiding or destroying
 * a control has to take its share out of the input, even with no release event.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/input/TouchPad.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Position and delta are passed separately and nothing works one out from the other, so a test
// that depends on the delta has to give it.
PointerEvent At(glm::vec2 position, glm::vec2 delta = glm::vec2(0)) {
    return PointerEvent{position, delta};
}

struct ControlsFixture : ::testing::Test {
    World world;
    InputSystem& input = world.GetSystem<InputSystem>();
    GameObject* canvas = world.CreateObject("TouchControls");
    GameObject* stickObject = world.CreateObject("Stick", &canvas->transform());
    GameObject* knob = world.CreateObject("Knob", &stickObject->transform());
    RectTransform* knobRect = knob->AddComponent<RectTransform>();
    Joystick* stick = nullptr;
    TouchPad* pad = world.CreateObject("LookPad", &canvas->transform())->AddComponent<TouchPad>();
    void SetUp() override {
        // A rest position other than zero, so that a knob sent back to zero instead of its own
        // place would be caught.
        knobRect->anchoredPosition = glm::vec2(5, 5);
        stick = stickObject->AddComponent<Joystick>();
        stick->handle = knobRect;
        // With this radius a drag of 50 px reads as 0.5, and drags shorter than 10 px fall inside
        // the dead zone.
        stick->radius = 100;
        stick->deadZone = 0.1f;
    }
};

TEST_F(ControlsFixture, DragsDeflectTheStickWithinItsRadiusAndTheKnobFollows) {
    struct Case {
        glm::vec2 drag;  // from the press point, reference px
        glm::vec2 value;
    };
    // (300, 0) is cut to the rim, and (60, 80) has length 100 and sits right on it. (5, 5) is
    // about 7 px long, inside the dead zone, so it reads zero. (-30, -40) stays (-0.3, -0.4): past
    // the dead zone, values are not rescaled.
    const Case cases[] = {
        {{50, 0}, {0.5f, 0}},     {{0, -100}, {0, -1}}, {{300, 0}, {1, 0}},
        {{60, 80}, {0.6f, 0.8f}}, {{5, 5}, {0, 0}},     {{-30, -40}, {-0.3f, -0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag.x);
        stick->OnPointerDown(At({200, 150}));
        stick->OnDrag(At(glm::vec2(200, 150) + c.drag));
        EXPECT_NEAR(stick->Horizontal(), c.value.x, 1e-5f);
        EXPECT_NEAR(stick->Vertical(), c.value.y, 1e-5f);
        glm::vec2 knobOffset = knobRect->anchoredPosition - glm::vec2(5, 5);
        EXPECT_LE(glm::length(knobOffset), 100.0f + 1e-3f);
        // The position of the release does not matter: the value goes to zero wherever the finger
        // lifts.
        stick->OnEndDrag(At({0, 0}));
        EXPECT_EQ(stick->value(), glm::vec2(0));
        EXPECT_EQ(knobRect->anchoredPosition, glm::vec2(5, 5)) << "the knob springs back";
    }
}

TEST_F(ControlsFixture, StickFeedsTheAxesAlongsideTheKeyboard) {
    stick->OnPointerDown(At({100, 100}));
    stick->OnDrag(At({150, 100}));
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.5f, 1e-5f);
    // 0.5 from the stick plus 0.8 from the keys is 1.3, cut to 1; vertically the stick adds
    // nothing to the 0.25.
    input.Move(0.8f, 0.25f);  // the keyboard too: the sum, clamped
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(input.GetAxis("Vertical"), 0.25f);
    input.Move(0, 0);
    stick->verticalAxis = "";  // bound to nothing vertically
    // 100 px above the press point is full deflection. The stick still reports it as its own
    // value, but no axis receives it.
    stick->OnDrag(At({100, 200}, {-50, 100}));
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-5f);
}

TEST_F(ControlsFixture, HidingTheTouchControlsReleasesTheStickAndSilencesThePad) {
    stick->OnPointerDown(At({100, 100}));
    stick->OnDrag(At({100, 180}));
    EXPECT_GT(input.GetAxis("Vertical"), 0.5f);
    canvas->SetActive(false);  // the cut scene hides the controls
    // Checked without a step in between: the reset happens as the canvas is switched off.
    EXPECT_EQ(stick->value(), glm::vec2(0));
    EXPECT_EQ(knobRect->anchoredPosition, glm::vec2(5, 5));
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    pad->OnDrag(At({10, 10}, {30, 0}));
    world.Step(kDt);
    EXPECT_EQ(input.GetLookDelta(), glm::vec2(0));
    canvas->SetActive(true);
    // There was no new press, so the start is position minus delta, (100, 180) - (0, 80) = (100,
    // 100), and 80 px of 100 gives 0.8.
    stick->OnDrag(At({100, 180}, {0, 80}));  // a drag that began while hidden starts where it came from
    EXPECT_NEAR(input.GetAxis("Vertical"), 0.8f, 1e-5f);
}

TEST_F(ControlsFixture, PadDragsBecomeTheNextFramesLookDelta) {
    pad->sensitivity = 0.5f;
    pad->OnPointerDown(At({900, 300}));
    EXPECT_TRUE(pad->pressed());
    pad->OnDrag(At({910, 300}, {10, 0}));
    pad->OnDrag(At({910, 320}, {0, 20}));
    world.Step(kDt);
    // The two drags add up to (10, 20), halved by the sensitivity.
    EXPECT_EQ(input.GetLookDelta(), glm::vec2(5, 10));
    EXPECT_TRUE(input.HasUsed(FirstUse::LookPad));
    pad->OnEndDrag(At({910, 320}));
    world.Step(kDt);
    EXPECT_EQ(input.GetLookDelta(), glm::vec2(0));
    pad->invertY = true;
    pad->OnDrag(At({0, 0}, {0, 4}));
    world.Step(kDt);
    // The sensitivity of 0.5 still applies: 4 becomes 2, and the inversion makes it -2.
    EXPECT_EQ(input.GetLookDelta(), glm::vec2(0, -2));
}

TEST_F(ControlsFixture, FirstStickUseIsNoticedFromTheStick) {
    int notified = 0;
    input.AddFirstUseListener(FirstUse::Stick, *canvas, [&] { ++notified; });
    stick->SetValue(glm::vec2(0.05f, 0));  // inside the dead zone
    world.Step(kDt);
    EXPECT_EQ(notified, 0);
    stick->SetValue(glm::vec2(0, 0.7f));
    // The stick stays deflected for three frames, but the listener hears of it once.
    world.StepFrames(3, kDt);
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(stick->pressed());
    stick->SetValue(glm::vec2(0));
    EXPECT_FALSE(stick->pressed());
}

TEST_F(ControlsFixture, DestroyedStickLeavesTheAxes) {
    world.Step(kDt);
    stick->SetValue(glm::vec2(1, 0));
    // Destroyed while fully deflected and never released, so the axis would stay at 1 if its share
    // were not removed.
    world.DestroyImmediate(stickObject);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    world.Step(kDt);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

}  // namespace
}  // namespace engine
