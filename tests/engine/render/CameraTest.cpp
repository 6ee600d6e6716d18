/*
 * Checks that a camera's screen-to-ray, world-to-screen and matrix maths agree with each other,
 * and which camera in a world counts as the main one. Each fixture test gets a fresh world holding
 * one tagged, tilted camera. The maths tests send pixels out as rays and bring points on them
 * back, either directly or through the view and projection matrices. The last tests change tags,
 * activation and enabling step by step, so their order matters.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

struct CameraFixture : ::testing::Test {
    // Must stay declared first: the initialisers below run in declaration order and build on it.
    World world;
    GameObject* object = world.CreateObject("Main Camera");
    Camera* camera = object->AddComponent<Camera>();
    void SetUp() override {
        object->SetTag("MainCamera");
        object->transform().SetPosition(glm::vec3(1, 2, -6));
        object->transform().SetEulerAngles(glm::vec3(20, 35, 5));
    }
};

TEST_F(CameraFixture, CentreRayIsTheCameraForwardFromTheNearPlane) {
    Ray ray = camera->ScreenPointToRay(glm::vec2(640, 360));
    glm::vec3 forward = object->transform().forward();
    EXPECT_NEAR(glm::distance(ray.direction, forward), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(ray.origin, glm::vec3(1, 2, -6) + forward * camera->nearClipPlane), 0.0f,
                1e-5f);
    // With an explicit screen size the centre is its centre.
    Ray other = camera->ScreenPointToRay(glm::vec2(50, 100), glm::vec2(100, 200));
    EXPECT_NEAR(glm::distance(other.direction, forward), 0.0f, 1e-5f);
}

TEST_F(CameraFixture, EdgesOfTheScreenAreHalfTheFieldOfViewAway) {
    // Clears the fixture's tilt so that forward is +Z and the angle below is purely vertical: 60 /
    // 2 = 30 degrees.
    object->transform().SetEulerAngles(glm::vec3(0));
    camera->fieldOfView = 60;
    Ray top = camera->ScreenPointToRay(glm::vec2(640, 720));
    EXPECT_NEAR(glm::degrees(std::atan2(top.direction.y, top.direction.z)), 30.0f, 1e-3f);
    Ray left = camera->ScreenPointToRay(glm::vec2(0, 360));
    EXPECT_LT(left.direction.x, 0.0f) << "screen x grows to the right, +X";
    Ray bottom = camera->ScreenPointToRay(glm::vec2(640, 0));
    EXPECT_LT(bottom.direction.y, 0.0f) << "screen y grows upwards from the bottom";
}

TEST_F(CameraFixture, WorldToScreenPointInvertsScreenPointToRay) {
    const glm::vec2 points[] = {{0, 0}, {1280, 720}, {100, 650}, {640, 360}, {1000, 20}};
    for (glm::vec2 p : points) {
        SCOPED_TRACE(p.x);
        Ray ray = camera->ScreenPointToRay(p);
        glm::vec3 world = ray.GetPoint(25.0f);
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.x, p.x, 1e-2f);
        EXPECT_NEAR(screen.y, p.y, 1e-2f);
        // Depth is measured along forward, so 25 units along a slanted ray add less than 25; half
        // is a loose bound.
        EXPECT_GT(screen.z, 25.0f * 0.5f) << "in front: positive depth";
    }
    glm::vec3 behind = object->transform().position() - object->transform().forward() * 3.0f;
    // Depth counts from the camera's position, not from its near plane, hence exactly -3.
    EXPECT_NEAR(camera->WorldToScreenPoint(behind).z, -3.0f, 1e-4f);
}

TEST_F(CameraFixture, MatricesAgreeWithTheScreenMaths) {
    glm::vec3 point = camera->ScreenPointToRay(glm::vec2(300, 500)).GetPoint(12.0f);
    glm::vec4 clip =
        camera->ProjectionMatrix(camera->aspect()) * camera->ViewMatrix() * glm::vec4(point, 1.0f);
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Maps -1..1 to pixels without flipping y: x = 300 of 1280 comes from -0.53125.
    glm::vec2 pixels = (ndc + 1.0f) * 0.5f * camera->screenSize;
    EXPECT_NEAR(pixels.x, 300.0f, 1e-2f);
    EXPECT_NEAR(pixels.y, 500.0f, 1e-2f);
    EXPECT_GT(clip.z / clip.w, -1.0f);
    EXPECT_LT(clip.z / clip.w, 1.0f);
}

TEST_F(CameraFixture, MainIsTheEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    GameObject* other = world.CreateObject("Cut Cam");
    Camera* cut = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), camera);
    EXPECT_TRUE(camera->isMain());
    EXPECT_FALSE(cut->isMain());
    object->SetActive(false);
    // The other camera is enabled but still untagged, so it doesn't step in.
    EXPECT_EQ(Camera::Main(world), nullptr);
    other->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(world), cut);
    object->SetActive(true);
    // Both objects are now tagged and active; disabling one leaves a single candidate.
    cut->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), camera);
    // `object` and `camera` dangle from here on; the remaining tagged camera is disabled, so there
    // is no main one.
    world.DestroyImmediate(object);
    EXPECT_EQ(Camera::Main(world), nullptr);
}

TEST(Camera, NoCameraNoMain) {
    World world;
    EXPECT_EQ(Camera::Main(world), nullptr);
}

}  // namespace
}  // namespace engine
