/*
 * Runs boxes with rigidbodies through the stepped world and checks where they end up, how fast
 * they move and which contacts they report. A test builds its objects, sets fields or applies
 * forces, steps, then reads the transform, the velocity or a ContactLog. Impulses and velocity
 * changes from an explosion can be read back at once, while switches such as isKinematic are given
 * a step before positions are sampled. Held bodies are compared exactly; results that depend on
 * contacts or falling get tolerances or loose bounds.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine::physics_test {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, FallingBoxLandsOnFloorWithOneCollisionEnterEachSide) {
    GameObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactLog>();
    GameObject* crate = Crate("Crate", {0, 3, 0});
    auto* crateLog = crate->AddComponent<ContactLog>();

    Steps(150);  // 3 s: falls, lands, settles

    // The floor's top is at 0 and the crate's half height is 0.5; the tolerance leaves room for
    // the contact to settle.
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
    // Comparing the whole list also shows that the contact never broke while settling: a bounce
    // would have added "Unhit:Floor" and a second hit.
    EXPECT_EQ(crateLog->lines, std::vector<std::string>{"Hit:Floor"});
    EXPECT_EQ(floorLog->lines, std::vector<std::string>{"Hit:Crate"});
    ASSERT_EQ(crateLog->collisions.size(), 1u);
    const Collision& c = crateLog->collisions[0];
    EXPECT_EQ(c.rigidbody, nullptr);  // the floor is static
    EXPECT_GE(c.contactCount, 1);
    // The crate fell about 2.5 m: it met the floor at roughly 7 m/s, floor minus crate points up.
    EXPECT_GT(c.relativeVelocity.y, 5.0f);
    // The normal points towards the object that receives the callback: up for the crate, down for
    // the floor, so the two logs hold opposite signs.
    EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f);
    ASSERT_EQ(floorLog->collisions.size(), 1u);
    EXPECT_NEAR(floorLog->collisions[0].GetContact(0).normal.y, -1.0f, 1e-3f);
    // The rigidbody in a Collision is the other side's: the floor is told of the crate's body,
    // while the crate got null above.
    EXPECT_EQ(floorLog->collisions[0].rigidbody, crate->GetComponent<Rigidbody>());
}

TEST_F(RigidbodyTest, CollisionExitFiresWhenBodyIsLiftedOff) {
    Floor();
    // Starts exactly at rest height, so the hit is recorded during the first ten steps, before the
    // teleport.
    GameObject* crate = Crate("Crate", {0, 0.5f, 0});
    auto* log = crate->AddComponent<ContactLog>();
    Steps(10);
    crate->transform().SetPosition({0, 5, 0});  // teleport up
    // The lost contact is reported by stepping, not by the teleport itself. Two steps are far too
    // short for the crate to fall back and hit the floor again.
    Steps(2);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"Hit:Floor", "Unhit:Floor"}));
}

TEST_F(RigidbodyTest, GravityOffKeepsBodyInPlace) {
    GameObject* crate = Crate("Crate", {0, 3, 0});
    crate->GetComponent<Rigidbody>()->useGravity = false;
    Steps(50);
    EXPECT_FLOAT_EQ(crate->transform().position().y, 3.0f);
    crate->GetComponent<Rigidbody>()->useGravity = true;
    // There is no floor here: one second of free fall covers about 5 m, enough to drop from 3 to
    // below 0. It also shows that the body did not stay asleep while gravity was off.
    Steps(50);
    EXPECT_LT(crate->transform().position().y, 0.0f);
}

TEST_F(RigidbodyTest, FreezeConstraintsHoldAxes) {
    struct Case {
        const char* name;
        RigidbodyConstraints constraints;
        bool xMoves, yMoves;
    };
    const Case cases[] = {
        {"none", RigidbodyConstraints::None, true, true},
        {"freeze x", RigidbodyConstraints::FreezePositionX, false, true},
        {"freeze y", RigidbodyConstraints::FreezePositionY, true, false},
        {"freeze all", RigidbodyConstraints::FreezeAll, false, false},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        GameObject* crate = Crate(std::string("Crate ") + tc.name, {0, 10, 0});
        auto* rb = crate->GetComponent<Rigidbody>();
        rb->SetConstraints(tc.constraints);
        // Over 25 steps (0.5 s) a free crate travels 3 * 0.5 = 1.5 m in x and falls about 1.2 m,
        // so both clear the 0.5 threshold used below.
        rb->SetVelocity({3, 0, 0});
        // Adds spin so that the FreezeAll case has a rotation to suppress, not just a movement.
        rb->AddTorque({0, 0, 50}, ForceMode::VelocityChange);
        Steps(25);
        glm::vec3 p = crate->transform().position();
        EXPECT_EQ(std::abs(p.x) > 0.5f, tc.xMoves) << p.x;
        EXPECT_EQ(std::abs(p.y - 10) > 0.5f, tc.yMoves) << p.y;
        if (tc.constraints == RigidbodyConstraints::FreezeAll) {
            glm::quat r = crate->transform().rotation();
            // A quaternion with w of 1 or -1 stands for no rotation, hence the absolute value.
            EXPECT_NEAR(std::abs(r.w), 1.0f, 1e-5f);
        }
        // The next case starts at the same point, so this crate has to be gone first or the two
        // would overlap and push each other.
        world.DestroyImmediate(crate);
    }
}

TEST_F(RigidbodyTest, FreezingAMovingBodyStopsIt) {
    GameObject* crate = Crate("Crate", {0, 10, 0});
    auto* rb = crate->GetComponent<Rigidbody>();
    rb->SetVelocity({5, 0, 0});
    Steps(5);
    rb->freezeAll = true;
    // One step lets the freeze reach the body before the position to hold is sampled.
    Steps(1);
    glm::vec3 held = crate->transform().position();
    Steps(20);
    EXPECT_EQ(crate->transform().position(), held);
    EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
}

TEST_F(RigidbodyTest, ExplosionPushesAwayAndFadesWithDistance) {
    GameObject* near = Crate("Near", {2, 0, 0});
    GameObject* far = Crate("Far", {0, 0, 4});
    GameObject* outside = Crate("Outside", {-9, 0, 0});
    for (GameObject* o : {near, far, outside}) o->GetComponent<Rigidbody>()->useGravity = false;
    for (GameObject* o : {near, far, outside})
        o->GetComponent<Rigidbody>()->AddExplosionForce(10, glm::vec3(0), 5, 0, ForceMode::Impulse);
    // Read before any step: an impulse changes the velocity at once.
    glm::vec3 vNear = near->GetComponent<Rigidbody>()->velocity();
    glm::vec3 vFar = far->GetComponent<Rigidbody>()->velocity();
    // The fade uses the distance to the body's centre: 10 * (1 - 2/5) = 6. Measured to the near
    // face at 1.5 it would be 7.
    EXPECT_NEAR(vNear.x, 10 * (1 - 2.0f / 5), 1e-4f);  // mass 1, linear fade
    EXPECT_NEAR(vFar.z, 10 * (1 - 4.0f / 5), 1e-4f);
    EXPECT_NEAR(vNear.y, 0, 1e-5f);
    // At 9 m the crate is beyond the radius of 5 and must get exactly nothing; a fade that was not
    // cut off would turn negative and pull it in.
    EXPECT_EQ(outside->GetComponent<Rigidbody>()->velocity(), glm::vec3(0.0f));
    // At 6 m/s, 0.2 s moves the crate about 1.2 m, from 2 to roughly 3.2.
    Steps(10);
    EXPECT_GT(near->transform().position().x, 2.5f);
}

TEST_F(RigidbodyTest, ExplosionUpwardsModifierLifts) {
    GameObject* crate = Crate("Crate", {3, 0, 0});
    auto* rb = crate->GetComponent<Rigidbody>();
    // Blast and crate are at the same height, so without the modifier of 3 the push would be
    // purely along x. The length check below shows that the lift turns the push without making it
    // stronger.
    rb->AddExplosionForce(10, glm::vec3(0), 0, 3, ForceMode::VelocityChange);
    glm::vec3 v = rb->velocity();
    EXPECT_GT(v.y, 0.1f);
    EXPECT_NEAR(glm::length(v), 10.0f, 1e-3f);  // radius 0: full strength
}

TEST_F(RigidbodyTest, ExplosionCentredOnBodyDoesNothing) {
    GameObject* crate = Crate("Crate", {1, 1, 1});
    auto* rb = crate->GetComponent<Rigidbody>();
    // The centre coincides with the body, so there is no direction to push in; normalising the
    // zero offset would give NaN, which the exact comparison with zero would catch.
    rb->AddExplosionForce(200, glm::vec3(1, 1, 1), 5, 0, ForceMode::Impulse);
    EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndStep) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step, mass 2, force 10, no gravity
    };
    // Worked out for a 0.02 s step, the speeds are 0.1, 0.2, 5 and 10: Force and Impulse are
    // divided by the mass, Force and Acceleration are multiplied by the step.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2 * kStep},
        {ForceMode::Acceleration, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(int(tc.mode));
        GameObject* crate = Crate("Crate", {0, 0, 0});
        auto* rb = crate->GetComponent<Rigidbody>();
        // Mass has to be set before AddForce, because the force modes that depend on it use it.
        rb->mass = 2;
        rb->useGravity = false;
        rb->AddForce({10, 0, 0}, tc.mode);
        // Force and Acceleration act over a step, so all four modes are compared after exactly
        // one.
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, tc.expectedSpeed, 1e-4f);
        world.DestroyImmediate(crate);
    }
}

TEST_F(RigidbodyTest, SettingTransformTeleportsDynamicBody) {
    GameObject* crate = Crate("Crate", {0, 5, 0});
    auto* rb = crate->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->SetVelocity({1, 0, 0});
    Steps(5);
    crate->transform().SetPosition({10, 5, 0});
    Steps(1);
    // The body goes on from the new place in the same step: 10 + 1 * 0.02 = 10.02.
    EXPECT_NEAR(crate->transform().position().x, 10 + kStep, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);  // velocity kept
}

TEST_F(RigidbodyTest, KinematicBodyFollowsTransformAndPushesDynamicOne) {
    Floor();
    GameObject* pusher = Crate("Pusher", {-3, 0.5f, 0});
    // Set before the first step, so the pusher is never simulated as a falling body.
    pusher->GetComponent<Rigidbody>()->isKinematic = true;
    GameObject* crate = Crate("Crate", {0, 0.5f, 0});
    auto* log = crate->AddComponent<ContactLog>();
    Steps(5);
    for (int i = 0; i < 50; ++i) {
        // 0.05 m per step is 2.5 m/s. The faces start 2 m apart, so the pusher reaches the crate
        // after about 40 of the 50 steps.
        pusher->transform().Translate({0.05f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, -0.5f, 1e-4f);
    EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-5f);  // no gravity on a kinematic body
    // The pusher's right face ends at -0.5 + 0.5 = 0, so the crate's centre must be near 0.5 or
    // beyond; 0.4 allows for slight penetration.
    EXPECT_GT(crate->transform().position().x, 0.4f);
    // Counted by name because the log also holds the floor contact. One hit means that pushing is
    // a single lasting contact.
    EXPECT_EQ(log->Count("Hit:Pusher"), 1);
}

TEST_F(RigidbodyTest, KinematicToggleAtRunTime) {
    GameObject* crate = Crate("Crate", {0, 10, 0});
    auto* rb = crate->GetComponent<Rigidbody>();
    Steps(10);
    rb->isKinematic = true;
    // Gives the switch one step to take effect before the height is sampled.
    Steps(1);
    float y = crate->transform().position().y;
    Steps(20);
    EXPECT_EQ(crate->transform().position().y, y);
    EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
    rb->AddForce({0, 100, 0}, ForceMode::Impulse);  // ignored while kinematic
    rb->isKinematic = false;
    Steps(10);
    // Had the impulse been stored and applied later, the crate would be flying upwards. Starting
    // from rest, 0.2 s of falling gives about 0.2 m.
    EXPECT_LT(crate->transform().position().y, y - 0.1f);
}

TEST_F(RigidbodyTest, TriggerFlagChangeSwitchesThePairKind) {
    Floor();
    GameObject* crate = Crate("Crate", {0, 0.5f, 0});
    auto* rb = crate->GetComponent<Rigidbody>();
    rb->useGravity = false;
    // Spans y 0 to 2 and x -1 to 1, so the crate starts wholly inside it and the pair exists from
    // the first steps.
    GameObject* zone = Box("Zone", {0, 1, 0}, {2, 2, 2});
    zone->AddComponent<Rigidbody>()->isKinematic = true;
    auto* log = crate->AddComponent<ContactLog>();
    Steps(2);
    // The objects are not moved by the test, so the same pair must end as a collision, with an
    // exit, and begin again as a trigger overlap.
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    Steps(2);
    EXPECT_EQ(log->Count("Hit:Zone"), 1);
    EXPECT_EQ(log->Count("Unhit:Zone"), 1);
    EXPECT_EQ(log->Count("Enter:Zone"), 1);
}

TEST_F(RigidbodyTest, RemovingRigidbodyLeavesStaticCollider) {
    Floor();
    GameObject* crate = Crate("Crate", {0, 4, 0});
    Steps(10);
    float y = crate->transform().position().y;
    // The height was sampled just before, and the exact comparison below shows that not one
    // further step of falling follows the removal.
    world.Destroy(crate->GetComponent<Rigidbody>());
    Steps(20);
    EXPECT_EQ(crate->transform().position().y, y);  // stopped falling
    RaycastHit hit;
    // Cast from above, the ray meets the crate before the floor; without the crate's collider it
    // would report Floor.
    ASSERT_TRUE(physics().Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.gameObject, crate);  // still a collider
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

TEST_F(RigidbodyTest, ChildCollidersJoinParentBody) {
    Floor();
    GameObject* root = world.CreateObject("Table");
    root->transform().SetPosition({0, 3, 0});
    auto* rb = root->AddComponent<Rigidbody>();
    // Has a collider but no Rigidbody of its own, so it attaches to the body on its parent.
    GameObject* leg = Box("Leg", {0, 0, 0}, {1, 1, 1});
    leg->transform().SetParent(&root->transform(), false);
    // Half a metre below the root, so with the leg's half height of 0.5 the root comes to rest at
    // y = 1.0.
    leg->transform().SetLocalPosition({0, -0.5f, 0});
    auto* log = root->AddComponent<ContactLog>();
    Steps(150);
    EXPECT_EQ(leg->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    // The leg's foot rests on the floor; the body's object heard the child's contact.
    EXPECT_NEAR(leg->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(root->transform().position().y, 1.0f, 0.05f);
    EXPECT_EQ(log->Count("Hit:Floor"), 1);
}

TEST_F(RigidbodyTest, SleepAndWakeUp) {
    GameObject* crate = Crate("Crate", {0, 5, 0});
    auto* rb = crate->GetComponent<Rigidbody>();
    Steps(2);
    // The crate is already falling in mid-air; asleep it has to hang there, despite gravity, until
    // WakeUp.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    float y = crate->transform().position().y;
    Steps(10);
    EXPECT_EQ(crate->transform().position().y, y);
    rb->WakeUp();
    Steps(10);
    EXPECT_LT(crate->transform().position().y, y);
}

TEST_F(RigidbodyTest, BadMassIsLoggedAndClamped) {
    LogCapture capture;
    GameObject* crate = Crate("Crate", {0, 5, 0});
    crate->GetComponent<Rigidbody>()->mass = 0;
    Steps(5);
    // Five steps run with the bad mass, yet the message appears once, and it names the object.
    EXPECT_EQ(capture.Count("Rigidbody on Crate: mass 0 must be positive"), 1);
    EXPECT_LT(crate->transform().position().y, 5.0f);  // still simulated
}

TEST_F(RigidbodyTest, SimulationIsDeterministic) {
    auto run = [] {
        // Each run gets a World of its own rather than the fixture's, so no state carries over
        // from the first run to the second.
        World w;
        w.time().fixedDeltaTime = kStep;
        GameObject* floor = w.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
        std::vector<GameObject*> crates;
        for (int i = 0; i < 10; ++i) {
            GameObject* c = w.CreateObject("C");
            // Offsets and tilts vary so that the crates collide unevenly rather than stack neatly.
            // For i = 4 the position is (0.3, 5.4, 0) with an x angle of 28.
            c->transform().SetPosition({0.3f * float(i % 3), 1.0f + 1.1f * float(i), 0.2f * float(i % 2)});
            c->transform().SetEulerAngles({7.0f * float(i), 0, 0});
            c->AddComponent<BoxCollider>();
            c->AddComponent<Rigidbody>();
            crates.push_back(c);
        }
        w.StepFrames(200, kStep);
        std::vector<float> out;
        for (GameObject* c : crates)
            for (int k = 0; k < 3; ++k) out.push_back(c->transform().position()[k]);
        return out;
    };
    // Compares floats exactly on purpose: a tolerance would hide small differences between the
    // runs.
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace engine::physics_test
