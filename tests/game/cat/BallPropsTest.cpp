// The props thrown things react to: the balloon stand and the dart, the football stand and its
// goalkeepers, the basketball rack.
#include "engine/render/ParticleSystem.h"
#include "game/cat/Baloon.h"
#include "game/cat/BasketBallRack.h"
#include "game/cat/Football.h"
#include "tests/game/cat/CatPlayerFixture.h"

namespace GrannyCat::testing {
namespace {

class BallPropsTest : public CatPlayerTest {
protected:
    // A balloon stand in the aim's path 4 m ahead, with three balloon models and its confetti.
    Baloon* Stand(int models = 3) {
        // The stand's box carries the tag and the Baloon component. The models hang under the
        // balloon object, so hiding that one object takes whichever model is showing with it.
        engine::GameObject* stand = Box("BalloonStand", {0, kAimHeight, 4}, glm::vec3(1.0f), true, "Baloons");
        engine::GameObject* balloon = world().CreateObject("Balloon", &stand->transform());
        auto* baloon = stand->AddComponent<Baloon>();
        baloon->baloonObject.Reset(balloon);
        for (int i = 0; i < models; ++i)
            baloon->Baloons.emplace_back(
                world().CreateObject("Model" + std::to_string(i), &balloon->transform()));
        engine::GameObject* fx = world().CreateObject("Confetti", &stand->transform());
        confetti_ = fx->AddComponent<engine::ParticleSystem>();
        confettiAtStart_ = confetti_->playCount();  // it played once on being enabled
        baloon->confettiFx.Reset(confetti_);
        return baloon;
    }
    // Counts by each model's own flag, not by the state of the balloon object above it.
    int ModelsShown(const Baloon& b) const {
        int shown = 0;
        for (const auto& m : b.Baloons) shown += m->activeSelf() ? 1 : 0;
        return shown;
    }
    // The order is fixed: aim at the item, let a step pass with that aim, pick it up, allow 0.6 s
    // for the pick-up, then turn to the stand in the same way and throw. It returns straight after
    // the throw, so the caller has to run time for the flight.
    void PickAndThrowAhead(ItemCat& item) {
        AimAt(item.transform().position());
        Step();
        cat_->PikBox();
        Run(0.6f);
        AimAt({0, kAimHeight, 4});
        Step();
        cat_->ThrowBox();
    }

    int Pops() const { return confetti_->playCount() - confettiAtStart_; }
    // Game time of the last pop's confetti.
    double LastPop() const { return confetti_->lastPlayTime(); }

