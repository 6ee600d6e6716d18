// Throwable items through the cat's buttons: pick, throw, landing, breaking, counting by quest, the
// push and the drop.
#include <glm/gtx/norm.hpp>

#include "engine/core/Layers.h"
#include "tests/game/cat/CatPlayerFixture.h"

namespace GrannyCat::testing {
namespace {

// The tests work the cat as a player would: aim, step once so that the aim is noticed, press a
// button, then let time run. The order matters, because the buttons act on what the last step
// detected. ItemCat::ItemPicked is static, one flag shared by all items, and tells whether the cat
// holds one.
class ItemCatTest : public CatPlayerTest {
protected:
    // Aims at the item (it floats in the aim's path), picks it and waits until it has settled.
    void PickAndHold(ItemCat& item) {
        AimAt(item.transform().position());
        Step();
        ASSERT_EQ(cat_->ItemPiked.Get(), &item.transform());
        cat_->PikBox();
        // The item's own tween time plus a tenth of a second, so the flight into the hold point is
        // over whatever time the item has. A failed ASSERT in here leaves only the helper, and the
        // calling test carries on.
        Run(item.t + 0.1f);
        ASSERT_TRUE(ItemCat::ItemPicked);
    }
    void AimAtGranny() {
        AimAt({0, kAimHeight, 6});
        Step();
    }
};

// Parent, layer and buttons change at once with the pick, but the item counts as held only when it
// arrives: not yet after 0.4 s, and by 0.55 s it is.
TEST_F(ItemCatTest, PickedItemSettlesInTheHoldPointOnlyWhenItsTweenEnds) {
    StartInQuest(3);
    ItemCat* cup = Item("Cup", {0, kAimHeight, 1.5f}, false);
    Step();
    EXPECT_EQ(cat_->ItemPiked.Get(), &cup->transform());
    EXPECT_TRUE(Shown(cat_->ItemPikBtn));
    EXPECT_EQ(cat_->Crosshair->color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(cup->gameObject().layer(), engine::Layers::NameToLayer("GroundedItem"));

    cat_->PikBox();
    EXPECT_EQ(cup->transform().parent(), holdPoint_);
    EXPECT_EQ(cup->gameObject().layer(), engine::Layers::NameToLayer("Item"));
    EXPECT_FALSE(Shown(cat_->ItemPikBtn));
    EXPECT_TRUE(Shown(cat_->ItemThrowBtn));
    Run(0.4f);
    EXPECT_FALSE(ItemCat::ItemPicked) << "still flying in";
    Run(0.15f);
    EXPECT_TRUE(ItemCat::ItemPicked);
    EXPECT_LT(glm::length(cup->transform().localPosition()), 1e-4f);
}

TEST_F(ItemCatTest, ThrowAtTheGrannyStartsTheChaseAndCountsAHitInQuestThree) {
    StartInQuest(3);
    prefs().SetInt("CanPlaySounds", 1);  // item sounds play whatever the setting
    ItemCat* cup = Item("Cup", {0, kAimHeight, 1.5f}, false);
    cup->HitGrannyFx = Tone("hit");
    PickAndHold(*cup);
    AimAtGranny();
    EXPECT_EQ(cat_->Crosshair->color, glm::vec4(1, 0, 0, 1));
    // The ray stops at the near side of her collider, 0.4 m short of the point at z = 6 that was
    // aimed at.
    EXPECT_NEAR(cat_->hitPoint.z, 5.6f, 0.05f);

    cat_->ThrowBox();
    EXPECT_TRUE(cup->attack);
    EXPECT_EQ(cup->transform().parent(), nullptr);
    Run(0.5f);
    EXPECT_TRUE(log_.Contains("Hit with granny"));
    EXPECT_TRUE(itemAudio_->isPlaying());
    EXPECT_EQ(Targets(), "1 / 3");
    EXPECT_TRUE(manager_->survival);
    // The hit falls within the half second just run, so a countdown started at 20 s must still
    // have more than 19 s left.
    EXPECT_GT(manager_->SurvivalTime, 19.0f);
    EXPECT_FALSE(ItemCat::ItemPicked);
    EXPECT_FALSE(cup->attack);
    EXPECT_TRUE(cup->hit);
    EXPECT_EQ(cup->gameObject().layer(), engine::Layers::NameToLayer("GroundedItem"));
    EXPECT_TRUE(cup->rb->useGravity);
    EXPECT_EQ(tutorial_->TutorialTxt->text, "Ran Away From Granny and Hide To Survive");
    EXPECT_TRUE(cat_->isdetect);
    EXPECT_FALSE(cat_->ispikItem);
}

// Which event counts depends on the quest: breaks in 1 and 5, hits in 3 and 6, neither elsewhere.
struct CountCase {
    int quest;
    bool breakable;
    float counted;
};

class ItemCountByQuest : public ItemCatTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ItemCountByQuest, ThrowAtTheGranny) {
    const CountCase c = GetParam();
    StartInQuest(c.quest);
    ItemCat* vase = Item("Vase", {0, kAimHeight, 1.5f}, c.breakable);
    PickAndHold(*vase);
    AimAtGranny();
    cat_->ThrowBox();
    Run(0.5f);
    EXPECT_EQ(manager_->TargetAchived, c.counted);
    // Half a second is shorter than her one-second stun, so the delayed chase is still waiting. A
    // longer run above would find it already started.
    EXPECT_TRUE(granny_->IsInvoking("StartFollow")) << "every hit stuns her before the chase";
    // A broken item hides its first child, the model, and switches off its component. The object
    // itself stays alive, which is why the vase can still be read here.
    engine::GameObject& model = vase->transform().GetChild(0)->gameObject();
    EXPECT_EQ(model.activeSelf(), !c.breakable);
    EXPECT_EQ(vase->enabled(), !c.breakable);
    EXPECT_EQ(vase->gameObject().tag(), c.breakable ? "Untagged" : "Item");
    // An item may have no pieces, so the pointer is tested before it is followed.
    bool piecesShown = vase->ItemPieces && vase->ItemPieces->gameObject().activeSelf();
    EXPECT_EQ(piecesShown, c.breakable);
}

// Quest 3 with a breakable vase gives 1, not 2: the hit counts and the break does not. Quest 1
// with an unbreakable one gives 0, since nothing broke. Quest 4 counts neither, although the vase
// breaks on her.
INSTANTIATE_TEST_SUITE_P(Quests, ItemCountByQuest,
                         ::testing::Values(CountCase{1, true, 1}, CountCase{1, false, 0},
                                           CountCase{3, true, 1}, CountCase{3, false, 1},
                                           CountCase{5, true, 1}, CountCase{6, false, 1},
                                           CountCase{4, true, 0}));

TEST_F(ItemCatTest, ItemHeldInsideTheCatsBodyLeavesItsPawsWithoutLandingOnIt) {
    holdPoint_->SetLocalPosition({0, 0.5f, 0.15f});  // the item overlaps the cat's capsule
    StartInQuest(3);
    ItemCat* vase = Item("Vase", {0, kAimHeight, 1.5f}, true);
    PickAndHold(*vase);
    AimAtGranny();
    cat_->ThrowBox();
    Run(0.5f);
    EXPECT_EQ(manager_->TargetAchived, 1) << "it reached the granny";
    // The granny's near side is at about z = 5.6. Being beyond 4 m shows that the vase crossed the
    // gap and did not land on the cat at the start of the throw.
    EXPECT_GT(vase->transform().position().z, 4.0f);
}

TEST_F(ItemCatTest, UnbreakableItemThrownAtAWallDropsAndFalls) {
    StartInQuest(1);
    // The box is 0.2 m thick around z = 4, so the item meets its face at z = 3.9, well before the
    // granny.
    Box("Wall", {0, 1, 4}, {4, 2, 0.2f});
    ItemCat* ball = Item("Ball", {0, kAimHeight, 1.5f}, false);
    PickAndHold(*ball);
    AimAt({0, kAimHeight, 4});
    Step();
    cat_->ThrowBox();
    Run(0.3f);
    EXPECT_TRUE(log_.Contains("Collision Occour"));
    EXPECT_FALSE(log_.Contains("Hit with granny"));
    // Quest 1 counts breaks, and this item cannot break.
    EXPECT_EQ(manager_->TargetAchived, 0);
    EXPECT_TRUE(ball->enabled());
    float landedAt = ball->transform().position().y;
    Run(0.5f);
    EXPECT_LT(ball->transform().position().y, landedAt - 0.2f) << "gravity is on after the landing";
}

TEST_F(ItemCatTest, ThrowDuringThePickTweenNeitherSnapsBackNorMarksTheItemHeld) {
    StartInQuest(3);
    ItemCat* cup = Item("Cup", {0, kAimHeight, 1.5f}, false);
    AimAt(cup->transform().position());
    Step();
    cat_->PikBox();
    // The item needs more than 0.4 s to arrive, so after 0.2 s it is still on its way when the
    // throw comes.
    Run(0.2f);
    ASSERT_TRUE(cup->IsFlyingIn());
    AimAtGranny();
    cat_->ThrowBox();
    EXPECT_FALSE(cup->IsFlyingIn());
    // Long enough to pass the moment when the pick would have ended. Had the throw left that tween
    // running, it would now have pulled the item back and set ItemPicked.
    Run(1.0f);
    EXPECT_FALSE(ItemCat::ItemPicked) << "a stale pick tween must not mark the item held";
    EXPECT_EQ(cup->transform().parent(), nullptr);
    EXPECT_GT(glm::distance(cup->transform().position(), holdPoint_->position()), 2.0f);
    // Thrown before it was held: it simply collides, without a landing's effects.
    EXPECT_EQ(manager_->TargetAchived, 0);
    EXPECT_FALSE(manager_->survival);
}

TEST_F(ItemCatTest, ThrowWithNothingAimedFliesAlongTheCameraAndStaysInFlight) {
    StartInQuest(3);
    ItemCat* cup = Item("Cup", {0, kAimHeight, 1.5f}, false);
    PickAndHold(*cup);
    // Shortened only after the pick. The granny, more than 5 m away, is now out of range as well,
    // so the aim finds nothing.
    cat_->detectRange = 3;
    AimAt({0, kAimHeight + 5, 10});  // upwards, nothing within 3 m
    Step();
    // A zero hitPoint stands for no target. The throw then goes to the camera's forward direction
    // times 100, measured from the world's origin and not from the camera.
    EXPECT_EQ(cat_->hitPoint, glm::vec3(0.0f));
    glm::vec3 forward = camera_->transform().forward();
    cat_->ThrowBox();
    EXPECT_LT(glm::distance(cup->target, forward * 100.0f), 1e-3f);
    Run(4.0f);
    EXPECT_LT(glm::distance(cup->transform().position(), cup->target), 1e-3f);
    // Only a collision ends the attack, and nothing was hit on the way, so the flag is still set
    // at the end of the flight.
    EXPECT_TRUE(cup->attack);
}

TEST_F(ItemCatTest, PushWindowBreaksABreakableItemTheCatTouchesAndCountsInQuestFive) {
    StartInQuest(5);
    ItemCat* vase = Item("Vase", {0, 0.3f, 0.6f}, true);
    // Two steps beside the cat without AttackCat have to leave the vase whole, so the break below
    // comes from the push.
    Step(2);
    EXPECT_TRUE(vase->enabled()) << "touching without the push does nothing";
    cat_->AttackCat();
    engine::InputSystem& input = world().GetSystem<engine::InputSystem>();
    // The cat has to walk into the vase while the push lasts; the axis is put back to zero once
    // the run is over.
    input.SetAxis(engine::InputSystem::kVertical, 1);
    Run(0.3f);
    input.SetAxis(engine::InputSystem::kVertical, 0);
    EXPECT_FALSE(vase->enabled());
    EXPECT_TRUE(vase->ItemPieces->gameObject().activeSelf());
    EXPECT_EQ(manager_->TargetAchived, 1);
}

// A low item resting on the floor raises no collision of its own against the walking capsule; the
// cat's move reports the bump instead.
TEST_F(ItemCatTest, PushWindowBreaksALowItemRestingOnTheFloor) {
    StartInQuest(5);
    ItemCat* vase = Item("LowVase", {0, 0.15f, 0.6f}, true);
    Step(2);
    cat_->AttackCat();
    engine::InputSystem& input = world().GetSystem<engine::InputSystem>();
    input.SetAxis(engine::InputSystem::kVertical, 1);
    Run(0.4f);
    input.SetAxis(engine::InputSystem::kVertical, 0);
    EXPECT_FALSE(vase->enabled());
    EXPECT_EQ(manager_->TargetAchived, 1);
}

TEST_F(ItemCatTest, SpecialItemHidesItsParticlesWhenPickedAndShowsThem2sAfterADrop) {
    StartInQuest(1);
    ItemCat* gift = Item("Gift", {0, kAimHeight, 1.5f}, false);
    gift->isSpecial = true;
    engine::GameObject* sparkle = world().CreateObject("Sparkle", &gift->transform());
    gift->SpecialParticles.Reset(sparkle);
    AimAt(gift->transform().position());
    Step();
    EXPECT_TRUE(Shown(cat_->SpecialPikBtn));
    EXPECT_FALSE(Shown(cat_->ItemPikBtn));
    cat_->PikBox();
    // Waits for the pick to finish, so the drop below starts from an item that is really held.
    Run(0.6f);
    EXPECT_FALSE(sparkle->activeSelf());
    // A drop lets gravity take the item without marking it as an attack, unlike ThrowBox. The two
    // waits that follow end 1.9 s and 2.1 s after it, on either side of the moment when the
    // particles return.
    cat_->ThrowItemRandom();
    EXPECT_TRUE(gift->rb->useGravity);
    EXPECT_FALSE(gift->attack);
    Run(1.9f);
    EXPECT_FALSE(sparkle->activeSelf());
    Run(0.2f);
    EXPECT_TRUE(sparkle->activeSelf());
}

}  // namespace
}  // namespace GrannyCat::testing
