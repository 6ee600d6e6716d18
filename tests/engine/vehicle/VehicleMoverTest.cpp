// The drivable vehicle and its chase camera: input only while driven, speed limits, turning only
// on the move, a wall stopping it, and the camera settling behind the heading.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleMover.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Member order matters: world comes first because the objects and the input reference are taken
// from it while the fixture is built. Input set by Move stays in force over later steps, so a test
// sets it once and then advances time.
struct VehicleFixture : ::testing::Test {
    World world;
    GameObject* floor = world.CreateObject("Floor");
    GameObject* car = world.CreateObject("Car");
    VehicleMover* mover = nullptr;
    InputSystem& input = world.GetSystem<InputSystem>();

    void SetUp() override {
        auto* box = floor->AddComponent<BoxCollider>();
        box->size = glm::vec3(100, 1, 100);
        // The floor is 1 thick and centred at -0.5, so its top lies at y = 0, level with the
        // lowest point of the car's capsule (centre 0.25, height 0.5).
        floor->transform().SetPosition(glm::vec3(0, -0.5f, 0));
        auto* body = car->AddComponent<CharacterController>();
        body->radius = 0.25f;
        body->height = 0.5f;
        body->center = glm::vec3(0, 0.25f, 0);
        mover = car->AddComponent<VehicleMover>();
        mover->maxSpeed = 4;
        mover->acceleration = 4;
        mover->turnSpeed = 90;
        world.Step(kDt);
    }
    float Heading() { return car->transform().eulerAngles().y; }
};

TEST_F(VehicleFixture, OnlyADrivenCarTakesTheInputAndItsSpeedIsCapped) {
    input.Move(0, 1);
    world.Advance(1.0f, kDt);
    EXPECT_NEAR(car->transform().position().z, 0.0f, 1e-3f) << "a parked car ignores the throttle";

    mover->StartDriving();
    world.Advance(3.0f, kDt);
    EXPECT_NEAR(mover->speed, 4.0f, 1e-4f);
    // Gaining 4 per second, the car reaches 4 after 1 s and about 2 of distance, then covers about
    // 8 in the other 2 s; 6 is a loose lower bound.
    EXPECT_GT(car->transform().position().z, 6.0f);

    input.Move(0, -1);  // braking, then reversing no faster than reverseSpeed
    world.Advance(3.0f, kDt);
    EXPECT_NEAR(mover->speed, -mover->reverseSpeed, 1e-4f);

    mover->StopDriving();
    // Stopping clears the speed within the call. Reverse is still held in the input, so the half
    // second that follows also shows it being ignored.
    EXPECT_EQ(mover->speed, 0.0f);
    const glm::vec3 parked = car->transform().position();
    world.Advance(0.5f, kDt);
    EXPECT_NEAR(glm::distance(car->transform().position(), parked), 0.0f, 0.02f);
}

TEST_F(VehicleFixture, SteeringTurnsOnlyWhileMovingAndTheOtherWayInReverse) {
    mover->StartDriving();
    input.Move(1, 0);
    world.Advance(1.0f, kDt);
    EXPECT_NEAR(Heading(), 0.0f, 1e-3f) << "a standing car does not turn";

    input.Move(1, 1);
    world.Advance(3.0f, kDt);
    EXPECT_GT(Heading(), 30.0f) << "forwards, right steers to the right (+X)";

    const float before = Heading();
    // Setting the speed directly starts the half second already in reverse; slowing down from
    // forward speed first would keep turning the car to the right for part of it.
    mover->speed = -mover->reverseSpeed;
    input.Move(1, -1);
    world.Advance(0.5f, kDt);
    EXPECT_LT(Heading(), before);
}

TEST_F(VehicleFixture, AWallAheadStopsTheCar) {
    GameObject* wall = world.CreateObject("Wall");
    wall->AddComponent<BoxCollider>()->size = glm::vec3(10, 2, 0.2f);
    wall->transform().SetPosition(glm::vec3(0, 1, 3));
    mover->StartDriving();
    input.Move(0, 1);
    world.Advance(3.0f, kDt);
    // The wall's near face is at 3 - 0.1 = 2.9 and the car's radius is 0.25, so they touch at z =
    // 2.65; the bound comes to 2.8, which leaves 0.15 of slack.
    EXPECT_LT(car->transform().position().z, 3.0f - 0.25f + 0.05f);
    EXPECT_NEAR(mover->speed, 0.0f, 0.2f) << "no speed is kept against the wall";
}

TEST_F(VehicleFixture, TheCameraSettlesBehindTheHeadingAndLooksAtTheCar) {
    GameObject* cam = world.CreateObject("CarCamera");
    auto* chase = cam->AddComponent<VehicleCamera>();
    chase->distance = 3;
    chase->height = 1;
    car->transform().SetEulerAngles(glm::vec3(0, 90, 0));  // facing +X
    // Follow puts the camera in place at once, which is why its position can be checked without a
    // step: 3 behind a car facing +X is x = -3.
    chase->Follow(&car->transform());
    EXPECT_NEAR(glm::distance(cam->transform().position(), glm::vec3(-3, 1, 0)), 0.0f, 1e-4f);

    car->transform().SetEulerAngles(glm::vec3(0, 0, 0));  // now facing +Z: the camera swings round
    world.Advance(3.0f, kDt);
    EXPECT_NEAR(glm::distance(cam->transform().position(), glm::vec3(0, 1, -3)), 0.0f, 1e-2f);
    const glm::vec3 look = glm::normalize(glm::vec3(0, chase->lookHeight, 0) - cam->transform().position());
    EXPECT_NEAR(glm::dot(cam->transform().forward(), look), 1.0f, 1e-4f);
}

TEST_F(VehicleFixture, AWallBehindTheCarPullsTheCameraInFrontOfIt) {
    GameObject* wall = world.CreateObject("Wall");
    wall->AddComponent<BoxCollider>()->size = glm::vec3(10, 3, 0.2f);
    wall->transform().SetPosition(glm::vec3(0, 1, -1.5f));  // between the car and its camera's place
    GameObject* cam = world.CreateObject("CarCamera");
    auto* chase = cam->AddComponent<VehicleCamera>();
    chase->distance = 3;
    chase->collisionRadius = 0.1f;
    chase->Follow(&car->transform());
    // The wall's near face is at -1.5 + 0.1 = -1.4. The check lets the camera's centre go up to
    // 0.1 past it, as far as the middle of the wall.
    EXPECT_GT(cam->transform().position().z, -1.4f - 0.1f) << "kept on the car's side of the wall";
    EXPECT_LT(cam->transform().position().z, 0.0f);
    EXPECT_GT(cam->transform().position().y, chase->height + 0.5f) << "rising by what the wall took";
    // A zero radius switches the wall check off, and SnapToTarget places the camera again without
    // advancing time, so the full distance of 3 is back.
    chase->collisionRadius = 0;
    chase->SnapToTarget();
    EXPECT_NEAR(cam->transform().position().z, -3.0f, 1e-4f) << "without a radius it passes through";
}

}  // namespace
}  // namespace engine
