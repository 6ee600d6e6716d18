/*
 * Checks how a camera trails a target object: where it stands, where it looks, and how smoothing,
 * look input, a sideways shoulder and colliders change both. Each test gets a fresh world with a
 * player and a camera, sets the follow component's fields, steps the world and reads the camera's
 * transform back. Look input goes in through the world's InputSystem and is picked up by the next
 * step, so a test has to step before it checks the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/CameraFollow.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PrimitiveColliders.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Members initialise in declaration order, so `world` has to stay first: the pointers below come
// from it, and the fixture never deletes them.
struct FollowFixture : ::testing::Test {
    World world;
    GameObject* player = world.CreateObject("Player");
    GameObject* cam = world.CreateObject("Camera");
    CameraFollow* follow = cam->AddComponent<CameraFollow>();
    void SetUp() override {
        follow->target = &player->transform();
        // Four units behind and two above a target that faces +Z; the camera aims one unit above
        // the target's origin.
        follow->offset = glm::vec3(0, 2, -4);
        follow->lookOffset = glm::vec3(0, 1, 0);
    }
};

TEST_F(FollowFixture, SnapsBehindTheTargetAndLooksAtIt) {
    follow->smoothing = 0;
    player->transform().SetPosition(glm::vec3(10, 0, 5));
    player->transform().SetEulerAngles(glm::vec3(0, 90, 0));  // facing +X
    world.Step(kDt);
    // The yaw of 90 degrees turns the offset (0, 2, -4) into (-4, 2, 0); added to (10, 0, 5) that
    // gives (6, 2, 5).
    EXPECT_NEAR(glm::distance(cam->transform().position(), glm::vec3(6, 2, 5)), 0.0f, 1e-4f);
    glm::vec3 toFocus = glm::normalize(glm::vec3(10, 1, 5) - cam->transform().position());
    EXPECT_NEAR(glm::dot(cam->transform().forward(), toFocus), 1.0f, 1e-5f);
}

TEST_F(FollowFixture, SmoothingGlidesAndDisablingStopsFollowing) {
    follow->smoothing = 5;
    world.Step(kDt);
    // The snap gives the glide a known start at z = -4. The target's move to z = 10 then puts the
    // goal at 10 - 4 = 6, so one smoothed frame must land between the two.
    follow->SnapToTarget();
    player->transform().SetPosition(glm::vec3(0, 0, 10));
    world.Step(kDt);
    float z1 = cam->transform().position().z;
    EXPECT_GT(z1, -4.0f);
    EXPECT_LT(z1, 6.0f) << "not there yet";
    world.Advance(3.0f, kDt);
    EXPECT_NEAR(cam->transform().position().z, 6.0f, 1e-3f);

    follow->SetEnabled(false);  // a furniture viewpoint takes the camera
    cam->transform().SetPosition(glm::vec3(50, 50, 50));
    world.Advance(1.0f, kDt);
    EXPECT_EQ(cam->transform().position(), glm::vec3(50, 50, 50));
    // The way back from (50, 50, 50) is about 82 units instead of 10, hence the wider tolerance
    // after the same three seconds.
    follow->SetEnabled(true);
    world.Advance(3.0f, kDt);
    EXPECT_NEAR(glm::distance(cam->transform().position(), glm::vec3(0, 2, 6)), 0.0f, 1e-2f);
}

TEST_F(FollowFixture, LookInputTurnsTheCameraRoundTheTarget) {
    follow->smoothing = 0;
    follow->lookSensitivity = 1.0f;
    InputSystem& input = world.GetSystem<InputSystem>();
    world.Step(kDt);
    // At sensitivity 1 a look of 90 units is 90 degrees of yaw.
    input.AddLook(glm::vec2(90, 0));  // a drag to the right: the camera swings round to the left side
    world.Step(kDt);
    EXPECT_NEAR(follow->yaw, 90.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(cam->transform().position(), glm::vec3(-4, 2, 0)), 0.0f, 1e-4f);
    input.AddLook(glm::vec2(0, -500));  // far down: the pitch stops at its limit
    world.Step(kDt);
    EXPECT_EQ(follow->pitch, follow->maxPitch);
}

TEST_F(FollowFixture, LookTurnsAtOnceWhileFollowingIsSmoothed) {
    follow->smoothing = 5;
    follow->lookSensitivity = 1.0f;
    world.Step(kDt);
    follow->SnapToTarget();
    const glm::vec3 before = cam->transform().forward();
    world.GetSystem<InputSystem>().AddLook(glm::vec2(2, 0));  // a small mouse move
    world.Step(kDt);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, so
    // it is clamped first. The yaw is 2 degrees, but the view tilts down, so the angle between the
    // two directions is nearer 1.94.
    const float turned =
        glm::degrees(std::acos(std::clamp(glm::dot(before, cam->transform().forward()), -1.0f, 1.0f)));
    EXPECT_GT(turned, 1.5f) << "the whole look lands in the frame it was given";
}

TEST_F(FollowFixture, ShoulderMovesCameraAndFocusSideways) {
    follow->smoothing = 0;
    follow->shoulder = glm::vec3(0.5f, 0, 0);
    player->transform().SetEulerAngles(glm::vec3(0, 90, 0));  // facing +X: its right is -Z
    world.Step(kDt);
    // The shoulder turns with the target: (0.5, 0, 0) becomes (0, 0, -0.5). It is added to the
    // camera's place and to the focus alike, so the view direction stays parallel to the one
    // without a shoulder.
    EXPECT_NEAR(glm::distance(cam->transform().position(), glm::vec3(-4, 2, -0.5f)), 0.0f, 1e-4f);
    const glm::vec3 toFocus = glm::normalize(glm::vec3(0, 1, -0.5f) - cam->transform().position());
    EXPECT_NEAR(glm::dot(cam->transform().forward(), toFocus), 1.0f, 1e-5f);
}

// A wall behind the target and a floor under it: pulled towards the target, never through either.
TEST_F(FollowFixture, SphereCastKeepsTheCameraOutOfWallsAndFloors) {
    follow->smoothing = 0;
    follow->collisionRadius = 0.2f;
    follow->lookSensitivity = 1.0f;
    GameObject* wall = world.CreateObject("Wall");
    wall->transform().SetPosition(glm::vec3(0, 1, -2));
    wall->AddComponent<BoxCollider>()->size = glm::vec3(6, 4, 0.2f);
    GameObject* floor = world.CreateObject("Floor");
    floor->transform().SetPosition(glm::vec3(0, -0.5f, 0));
    // One unit thick and centred at y = -0.5, so the floor's top is at y = 0.
    floor->AddComponent<BoxCollider>()->size = glm::vec3(20, 1, 20);
    world.Step(kDt);
    const glm::vec3 p = cam->transform().position();
    // The wall is 0.2 thick around z = -2, so its near face is at -1.9. Unblocked, the camera
    // would stand behind it at z = -4.
    EXPECT_GT(p.z, -1.9f + 0.1f) << "in front of the wall's face";
    EXPECT_LT(p.z, 0.0f);

    // With the wall gone, only the floor can hold the camera back. The lower pitch limit lets the
    // look swing far enough down to reach it.
    wall->SetActive(false);
    follow->minPitch = -80;
    world.GetSystem<InputSystem>().AddLook(glm::vec2(0, 500));  // far up: the camera swings down
    world.StepFrames(2, kDt);
    EXPECT_EQ(follow->pitch, -80.0f);
    EXPECT_GT(cam->transform().position().y, 0.1f) << "above the floor";
}

TEST_F(FollowFixture, NoTargetIsLoggedOnce) {
    LogCapture log;
    // Five frames without a target must give one message, not five.
    follow->target.Reset();
    world.StepFrames(5, kDt);
    EXPECT_EQ(log.Count("CameraFollow on \"Camera\": no target"), 1);
}

}  // namespace
}  // namespace engine