    // Stand() fills in both of these, so Pops() and LastPop() can be called only after it.
    engine::ParticleSystem* confetti_ = nullptr;
    int confettiAtStart_ = 0;
};

TEST_F(BallPropsTest, DartPopsTheBalloonWithConfettiAndANewOneComes5sLater) {
    StartInQuest(1);
    Baloon* stand = Stand();
    ItemCat* dart = Item("Dart", {0, kAimHeight, 1.5f}, true);
    dart->isDart = true;
    Step();
    // Three models exist, and the first step leaves exactly one of them showing.
    EXPECT_EQ(ModelsShown(*stand), 1);
    EXPECT_TRUE(stand->baloonObject->activeSelf());

    PickAndThrowAhead(*dart);
    EXPECT_EQ(tutorial_->TutorialTxt->text, "Find Balloon to Pop it;");
    Run(0.3f);
    EXPECT_TRUE(stand->isPos);
    EXPECT_FALSE(stand->baloonObject->activeSelf());
    EXPECT_EQ(Pops(), 1);
    EXPECT_TRUE(dart->enabled()) << "the dart itself does not break";
    EXPECT_FALSE(dart->ItemPieces->gameObject().activeSelf());
    EXPECT_EQ(manager_->TargetAchived, 0) << "popping counts no quest, not even a break quest";

    double popped = LastPop();
    // The wait is counted from the confetti's play time, because the pop fell somewhere inside the
    // 0.3 s run above. The checks at 4.9 s and about 5.05 s bracket the balloon's return at 5 s.
    Run(float(popped + 4.9 - world().time().time));
    EXPECT_FALSE(stand->baloonObject->activeSelf());
    Run(0.15f);
    EXPECT_TRUE(stand->baloonObject->activeSelf());
    EXPECT_FALSE(stand->isPos);
    EXPECT_EQ(ModelsShown(*stand), 1);
}

TEST_F(BallPropsTest, OtherItemsBounceOffTheBalloonAndFallWithoutBreaking) {
    StartInQuest(1);
    Baloon* stand = Stand();
    ItemCat* vase = Item("Vase", {0, kAimHeight, 1.5f}, true);
    Step();
    PickAndThrowAhead(*vase);
    Run(0.3f);
    EXPECT_FALSE(stand->isPos);
    EXPECT_TRUE(stand->baloonObject->activeSelf());
    EXPECT_EQ(Pops(), 0);
    // After the bounce the vase is under gravity, which brings it down to the floor within the 2 s
    // below.
    EXPECT_TRUE(vase->rb->useGravity);
    Run(2.0f);
    EXPECT_TRUE(vase->enabled()) << "landing on the floor afterwards does not break it either";
    EXPECT_LT(vase->transform().position().y, 0.5f);
    EXPECT_EQ(manager_->TargetAchived, 0);
}

TEST_F(BallPropsTest, StandWithoutModelsStillShowsAndPops) {
    StartInQuest(1);
    Baloon* stand = Stand(0);
    Step();
    EXPECT_TRUE(stand->baloonObject->activeSelf());
    EXPECT_TRUE(log_.Contains("has no balloon models"));
    // Effect is called directly, so no dart is needed. The second call finds the stand already
    // popped and adds no confetti, and the balloon still comes back after the usual 5 s.
    stand->Effect();
    stand->Effect();
    EXPECT_EQ(Pops(), 1) << "a popped stand pops once";
    Run(5.1f);
    EXPECT_TRUE(stand->baloonObject->activeSelf());
}

TEST_F(BallPropsTest, GoalkeepersMoveOnlyWhileTheFootballIsHeld) {
    StartInQuest(1);
    engine::GameObject* standObject = world().CreateObject("FootballStand");
    auto* stand = standObject->AddComponent<Football>();
    auto* keeper1 = world().CreateObject("Keeper1")->AddComponent<GoalKeeper>();
    auto* keeper2 = world().CreateObject("Keeper2")->AddComponent<GoalKeeper>();
    // The keepers start out disabled, so finding them enabled later shows that picking up the
    // football did it.
    keeper1->SetEnabled(false);
    keeper2->SetEnabled(false);
    stand->goalKeeper1.Reset(keeper1);
    stand->goalKeeper2.Reset(keeper2);
    ItemCat* ball = Item("Football", {0, kAimHeight, 1.5f}, false, "Ball");
    ball->isFootball = true;
    Step();
    ASSERT_EQ(Football::instance.Get(), stand);

    AimAt(ball->transform().position());
    Step();
    cat_->PikBox();
    // No step runs between PikBox and these checks: the keepers are switched on within the call,
    // and switched off within ThrowBox below.
    EXPECT_TRUE(keeper1->enabled());
    EXPECT_TRUE(keeper2->enabled());
    float x0 = keeper1->transform().position().x;
    Run(0.5f);
    EXPECT_NE(keeper1->transform().position().x, x0);
    cat_->ThrowBox();
    EXPECT_FALSE(keeper1->enabled());
    EXPECT_FALSE(keeper2->enabled());
}

TEST_F(BallPropsTest, BasketballRackCheersForBallsOnly) {
    StartInQuest(1);
    engine::GameObject* hoop = Box("Hoop", {0, 3, 8}, glm::vec3(0.6f), true);
    auto* rack = hoop->AddComponent<BasketBallRack>();
    auto* fx = world().CreateObject("Confetti", &hoop->transform())->AddComponent<engine::ParticleSystem>();
    rack->ConfettiFx.Reset(fx);
    // The confetti's play on being enabled is already in this count, so cheers are measured
    // against it.
    const int atStart = fx->playCount();
    ItemCat* cup = Item("Cup", {0, 4, 8}, false);
    // The ball waits 1 to the side, outside the 0.6 wide hoop, while the cup falls alone; it is
    // moved above the hoop for its own turn.
    ItemCat* ball = Item("Basketball", {1, 4, 8}, false, "Ball");
    Step();
    cup->rb->useGravity = true;
    Run(1.0f);
    EXPECT_EQ(fx->playCount(), atStart);
    ball->transform().SetPosition({0, 4, 8});
    ball->rb->useGravity = true;
    Run(1.0f);
    EXPECT_EQ(fx->playCount(), atStart + 1);
}

}  // namespace
}  // namespace GrannyCat::testing
