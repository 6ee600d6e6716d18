/*
 * Shakes a transform in a small world stepped at a fixed rate and records or checks its pose after
 * each frame. The shake's randomness comes from the world's seed, so runs can be compared frame by
 * frame. Between them the tests cover the return to rest, repeatability, independence from frame
 * rate, and the shake acting as an offset on top of other movement.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// One entry per frame, taken after the step, with the same index in both lists.
struct Trace {
    std::vector<glm::vec3> positions;
    std::vector<glm::quat> rotations;
};

// The caught-by-the-granny camera shake: position and rotation for 0.25 s, strength 3 and 90.
Trace RunCameraShake(uint64_t seed, float dt = kDt) {
    WorldOptions options;
    options.seed = seed;
    World world(std::move(options));
    Transform& camera = world.CreateObject("Main Camera")->transform();
    camera.SetLocalPosition(glm::vec3(1, 2, -6));
    camera.SetLocalEulerAngles(glm::vec3(10, 20, 0));
    Tweens::ShakePosition(world, camera, 0.25f, 3.0f, 10, 90, true);
    Tweens::ShakeRotation(world, camera, 0.25f, 90.0f, 10, 90, true);
    Trace trace;
    // Runs for 0.4 s, about 24 frames at 60 per second. The shakes end at 0.25 s, so the last
    // entries show the camera at rest.
    for (int i = 0; i < int(0.4f / dt); ++i) {
        world.Step(dt);
        trace.positions.push_back(camera.localPosition());
        trace.rotations.push_back(camera.localRotation());
    }
    return trace;
}

TEST(Shake, ReturnsToWhereItStarted) {
    Trace trace = RunCameraShake(7);
    EXPECT_NEAR(glm::distance(trace.positions.back(), glm::vec3(1, 2, -6)), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    float dot = std::abs(glm::dot(trace.rotations.back(), Transform::Euler(glm::vec3(10, 20, 0))));
    EXPECT_NEAR(dot, 1.0f, 1e-5f);
    float farthest = 0;
    for (const glm::vec3& p : trace.positions)
        farthest = std::max(farthest, glm::distance(p, glm::vec3(1, 2, -6)));
    EXPECT_GT(farthest, 0.1f) << "it did shake";
    EXPECT_LE(farthest, 3.0f + 1e-4f) << "never farther than the strength";
}

TEST(Shake, SameSeedSameShakeOtherSeedOtherShake) {
    Trace a = RunCameraShake(42);
    Trace b = RunCameraShake(42);
    Trace c = RunCameraShake(43);
    ASSERT_EQ(a.positions.size(), b.positions.size());
    bool differs = false;
    for (size_t i = 0; i < a.positions.size(); ++i) {
        // Compared exactly, without tolerance: the same seed and steps must repeat bit for bit.
        EXPECT_EQ(a.positions[i], b.positions[i]) << "frame " << i;
        EXPECT_EQ(a.rotations[i], b.rotations[i]) << "frame " << i;
        differs = differs || a.positions[i] != c.positions[i];
    }
    EXPECT_TRUE(differs);
}

TEST(Shake, TheSwingsDoNotDependOnTheFrameRate) {
    Trace at60 = RunCameraShake(5, 1.0f / 60);
    Trace at120 = RunCameraShake(5, 1.0f / 120);
    // Frame i at 60 per second ends at (i + 1) / 60 s, which is frame 2 * i + 1 at 120. For i = 0
    // that is 1/60 s, the end of the second short frame.
    for (size_t i = 0; i < at60.positions.size(); ++i)
        EXPECT_NEAR(glm::distance(at60.positions[i], at120.positions[2 * i + 1]), 0.0f, 1e-3f)
            << "frame " << i;
}

TEST(Shake, AddsToOtherMotionOfTheTarget) {
    World world;
    Transform& t = world.CreateObject("Cam")->transform();
    Tweens::ShakePosition(world, t, 0.5f, glm::vec3(1, 0, 0), 20, 0, false);
    // 40 frames are about 0.67 s, so the 0.5 s shake ends inside the loop and x must be back at 0
    // after it. If the shake wrote absolute positions, the steps added to z would be lost.
    for (int i = 0; i < 40; ++i) {
        t.SetLocalPosition(t.localPosition() + glm::vec3(0, 0, 0.1f));  // a follow camera moving on
        world.Step(kDt);
        EXPECT_NEAR(t.localPosition().z, 0.1f * float(i + 1), 1e-4f);
        EXPECT_EQ(t.localPosition().y, 0.0f) << "strength only on x";
    }
    EXPECT_NEAR(t.localPosition().x, 0.0f, 1e-5f);
}

TEST(Shake, KilledShakeTakesItsOffsetBack) {
    World world;
    Transform& t = world.CreateObject("Cam")->transform();
    Tween shake = Tweens::ShakePosition(world, t, 1.0f, 2.0f);
    world.StepFrames(7, kDt);
    // Makes sure there is an offset to take back; otherwise the check after Kill would pass
    // without proving anything.
    ASSERT_GT(glm::length(t.localPosition()), 0.01f);
    // The offset goes inside Kill itself, with no further step of the world.
    shake.Kill();
    EXPECT_NEAR(glm::length(t.localPosition()), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
