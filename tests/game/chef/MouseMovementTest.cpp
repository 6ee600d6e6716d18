// The mouse walks in the restaurant ahead of the camera, jumps, and stands while the play controls
// are hidden.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "game/chef/MouseMovement.h"
#include "tests/game/chef/ChefSceneFixture.h"

namespace ChefMouse::testing {
namespace {

// Feeds axis and key input to the mouse in a running scene and compares its position before and
// after. One test covers walking, jumping and standing in turn, each phase starting where the last
// one ended.
class MouseMovementTest : public ChefSceneTest {
protected:
    engine::InputSystem& input() { return world().GetSystem<engine::InputSystem>(); }
    glm::vec3 MouseAt() { return Object("Mouse").transform().position(); }
};

TEST_F(MouseMovementTest, WalksAheadOfTheCameraJumpsAndStandsWhileTheControlsAreHidden) {
    GameManagerCheff& m = Load();
    RunFor(0.5);
    MouseMovement& mover = *Object("Mouse").GetComponent<MouseMovement>();
    ASSERT_TRUE(mover.controller->isGrounded());
    const glm::vec3 start = MouseAt();

    input().SetAxis(engine::InputSystem::kVertical, 1);
    RunFor(1);
    // One second at full axis should cover about moveSpeed units, and the tolerance leaves room
    // for small differences in the stepping.
    EXPECT_NEAR(MouseAt().z - start.z, mover.moveSpeed, 0.25f);
    EXPECT_NEAR(MouseAt().x, start.x, 0.05f);
    EXPECT_NEAR(MouseAt().y, start.y, 0.02f);
    EXPECT_TRUE(mover.isWalking);

    input().SetAxis(engine::InputSystem::kVertical, 0);
    input().PressKey("Space");
    // The height is read 0.15 s after the key press, while the mouse is still in the air.
    RunFor(0.15);
    EXPECT_GT(MouseAt().y, start.y + 0.1f);
    RunFor(1);
    EXPECT_NEAR(MouseAt().y, start.y, 0.02f);

    m.FailGame();
    const glm::vec3 caught = MouseAt();
    // Forward is held on purpose, so standing still comes from the hidden controls and not from
    // missing input.
    input().SetAxis(engine::InputSystem::kVertical, 1);
    RunFor(0.5);
    EXPECT_LT(glm::distance(MouseAt(), caught), 1e-3f);
    EXPECT_FALSE(mover.isWalking);
}

}  // namespace
}  // namespace ChefMouse::testing
