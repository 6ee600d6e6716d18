/*
 * Moves a capsule character through small levels made of boxes and checks where it ends up, which
 * collision flags come back and which contacts are logged. The fixture builds the floor, the
 * character and a ContactLog on the same object; a test adds its obstacles, moves the character,
 * often through Walk, and then reads position, flags and log. Log entries join an event and the
 * other object's name: "Move:" entries come from the controller's own moves, while "Hit:",
 * "Enter:" and "Exit:" tell of contacts that begin or end.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine::physics_test {
namespace {

class CharacterControllerTest : public PhysicsTest {
protected:
    // A 2 m tall, 0.5 m radius character standing on the floor (feet at y = skin).
    void SetUp() override {
        Floor();
        cat = world.CreateObject("Cat");
        cat->transform().SetPosition({0, 1.0f + 0.08f, 0});
        cc = cat->AddComponent<CharacterController>();
        log = cat->AddComponent<ContactLog>();
    }
    // The transform sits at the middle of the 2 m capsule, so the feet are 1 m below it.
    float Feet() const { return cat->transform().position().y - 1.0f; }
    // Walks in `frames` equal moves with a little gravity, as a controller does every step.
    CollisionFlags Walk(glm::vec3 perFrame, int frames) {
        // Flags are gathered over the whole walk, so a wall touched in just one of the moves still
        // shows in the result.
        CollisionFlags all = CollisionFlags::None;
        for (int i = 0; i < frames; ++i) {
            // The downward part is the same in each move and does not build up like real gravity;
            // it keeps the character on the floor and lets it settle after a step.
            all |= cc->Move(perFrame + glm::vec3(0, -0.05f, 0));
            Steps(1);
        }
        return all;
    }

    GameObject* cat = nullptr;
    CharacterController* cc = nullptr;
    ContactLog* log = nullptr;
};

TEST_F(CharacterControllerTest, StandsGroundedOnFloor) {
    // Asks for 0.5 down with only the skin's width of 0.08 to spare, so the floor must cut the
    // move short.
    CollisionFlags f = cc->Move({0, -0.5f, 0});
    EXPECT_TRUE(HasFlag(f, CollisionFlags::Below));
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(Feet(), cc->skinWidth, 0.01f);
    EXPECT_EQ(log->Count("Move:Floor"), 1);
    ASSERT_EQ(log->moveHits.size(), 1u);
    EXPECT_NEAR(log->moveHits[0].normal.y, 1.0f, 1e-3f);
    // The direction is a unit vector: -1 here, although the move was 0.5 long.
    EXPECT_NEAR(log->moveHits[0].moveDirection.y, -1.0f, 1e-5f);
    EXPECT_EQ(log->moveHits[0].controller, cc);
    // The floor has no body, so the hit carries a null rigidbody; receivers must check before
    // using it.
    EXPECT_EQ(log->moveHits[0].rigidbody, nullptr);
}

TEST_F(CharacterControllerTest, FallsWhenNothingBelow) {
    cat->transform().SetPosition({0, 10, 0});
    CollisionFlags f = cc->Move({0, -1, 0});
    EXPECT_EQ(f, CollisionFlags::None);
    EXPECT_FALSE(cc->isGrounded());
    // Move adds no gravity of its own: 10 - 1 gives exactly 9.
    EXPECT_NEAR(cat->transform().position().y, 9.0f, 1e-5f);
}

TEST_F(CharacterControllerTest, SlidesAlongWallAndReportsIt) {
    GameObject* wall = Box("Wall", {2.5f, 1, 0}, {1, 2, 40});  // face at x = 2
    // Forty moves ask for 4 m along both x and z. The wall holds x at 2 - 0.5 - 0.08 = 1.42, while
    // z should still get its full 4.
    CollisionFlags all = Walk({0.1f, 0, 0.1f}, 40);
    glm::vec3 p = cat->transform().position();
    EXPECT_TRUE(HasFlag(all, CollisionFlags::Sides));
    EXPECT_NEAR(p.x, 2.0f - 0.5f - cc->skinWidth, 0.02f);  // held off the wall by radius and skin
    EXPECT_NEAR(p.z, 4.0f, 0.05f);                         // the along-wall part of the move is kept
    EXPECT_GE(log->Count("Move:Wall"), 1);
    // The downward part of each move touches the floor too, so the wall's entry has to be searched
    // for among the hits.
    auto wallHit = std::find_if(log->moveHits.begin(), log->moveHits.end(),
                                [&](const ControllerColliderHit& h) { return h.gameObject == wall; });
    ASSERT_NE(wallHit, log->moveHits.end());
    EXPECT_NEAR(wallHit->normal.x, -1.0f, 1e-3f);
    EXPECT_EQ(wallHit->collider, wall->GetComponent<BoxCollider>());
}

TEST_F(CharacterControllerTest, StopsInCornerWithoutJitterThroughWalls) {
    Box("WallX", {2.5f, 1, 0}, {1, 2, 40});
    Box("WallZ", {0, 1, 2.5f}, {40, 2, 1});
    // Each axis is asked to go 6 m. Both walls should hold the centre near 1.42; 1.5 or more would
    // mean the capsule had used up its skin and reached the wall.
    Walk({0.1f, 0, 0.1f}, 60);
    glm::vec3 p = cat->transform().position();
    EXPECT_LT(p.x, 1.5f);
    EXPECT_LT(p.z, 1.5f);
    EXPECT_GT(p.x, 1.3f);
    EXPECT_GT(p.z, 1.3f);
}

TEST_F(CharacterControllerTest, ClimbsStepUpToStepOffsetButNotTaller) {
    struct Case {
        const char* name;
        float stepHeight;
        bool climbs;
    };
    const Case cases[] = {
        {"low step", 0.2f, true}, {"at the limit", 0.28f, true}, {"tall step", 0.8f, false}};
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        GameObject* step = Box("Step", {3, tc.stepHeight / 2, 0}, {2, tc.stepHeight, 4});  // face at x = 2
        // All cases share one character, so each starts it again at the origin with its feet at
        // skin height.
        cat->transform().SetPosition({0, 1.08f, 0});
        cc->Move({0, -0.1f, 0});
        // Thirty moves ask for 3 m. A character that climbs ends over the step, which spans x = 2
        // to 4; a blocked one stays short of 1.5, where its side would touch the face.
        Walk({0.1f, 0, 0}, 30);
        float x = cat->transform().position().x;
        if (tc.climbs) {
            EXPECT_GT(x, 2.5f);
            EXPECT_NEAR(Feet(), tc.stepHeight + cc->skinWidth, 0.02f);
        } else {
            EXPECT_LT(x, 2.0f - 0.5f);
            EXPECT_NEAR(Feet(), cc->skinWidth, 0.02f);
        }
        EXPECT_TRUE(cc->isGrounded());
        // Removed so that the next case meets only its own step.
        world.DestroyImmediate(step);
    }
}

TEST_F(CharacterControllerTest, WalksUpGentleSlopesButNotSteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (Case tc : {Case{30, true}, Case{60, false}}) {
        SCOPED_TRACE(tc.degrees);
        // A long slab tilted about z, rising towards +x from x = 1.
        GameObject* ramp = world.CreateObject("Ramp");
        float rad = glm::radians(tc.degrees);
        ramp->transform().SetEulerAngles({0, 0, tc.degrees});
        // Half the slab's length is 4, so this centre puts the middle of its lower end at (1,
        // -0.25), sunk into the floor, whatever the angle. At 30 degrees the centre is about
        // (4.46, 1.75).
        ramp->transform().SetPosition({1 + 4 * std::cos(rad), 4 * std::sin(rad) - 0.25f, 0});
        ramp->AddComponent<BoxCollider>()->size = {8, 0.5f, 4};
        cat->transform().SetPosition({0, 1.08f, 0});
        cc->Move({0, -0.1f, 0});
        Walk({0.1f, 0, 0}, 30);
        float rise = Feet();
        if (tc.climbs)
            EXPECT_GT(rise, 0.5f);
        else
            EXPECT_LT(rise, 0.35f);  // at most the step offset, then it stops
        world.DestroyImmediate(ramp);
    }
}

TEST_F(CharacterControllerTest, CeilingStopsUpwardMove) {
    Box("Ceiling", {0, 3.5f, 0}, {4, 1, 4});  // underside at 3
    // The head starts at 2.08 and would reach 4.08. It must stop a skin below the ceiling, at
    // 2.92, after rising only 0.84.
    CollisionFlags f = cc->Move({0, 2, 0});
    EXPECT_TRUE(HasFlag(f, CollisionFlags::Above));
    EXPECT_NEAR(cat->transform().position().y + 1.0f, 3.0f - cc->skinWidth, 0.02f);
}

TEST_F(CharacterControllerTest, BodiesBlockAndReportTheirRigidbody) {
    GameObject* crate = Crate("Crate", {2, 0.5f, 0});
    Steps(5);
    // The walk asks for 2 m, but the crate's near face is at 1.5, so a centre with radius 0.5 can
    // get no further than 1.0.
    Walk({0.1f, 0, 0}, 20);
    EXPECT_LT(cat->transform().position().x, 1.0f + 0.01f);
    auto hit = std::find_if(log->moveHits.begin(), log->moveHits.end(),
                            [&](const ControllerColliderHit& h) { return h.gameObject == crate; });
    ASSERT_NE(hit, log->moveHits.end());
    EXPECT_EQ(hit->rigidbody, crate->GetComponent<Rigidbody>());
}

TEST_F(CharacterControllerTest, IgnoresColliderOfCarriedChild) {
    GameObject* held = Crate("Held", {0, 0, 0}, glm::vec3(0.4f));
    held->transform().SetParent(&cat->transform(), false);
    // The 0.4 m box spans 0.5 to 0.9 in front of the centre, right at the capsule's side and in
    // the walking direction, so it would block each move if it were not ignored.
    held->transform().SetLocalPosition({0.7f, 0.5f, 0});
    auto* rb = held->GetComponent<Rigidbody>();
    // Without gravity and with all motion frozen the body does not move by itself, so its position
    // shows just what the parent does to it.
    rb->useGravity = false;
    rb->freezeAll = true;
    auto* heldLog = held->AddComponent<ContactLog>();
    Walk({0.1f, 0, 0}, 20);
    // The full 20 * 0.1 = 2 m is covered, so the held box took nothing off the moves.
    EXPECT_NEAR(cat->transform().position().x, 2.0f, 1e-3f);
    EXPECT_EQ(log->Count("Move:Held"), 0);
    EXPECT_EQ(heldLog->Count("Hit:Cat"), 0);
    EXPECT_NEAR(held->transform().position().x, 2.7f, 1e-3f);  // carried along with its parent
}

TEST_F(CharacterControllerTest, DisabledControllerDoesNotMoveOrCollide) {
    LogCapture capture;
    cc->SetEnabled(false);
    // None is also what a free move returns, so the unchanged position and the logged message are
    // what show that the move was refused.
    EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(cat->transform().position().x, 0.0f);
    EXPECT_EQ(capture.Count("the controller is disabled or inactive"), 1);
    RaycastHit hit;
    // The ray runs at y = 1 through the middle of the capsule. A miss shows that a disabled
    // controller is hidden from queries as well, and the next ray finds it again without a step in
    // between.
    EXPECT_FALSE(physics().Raycast({-5, 1, 0}, {1, 0, 0}, 10, hit));
    cc->SetEnabled(true);
    ASSERT_TRUE(physics().Raycast({-5, 1, 0}, {1, 0, 0}, 10, hit));
    EXPECT_EQ(hit.gameObject, cat);
}

TEST_F(CharacterControllerTest, SimpleMoveFallsToGroundAndReportsVelocity) {
    cat->transform().SetPosition({0, 3, 0});
    bool grounded = false;
    for (int i = 0; i < 60 && !grounded; ++i) {
        // SimpleMove takes a speed and turns it into a distance with the world's deltaTime. No
        // frame is running here to set that, so the test does it before each call.
        world.time().deltaTime = kStep;
        grounded = cc->SimpleMove({1, 5, 0});  // y is ignored
    }
    EXPECT_TRUE(grounded);
    EXPECT_NEAR(Feet(), cc->skinWidth, 0.02f);
    EXPECT_GT(cat->transform().position().x, 0.2f);
    world.time().deltaTime = kStep;
    cc->SimpleMove({1, 0, 0});
    EXPECT_NEAR(cc->velocity().x, 1.0f, 1e-3f);
    EXPECT_NEAR(cc->velocity().y, 0.0f, 0.05f);
}

TEST_F(CharacterControllerTest, PushedOutOfOverlapBeforeMoving) {
    GameObject* box = Box("Dropped", {0.6f, 0.5f, 0}, {1, 1, 1});  // spawned overlapping the capsule
    (void)box;
    // The box spans x = 0.1 to 1.1 and the capsule reaches 0.5, an overlap of 0.4. The move itself
    // goes only down, so any shift in x comes from the push out of the overlap.
    cc->Move({0, -0.1f, 0});
    EXPECT_LT(cat->transform().position().x, 0.6f - 0.5f - 0.5f + 1e-3f);
}

// Knocks over (destroys) whatever the character walks into, as a prank item might.
class Smasher : public Component, public ControllerHitReceiver {
public:
    static constexpr std::string_view kTypeName = "Smasher";
    int smashed = 0;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        // Each downward move touches the floor, which must survive or the character would have
        // nothing to stand on.
        if (hit.gameObject->name() == "Floor") return;
        // This runs while Move is still reporting hits, so neither Move nor this receiver may use
        // the object afterwards.
        world().DestroyImmediate(hit.gameObject);
        ++smashed;
    }
};

TEST_F(CharacterControllerTest, ReceiverMayDestroyWhatItTouchedDuringMove) {
    auto* smasher = cat->AddComponent<Smasher>();
    // The log sits before the smasher: it hears the vase; the vase is gone before a later receiver.
    Box("Vase", {1.2f, 0.5f, 0}, {0.5f, 1, 0.5f});
    // The vase begins at x = 0.95, so the capsule meets it halfway through the 1 m walk. Ending
    // past 0.9 allows for a little distance lost in the move that hit it.
    Walk({0.1f, 0, 0}, 10);
    EXPECT_EQ(smasher->smashed, 1);
    EXPECT_EQ(log->Count("Move:Vase"), 1);
    EXPECT_GT(cat->transform().position().x, 0.9f);  // nothing stops it once the vase is gone
}

TEST_F(CharacterControllerTest, WalkingThroughTriggerEntersAndExitsOnce) {
    GameObject* pad = Box("Pad", {2, 1, 0}, {1, 2, 1}, true);
    auto* padLog = pad->AddComponent<ContactLog>();
    // The trigger spans 1.5 to 2.5, so the capsule overlaps it while its centre goes from about 1
    // to 3. A walk of 5 m passes right through.
    Walk({0.1f, 0, 0}, 50);
    // Comparing the whole list checks the order and also that no further event was logged.
    EXPECT_EQ(padLog->lines, (std::vector<std::string>{"Enter:Cat", "Exit:Cat"}));
    EXPECT_EQ(log->Count("Enter:Pad"), 1);
    EXPECT_EQ(log->Count("Exit:Pad"), 1);
    EXPECT_EQ(log->Count("Move:Pad"), 0);  // triggers do not stop or touch the body
    EXPECT_GT(cat->transform().position().x, 4.5f);
}

TEST_F(CharacterControllerTest, WalkingIntoSleepingBodyRaisesCollisionEnterBothSides) {
    // An item lying on the floor without gravity, asleep, as items wait to be picked or pushed.
    GameObject* item = Crate("Item", {2, 0.5f, 0});
    auto* rb = item->GetComponent<Rigidbody>();
    rb->useGravity = false;
    auto* itemLog = item->AddComponent<ContactLog>();
    Steps(2);
    rb->Sleep();
    Walk({0.1f, 0, 0}, 20);
    // The collision is raised once when the contact begins, while each blocked move may add
    // another "Move:" entry.
    EXPECT_EQ(itemLog->Count("Hit:Cat"), 1);
    EXPECT_EQ(log->Count("Hit:Item"), 1);
    EXPECT_GE(log->Count("Move:Item"), 1);                     // every move that touches it
    EXPECT_NEAR(item->transform().position().x, 2.0f, 0.01f);  // the character does not shove it
}

TEST_F(CharacterControllerTest, FallingBodyOnCharacterRaisesCollisionEnterBothSides) {
    GameObject* crate = Crate("Crate", {0, 4, 0}, glm::vec3(0.5f));
    auto* crateLog = crate->AddComponent<ContactLog>();
    // The character is never moved here, so the contact must come from the simulation alone.
    // Resting on the head at 2.08, the crate's centre would be near 2.33; had it slid off, it
    // would lie far below 2.
    Steps(60);
    EXPECT_EQ(crateLog->Count("Hit:Cat"), 1);
    EXPECT_EQ(log->Count("Hit:Crate"), 1);
    EXPECT_GT(crate->transform().position().y, 2.0f);  // it landed on the character's head
}

}  // namespace
}  // namespace engine::physics_test
