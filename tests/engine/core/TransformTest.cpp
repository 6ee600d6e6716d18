/*
 * Checks transform arithmetic and hierarchy behaviour with poses small enough to work out by hand.
 * Local values are set on objects in a parent chain and world values are read back, which tests
 * both the combination of scale, rotation and translation and the refresh of cached poses. The
 * last test ties the hierarchy to the active state.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/World.h"

namespace engine {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    // Allows 1e-4 per component, since a rotation by 90 degrees does not come out exact in float.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f)))
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

TEST(Transform, AxesEulerAndPointsFollowTheLeftHandedConvention) {
    World world;
    Transform& t = world.CreateObject("T")->transform();
    t.SetEulerAngles({0, 90, 0});
    ExpectNear(t.forward(), {1, 0, 0});  // yaw 90 turns +Z forward to +X
    ExpectNear(t.right(), {0, 0, -1});
    t.SetPosition({1, 2, 3});
    t.SetLocalScale({2, 2, 2});
    // Scale, then rotation, then translation: (0,0,1) becomes (0,0,2), the yaw turns it to
    // (2,0,0), and adding (1,2,3) gives (3,2,3).
    ExpectNear(t.TransformPoint({0, 0, 1}), {3, 2, 3});
    ExpectNear(t.InverseTransformPoint({3, 2, 3}), {0, 0, 1});
    ExpectNear(Transform::ToEuler(Transform::Euler({10, 20, 30})), {10, 20, 30});
}

TEST(Transform, SetParentKeepsWorldPoseOrLocalPose) {
    World world;
    Transform& parent = world.CreateObject("P")->transform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    Transform& child = world.CreateObject("C")->transform();
    child.SetPosition({0, 1, 0});
    // By default the world pose is kept and the local pose has to change to suit the parent. The
    // child also leaves the root list.
    child.SetParent(&parent);
    ExpectNear(child.position(), {0, 1, 0});
    EXPECT_EQ(world.roots().size(), 1u);
    child.SetParent(nullptr);
    child.SetLocalPosition({0, 0, 1});
    // With false the local pose is kept: (0,0,1) turned by the parent's yaw is (1,0,0), and the
    // parent's (10,0,0) makes it (11,0,0).
    child.SetParent(&parent, false);
    ExpectNear(child.position(), {11, 0, 0});
    EXPECT_EQ(parent.GetChild(0), &child);
    EXPECT_EQ(parent.Find("C"), &child);
    EXPECT_EQ(parent.GetChild(5), nullptr);
}

// World poses are cached: a change anywhere up the chain must reach every descendant, including a
// second change made while the subtree is already stale, and a read of a child between the two.
TEST(Transform, CachedWorldPoseFollowsEveryChangeUpTheChain) {
    World world;
    Transform& a = world.CreateObject("A")->transform();
    Transform& b = world.CreateObject("B", &a)->transform();
    Transform& c = world.CreateObject("C", &b)->transform();
    c.SetLocalPosition({0, 0, 1});
    ExpectNear(c.position(), {0, 0, 1});
    uint64_t seen = c.worldVersion();
    a.SetLocalPosition({1, 0, 0});
    EXPECT_NE(c.worldVersion(), seen);
    ExpectNear(b.position(), {1, 0, 0});  // b refreshed while c stays stale
    a.SetLocalPosition({2, 0, 0});
    ExpectNear(c.position(), {2, 0, 1});
    a.SetEulerAngles({0, 90, 0});
    b.SetLocalScale({3, 3, 3});
    // The local (0,0,1) is scaled by b to (0,0,3), turned by a to (3,0,0) and moved by a's
    // (2,0,0).
    ExpectNear(c.position(), {5, 0, 0});
    ExpectNear(c.lossyScale(), {3, 3, 3});
    ExpectNear(c.localToWorldMatrix() * glm::vec4(0, 0, 0, 1), {5, 0, 0});
    seen = c.worldVersion();
    EXPECT_EQ(c.worldVersion(), seen) << "reading does not change the version";
    Transform& d = world.CreateObject("D")->transform();
    d.SetPosition({0, 10, 0});
    ExpectNear(c.position(), {5, 0, 0});
    // b keeps its scale of 3 but loses a's yaw and offset, so c ends at (0,0,3) plus d's (0,10,0),
    // with no rotation left.
    b.SetParent(&d, false);
    EXPECT_NE(c.worldVersion(), seen);
    ExpectNear(c.position(), {0, 10, 3});
    ExpectNear(c.localToWorldMatrix() * glm::vec4(0, 0, 0, 1), {0, 10, 3});
    EXPECT_FLOAT_EQ(c.rotation().w, 1.0f);
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    World world;
    Transform& t = world.CreateObject("T")->transform();
    t.SetPosition({0, 0, 0});
    t.LookAt({0, 5, 5});
    ExpectNear(t.forward(), glm::normalize(glm::vec3(0, 1, 1)));
    // A zero offset gives no direction to turn to, so the earlier forward has to survive.
    t.LookAt({0, 0, 0});  // onto itself: unchanged
    ExpectNear(t.forward(), glm::normalize(glm::vec3(0, 1, 1)));
}

TEST(Transform, ReparentingUnderAnInactiveParentDeactivates) {
    World world;
    GameObject* parent = world.CreateObject("P");
    parent->SetActive(false);
    GameObject* child = world.CreateObject("C");
    EXPECT_TRUE(child->activeInHierarchy());
    // Only the effective state follows the new parent; the child's own flag stays true.
    child->transform().SetParent(&parent->transform());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
}

}  // namespace
}  // namespace engine
