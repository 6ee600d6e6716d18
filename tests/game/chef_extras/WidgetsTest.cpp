// The chef scenes' small widgets in a world built in code: the countdown's text, the dial's turn
// direction, a shape with no points, a spawner whose copy is carried off, and the outline switch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Outline.h"
#include "engine/ui/Ui.h"
#include "game/chef_extras/CarCameraTuning.h"
#include "game/chef_extras/CountdownTimer.h"
#include "game/chef_extras/DrawShapes.h"
#include "game/chef_extras/RadialSlider.h"
#include "game/chef_extras/SetOutline.h"
#include "game/chef_extras/SmallBehaviours.h"

namespace ChefMouse::testing {
namespace {

// Checks each widget with only the objects it needs, driving it through direct calls, pointer
// input and stepped time, and reading the outcome from public fields, neighbouring components or
// the captured log. The formatting and turn-direction checks are plain function calls and need no
// world. The dial tests share a fixture, while the others build their own world. Where a message
// is expected, the LogCapture is created before the steps that cause it.
TEST(CountdownTimerTest, ShowsWholeMinutesAndSecondsRoundedDown) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // The fraction is dropped, so 59.99 gives 00:59 and 75.5 gives 01:15. Negative time reads as
    // zero, and minutes are not wrapped into hours: 6000 / 60 = 100 needs three digits.
    for (Case c :
         {Case{60.0f, "01:00"}, Case{59.99f, "00:59"}, Case{75.5f, "01:15"}, Case{0.4f, "00:00"},
          Case{0.0f, "00:00"}, Case{-3.0f, "00:00"}, Case{3599.9f, "59:59"}, Case{6000.0f, "100:00"}}) {
        char out[16];
        FormatMinutesSeconds(c.seconds, out);
        EXPECT_STREQ(out, c.shown) << c.seconds;
    }
}

TEST(CountdownTimerTest, ReadsFiftyNineOnItsFirstFrameAndLogsEveryFrameAtZero) {
    engine::World world;
    engine::LogCapture log;
    engine::GameObject* clock = world.CreateObject("Clock");
    auto* text = clock->AddComponent<engine::Text>();
    auto* timer = clock->AddComponent<CountdownTimer>();
    timer->startTime = 1.0f;
    timer->timerText.Reset(text);
    // Called by hand so that the countdown restarts from the startTime just set; the same is done
    // below for 60.
    timer->OnEnable();
    world.StepFrames(1);
    // One frame takes the time just below 1 second, and rounding down turns that into 00.
    EXPECT_EQ(text->text, "00:00");
    timer->startTime = 60.0f;
    timer->OnEnable();
    world.StepFrames(1);
    EXPECT_EQ(text->text, "00:59");
    EXPECT_EQ(log.Count("Timer Finished!"), 0);
    world.Advance(60.0f);
    EXPECT_EQ(text->text, "00:00");
    // Advance may already have logged several frames at zero, so only the increase is checked:
    // three more frames, three more lines.
    const int before = log.Count("Timer Finished!");
    world.StepFrames(3);
    EXPECT_EQ(log.Count("Timer Finished!"), before + 3);
}

TEST(RadialSliderTest, CounterClockwiseIsLeftAndAStillKnobIsNot) {
    const glm::vec3 c(100, 100, 0);
    struct Case {
        glm::vec3 last, next;
        bool left;
    };
    // Seen from the centre (100, 100), the first case goes from right to top, a quarter turn
    // counter-clockwise. The last two, no movement and exactly half a turn, have a cross product
    // of 0 and must count as not left.
    for (Case k : {Case{{200, 100, 0}, {100, 200, 0}, true}, Case{{100, 200, 0}, {200, 100, 0}, false},
                   Case{{200, 100, 0}, {200, 100, 0}, false}, Case{{200, 100, 0}, {0, 100, 0}, false}}) {
        EXPECT_EQ(RadialSlider::isLeft(c, k.last, k.next), k.left);
    }
}

// A dial of radius 90 in the middle of the screen with its knob at the top, the pointer on the knob.
struct DialFixture : ::testing::Test {
    engine::World world;
    engine::Text* text = nullptr;
    engine::RectTransform* knob = nullptr;
    RadialSlider* dial = nullptr;
    void SetUp() override {
        engine::GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* widget = world.CreateObject("Dial", &canvas->transform());
        widget->AddComponent<engine::RectTransform>()->size = {220, 220};
        // The knob is a child of the dial, so its anchoredPosition is measured from the dial: {0,
        // 90} is the top of the circle of radius 90.
        knob = world.CreateObject("Knob", &widget->transform())->AddComponent<engine::RectTransform>();
        knob->anchoredPosition = {0, 90};
        text = world.CreateObject("Value", &canvas->transform())->AddComponent<engine::Text>();
        dial = widget->AddComponent<RadialSlider>();
        dial->radius = 90;
        dial->valueInfoText.Reset(text);
        // The dial's centre is at (640, 360), so 90 higher is the knob itself.
        world.GetSystem<engine::InputSystem>().MovePointer({640, 450});
        world.StepFrames(1);
    }
    // One frame of drag to `degrees` round the centre, the pointer inside the circle.
    void DragTo(float degrees) {
        const float a = glm::radians(degrees);
        // The pointer stays 60 from the centre, inside the radius of 90, so only its direction can
        // place the knob on the circle. DragTo(0) puts it at (700, 360).
        const glm::vec2 at = glm::vec2(640, 360) + 60.0f * glm::vec2(std::cos(a), std::sin(a));
        world.GetSystem<engine::InputSystem>().MovePointer(at);
        dial->OnDrag({at, {}});
        world.StepFrames(1);
    }
};

TEST_F(DialFixture, TheValueTextChangesAtMostEveryStepWhileTheKnobTurns) {
    int changes = 0;
    std::string last = text->text;
    float angle = 90;
    for (int frame = 0; frame < 60; ++frame) {
        // Sixty frames of 3 degrees make half a turn clockwise, from 90 down to -90.
        DragTo(angle -= 3);
        if (text->text != last) ++changes;
        last = text->text;
    }
    EXPECT_GE(changes, 15);
    // The upper limit of 21 leaves room for one change more than 1 / 0.05 = 20. A text refreshed
    // on every frame could change up to 60 times and fail here.
    EXPECT_LE(changes, 21) << "one second of turning: about 20 steps of 0.05 s";
    EXPECT_LT(dial->value, 100);
}

TEST_F(DialFixture, AKnobDraggedOntoTheCentreKeepsItsLastDirection) {
    DragTo(0);  // the knob to the right
    // The pointer is exactly on the centre, so the offset has zero length and gives no direction;
    // the knob must stay at (90, 0) from the drag before.
    dial->OnDrag({{640, 360}, {}});
    world.StepFrames(1);
    EXPECT_NEAR(knob->anchoredPosition.x, 90.0f, 1e-3f);
    EXPECT_NEAR(knob->anchoredPosition.y, 0.0f, 1e-3f);
}

TEST(DrawShapesTest, AShapeWithNoPointsDoesNothingWhileHeld) {
    engine::World world;
    engine::GameObject* pad = world.CreateObject("Pad");
    auto* picture = pad->AddComponent<engine::Image>();
    picture->SetFillAmount(0.0f);
    auto* marker = pad->AddComponent<engine::RectTransform>();
    // A position other than the origin, so that a marker moved or reset by the empty shape would
    // show up.
    marker->anchoredPosition = {5, 5};
    auto* shape = pad->AddComponent<DrawShapes>();
    shape->ShapeDraw.Reset(picture);
    shape->Marker.Reset(marker);
    world.GetSystem<engine::InputSystem>().PressPointer();
    world.Advance(1.0f);
    EXPECT_FLOAT_EQ(picture->fillAmount(), 0.0f);
    EXPECT_EQ(marker->anchoredPosition, glm::vec2(5, 5));
    EXPECT_EQ(shape->currPoint, 0);
    EXPECT_FALSE(shape->drawComplete);
}

TEST(SpawnItemTest, ACopyCarriedOffKeepsItFromSpawningAndADestroyedOneComesBackAfterFourSeconds) {
    engine::World world;
    engine::GameObject* spawner = world.CreateObject("Spawner");
    auto* spawn = spawner->AddComponent<SpawnItem>();
    engine::GameObject* first = world.CreateObject("Copy");
    // Stands in for a spawned copy, as no prefab is set. While it exists the wait must stay at its
    // full 4 seconds, even after 10 seconds.
    spawn->_currentItem.Reset(first);
    world.Advance(10.0f);
    EXPECT_EQ(spawn->_currentItem.Get(), first);
    EXPECT_FLOAT_EQ(spawn->_spawnTime, 4.0f);

    engine::LogCapture log;
    world.Destroy(first);
    // The two waits bracket the 4 seconds: nothing at 3.9, an attempt by 4.1. With no prefab, the
    // warning is the sign that a spawn was tried.
    world.Advance(3.9f);
    EXPECT_FALSE(log.Contains("Please add a item to spawn."));
    world.Advance(0.2f);
    EXPECT_TRUE(log.Contains("Please add a item to spawn."));  // no prefab set: warned, nothing made
}

TEST(SetOutlineTest, SwitchesTheOutlineOnceEachWayAndOffWhenDisabled) {
    engine::World world;
    engine::GameObject* item = world.CreateObject("Item");
    auto* outline = item->AddComponent<engine::Outline>();
    outline->SetEnabled(false);
    auto* lit = item->AddComponent<SetOutline>();
    // Nothing here assigns outlineSet and no frame has run: the component picks up the Outline
    // already on its object.
    ASSERT_EQ(lit->outlineSet.Get(), outline);
    lit->OutlineEnable();
    // The repeated call must leave the outline on; a plain toggle would switch it off again.
    lit->OutlineEnable();
    EXPECT_TRUE(outline->enabled());
    EXPECT_TRUE(lit->Toogle);
    lit->SetEnabled(false);
    EXPECT_FALSE(outline->enabled());
    EXPECT_FALSE(lit->Toogle);
}

TEST(CarCameraTuningTest, TunesTheCameraAndTheCarsTopSpeedThroughTheirOwnFields) {
    engine::World world;
    engine::GameObject* car = world.CreateObject("Car");
    auto* mover = car->AddComponent<engine::VehicleMover>();
    auto* tuning = car->AddComponent<CarCameraTuning>();
    tuning->Max_Speed = 3.0f;
    tuning->Camera_Setting();  // no chef manager: the camera is skipped, the car still tuned
    EXPECT_FLOAT_EQ(mover->maxSpeed, 3.0f);
    // Car was never assigned in this test; it is taken from the mover on the same object.
    EXPECT_EQ(tuning->Car.Get(), mover);

    // This camera sits on another object, so it has to be assigned by hand.
    auto* camera = world.CreateObject("CarCamera")->AddComponent<engine::VehicleCamera>();
    tuning->carCamera.Reset(camera);
    tuning->TPS_Distance = 4.0f;
    tuning->TPS_Height = 1.6f;
    tuning->Camera_Setting();
    EXPECT_FLOAT_EQ(camera->distance, 4.0f);
    EXPECT_FLOAT_EQ(camera->height, 1.6f);

    engine::GameObject* bare = world.CreateObject("NoCar");
    auto* lost = bare->AddComponent<CarCameraTuning>();
    engine::LogCapture log;
    lost->Camera_Setting();
    EXPECT_TRUE(log.Contains("CarCameraTuning: Car is not set; the top speed stays as it is"));
}

}  // namespace
}  // namespace ChefMouse::testing
