/*
 * Checks when trigger callbacks fire and who hears them, for objects moved by code, falling,
 * switched off or destroyed. The fixture sets up a trigger volume and a small item well outside
 * it, each with a ContactLog, so a test can compare both sides of a pair. Overlaps are found while
 * stepping, so tests change something, step, then read the logs. Several tests depend on the order
 * in which components are added, because callbacks reach an object's components in that order.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine::physics_test {
namespace {

class TriggerTest : public PhysicsTest {
protected:
    // A pick-up volume and a thrown item moved through it by code, as items in flight are.
    void SetUp() override {
        // Spans -1 to 1 in x. The item is 0.5 wide, so the two overlap while its centre is within
        // 1.25 of the volume's.
        volume = Box("Volume", {0, 1, 0}, {2, 2, 2}, true);
        volumeLog = volume->AddComponent<ContactLog>();
        item = Box("Item", {-5, 1, 0}, {0.5f, 0.5f, 0.5f});
        itemLog = item->AddComponent<ContactLog>();
    }
    // Runs frames + 1 steps, both ends included; frames must be above 0 because it divides. The
    // item jumps between positions, so each jump must stay well below the 2.5 m overlap range or
    // it could skip the volume: -5 to 5 in 40 frames moves 0.25 a step.
    void Fly(float fromX, float toX, int frames) {
        for (int i = 0; i <= frames; ++i) {
            item->transform().SetPosition({fromX + (toX - fromX) * float(i) / float(frames), 1, 0});
            Steps(1);
        }
    }
    GameObject* volume = nullptr;
    GameObject* item = nullptr;
    ContactLog* volumeLog = nullptr;
    ContactLog* itemLog = nullptr;
};

TEST_F(TriggerTest, EnterAndExitFireOncePerVisitOfAMovedStatic) {
    Fly(-5, 5, 40);
    Fly(5, -5, 40);
    EXPECT_EQ(volumeLog->lines,
              (std::vector<std::string>{"Enter:Item", "Exit:Item", "Enter:Item", "Exit:Item"}));
    EXPECT_EQ(itemLog->lines,
              (std::vector<std::string>{"Enter:Volume", "Exit:Volume", "Enter:Volume", "Exit:Volume"}));
}

TEST_F(TriggerTest, StayFiresEveryStepWhileInsideEvenAtRest) {
    volumeLog->recordStay = true;
    // Lets the world see the item outside first, so that the next line counts as a move into the
    // volume.
    Steps(1);
    item->transform().SetPosition({0, 1, 0});
    Steps(10);
    EXPECT_EQ(volumeLog->Count("Enter:Item"), 1);
    // Of the ten steps the first raises the enter, the other nine a stay each.
    EXPECT_EQ(volumeLog->Count("Stay:Item"), 9);
    EXPECT_EQ(volumeLog->Count("Exit:Item"), 0);
}

TEST_F(TriggerTest, DynamicBodyFallingThroughTrigger) {
    Floor();
    GameObject* crate = Crate("Crate", {0, 5, 0}, glm::vec3(0.5f));
    auto* log = crate->AddComponent<ContactLog>();
    Steps(100);
    // At rest the crate's centre is at y = 0.25, inside the volume's 0 to 2, hence no exit.
    EXPECT_EQ(volumeLog->lines, (std::vector<std::string>{"Enter:Crate"}));  // it came to rest inside
    EXPECT_EQ(log->lines, (std::vector<std::string>{"Enter:Volume", "Hit:Floor"}));
}

TEST_F(TriggerTest, TriggersNeverBlockBodies) {
    GameObject* crate = Crate("Crate", {0, 5, 0}, glm::vec3(0.5f));
    Steps(100);
    // No floor is built here, so two seconds of free fall carry the crate far below the volume.
    EXPECT_LT(crate->transform().position().y, -5.0f);
}

TEST_F(TriggerTest, StaticsThatNeverMoveRaiseNothing) {
    Box("Wall", {0, 1, 0}, {0.5f, 3, 0.5f});  // placed inside the volume
    Steps(20);
    EXPECT_TRUE(volumeLog->lines.empty());
}

// Destroys the other side's object the moment it enters.
class DestroyOnEnter : public Component {
public:
    static constexpr std::string_view kTypeName = "DestroyOnEnter";
    // Selects which of the two destroy calls is made from inside the callback.
    bool immediate = false;
    void OnTriggerEnter(Collider& other) override {
        if (immediate)
            world().DestroyImmediate(&other.gameObject());
        else
            world().Destroy(&other.gameObject());
    }
};

TEST_F(TriggerTest, DestroyingTheOtherObjectInsideEnterIsSafe) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate);
        auto* destroyer = volume->AddComponent<DestroyOnEnter>();
        destroyer->immediate = immediate;
        volumeLog->lines.clear();
        // The Ref turns false once the object is destroyed, which ends the loop before the dead
        // item is used again.
        Ref<GameObject> flying(item);
        for (int i = 0; i <= 10 && flying; ++i) {
            // At i = 7 the item's right edge is at -1.25, still outside; at i = 8 it is at -0.75
            // and the enter fires.
            flying->transform().SetPosition({-5 + 0.5f * float(i), 1, 0});
            Steps(1);
        }
        EXPECT_FALSE(flying);
        // Leaves time for a late exit to show up in the log.
        Steps(5);
        // The log sits before the destroyer, so it heard the enter; the item's end raised no exit.
        EXPECT_EQ(volumeLog->lines, std::vector<std::string>{"Enter:Item"});
        // Resets for the second pass: otherwise two destroyers would be attached, and item would
        // point to a destroyed object.
        world.Destroy(destroyer);
        item = Box("Item", {-5, 1, 0}, {0.5f, 0.5f, 0.5f});
        itemLog = item->AddComponent<ContactLog>();
        Steps(1);
    }
}

// Destroys its own object when something enters.
class SelfDestruct : public Component {
public:
    static constexpr std::string_view kTypeName = "SelfDestruct";
    // The component goes down with its object, so nothing may touch its members after this call.
    void OnTriggerEnter(Collider&) override { world().DestroyImmediate(&gameObject()); }
};

TEST_F(TriggerTest, DestroyingItselfInsideEnterStopsDeliveryToItsOtherComponents) {
    // At z = 3 it lies clear of the fixture's volume, which ends at z = 1, so the item meets the
    // pickup alone.
    GameObject* pickup = Box("Pickup", {0, 1, 3}, {1, 1, 1}, true);
    pickup->AddComponent<SelfDestruct>();
    std::vector<std::string> after;
    // Added after SelfDestruct so that its turn would come second. The echo goes to a local vector
    // because lines is destroyed with the pickup.
    pickup->AddComponent<ContactLog>()->echo = &after;
    Steps(1);
    item->transform().SetPosition({0, 1, 3});
    Steps(3);
    EXPECT_TRUE(after.empty());
    // The item (registered first) heard the enter before the pickup's turn; no exit follows a destroy.
    EXPECT_EQ(itemLog->lines, std::vector<std::string>{"Enter:Pickup"});
}

TEST_F(TriggerTest, DeactivatingOrDisablingEndsThePairWithExit) {
    // A visitor with a body (gravity off) stays awake, so it is seen again after re-activation.
    GameObject* visitor = Crate("Visitor", {0, 1, 0}, glm::vec3(0.5f));
    visitor->GetComponent<Rigidbody>()->useGravity = false;
    auto* visitorLog = visitor->AddComponent<ContactLog>();
    Steps(2);
    visitor->SetActive(false);
    Steps(1);
    EXPECT_EQ(volumeLog->lines, (std::vector<std::string>{"Enter:Visitor", "Exit:Visitor"}));
    visitor->SetActive(true);
    // The visitor has not been moved, yet it enters anew, since deactivation ended the earlier
    // pair.
    Steps(2);
    visitor->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(volumeLog->lines,
              (std::vector<std::string>{"Enter:Visitor", "Exit:Visitor", "Enter:Visitor", "Exit:Visitor"}));
    // The disabled collider's own object is still active, so its components hear the exit too;
    // while deactivated they heard nothing.
    EXPECT_EQ(visitorLog->lines, (std::vector<std::string>{"Enter:Volume", "Enter:Volume", "Exit:Volume"}));
}

TEST_F(TriggerTest, StaticEnabledInsideTriggerRaisesNothingUntilItMoves) {
    Steps(1);
    item->SetActive(false);
    // Moved while inactive, so this does not count as a move into the volume.
    item->transform().SetPosition({0, 1, 0});
    item->SetActive(true);
    Steps(3);
    EXPECT_TRUE(volumeLog->lines.empty());
    // Shifts the item by 0.1 wholly within the volume: any move is enough to have the overlap
    // noticed, without crossing the border.
    item->transform().SetPosition({0, 1.1f, 0});
    Steps(1);
    EXPECT_EQ(volumeLog->lines, std::vector<std::string>{"Enter:Item"});
}

TEST_F(TriggerTest, DestroyedColliderEndsPairWithoutExit) {
    Steps(1);
    item->transform().SetPosition({0, 1, 0});
    Steps(2);
    world.Destroy(item);
    Steps(3);
    // Unlike deactivating or disabling, destroying the item leaves the volume without an exit.
    EXPECT_EQ(volumeLog->lines, (std::vector<std::string>{"Enter:Item"}));
}

TEST_F(TriggerTest, DisabledComponentsHearNothing) {
    volumeLog->SetEnabled(false);
    Fly(-5, 5, 20);
    EXPECT_TRUE(volumeLog->lines.empty());
    // The item still hears the enter: disabling the log silences that component, not the volume's
    // collider.
    EXPECT_EQ(itemLog->Count("Enter:Volume"), 1);
}

TEST_F(TriggerTest, CharacterStandingStillInsideTriggerIsSeen) {
    GameObject* cat = world.CreateObject("Cat");
    cat->transform().SetPosition({0, 0.2f, 0});
    auto* cc = cat->AddComponent<CharacterController>();
    cc->height = 1;
    cc->radius = 0.3f;
    // The controller is never moved and has no Rigidbody, yet it is detected, where a plain static
    // collider in its place would not be.
    Steps(3);
    EXPECT_EQ(volumeLog->Count("Enter:Cat"), 1);
}

}  // namespace
}  // namespace engine::physics_test
