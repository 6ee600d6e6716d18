// The mouse machine: play button from the cat's aim, a 45 s clock from the play button, the door and
// the mice running out and wandering, and their return when the clock runs out.
#include "game/cat/MouseMachine.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/cat/CatExtrasFixture.h"

namespace GrannyCat::testing {
namespace {

// Builds the machine with a door, its panels and three mice whose agents are switched off, then
// leaves the tests to press PlayGame, StartGame and StopGame and to watch the door, the mice and
// the panels over time. machine_->Mouse and mice_ list the same mice in the same order, so one
// index serves both.
class MouseMachineTest : public CatExtrasTest {
protected:
    static constexpr int kMice = 3;

    void SetUp() override {
        CatExtrasTest::SetUp();
        engine::GameObject* box = world().CreateObject("MouseMachine");
        box->SetTag("MouseMachine");
        box->transform().SetPosition({-6, 0, -4});
        engine::Transform* b = &box->transform();
        machine_ = box->AddComponent<MouseMachine>();
        door_ = world().CreateObject("Door", b)->AddComponent<engine::Animator>();
        door_->SetController(Controller(R"({"name": "isOpen", "type": "bool"})"));
        machine_->anim.Reset(door_);
        machine_->PlayBtn.Reset(Hidden("PlayBtn", b));
        machine_->TutorialPanel.Reset(Hidden("Instructions", b));
        machine_->InGame.Reset(Hidden("InGame", b));
        machine_->Particles.Reset(world().CreateObject("Particles", b));
        machine_->TimerTxt.Reset(TextObject("Timer", b));
        for (int i = 0; i < kMice; ++i) {
            engine::GameObject* m = world().CreateObject("Mouse" + std::to_string(i), b);
            // These local places are repeated in Home, which the tests compare against when the
            // mice return, so the two must change together.
            m->transform().SetLocalPosition({0.5f * float(i), 0, 5.5f});
            auto* agent = m->AddComponent<engine::NavMeshAgent>();
            agent->radius = 0.1f;
            agent->speed = 2;
            agent->SetEnabled(false);  // in the box
            auto* mouse = m->AddComponent<Mouse>();
            mouse->runawayDistance = 10;
            mice_[i] = mouse;
            machine_->Mouse.push_back(engine::Ref<engine::Transform>(&m->transform()));
        }
    }

    std::string Timer() { return machine_->TimerTxt->text; }
    glm::vec3 Home(int i) { return {0.5f * float(i), 0, 5.5f}; }

