// The baby: walks to a point, stands there 6 s, walks on; cries out when a thrown item hits it.
#include "game/cat/Baby.h"

#include <gtest/gtest.h>

#include "engine/physics/PrimitiveColliders.h"
#include "tests/game/cat/CatExtrasFixture.h"

namespace GrannyCat::testing {
namespace {

class BabyTest : public CatExtrasTest {
protected:
    // A speed of 0 keeps the baby where it was put, so items can be thrown at a known spot. baby_
    // and anim_ point to the last baby made, so a test with two has to keep the first one itself.
    Baby* MakeBaby(glm::vec3 at, float speed) {
        engine::GameObject* o = world().CreateObject("Baby");
        o->transform().SetPosition(at);
        auto* capsule = o->AddComponent<engine::CapsuleCollider>();
        capsule->center = {0, 0.4f, 0};
        capsule->radius = 0.25f;
        capsule->height = 0.8f;
        auto* agent = o->AddComponent<engine::NavMeshAgent>();
        agent->speed = speed;
        agent->acceleration = 50;
        anim_ = o->AddComponent<engine::Animator>();
        anim_->SetController(Controller(R"({"name": "readyToRun", "type": "trigger"},
                                           {"name": "isWalk", "type": "bool"})"));
        baby_ = o->AddComponent<Baby>();
        baby_->animator.Reset(anim_);
        baby_->runawayDistance = 10;
        return baby_;
    }

    Baby* baby_ = nullptr;
    engine::Animator* anim_ = nullptr;
};

TEST_F(BabyTest, ItStandsSixSecondsAtEachPointItReaches) {
    MakeBaby({8, 0, -8}, 4);
    StartInQuest(1);
    EXPECT_EQ(Baby::instance.Get(), baby_);
    EXPECT_TRUE(baby_->StartMove);
    EXPECT_TRUE(anim_->GetBool("isWalk"));
    EXPECT_EQ(anim_->CountTimeline(engine::AnimTimelineKind::TriggerSet, "readyToRun"), 1);

    // The limit of 600 steps makes a baby that never arrives fail the next check instead of
    // hanging the run.
    for (int i = 0; i < 600 && baby_->StartMove; ++i) Step();
    ASSERT_FALSE(baby_->StartMove) << "it reaches its point";
    const double reached = Now();
    const glm::vec3 first = baby_->runawayDestination;
    EXPECT_FALSE(anim_->GetBool("isWalk"));
    EXPECT_TRUE(baby_->agent->isStopped);
    const glm::vec3 standing = baby_->transform().position();

    // The pause is bracketed: the baby still stands two frames before the 6 s are up and walks
    // again one frame after them.
    RunTo(reached + 6 - 2 * kFrame);
    EXPECT_FALSE(baby_->StartMove);
    EXPECT_LT(glm::distance(baby_->transform().position(), standing), 0.05f) << "it stands";
    RunTo(reached + 6 + kFrame);
    EXPECT_TRUE(baby_->StartMove);
    EXPECT_TRUE(anim_->GetBool("isWalk"));
    EXPECT_FALSE(baby_->agent->isStopped);
    EXPECT_NE(baby_->runawayDestination, first) << "a new point";
    EXPECT_EQ(anim_->CountTimeline(engine::AnimTimelineKind::TriggerSet, "readyToRun"), 2);
}

TEST_F(BabyTest, TheFirstBabyKeepsTheInstance) {
    Baby* first = MakeBaby({8, 0, -8}, 1);
    // No step runs in this test, so the instance is taken while the component is being added, and
    // adding a second baby does not replace it.
    MakeBaby({-8, 0, -8}, 1);
    EXPECT_EQ(Baby::instance.Get(), first);
}

TEST_F(BabyTest, AThrownItemMakesItCryAndALyingOneDoesNot) {
    MakeBaby({0, 0, 3}, 0);
    ItemCat* lying = Item("Cup", {3, 0.15f, 3}, false);
    ItemCat* thrown = Item("Plate", {0, 0.5f, 1.5f}, false);
    StartInQuest(1);
    Step();

    lying->transform().SetPosition({0.3f, 0.3f, 3});  // knocked into the baby, not thrown
    Run(0.2f);
    EXPECT_EQ(Plays("cry"), 0);

    thrown->ThrowBox({0, 0.4f, 3});
    Run(0.3f);
    EXPECT_EQ(Plays("cry"), 1);

    // A direct call cries too, with no item involved. Plays keeps its count from the throw, hence
    // 2.
    baby_->AngryReaction();
    Step();
    EXPECT_EQ(Plays("cry"), 2);
}

TEST_F(BabyTest, ATaggedObjectWithoutAnItemIsReportedOnce) {
    MakeBaby({0, 0, 3}, 0);
    engine::GameObject* stone = Box("Stone", {0, 0.4f, 1.5f}, glm::vec3(0.2f), false, "Item");
    StartInQuest(1);
    // The baby's capsule covers z = 2.75 to 3.25, so the stone is inside it at 2.8, well clear at
    // 1.5 and inside again at 2.9: two contacts, for which the log may hold only one report.
    for (float z : {2.8f, 1.5f, 2.9f}) {
        stone->transform().SetPosition({0, 0.4f, z});
        Run(0.1f);
    }
    EXPECT_EQ(Plays("cry"), 0);
    EXPECT_EQ(LogCount("has no ItemCat"), 1);
}

}  // namespace
}  // namespace GrannyCat::testing
