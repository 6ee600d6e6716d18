/*
 * Checks how a tap finds its way to OnTap handlers. TapScreen takes the main camera's ray through
 * a screen point, gives it to the ray cast hook, taps the object the hook answers and returns that
 * object; TapObject starts from an object directly. The hooks here are lambdas with fixed answers,
 * so no colliders are involved.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

class TapCounter : public Component {
public:
    static constexpr std::string_view kTypeName = "TapCounter";
    int taps = 0;
    // Points to a counter owned by the test, or is null when none is wanted. It outlives this
    // component, unlike `taps`.
    int* tally = nullptr;
    bool destroyObject = false;
    void OnTap() override {
        ++taps;
        if (tally) ++*tally;
        // Has to stay the last statement: the call destroys this component along with its object,
        // so no member may be touched after it.
        if (destroyObject) world().DestroyImmediate(&gameObject());
    }
};

struct TapFixture : ::testing::Test {
    World world;
    InputSystem& input = world.GetSystem<InputSystem>();
    GameObject* camObject = world.CreateObject("Main Camera");
    GameObject* box = world.CreateObject("Box");
    // Two counters on one object show that a tap goes to its components one by one, in the order
    // they were added.
    TapCounter* first = box->AddComponent<TapCounter>();
    TapCounter* second = box->AddComponent<TapCounter>();
    void SetUp() override {
        camObject->SetTag("MainCamera");
        camObject->AddComponent<Camera>();
        camObject->transform().SetPosition(glm::vec3(0, 1, -10));
        // Turned by 30 degrees, so a ray that ignored the camera's rotation would not match its
        // forward direction.
        camObject->transform().SetEulerAngles(glm::vec3(0, 30, 0));
    }
};

TEST_F(TapFixture, TapScreenCastsTheMainCamerasRayAndTapsWhatItHits) {
    glm::vec3 origin(0), direction(0);
    float reach = 0;
    input.SetRayCaster([&](glm::vec3 o, glm::vec3 d, float maxDistance) {
        origin = o;
        direction = d;
        reach = maxDistance;
        return box;
    });
    // The middle of the view, where the ray has to run straight along the camera's forward
    // direction.
    EXPECT_EQ(input.TapScreen(glm::vec2(640, 360)), box);
    EXPECT_NEAR(glm::distance(direction, camObject->transform().forward()), 0.0f, 1e-5f);
    EXPECT_GT(reach, 100.0f);
    EXPECT_EQ(first->taps, 1);
    EXPECT_EQ(second->taps, 1);
    second->SetEnabled(false);
    input.TapScreen(glm::vec2(10, 10));
    EXPECT_EQ(first->taps, 2);
    EXPECT_EQ(second->taps, 1) << "disabled components are not tapped";
    input.SetRayCaster([](glm::vec3, glm::vec3, float) -> GameObject* { return nullptr; });
    EXPECT_EQ(input.TapScreen(glm::vec2(640, 360)), nullptr);
    EXPECT_EQ(first->taps, 2);
}

TEST_F(TapFixture, WithoutARayCastHookOrAMainCameraTapsAreLoggedAndDoNothing) {
    LogCapture log;
    EXPECT_FALSE(input.HasRayCaster());
    EXPECT_EQ(input.TapScreen(glm::vec2(1, 1)), nullptr);
    // A second tap without a hook returns null again but is not logged again.
    EXPECT_EQ(input.TapScreen(glm::vec2(1, 1)), nullptr);
    EXPECT_EQ(log.Count("no ray cast hook"), 1);
    input.SetRayCaster([&](glm::vec3, glm::vec3, float) { return box; });
    // The hook is in place by now, so the missing camera tag alone stops this tap.
    camObject->SetTag("Untagged");
    EXPECT_EQ(input.TapScreen(glm::vec2(1, 1)), nullptr);
    EXPECT_TRUE(log.Contains("InputSystem::TapScreen: no main camera"));
    EXPECT_EQ(first->taps, 0);
}

TEST_F(TapFixture, TapObjectSkipsInactiveObjectsAndSurvivesAnObjectDestroyedByItsTap) {
    box->SetActive(false);
    EXPECT_FALSE(input.TapObject(*box));
    EXPECT_EQ(first->taps, 0);
    box->SetActive(true);
    int firstTaps = 0, secondTaps = 0;  // kept outside: the components' memory goes with the object
    first->tally = &firstTaps;
    second->tally = &secondTaps;
    first->destroyObject = true;
    // Still true, because the first component did receive the tap before the object went.
    EXPECT_TRUE(input.TapObject(*box));
    EXPECT_EQ(firstTaps, 1);
    EXPECT_EQ(secondTaps, 0) << "the object went with the first tap";
}

}  // namespace
}  // namespace engine
