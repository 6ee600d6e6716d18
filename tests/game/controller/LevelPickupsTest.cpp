// Skill switches, the speed zone, the three pickups, the jumping pad and the teleporter.
#include "engine/core/Log.h"
#include "game/controller/LevelPickups.h"
#include "tests/game/controller/ControllerFixture.h"

namespace controller::testing {
namespace {

// Checks that each level volume acts on the character that enters it, mostly by reading the
// mover's ability flags, speed, fuel and velocity. A test creates an inactive volume around the
// character, sets its fields, and then activates it through Enter, so the volume comes to the
// character and not the other way round. Volumes that are not used up stay in the world, and the
// mover keeps its changes, so later steps of a test build on earlier ones.
class LevelPickupsTest : public ControllerTest {
protected:
    // Puts the volume's object live and walks the character into it (it stands at the origin).
    template <class T>
    void Enter(T* volume) {
        volume->gameObject().SetActive(true);
        // Three frames are 0.05 s, time for the overlap to be noticed and acted on.
        Step(3);
    }
};

TEST_F(LevelPickupsTest, SkillSwitchesSetTheirAbilities) {
    Settle();
    // Switched off first, so that the check below can only pass if the volume turns jumping on.
    mover_->CanJump = false;
    auto* doubleJump = Volume<HandleDoubleJumpSkill>("DoubleJumpOn", {0, 1, 0});
    doubleJump->ActivateDoubleJump = true;
    Enter(doubleJump);
    EXPECT_TRUE(mover_->CanJump) << "switching double jump on allows jumping";
    EXPECT_TRUE(mover_->CanDoubleJump);

    auto* off = Volume<HandleDoubleJumpSkill>("DoubleJumpOff", {0, 1, 0});
    off->DestroyIfActive = true;
    Enter(off);
    // The DoubleJumpOn volume still surrounds the character, yet the ability stays off: standing
    // inside does not apply it again.
    EXPECT_FALSE(mover_->CanDoubleJump);
    EXPECT_TRUE(mover_->CanJump) << "plain jumping unchanged";
    Step();
    EXPECT_EQ(world().Find("DoubleJumpOff"), nullptr) << "one-shot";
    EXPECT_NE(world().Find("DoubleJumpOn"), nullptr);

    auto* all = Volume<EnableDisableAllSkills>("AllOff", {0, 1, 0});
    Enter(all);
    EXPECT_FALSE(mover_->CanJump || mover_->CanDoubleJump || mover_->CanDash || mover_->HaveSlowFall ||
                 mover_->Jetpack);
    auto* slow = Volume<HandleSlowFall>("Slow", {0, 1, 0});
    slow->ActivateSlowFall = true;
    auto* jet = Volume<HandleJetpackSkill>("Jet", {0, 1, 0});
    jet->ActivateJetpack = true;
    auto* dash = Volume<HandelDashSkill>("Dash", {0, 1, 0});
    dash->ActivateDash = true;
    auto* jump = Volume<HandleJumpSkill>("Jump", {0, 1, 0});
    jump->ActivateJump = true;
    // All four go live together, so the final check also shows that none of them undoes another's
    // ability.
    slow->gameObject().SetActive(true);
    jet->gameObject().SetActive(true);
    dash->gameObject().SetActive(true);
    jump->gameObject().SetActive(true);
    Step(3);
    EXPECT_TRUE(mover_->HaveSlowFall && mover_->Jetpack && mover_->CanDash && mover_->CanJump);
}

TEST_F(LevelPickupsTest, VolumesIgnoreOtherBodies) {
    Settle();
    // The body and its components are unchanged, so the tag alone decides that the pickup is
    // neither applied nor used up.
    character_->SetTag("Untagged");
    auto* fuel = Volume<Fuel>("Fuel", {0, 1, 0});
    fuel->FuelValue = 5;
    Enter(fuel);
    EXPECT_EQ(mover_->JetPackFuel, 0);
    EXPECT_TRUE(fuel->_active);
}

TEST_F(LevelPickupsTest, FuelIsCappedAndLogged) {
    engine::LogCapture log;
    mover_->JetPackFuel = 80;
    Settle();
    auto* fuel = Volume<Fuel>("Fuel", {0, 1, 0});
    fuel->FuelValue = 25;
    Enter(fuel);
    // 80 + 25 would be 105, so the tank stops at 90, while the log still names the full 25.
    EXPECT_EQ(mover_->JetPackFuel, 90);
    EXPECT_TRUE(log.Contains("Fuel +25"));
    EXPECT_EQ(world().Find("Fuel"), nullptr) << "used up";
}

TEST_F(LevelPickupsTest, SpeedZoneAndSprintsStack) {
    Settle();
    auto* zone = Volume<ChangeSpeedZone>("Zone", {0, 1, 0});
    zone->ZoneSpeed = 9;
    Enter(zone);
    EXPECT_EQ(mover_->RunningSpeed, 9);
    // Leaving while carrying gives the carrying speed back, not the starting one.
    hold_->Busy = true;
    character_->transform().SetPosition({10, 1.1f, 0});
    Step(3);
    EXPECT_EQ(mover_->RunningSpeed, hold_->CarryMovementSpeed);
    hold_->Busy = false;
    mover_->ResetOriginalSpeed();

    auto* first = Volume<Sprint>("Sprint1", {10, 1, 0});
    Enter(first);
    Run(1.0f);
    auto* second = Volume<Sprint>("Sprint2", {10, 1, 0});
    Enter(second);
    // The running speed is 5 and each sprint adds 5: 5 + 5 + 5 = 15.
    EXPECT_EQ(mover_->RunningSpeed, 15) << "the second boost on top of the first";
    // The first sprint is now about 4.1 s old and the second about 3.05 s, so only the first has
    // ended.
    Run(3.0f);
    EXPECT_EQ(mover_->RunningSpeed, 5) << "the first's end resets, though the second runs on";
}

TEST_F(LevelPickupsTest, InversionPickupIsUsedUpWithoutExtendingAnInversion) {
    Settle();
    mover_->InvertPlayerControls(1);
    Run(0.2f);
    auto* pickup = Volume<InvertControls>("Invert", {0, 1, 0});
    pickup->InvertControlTime = 10;
    Enter(pickup);
    Step();
    EXPECT_EQ(world().Find("Invert"), nullptr);
    // About 1.27 s have passed since the 1 s inversion began. Had the pickup restarted it with its
    // own 10 s, the controls would still be inverted.
    Run(1.0f);
    EXPECT_FALSE(mover_->invertedControl());
}

TEST_F(LevelPickupsTest, JumpingPadLaunchesFromTheGroundAndSpendsTheDoubleJump) {
    Settle();
    // Taller than the character: the ground ray starts inside it and so does not count it as ground.
    auto* pad = Volume<JumpingPlatform>("Pad", {0, 1.5f, 0}, {2, 3, 2});
    Enter(pad);
    // The square root of 240 is about 15.5; the tolerance leaves room for gravity in the frames
    // since the launch.
    EXPECT_NEAR(mover_->verticalVelocity(), std::sqrt(4 * 60.0f), 1.0f);
    bool spent = false;
    // The frame in which the character leaves the ground is not fixed, so up to ten are tried.
    for (int i = 0; i < 10 && !spent; ++i) {
        Step();
        spent = !mover_->isGrounded() && !mover_->doubleJumpReady();
    }
    EXPECT_TRUE(spent) << "still inside once airborne: the double jump went";
    Run(2.0f);
    EXPECT_GT(animator_->CountTimeline(engine::AnimTimelineKind::TriggerSet, "Jump"), 1) << "launched again";
}

TEST_F(LevelPickupsTest, TeleporterMovesTheCharacterAndTheControlComesBackEvenWhenItIsSwitchedOff) {
    Settle();
    engine::GameObject* target = world().CreateObject("Target");
    target->transform().SetPosition({8, 1.2f, 8});
    auto* teleport = Volume<Teleport>("Teleport", {0, 1, 0});
    teleport->StartTeleport = 0.2f;
    teleport->TimeToControlPlayer = 0.5f;
    teleport->TeleportPosition.Reset(&target->transform());
    Enter(teleport);
    EXPECT_FALSE(mover_->CanControl);
    EXPECT_FALSE(body_->enabled());
    Run(0.3f);
    EXPECT_NEAR(At().x, 8, 1e-3f) << "moved while its body is off";
    // The move is done but control is not back yet, so its return must not depend on the volume
    // staying active.
    teleport->gameObject().SetActive(false);
    Run(0.4f);
    EXPECT_TRUE(mover_->CanControl);
    EXPECT_TRUE(body_->enabled());

    // Switched off before the move: the character stays, but gets its control back.
    character_->transform().SetPosition({0, 1.1f, 0});
    Step(2);
    teleport->gameObject().SetActive(true);
    // 0.05 s is enough to take control away but short of the 0.2 s after which the move would
    // happen.
    Step(3);
    ASSERT_FALSE(mover_->CanControl);
    teleport->gameObject().SetActive(false);
    Run(0.6f);
    EXPECT_TRUE(mover_->CanControl);
    EXPECT_NEAR(At().x, 0, 0.05f);
}

}  // namespace
}  // namespace controller::testing