    MouseMachine* machine_ = nullptr;
    engine::Animator* door_ = nullptr;
    Mouse* mice_[kMice] = {};
};

TEST_F(MouseMachineTest, PlayButtonShowsOnlyWhenAskedAndNoGameRuns) {
    StartInQuest(1);
    machine_->PlayBtnStatus(true);
    EXPECT_TRUE(Shown(machine_->PlayBtn));
    machine_->PlayBtnStatus(false);
    EXPECT_FALSE(Shown(machine_->PlayBtn));
    // PlayGame alone, without StartGame, already counts as a running game, so the button stays
    // hidden during the instructions.
    machine_->PlayGame();
    machine_->PlayBtnStatus(true);
    EXPECT_FALSE(Shown(machine_->PlayBtn));
}

TEST_F(MouseMachineTest, TheMiceRunOutWanderAndComeBackWhenTheClockRunsOut) {
    StartInQuest(1);
    const double play = Now();
    machine_->PlayGame();
    EXPECT_FALSE(Shown(machine_->Particles));
    EXPECT_TRUE(Shown(machine_->TutorialPanel));
    Run(3);
    EXPECT_EQ(Timer(), "00:42") << "the clock runs from the play button";

    machine_->StartGame();
    EXPECT_FALSE(Shown(machine_->TutorialPanel));
    EXPECT_TRUE(Shown(machine_->InGame));
    EXPECT_TRUE(door_->GetBool("isOpen"));
    // The mice wait 0.2 s after StartGame, so at 0.15 s they have not moved.
    Run(0.15f);
    EXPECT_NEAR(mice_[0]->transform().localPosition().z, 5.5f, 1e-4f) << "still in the box at 0.15 s";
    // That makes 0.72 s, just past the 0.7 s at which the run out ends and the agents take over.
    Run(0.57f);  // 0.2 s, then 0.5 s out of the box
    for (Mouse* mouse : mice_) {
        EXPECT_TRUE(mouse->isMove);
        EXPECT_TRUE(mouse->agent->isActiveAndEnabled());
        EXPECT_FALSE(mouse->agent->isStopped);
    }
    const glm::vec3 out = mice_[1]->transform().position();
    Run(5);
    EXPECT_GT(glm::distance(mice_[1]->transform().position(), out), 0.5f) << "it wanders about";
    EXPECT_GT(Plays("steps"), 0) << "the manager's footsteps";

    // One frame past the end, measured from PlayGame: the 3 s spent on the instructions are not
    // given back.
    RunTo(play + 45 + kFrame);
    EXPECT_FALSE(machine_->isPlaying);
    // The text goes straight back to the full time, unlike the mole booth, whose clock ends on
    // 00:00.
    EXPECT_EQ(Timer(), "00:45");
    EXPECT_FALSE(Shown(machine_->InGame));
    EXPECT_TRUE(door_->GetBool("isOpen")) << "the door waits 0.7 s";
    for (Mouse* mouse : mice_) {
        EXPECT_FALSE(mouse->isMove);
        EXPECT_FALSE(mouse->agent->isActiveAndEnabled());
    }
    Run(0.55f);
    for (int i = 0; i < kMice; ++i) {
        EXPECT_NEAR(glm::distance(mice_[i]->transform().localPosition(), Home(i)), 0, 1e-3f) << i;
        // The dot product with the identity rotation is 1 when a mouse is unturned, so wandering
        // leaves no heading behind.
        EXPECT_NEAR(glm::dot(mice_[i]->transform().localRotation(), glm::quat(1, 0, 0, 0)), 1, 1e-4f);
    }
    EXPECT_FALSE(Shown(machine_->Particles));
    // 0.55 + 0.2 = 0.75 s after the end, past the door's 0.7 s.
    Run(0.2f);
    EXPECT_FALSE(door_->GetBool("isOpen"));
    EXPECT_TRUE(Shown(machine_->Particles));
    machine_->PlayBtnStatus(true);
    EXPECT_TRUE(Shown(machine_->PlayBtn)) << "idle again";
}

// A mouse resting between two wander points has its next wander pending when it is called back: the
// call-back cancels it, so the mouse stays home.
TEST_F(MouseMachineTest, AMouseCalledBackBetweenTwoPointsStaysHome) {
    StartInQuest(1);
    for (Mouse* mouse : mice_) mouse->runawayDistance = 0.5f;  // every point is reached at once
    machine_->PlayGame();
    machine_->StartGame();
    Run(0.8f);
    int frames = 0;
    while (!mice_[0]->IsInvoking("MovingtheObjectRandomly") && frames++ < 60) Step();
    // The wait above gives up after 60 frames, so this stops the test if the pause between two
    // points was not caught and the rest would prove nothing.
    ASSERT_TRUE(mice_[0]->IsInvoking("MovingtheObjectRandomly"));
    machine_->StopGame();
    Run(2);
    EXPECT_FALSE(mice_[0]->isMove);
    EXPECT_FALSE(mice_[0]->agent->isActiveAndEnabled());
    EXPECT_NEAR(glm::distance(mice_[0]->transform().localPosition(), Home(0)), 0, 1e-3f);
}

TEST_F(MouseMachineTest, StoppedDuringTheInstructionsClosesThemAndTheDoor) {
    StartInQuest(1);
    machine_->PlayGame();
    // StartGame is not pressed in this test, so the 45 s clock runs out with the instructions
    // still open.
    Run(46);
    EXPECT_FALSE(machine_->isPlaying);
    EXPECT_FALSE(Shown(machine_->TutorialPanel)) << "instructions left open would start a game with no clock";
    EXPECT_TRUE(Shown(machine_->Particles));
    for (Mouse* mouse : mice_) EXPECT_FALSE(mouse->isMove);
}

TEST_F(MouseMachineTest, PlayedAgainWhileTheDoorClosesKeepsTheNewGameRunning) {
    StartInQuest(1);
    machine_->PlayGame();
    machine_->StartGame();
    Run(2);
    // Clearing the flag and calling StopGame ends the game early, without waiting for the clock.
    machine_->isPlaying = false;
    machine_->StopGame();
    // 0.3 s is inside the 0.7 s wait, so the door's closing is still pending when the new game
    // starts. The 1 s run that follows passes the moment it was due, and it must not shut the door
    // or bring back the particles.
    Run(0.3f);
    machine_->PlayGame();
    machine_->StartGame();
    Run(1);
    EXPECT_TRUE(machine_->isPlaying);
    EXPECT_TRUE(door_->GetBool("isOpen"));
    EXPECT_FALSE(Shown(machine_->Particles));
    for (Mouse* mouse : mice_) EXPECT_TRUE(mouse->isMove);
}

}  // namespace
}  // namespace GrannyCat::testing
