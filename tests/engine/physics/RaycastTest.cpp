/*
 * Casts rays and spheres through a row of three thin walls and checks which collider is reported,
 * at what distance and in what order. The fixture rebuilds the walls for each test, so a test may
 * move, relayer or disable them freely. No test here steps the world: queries follow directly on
 * the changes, so they must see the current state of the objects by themselves. Masks, trigger
 * settings and ray limits are varied against this one layout.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine::physics_test {
namespace {

class RaycastTest : public PhysicsTest {
protected:
    // Three walls across the +Z axis at 2, 4 and 6 m, on the layers "Default", "Item" and "GroundedItem".
    void SetUp() override {
        // The layers must be looked up before the walls are built, since SetLayer below uses these
        // indices.
        itemLayer = Layers::NameToLayer("Item");
        groundedLayer = Layers::NameToLayer("GroundedItem");
        // Each wall is 0.2 thick and reaches from -1 to 1 in x and y, so its front face is 0.1
        // nearer than its centre: 2 - 0.1 = 1.9.
        near = Box("Near", {0, 0, 2}, {2, 2, 0.2f});
        middle = Box("Middle", {0, 0, 4}, {2, 2, 0.2f});
        middle->SetLayer(itemLayer);
        far = Box("Far", {0, 0, 6}, {2, 2, 0.2f});
        far->SetLayer(groundedLayer);
    }
    int itemLayer = -1, groundedLayer = -1;
    GameObject *near = nullptr, *middle = nullptr, *far = nullptr;
};

TEST_F(RaycastTest, StopsAtFirstColliderOnMaskAndSkipsLayersOffIt) {
    struct Case {
        const char* name;
        LayerMask mask;
        const char* expected;  // null: no hit
        float distance;
    };
    const Case cases[] = {
        {"all layers", Layers::kAll, "Near", 1.9f},
        {"items only", Layers::GetMask({"Item", "GroundedItem"}), "Middle", 3.9f},
        {"grounded only", Layers::GetMask({"GroundedItem"}), "Far", 5.9f},
        {"nothing", 0, nullptr, 0},
        {"water only", Layers::GetMask({"Water"}), nullptr, 0},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        RaycastHit hit;
        bool found = physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, tc.mask);
        ASSERT_EQ(found, tc.expected != nullptr);
        // After a miss the contents of hit are not examined.
        if (!found) continue;
        EXPECT_EQ(hit.gameObject->name(), tc.expected);
        EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<BoxCollider>());
        EXPECT_NEAR(hit.distance, tc.distance, 1e-4f);
        // The ray starts at the origin along unit +Z, so the z of the hit point equals the
        // distance.
        EXPECT_NEAR(hit.point.z, tc.distance, 1e-4f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    }
}

TEST_F(RaycastTest, MaxDistanceAndDirectionLength) {
    RaycastHit hit;
    // Stops 0.1 short of Near's front face at 1.9.
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 1.8f, hit));
    EXPECT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 5}, 1.95f, hit));  // direction is normalised
    // If the direction's length of 5 were left in, the same face would come out at 1.9 / 5 = 0.38.
    EXPECT_NEAR(hit.distance, 1.9f, 1e-4f);
    EXPECT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, std::numeric_limits<float>::infinity(), hit));
}

TEST_F(RaycastTest, DefaultMaskSkipsIgnoreRaycastLayer) {
    // No mask is passed below, so the default one applies; it leaves out this layer but keeps
    // Middle's "Item".
    near->SetLayer(Layers::kIgnoreRaycast);
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.gameObject, middle);
}

TEST_F(RaycastTest, TriggersReportedByDefaultUnlessIgnored) {
    // Its front face is at 1 - 0.25 = 0.75, ahead of Near's at 1.9, so the nearest hit tells
    // whether triggers were counted.
    GameObject* volume = Box("Volume", {0, 0, 1}, {1, 1, 0.5f}, true);
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.gameObject, volume);
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, Layers::kDefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject, near);
    // This setting decides only for calls without an explicit trigger argument; the last call
    // passes Collide and finds the volume although the setting is off.
    physics().queriesHitTriggers = false;
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.gameObject, near);
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, Layers::kDefaultRaycastLayers,
                                  QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.gameObject, volume);
}

TEST_F(RaycastTest, RayStartingInsideAColliderDoesNotReportIt) {
    RaycastHit hit;
    // z = 2 lies within Near, which spans 1.9 to 2.1, so the first reported face is Middle's.
    ASSERT_TRUE(physics().Raycast({0, 0, 2}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.gameObject, middle);
}

TEST_F(RaycastTest, SeesCodeMovesAtOnceAndRespectsDisabledColliders) {
    near->transform().SetPosition({0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 0.9f, 1e-4f);
    // Near goes by disabling its collider, Middle by deactivating its whole object; both must
    // vanish from queries without a step in between.
    near->GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.gameObject, middle);
    middle->SetActive(false);
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.gameObject, far);
}

TEST_F(RaycastTest, HitsBodiesAndReportsTheirRigidbody) {
    GameObject* crate = Crate("Crate", {0, 0, 1}, glm::vec3(0.5f));
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.gameObject, crate);
    EXPECT_EQ(hit.rigidbody, crate->GetComponent<Rigidbody>());
}

TEST_F(RaycastTest, RaycastAllIsSortedByDistance) {
    std::vector<RaycastHit> hits;
    // Casting back from z = 10 makes the expected order the reverse of creation order, so results
    // left in creation order would fail.
    ASSERT_EQ(physics().RaycastAll({0, 0, 10}, {0, 0, -1}, 100, hits, Layers::kAll), 3);
    EXPECT_EQ(hits[0].gameObject, far);
    EXPECT_EQ(hits[1].gameObject, middle);
    EXPECT_EQ(hits[2].gameObject, near);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    // The list is reused with three earlier hits in it; the returned count covers this query
    // alone.
    EXPECT_EQ(physics().RaycastAll({0, 0, 10}, {0, 0, -1}, 100, hits, Layers::GetMask({"Item"})), 1);
}

TEST_F(RaycastTest, SphereCastAndOverlapSphere) {
    RaycastHit hit;
    // Passes beside the walls' edge (x = 1) by less than its radius.
    ASSERT_TRUE(physics().SphereCast({1.3f, 0, 0}, 0.5f, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.gameObject, near);
    // The sphere's near side is at x = 1.6 - 0.5 = 1.1, clear of the edge at 1; the cast above
    // reached 1.3 - 0.5 = 0.8.
    EXPECT_FALSE(physics().SphereCast({1.6f, 0, 0}, 0.5f, {0, 0, 1}, 100, hit));

    std::vector<Collider*> found;
    // Near's back face (2.1) and Middle's front face (3.9) are both 0.9 from the centre, within
    // the radius of 1.2.
    EXPECT_EQ(physics().OverlapSphere({0, 0, 3}, 1.2f, found), 2);  // touches Near and Middle
    EXPECT_EQ(physics().OverlapSphere({0, 0, 3}, 1.2f, found, Layers::GetMask({"Item"})), 1);
    EXPECT_EQ(found[0]->gameObject().name(), "Middle");
    EXPECT_EQ(physics().OverlapSphere({0, 5, 3}, 1, found), 0);
}

TEST_F(RaycastTest, BadQueriesFindNothingAndSaySoOnce) {
    // Must exist before the first bad query to catch its message. The zero direction is tried
    // twice but may be logged only once.
    LogCapture capture;
    RaycastHit hit;
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 0}, 100, hit));
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 0}, 100, hit));
    EXPECT_FALSE(physics().Raycast({NAN, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, -1, hit));
    EXPECT_EQ(capture.Count("zero direction"), 1);
    EXPECT_EQ(capture.Count("non-finite"), 1);
}

}  // namespace
}  // namespace engine::physics_test
