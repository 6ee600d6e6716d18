// The cat's mover on the movement axes and the third-person camera that follows it.
#include "engine/input/CameraFollow.h"
#include "tests/game/cat/CatPlayerFixture.h"

namespace GrannyCat::testing {
namespace {

// Drives the cat only through input axes and key taps, then compares its position, animator flags
// and sounds after a stretch of game time. Each test calls StartInQuest before it gives any input.
// Axes keep their value until they are set again, so a test has to return one to 0 to stop the
// cat.
class CatMovementTest : public CatPlayerTest {
protected:
    engine::InputSystem& input() { return world().GetSystem<engine::InputSystem>(); }
    glm::vec3 CatAt() { return cat_->transform().position(); }
};

TEST_F(CatMovementTest, WalksAheadOfTheCameraOnTheFloorAndStops) {
    StartInQuest(1);
    // Gives the cat time to settle, so that floorY is its resting height and not a point in a
    // fall.
    Run(0.5f);
    float floorY = CatAt().y;
    EXPECT_TRUE(mover_->controller->isGrounded());

    input().SetAxis(engine::InputSystem::kVertical, 1);
    Run(1.0f);
    glm::vec3 p = CatAt();
    // One second at moveSpeed should cover moveSpeed units; the 0.2 leaves room for starting up.
    EXPECT_NEAR(p.z, mover_->moveSpeed * 1.0f, 0.2f);
    EXPECT_NEAR(p.x, 0, 1e-3f);
    EXPECT_NEAR(p.y, floorY, 0.02f) << "stays on the floor";
    EXPECT_TRUE(mover_->isWalking);
    EXPECT_TRUE(cat_->catAnim->GetBool("isWalking"));
    EXPECT_TRUE(stepsAudio_->isPlaying()) << "footsteps while walking";

    input().SetAxis(engine::InputSystem::kVertical, 0);
    // The cat may take a moment to halt, so the resting place is read only after this pause.
    Run(0.2f);
    glm::vec3 stopped = CatAt();
    Run(0.5f);
    EXPECT_LT(glm::distance(CatAt(), stopped), 1e-3f);
    EXPECT_FALSE(mover_->isWalking);
    EXPECT_FALSE(cat_->catAnim->GetBool("isWalking"));
    EXPECT_FALSE(stepsAudio_->isPlaying());
}

TEST_F(CatMovementTest, StickIsRelativeToTheCameraAndTheCatTurnsToItsHeading) {
    StartInQuest(1);
    camera_->transform().SetEulerAngles({0, 90, 0});  // looking along +X
    input().SetAxis(engine::InputSystem::kVertical, 1);
    Run(1.0f);
    EXPECT_GT(CatAt().x, 2.0f);
    EXPECT_NEAR(CatAt().z, 0, 0.05f);
    glm::vec3 facing = cat_->transform().forward();
    EXPECT_GT(facing.x, 0.99f);

    input().SetAxis(engine::InputSystem::kVertical, 0);
    input().SetAxis(engine::InputSystem::kHorizontal, 1);  // right of +X is -Z
    float z0 = CatAt().z;
    Run(0.5f);
    // At least 0.8 units in half a second, which is a speed of 1.6 or more.
    EXPECT_LT(CatAt().z, z0 - 0.8f);
}

TEST_F(CatMovementTest, SpaceJumpsOnlyFromTheGround) {
    StartInQuest(1);
    Run(0.5f);
    float floorY = CatAt().y;
    input().TapKey("Space");
    Run(0.2f);
    EXPECT_GT(CatAt().y, floorY + 0.3f);
    EXPECT_TRUE(cat_->catAnim->GetBool("isJumping"));
    EXPECT_TRUE(btnAudio_->isPlaying()) << "the jump sound";
    float midAir = CatAt().y;
    input().TapKey("Space");
    Run(0.1f);
    // The second tap comes while the cat is still in the air. A rise of up to 0.2 is allowed
    // because the first jump may still be carrying it upwards.
    EXPECT_LT(CatAt().y, midAir + 0.2f) << "no second jump in the air";
    Run(1.0f);
    EXPECT_NEAR(CatAt().y, floorY, 0.02f);
    EXPECT_FALSE(cat_->catAnim->GetBool("isJumping"));
}

TEST_F(CatMovementTest, CatStandsWhileTheControlsAreHidden) {
    StartInQuest(1);
    // Hiding the controls must win over the axis, which is held at full.
    manager_->PlayerControlls->SetActive(false);
    input().SetAxis(engine::InputSystem::kVertical, 1);
    Run(0.5f);
    EXPECT_NEAR(CatAt().z, 0, 1e-3f);
    EXPECT_FALSE(mover_->isWalking);
}

TEST_F(CatMovementTest, CameraFollowsBehindTheWalkingCat) {
    auto* follow = camera_->gameObject().AddComponent<engine::CameraFollow>();
    follow->target.Reset(&cat_->transform());
    // With no smoothing, the camera checks below do not depend on how quickly it catches up.
    follow->smoothing = 0;
    StartInQuest(1);
    input().SetAxis(engine::InputSystem::kVertical, 1);
    Run(2.0f);
    glm::vec3 cat = CatAt();
    glm::vec3 cam = camera_->transform().position();
    EXPECT_GT(cat.z, 4.0f);
    EXPECT_LT(cam.z, cat.z) << "behind the cat";
    EXPECT_GT(cam.z, cat.z - 6.0f) << "and kept up with it";
    EXPECT_GT(cam.y, cat.y);
    EXPECT_GT(camera_->transform().forward().z, 0.5f) << "looking at the cat";
}

}  // namespace
}  // namespace GrannyCat::testing
