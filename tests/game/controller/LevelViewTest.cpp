// The top-down camera rig, the help screen, and the on-screen input of the mobile variant.
#include "engine/input/Joystick.h"
#include "engine/ui/Ui.h"
#include "game/controller/LevelView.h"
#include "tests/game/controller/ControllerFixture.h"

namespace controller::testing {
namespace {

// Drives the camera rig, the help screen and the touch controls one world step at a time, then
// compares yaw, lag, text, scene name and fuel with figures worked out beforehand. Objects are
// built inactive, wired, and then activated, so a component finds its references in place when it
// starts. Input goes in through the simulated keys and axes or through the mobile handlers, and
// shows its effect only after the world has stepped.
class LevelViewTest : public ControllerTest {
protected:
    TopDownCamera* Rig(float smoothing = 5) {
        engine::GameObject* rig = world().CreateObject("Rig");
        rig->SetActive(false);
        rig->transform().SetPosition(At() + glm::vec3(0, 10, -6));
        auto* camera = rig->AddComponent<TopDownCamera>();
        camera->Target.Reset(&character_->transform());
        camera->Smoothing = smoothing;
        rig->SetActive(true);
        return camera;
    }
};

TEST_F(LevelViewTest, QHeldTurnsTheRigUntilAnOnScreenButtonIsUsed) {
    TopDownCamera* rig = Rig();
    Step();
    input().PressKey("Q");
    Step();  // the key is read from the next frame on
    const float start = rig->yaw();
    for (int i = 0; i < 30; ++i) world().Step(kStep);  // one physics step a frame
    // Thirty steps add up to -90 degrees, so 3 degrees a step. The remainder folds the difference
    // into -180 to 180: a turn from 30 to 300 reads as 270 and becomes -90.
    EXPECT_NEAR(std::remainder(rig->yaw() - start, 360.0f), -90, 1e-2f);
    input().ReleaseKey("Q");
    Step();

    rig->MobileToRight(true);
    rig->MobileToRight(false);
    // Taken after both the press and the release, so a turn made by the button itself does not
    // count against the key check.
    const float after = rig->yaw();
    input().PressKey("Q");
    Run(0.5f);
    EXPECT_NEAR(rig->yaw(), after, 1e-3f) << "keys are no longer read";
}

TEST_F(LevelViewTest, RigTrailsAMovingTargetBySteadilyMoreAsSmoothingFalls) {
    float lag[2];
    float smoothing[2] = {10, 2};
    for (int i = 0; i < 2; ++i) {
        // Each smoothing value gets a fresh world. The framework has already called SetUp once and
        // will call TearDown at the end, so the pair must run in this order.
        TearDown();
        SetUp();
        TopDownCamera* rig = Rig(smoothing[i]);
        Step();
        glm::vec3 offset = rig->_offset;
        input().SetAxis(engine::InputSystem::kVertical, 1);
        Run(3.0f);
        // Target position plus offset is where the rig would stand with no delay, so a positive
        // result means it trails behind.
        lag[i] = At().z + offset.z - rig->transform().position().z;
        Run(0.5f);
        EXPECT_NEAR(At().z + offset.z - rig->transform().position().z, lag[i], 0.05f) << "a steady lag";
    }
    EXPECT_GT(lag[1], lag[0] * 2);
}

TEST_F(LevelViewTest, HelpScreenShowsTruncatedFuelAndEscapeLeavesForTheEntryScene) {
    engine::GameObject* ui = world().CreateObject("Help");
    ui->SetActive(false);
    auto* help = ui->AddComponent<HelpUI>();
    auto* text = world().CreateObject("Fuel", &ui->transform())->AddComponent<engine::Text>();
    auto* loader = ui->AddComponent<LevelSceneLoader>();
    help->Player.Reset(mover_);
    help->JetPackFuel.Reset(text);
    help->LoadSceneScript.Reset(loader);
    ui->SetActive(true);
    // 12.9 must become 12 by truncation, where rounding would give 13. Below, -0.5 becomes 0,
    // where rounding down would give -1.
    mover_->JetPackFuel = 12.9f;
    Step(2);  // a physics step
    EXPECT_EQ(text->text, "12");
    mover_->JetPackFuel = -0.5f;
    Step(2);
    EXPECT_EQ(text->text, "0");

    world().SetBuildList({{"MainMenu", "scenes/MainMenu.json"}});
    engine::LogCapture log;
    input().TapKey("Escape");
    Step(2);
    EXPECT_EQ(world().activeSceneName(), "MainMenu");
}

class MobileInputTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        engine::GameObject* stickObject = world().CreateObject("Stick");
        stickObject->SetActive(false);
        stick_ = stickObject->AddComponent<engine::Joystick>();
        stick_->horizontalAxis = stick_->verticalAxis = "";  // read by the input only
        stickObject->SetActive(true);
        // The stick is attached after this call, so that it ends up on the mobileInput_ the tests
        // go on to use.
        RebuildMobile();
        mobileInput_->MobileJoystick.Reset(stick_);
    }
    engine::Joystick* stick_ = nullptr;
};

TEST_F(MobileInputTest, StickRunsAndJetpackBurnsWhileTheButtonIsHeld) {
    Settle();
    EXPECT_FALSE(animator_->GetBool("Running")) << "the stick at rest";
    stick_->SetValue({0, 1});
    float z0 = At().z;
    Run(1.0f);
    EXPECT_NEAR(At().z - z0, mover_->RunningSpeed, 0.3f);
    EXPECT_TRUE(animator_->GetBool("Running"));
    stick_->SetValue({0, 0});

    mover_->JetPackForce = 1;
    mover_->JetPackFuel = 10;
    // One unit a second: 10 falls to 9 in the first second, then stays there once the button is
    // let go.
    mover_->FuelConsumeSpeed = 1;
    mobileInput_->ActiveJetPack(true);
    Run(1.0f);
    EXPECT_NEAR(mover_->JetPackFuel, 9, 0.05f);
    mobileInput_->ActiveJetPack(false);
    Run(0.5f);
    EXPECT_NEAR(mover_->JetPackFuel, 9, 0.05f);
}

TEST_F(MobileInputTest, ButtonsActDirectlySoAMobileJumpIsNotInverted) {
    // With the cool-down at zero a dash is possible, so the count of zero dashes below cannot come
    // from a dash refused for cooling down.
    mover_->DashCooldown = 0;
    Settle();
    mover_->InvertPlayerControls(5);
    Run(0.2f);
    ASSERT_TRUE(mover_->invertedControl());
    mobileInput_->MakeJump();
    Step();
    EXPECT_EQ(animator_->CountTimeline(engine::AnimTimelineKind::TriggerSet, "Jump"), 1);
    EXPECT_EQ(animator_->CountTimeline(engine::AnimTimelineKind::TriggerSet, "Dash"), 0);

    // The parachute button held toggles the slow fall every frame.
    mobileInput_->ActiveParachute(true);
    mover_->HaveSlowFall = true;
    Step();
    bool a = mover_->slowFalling();
    Step();
    EXPECT_NE(mover_->slowFalling(), a);
}

}  // namespace
}  // namespace controller::testing
