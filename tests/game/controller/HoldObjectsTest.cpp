// Carrying and dropping loadable objects, the hint, and what happens when an object goes away.
#include "engine/core/Log.h"
#include "tests/game/controller/ControllerFixture.h"

namespace controller::testing {
namespace {

// Lets the fixture's character pick up, carry and drop crates, and checks that both sides are put
// back afterwards. HoldObjects takes the crate within reach as closeItem, freezes its body and
// switches off its colliders, and after 0.1 s makes it CurrentItem under CarryPosition; a drop
// undoes this and holds the character for 0.3 s. Meanwhile it changes CanControl, HoldingObject
// and RunningSpeed on the mover, so each interrupted path must restore those too. Most tests call
// Settle first, which gives the character time to land and the crate time to be noticed.
class HoldObjectsTest : public ControllerTest {
protected:
    // A crate in front of the character: a solid box, optionally with a body, and a hint volume.
    LoadableObject* Crate(const std::string& name, glm::vec3 position, bool body, bool kinematic = false) {
        engine::GameObject* o = world().CreateObject(name);
        // Kept inactive while it is put together, so that the loadable wakes with its colliders
        // and body reference in place.
        o->SetActive(false);
        o->transform().SetPosition(position);
        // The solid box is added before the hint volume; a test below picks a collider by index 0.
        o->AddComponent<engine::BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
        auto* volume = o->AddComponent<engine::BoxCollider>();
        volume->size = {2.5f, 2, 2.5f};
        volume->isTrigger = true;
        auto* loadable = o->AddComponent<LoadableObject>();
        if (body) {
            auto* rb = o->AddComponent<engine::Rigidbody>();
            rb->isKinematic = kinematic;
            loadable->RigidBodyComponent.Reset(rb);
        }
        o->SetActive(true);
        return loadable;
    }
    std::vector<engine::Collider*> Colliders(LoadableObject* l) {
        std::vector<engine::Collider*> out;
        l->gameObject().GetComponentsInChildren<engine::Collider>(out, true);
        return out;
    }
};

TEST_F(HoldObjectsTest, CarriesAndDropsRestoringTheObjectsOwnSettings) {
    struct Case {
        bool kinematic;
        bool useGravity;
    };
    // The two cases have opposite settings, so a drop that wrote fixed values instead of the
    // crate's own would fail one of them.
    for (Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.kinematic);
        // Rebuilds the world for each case. The fixture's pointers are replaced and earlier crates
        // are gone, so the crate must be made after this.
        TearDown();
        SetUp();
        // Slightly to the right: atan(0.3 / 1.0) is about 17 degrees, enough for the yaw check of
        // more than 10 to prove a turn.
        LoadableObject* crate = Crate("Crate", {0.3f, 0.4f, 1.0f}, true, c.kinematic);
        crate->RigidBodyComponent->useGravity = c.useGravity;
        Settle();
        ASSERT_EQ(hold_->closeItem(), &crate->gameObject());

        input().TapKey("K");
        // Two frames are about 0.03 s, well inside the 0.1 s pick-up, so the in-between state can
        // be seen.
        Step(2);
        EXPECT_TRUE(hold_->Busy);
        EXPECT_TRUE(mover_->HoldingObject);
        EXPECT_FALSE(mover_->CanControl) << "0.1 s to take it";
        EXPECT_EQ(mover_->RunningSpeed, hold_->CarryMovementSpeed);
        EXPECT_TRUE(crate->RigidBodyComponent->isKinematic);
        for (engine::Collider* col : Colliders(crate)) EXPECT_FALSE(col->enabled());
        EXPECT_GT(mover_->yaw(), 10) << "turned to face it";
        Run(0.15f);
        EXPECT_TRUE(mover_->CanControl);
        EXPECT_EQ(hold_->CurrentItem.Get(), &crate->gameObject());
        EXPECT_EQ(crate->transform().parent(), hold_->CarryPosition.Get());
        EXPECT_TRUE(animator_->GetBool("Carrying"));

        // Jump, dash and the jetpack are refused while carrying.
        mover_->DashCooldown = 0;
        input().TapKey("Space");
        Step(2);
        // Counts the whole timeline, so it also shows that no jump was triggered before the key
        // press.
        EXPECT_EQ(animator_->CountTimeline(engine::AnimTimelineKind::TriggerSet, "Jump"), 0);

        input().TapKey("K");
        Step(2);
        EXPECT_FALSE(hold_->Busy);
        EXPECT_FALSE(mover_->HoldingObject);
        EXPECT_EQ(crate->transform().parent(), nullptr);
        EXPECT_EQ(crate->RigidBodyComponent->isKinematic, c.kinematic);
        EXPECT_EQ(crate->RigidBodyComponent->useGravity, c.useGravity);
        for (engine::Collider* col : Colliders(crate)) EXPECT_TRUE(col->enabled());
        EXPECT_FALSE(mover_->CanControl) << "0.3 s to put it down";
        Run(0.35f);
        EXPECT_TRUE(mover_->CanControl);
        EXPECT_EQ(mover_->RunningSpeed, mover_->originalRunningSpeed());
    }
}

TEST_F(HoldObjectsTest, ObjectWithoutABodyKeepsItsCollidersWhileCarried) {
    LoadableObject* crate = Crate("Crate", {0, 0.4f, 1.0f}, false);
    Settle();
    hold_->CarryObject(&crate->gameObject());
    Run(0.2f);
    EXPECT_EQ(hold_->CurrentItem.Get(), &crate->gameObject());
    for (engine::Collider* col : Colliders(crate)) EXPECT_TRUE(col->enabled());
    // Switched off by hand, because the pick-up left it on. The drop must enable it all the same,
    // not just the colliders a pick-up had disabled.
    Colliders(crate)[0]->SetEnabled(false);
    hold_->DropItem();
    Step();
    for (engine::Collider* col : Colliders(crate))
        EXPECT_TRUE(col->enabled()) << "drop enables every collider";
}

TEST_F(HoldObjectsTest, StandingOnALooseBodyRefusesThePickUp) {
    LoadableObject* crate = Crate("Crate", {1.2f, 0.4f, 0}, true);
    (void)crate;
    hold_->BadPosition = true;
    Settle();
    // Set again because the half second of frames in Settle may have changed it, and it must hold
    // at the moment of the key press.
    hold_->BadPosition = true;
    input().TapKey("K");
    Step(2);
    EXPECT_FALSE(hold_->Busy);
}

TEST_F(HoldObjectsTest, AnObjectDestroyedWhileCarriedIsForgottenAndTheDropStillGivesControlBack) {
    LoadableObject* crate = Crate("Crate", {0, 0.4f, 1.0f}, true);
    Settle();
    hold_->CarryItem();
    Run(0.2f);
    ASSERT_EQ(hold_->CurrentItem.Get(), &crate->gameObject());
    world().Destroy(&crate->gameObject());
    Step();
    EXPECT_EQ(hold_->CurrentItem.Get(), nullptr);
    // CurrentItem is already null, but Busy still marks a carry in progress, so this call must
    // take the drop path and not look for something new to pick up.
    hold_->DropOrCarryItem();
    Run(0.4f);
    EXPECT_FALSE(hold_->Busy);
    EXPECT_TRUE(mover_->CanControl);
    EXPECT_FALSE(mover_->HoldingObject);
    EXPECT_EQ(mover_->RunningSpeed, mover_->originalRunningSpeed());

    // Gone while being taken: the pick-up ends as if nothing was there.
    LoadableObject* other = Crate("Other", {0, 0.4f, 1.0f}, true);
    Run(0.1f);
    hold_->CarryObject(&other->gameObject());
    ASSERT_TRUE(hold_->Busy);
    world().Destroy(&other->gameObject());
    // Runs past the 0.1 s pick-up, whose end must cope with the object having gone.
    Run(0.2f);
    EXPECT_FALSE(hold_->Busy);
    EXPECT_TRUE(mover_->CanControl);
    EXPECT_EQ(mover_->RunningSpeed, mover_->originalRunningSpeed());
}

TEST_F(HoldObjectsTest, DropDuringThePickUpLeavesTheObjectFree) {
    LoadableObject* crate = Crate("Crate", {0, 0.4f, 1.0f}, true);
    Settle();
    hold_->CarryItem();
    Step();
    // One frame into the pick-up, before the crate is attached. The wait that follows outlasts
    // both the 0.1 s and the 0.3 s, so a pick-up still pending would show by attaching the crate
    // late.
    hold_->DropItem();
    Run(0.5f);
    EXPECT_FALSE(crate->InUse);
    EXPECT_FALSE(crate->RigidBodyComponent->isKinematic);
    EXPECT_EQ(crate->transform().parent(), nullptr);
    EXPECT_EQ(hold_->CurrentItem.Get(), nullptr);
    EXPECT_TRUE(mover_->CanControl);
}

TEST_F(HoldObjectsTest, HintShowsNextToAFreeObjectAndGoesWhenTakenOrLeft) {
    LoadableObject* crate = Crate("Crate", {0, 0.4f, 1.0f}, true);
    crate->PopUpText = "Controller/CarryHint";  // a shipped prefab
    // Well out of range: the hint volume begins at z = 1 - 1.25 = -0.25, and the character's reach
    // ends at -4 + 0.8 = -3.2.
    character_->transform().SetPosition({0, 1.1f, -4});
    Settle();
    EXPECT_EQ(crate->popUp(), nullptr);
    character_->transform().SetPosition({0, 1.1f, 0});
    Step();
    EXPECT_EQ(crate->popUp(), nullptr) << "after 0.1 s";
    // The hint needs 0.1 s of staying near; the single frame before was too short.
    Run(0.2f);
    ASSERT_NE(crate->popUp(), nullptr);
    EXPECT_EQ(crate->popUp()->transform().parent(), &character_->transform());

    ASSERT_EQ(hold_->closeItem(), &crate->gameObject());
    hold_->CarryItem();
    Step();
    EXPECT_EQ(crate->popUp(), nullptr) << "taken";
    Run(0.2f);
    hold_->DropItem();
    Run(1.0f);  // the crate lands; the floor entering its volume clears any hint
    // Going away and coming back makes a new entry into the volume, which brings the hint up again
    // after it was cleared.
    character_->transform().SetPosition({0, 1.1f, -6});
    Run(0.3f);
    character_->transform().SetPosition({0, 1.1f, 0.2f});
    Run(0.3f);
    ASSERT_NE(crate->popUp(), nullptr) << "free again, the character back next to it";
    character_->transform().SetPosition({0, 1.1f, -6});
    Run(0.3f);
    EXPECT_EQ(crate->popUp(), nullptr) << "walked away";
}

}  // namespace
}  // namespace controller::testing
