/*
 * Checks how physics treats colliders whose shape or transform cannot be simulated, and how valid
 * shapes follow scale, mesh data and a renderer. A bad collider is logged once with its object's
 * path and left out of the simulation, and it comes back when the value is put right. Tests set
 * fields directly and then step the world, cast a ray or read bounds; several do so without a step
 * between, so queries must pick up changes by themselves.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/ShapeRenderer.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine::physics_test {
namespace {

using ColliderValidationTest = PhysicsTest;

TEST_F(ColliderValidationTest, DegenerateShapesAreLoggedWithPathAndSkipped) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> make;
        // Counted as a part of the logged text, so an entry may stop early, as the negative box
        // does after "must be positive".
        const char* message;
    };
    const Case cases[] = {
        {"zero box",
         [](GameObject& o) {
             o.AddComponent<BoxCollider>()->size = {1, 0, 1};
         },
         "BoxCollider on Room/Thing: size (1, 0, 1) must be positive on each axis"},
        {"negative box",
         [](GameObject& o) {
             o.AddComponent<BoxCollider>()->size = {-1, 1, 1};
         },
         "BoxCollider on Room/Thing: size (-1, 1, 1) must be positive"},
        {"nan box",
         [](GameObject& o) {
             // NaN fails every ordered comparison, so a test for size <= 0 would let it through;
             // it is expected to get a message of its own.
             o.AddComponent<BoxCollider>()->size = {NAN, 1, 1};
         },
         "BoxCollider on Room/Thing: has a non-finite size"},
        {"zero sphere", [](GameObject& o) { o.AddComponent<SphereCollider>()->radius = 0; },
         "SphereCollider on Room/Thing: radius 0 must be positive"},
        {"flat capsule", [](GameObject& o) { o.AddComponent<CapsuleCollider>()->height = -2; },
         "CapsuleCollider on Room/Thing: radius 0.5 and height -2 must be positive"},
        {"bad axis", [](GameObject& o) { o.AddComponent<CapsuleCollider>()->direction = 3; },
         "CapsuleCollider on Room/Thing: direction 3 must be 0 (X), 1 (Y) or 2 (Z)"},
        {"empty mesh", [](GameObject& o) { o.AddComponent<MeshCollider>(); },
         "MeshCollider on Room/Thing: needs three vertex indices per triangle (has 0)"},
        {"mesh index",
         [](GameObject& o) {
             // Three vertices allow indices 0 to 2. The 3 stands at position 2 of the index list,
             // and the message names both numbers.
             o.AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3});
         },
         "MeshCollider on Room/Thing: triangle index 3 at 2 is outside the 3 vertices"},
        {"character", [](GameObject& o) { o.AddComponent<CharacterController>()->radius = -1; },
         "CharacterController on Room/Thing: radius -1, height 2 and skin width 0.08 must be positive"},
    };
    GameObject* room = world.CreateObject("Room");
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Made anew for each case, so that the counts below cover this case alone.
        LogCapture capture;
        // The parent is what makes the reported path "Room/Thing" rather than just "Thing".
        GameObject* thing = world.CreateObject("Thing", &room->transform());
        tc.make(*thing);
        // Several steps are run so that a message repeated at each step would push the count above
        // 1.
        Steps(3);
        EXPECT_EQ(capture.Count(tc.message), 1);
        EXPECT_EQ(capture.Count("left out of physics until fixed"), 1);
        // Looked up by the name of the base type, so one check serves each collider in the table,
        // the character controller included.
        EXPECT_FALSE(static_cast<Collider*>(thing->GetComponent("Collider"))->IsSimulated());
        EXPECT_EQ(physics().SimulatedColliderCount(), 0);
        // The collider count of 0 is for the whole world, so nothing may be left over for the next
        // case.
        world.DestroyImmediate(thing);
    }
}

TEST_F(ColliderValidationTest, FixingTheShapeBringsColliderBack) {
    LogCapture capture;
    GameObject* o = Box("Shelf", {0, 0, 0}, {1, 0, 1});
    Steps(1);
    RaycastHit hit;
    EXPECT_FALSE(physics().Raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    // No step follows: the ray itself must notice the new size. The top is then at 0.2 / 2 = 0.1.
    o->GetComponent<BoxCollider>()->size = {1, 0.2f, 1};
    ASSERT_TRUE(physics().Raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.point.y, 0.1f, 1e-4f);
    // The bad size was met by both a step and a ray, yet it is reported once.
    EXPECT_EQ(capture.Count("must be positive"), 1);
}

TEST_F(ColliderValidationTest, NonFiniteTransformIsLoggedOnceAndSkipped) {
    LogCapture capture;
    Floor();
    GameObject* crate = Crate("Crate", {0, 2, 0});
    // The crate is simulated with a good transform first, so the NaN reaches a body that is
    // already in use.
    Steps(2);
    crate->transform().SetPosition({NAN, 2, 0});
    Steps(5);
    EXPECT_EQ(capture.Count("BoxCollider on Crate: its transform is not finite"), 1);
    // The collider and the body each check the transform, so one bad position gives one message
    // from each of them.
    EXPECT_EQ(capture.Count("Rigidbody on Crate: its transform is not finite"), 1);
    crate->transform().SetPosition({0, 2, 0});
    // Long enough to fall from 2 and rest at 0.5, half the crate's height, which shows that the
    // NaN left nothing behind in the body.
    Steps(100);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);  // simulated again
}

TEST_F(ColliderValidationTest, ZeroScaleWarnsAndHidesCollider) {
    LogCapture capture;
    GameObject* o = Box("Balloon", {0, 0, 0}, {1, 1, 1});
    o->transform().SetLocalScale(glm::vec3(0));
    Steps(2);
    EXPECT_EQ(capture.Count("BoxCollider on Balloon: is scaled to nothing"), 1);
    // Leaving zero scale is enough to bring the collider back, with no step and no call to enable
    // it.
    o->transform().SetLocalScale(glm::vec3(2));
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);  // scaled by 2
}

TEST_F(ColliderValidationTest, ShapesScaleWithWorldScaleAndCentre) {
    GameObject* parent = world.CreateObject("Parent");
    parent->transform().SetLocalScale({2, 3, 2});
    GameObject* ball = world.CreateObject("Ball", &parent->transform());
    auto* s = ball->AddComponent<SphereCollider>();
    s->radius = 0.5f;
    s->center = {0, 1, 0};
    // Largest axis scales the radius (3 * 0.5); the centre scales per axis (y: 3 * 1).
    Bounds b = s->bounds();
    EXPECT_NEAR(b.center.y, 3.0f, 1e-4f);
    EXPECT_NEAR(b.extents.x, 1.5f, 1e-4f);
    GameObject* pill = world.CreateObject("Pill");
    auto* c = pill->AddComponent<CapsuleCollider>();
    c->direction = 0;
    // The height includes both round ends: along x the extent is 4 / 2 = 2, where adding the
    // radius on top would give 2.5.
    c->height = 4;
    c->radius = 0.5f;
    b = c->bounds();
    EXPECT_NEAR(b.extents.x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-4f);
}

TEST_F(ColliderValidationTest, MeshColliderIsSolidGround) {
    GameObject* ground = world.CreateObject("Ground");
    // Two triangles make a 10 m square at y = 0. Both are wound so that the cross product of their
    // edges points up; keep the index order when editing.
    ground->AddComponent<MeshCollider>()->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                                                  {0, 2, 1, 0, 3, 2});
    GameObject* crate = Crate("Crate", {0, 2, 0});
    Steps(100);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({1, 5, 1}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.gameObject, ground);
    // Either sign is accepted, so the test does not depend on which side of a triangle the normal
    // is taken from.
    EXPECT_NEAR(std::abs(hit.normal.y), 1.0f, 1e-4f);
}

TEST_F(ColliderValidationTest, MeshColliderTakesTheShapeOfItsRendererWhenGivenNoData) {
    struct Case {
        ShapeKind kind;
        float top;  // where a ray from above meets it
    };
    for (Case tc : {Case{ShapeKind::Plane, 0.0f}, Case{ShapeKind::Box, 0.5f}, Case{ShapeKind::Cylinder, 1.0f},
                    Case{ShapeKind::Sphere, 0.5f}, Case{ShapeKind::Capsule, 1.0f}}) {
        SCOPED_TRACE(int(tc.kind));
        GameObject* o = world.CreateObject("Shape");
        auto* r = o->AddComponent<ShapeRenderer>();
        r->shape = tc.kind;
        // All dimensions are set for each kind, and the expected tops show which one counts: the
        // box uses size.y (1 / 2 = 0.5), while the cylinder and capsule use height (2 / 2 = 1).
        r->size = {2, 1, 2};
        r->radius = 0.5f;
        r->height = 2;
        // Given no mesh data, the collider has to take its shape from the renderer beside it;
        // without one this would be the "empty mesh" error case.
        o->AddComponent<MeshCollider>();
        RaycastHit hit;
        ASSERT_TRUE(physics().Raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
        EXPECT_NEAR(hit.point.y, tc.top, 1e-3f);
        r->size = {2, 3, 2};  // a change of the shape reshapes the collider
        // The box's top follows size.y, so 3 lifts it from 0.5 to 1.5; the other kinds are not
        // cast again.
        if (tc.kind == ShapeKind::Box) {
            ASSERT_TRUE(physics().Raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
            EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
        }
        world.DestroyImmediate(o);
    }
}

}  // namespace
}  // namespace engine::physics_test
