// The movement controller through the headless world: running relative to the camera, jumps, dash,
// jetpack, slow fall, inversion, slopes, platforms, swimming and the guards against bad tuning.
#include <cmath>

#include "tests/game/controller/ControllerFixture.h"

namespace controller::testing {
namespace {

// Runs the character on a simulated floor by setting tuning fields, letting it settle, feeding
// axes or key taps and stepping the world. Results are read back from its position, vertical
// velocity, public flags and the triggers recorded by the animator. Step advances by frames and
// Run by seconds, so distances over one second can be compared with speeds directly. Tests that
// need several set-ups rebuild the world inside the test, after which pointers into the old world
// must not be used.
class MovementTest : public ControllerTest {};

TEST_F(MovementTest, RunsAlongTheCameraAndKeepsItsFacingWhenStill) {
    Settle();
    input().SetAxis(engine::InputSystem::kVertical, 1);
    glm::vec3 start = At();
    Run(1.0f);
    // One second of running should cover RunningSpeed units; the 0.3 leaves room for getting under
    // way.
    EXPECT_NEAR(At().z - start.z, mover_->RunningSpeed, 0.3f);
    EXPECT_NEAR(At().x, 0, 1e-3f);
    EXPECT_TRUE(animator_->GetBool("Running"));
    EXPECT_TRUE(animator_->GetBool("Grounded"));

    // Half a stick still runs at full speed (the move is normalised), to the camera's right.
    input().SetAxis(engine::InputSystem::kVertical, 0);
    input().SetAxis(engine::InputSystem::kHorizontal, 0.5f);
    start = At();
    Run(1.0f);
    EXPECT_NEAR(At().x - start.x, mover_->RunningSpeed, 0.3f);
    EXPECT_NEAR(mover_->yaw(), 90, 0.5f) << "faces where it runs";

    input().SetAxis(engine::InputSystem::kHorizontal, 0);
    Run(0.5f);
    EXPECT_NEAR(mover_->yaw(), 90, 0.5f) << "standing still keeps the facing";
    EXPECT_FALSE(animator_->GetBool("Running"));

    // A camera turned to +X makes "forward" +X.
    camera_->transform().SetEulerAngles({40, 90, 0});
    input().SetAxis(engine::InputSystem::kVertical, 1);
    start = At();
    Run(0.5f);
    // The camera is also pitched by 40 degrees, yet the run stays flat and covers more than 2.2
    // units in half a second.
    EXPECT_GT(At().x - start.x, 2.2f);
    EXPECT_NEAR(At().z, start.z, 0.05f);
}

TEST_F(MovementTest, JumpStartsAtTheRootSpeedAndTheDoubleJumpWorksOnce) {
    Settle();
    float floorY = At().y;
    input().TapKey("Space");
    Step();
    // The launch speed is √(2 × 30 × 2) = √120, about 10.95. The tolerance is tight enough to show
    // that no gravity has come off yet, since one step would take away 30 × 0.02 = 0.6.
    EXPECT_NEAR(mover_->verticalVelocity(), std::sqrt(120.0f), 1e-4f) << "height 2 at gravity -30";
    EXPECT_EQ(animator_->CountTimeline(engine::AnimTimelineKind::TriggerSet, "Jump"), 1);
    Run(0.2f);
    EXPECT_FALSE(mover_->isGrounded());

    input().TapKey("Space");
    Step();
    // The second jump sets the speed and does not add to it: after 0.2 s about 10.95 - 6 = 4.95 is
    // left, and the reading is back at 10.95.
    EXPECT_NEAR(mover_->verticalVelocity(), std::sqrt(120.0f), 1e-4f) << "the double jump";
    EXPECT_EQ(animator_->CountTimeline(engine::AnimTimelineKind::TriggerSet, "Jump"), 1)
        << "no trigger for it";
    Run(0.2f);
    float before = mover_->verticalVelocity();
    input().TapKey("Space");
    Step();
    // A third jump would put the speed back to 10.95. A lower value than before the tap shows that
    // gravity alone acted.
    EXPECT_LT(mover_->verticalVelocity(), before) << "no third jump in the air";

    Run(2.0f);
    EXPECT_NEAR(At().y, floorY, 0.05f);
    EXPECT_TRUE(animator_->GetBool("Grounded"));
}

TEST_F(MovementTest, DashWaitsForTheCoolDownAndCarriesAboutItsForce) {
    Settle();
    // The configured cool-down runs down first: one physics step a frame.
    input().TapKey("F");
    Step(2);
    EXPECT_EQ(animator_->CountTimeline(engine::AnimTimelineKind::TriggerSet, "Dash"), 0);
    Step(150);  // 3 s of 0.02 per frame
    // Step(2) and Step(150) together last longer than the 3 s cool-down, so the exact zero also
    // shows that the timer stops there and does not go negative.
    EXPECT_EQ(mover_->DashCooldown, 0);

    float z0 = At().z;
    input().TapKey("F");
    Step(2);
    EXPECT_EQ(animator_->CountTimeline(engine::AnimTimelineKind::TriggerSet, "Dash"), 1);
    EXPECT_FALSE(mover_->CanControl) << "no control while dashing";
    // Two steps of 0.02 leave 3 - 0.04 = 2.96.
    EXPECT_NEAR(mover_->DashCooldown, 3 - 2 * kStep, 1e-4f) << "set again, then two frames of cool-down";
    Run(1.0f);
    EXPECT_TRUE(mover_->CanControl);
    EXPECT_NEAR(At().z - z0, mover_->DashForce, 1.0f);

    // About 2 s of cool-down remain after the one-second run, so this tap must not fire a second
    // trigger.
    input().TapKey("F");
    Step(2);
    EXPECT_EQ(animator_->CountTimeline(engine::AnimTimelineKind::TriggerSet, "Dash"), 1) << "cooling down";
}

TEST_F(MovementTest, DashWithoutDragAddsNoSpeed) {
    mover_->DragForce = glm::vec3(0.0f);
    // Without this the dash could be refused, and the character would stay put for the wrong
    // reason. The trigger count below confirms that the dash really was accepted.
    mover_->DashCooldown = 0;
    Settle();
    float z0 = At().z;
    mover_->Dash();
    Run(0.5f);
    EXPECT_EQ(animator_->CountTimeline(engine::AnimTimelineKind::TriggerSet, "Dash"), 1);
    // Any infinite or NaN speed coming out of the zero drag would fail here too, because a
    // comparison with NaN is false.
    EXPECT_NEAR(At().z, z0, 1e-3f);
}

TEST_F(MovementTest, JetpackRisesWhileHeldBurnsFuelAndIsRefusedWhileCarrying) {
    mover_->JetPackForce = 1;
    mover_->JetPackFuel = 10;
    mover_->FuelConsumeSpeed = 2;
    engine::GameObject* flame = world().CreateObject("Flame", &character_->transform());
    // Starting hidden means that a visible flame later can only be the result of the jetpack
    // switching it on.
    flame->SetActive(false);
    mover_->JetPackObject.Reset(flame);
    Settle();

    input().PressKey("X");
    Run(1.0f);
    // With a force of 1 this is √60, about 7.75.
    EXPECT_NEAR(mover_->verticalVelocity(), std::sqrt(60.0f), 0.5f) << "√(force × 60)";
    EXPECT_GT(At().y, 4);
    // Two units a second for one second: 10 - 2 = 8.
    EXPECT_NEAR(mover_->JetPackFuel, 8, 0.1f);
    EXPECT_TRUE(flame->activeSelf());
    input().ReleaseKey("X");
    Run(2.0f);
    EXPECT_FALSE(flame->activeSelf());

    float fuel = mover_->JetPackFuel;
    mover_->HoldingObject = true;
    input().PressKey("X");
    Run(0.5f);
    // Compared exactly, because a refused jetpack must not burn even a single step's worth of
    // fuel.
    EXPECT_EQ(mover_->JetPackFuel, fuel);
    EXPECT_LT(At().y, 1.2f);
}

TEST_F(MovementTest, ParachuteTogglesTheSlowFallInTheAir) {
    mover_->HaveSlowFall = true;
    Settle();
    input().TapKey("Space");
    Run(0.3f);
    input().TapKey("R");
    // A plain jump would be over by now: 10.95 / 30 is about 0.37 s up and the same down, while
    // this point is roughly 0.9 s after take-off. Still sinking slowly here is the work of the
    // parachute.
    Run(0.6f);
    EXPECT_TRUE(mover_->slowFalling());
    // The sink speed, then this step's gravity on top.
    EXPECT_NEAR(mover_->verticalVelocity(), -mover_->SlowFallSpeed + mover_->Gravity * kStep, 1e-4f);
    input().TapKey("R");
    Run(0.1f);
    EXPECT_FALSE(mover_->slowFalling()) << "pressed again, it falls";
    // Both sides are negative, so "less than" means falling faster than the parachute's sink
    // speed.
    EXPECT_LT(mover_->verticalVelocity(), -mover_->SlowFallSpeed + mover_->Gravity * kStep);
}

TEST_F(MovementTest, InvertedControlsSwapJumpAndDashOnceAtATime) {
    // Clears the cool-down so that the swapped dash is not turned down when the jump key asks for
    // it.
    mover_->DashCooldown = 0;
    Settle();
    mover_->InvertPlayerControls(1);
    Run(0.05f);
    EXPECT_FALSE(mover_->invertedControl()) << "inverted after 0.1 s";
    // Brings the total to 0.15 s, just past the 0.1 s delay that the check before it found still
    // running.
    Run(0.1f);
    EXPECT_TRUE(mover_->invertedControl());
    mover_->InvertPlayerControls(10);  // ignored while inverted

    input().TapKey("Space");
    Step(2);
    EXPECT_EQ(animator_->CountTimeline(engine::AnimTimelineKind::TriggerSet, "Dash"), 1) << "jump dashes";
    EXPECT_EQ(animator_->CountTimeline(engine::AnimTimelineKind::TriggerSet, "Jump"), 0);
    Run(0.6f);  // the dash's time without control
    input().TapKey("F");
    Step(2);
    EXPECT_EQ(animator_->CountTimeline(engine::AnimTimelineKind::TriggerSet, "Jump"), 1) << "dash jumps";

    // About 1.8 s have passed since the first call, more than its 0.1 s delay and 1 s length. Had
    // the second call counted, its 10 s would still be running.
    Run(1.0f);
    EXPECT_FALSE(mover_->invertedControl()) << "the second call did not extend it";
}

TEST_F(MovementTest, TooSteepSlopeSlidesAndAWalkableOneHolds) {
    struct Case {
        float degrees;
        bool slides;
    };
    // The two angles lie either side of the walkable limit, which must therefore be between 40 and
    // 50 degrees.
    for (Case c : {Case{50, true}, Case{40, false}}) {
        SCOPED_TRACE(c.degrees);
        TearDown();
        SetUp();
        engine::GameObject* ramp = Box("Ramp", {0, 5, 6}, {6, 0.5f, 12});
        ramp->transform().SetEulerAngles({-c.degrees, 0, 0});  // rises towards +Z, clear of the floor
        // The ramp is 0.5 thick, and half of that measured straight up through the tilt is 0.25 /
        // cos(angle): about 0.39 at 50 degrees and 0.33 at 40.
        character_->transform().SetPosition({0, 5 + 0.25f / std::cos(glm::radians(c.degrees)) + 1.2f, 7});
        Run(0.2f);
        // The position is taken after a short run, so the first contact with the ramp is not
        // counted as sliding.
        glm::vec3 rest = At();
        Run(1.0f);
        if (c.slides)
            EXPECT_LT(At().z, rest.z - 0.5f);
        else
            EXPECT_NEAR(At().z, rest.z, 0.1f);
    }
}

TEST_F(MovementTest, PlatformCarriesAndTurnsTheRiderWithoutTiltingIt) {
    engine::GameObject* platform = Box("Platform", {0, 0.25f, 6}, {4, 0.5f, 4}, false, "Platform");
    // The platform's top is at 0.25 + 0.25 = 0.5, and the character drops onto it from just above.
    character_->transform().SetPosition({0, 1.6f, 6});
    Run(0.5f);
    // An assertion that stops the test, since without a recorded platform none of the later
    // positions would mean anything.
    ASSERT_EQ(mover_->CurrentActivePlatform.Get(), &platform->transform());

    // Moved and turned each physics step by code, like the level's mover.
    glm::vec3 offset = At() - platform->transform().position();
    // Sixty steps of 0.05 and 1.5 degrees add up to 3 units along X and a quarter turn of 90
    // degrees.
    for (int i = 0; i < 60; ++i) {
        platform->transform().Translate({0.05f, 0, 0});
        platform->transform().SetRotation(engine::Transform::Euler({0, 1.5f, 0}) *
                                          platform->transform().rotation());
        Step();
    }
    // The offset was measured while the platform was still unturned, so turning it by the present
    // rotation gives the rider's place on the moved platform.
    glm::vec3 expected = platform->transform().position() + platform->transform().rotation() * offset;
    EXPECT_NEAR(At().x, expected.x, 0.1f);
    EXPECT_NEAR(At().z, expected.z, 0.1f);
    EXPECT_NEAR(mover_->yaw(), platform->transform().eulerAngles().y, 1.0f) << "turned with it";

    // A tilting platform turns the rider about "up" only.
    platform->transform().SetRotation(engine::Transform::Euler({10, 0, 5}) *
                                      platform->transform().rotation());
    Step();
    glm::vec3 e = character_->transform().eulerAngles();
    // Angles may come back as 359.999 instead of -0.001; the remainder brings both close to zero.
    EXPECT_NEAR(std::abs(std::remainder(e.x, 360.0f)), 0, 1e-3f);
    EXPECT_NEAR(std::abs(std::remainder(e.z, 360.0f)), 0, 1e-3f);
}

TEST_F(MovementTest, PushesLooseBodiesByForceOrByVelocityAndStandingOnOneIsABadPosition) {
    for (bool fixed : {false, true}) {
        SCOPED_TRACE(fixed);
        TearDown();
        SetUp();
        engine::GameObject* box = Box("Loose", {0, 0.5f, 2}, {1, 1, 1});
        auto* rb = box->AddComponent<engine::Rigidbody>();
        engine::GameObject* area = Box("PushArea", {0, 1, 0}, {4, 2, 4}, true);
        // The area starts inactive so that FixedMovement is set before the character can be found
        // inside it.
        area->SetActive(false);
        area->AddComponent<ObjectMovementType>()->FixedMovement = fixed;
        area->SetActive(true);
        Settle();
        // The character starts within the area, so settling is enough to enter it and no walking
        // is needed.
        EXPECT_EQ(mover_->PushInFixedDirections, fixed) << "set on entering the area";
        input().SetAxis(engine::InputSystem::kVertical, 1);
        Run(0.5f);
        EXPECT_GT(box->transform().position().z, 2.3f) << "pushed ahead";
        if (fixed) {
            // Checked in the fixed mode only: there the push sets the speed outright, while a
            // force gives one that this test does not pin down.
            EXPECT_NEAR(rb->velocity().z, mover_->PushPower, 0.5f) << "its velocity set to the push";
        }
        // Touching a loose body from the side must not set the flag; only standing on one does, as
        // the last part shows.
        EXPECT_FALSE(hold_->BadPosition);
    }

    // Standing on top of a loose body: picking up is refused from there.
    engine::GameObject* step = Box("LooseStep", {0, 0.25f, 8}, {2, 0.5f, 2});
    step->AddComponent<engine::Rigidbody>();
    // This part goes on in the world of the loop's last pass, where the stick is still pushed
    // forward and would walk the character off the step.
    input().SetAxis(engine::InputSystem::kVertical, 0);
    character_->transform().SetPosition({0, 1.8f, 8});
    Run(0.3f);
    EXPECT_TRUE(hold_->BadPosition);
}

TEST_F(MovementTest, WaterSetsSwimming) {
    // The pool reaches from z = 3 to z = 7. After one second the character should be inside it,
    // and after two and a half beyond the far edge.
    engine::GameObject* pool = Box("Pool", {0, 1, 5}, {4, 2, 4}, true, "Water");
    (void)pool;
    Settle();
    input().SetAxis(engine::InputSystem::kVertical, 1);
    Run(1.0f);
    EXPECT_TRUE(mover_->Swimming);
    EXPECT_TRUE(animator_->GetBool("Swimming"));
    // Exactly zero, so gravity does not build up speed while the character swims.
    EXPECT_EQ(mover_->verticalVelocity(), 0);
    Run(1.5f);
    EXPECT_FALSE(mover_->Swimming) << "out on the far side";
    EXPECT_FALSE(animator_->GetBool("Swimming"));
    // One crossing, in at one side and out at the other, leaves two Swim triggers.
    EXPECT_EQ(animator_->CountTimeline(engine::AnimTimelineKind::TriggerSet, "Swim"), 2);
}

TEST_F(MovementTest, BadTuningNeverGivesANaNSpeed) {
    engine::LogCapture log;
    TearDown();
    game::RegisterGameComponents();
    world_ = std::make_unique<engine::World>();
    Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
    // SetUp is left out here because the bad drag has to be in place while the character is being
    // built. That is also why the registration, world and floor are made by hand.
    BuildCharacterWith([](MovementCharacterController& m) { m.DragForce = {-100, 0, 2}; });
    EXPECT_TRUE(log.Contains("DragForce x -100 makes a physics step's factor 0 or less"));
    // Only the bad component is replaced by zero; the usable z value of 2 is kept.
    EXPECT_EQ(mover_->DragForce.x, 0);
    EXPECT_EQ(mover_->DragForce.z, 2);

    Settle();
    // With gravity pointing up, the value under the root is -2 × 30 × 2 = -120. Both jumps must
    // leave the speed at zero, and two calls give a single warning.
    mover_->Gravity = 30;
    mover_->Jump(2);
    mover_->Jump(2);
    EXPECT_EQ(mover_->verticalVelocity(), 0);
    EXPECT_EQ(log.Count("asks for the root of a negative number"), 1);

    // Looking at its own place leaves the heading alone.
    mover_->SetYaw(30);
    // The direction from the character to itself has no length, and normalising it would give NaN,
    // which would fail the comparison below.
    mover_->LookAtTarget(character_);
    EXPECT_NEAR(mover_->yaw(), 30, 1e-3f);
}

}  // namespace
}  // namespace controller::testing
