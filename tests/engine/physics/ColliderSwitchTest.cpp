// A collider switched off keeps its shape for when it comes back on (so the switch allocates
// nothing), yet comes back as it stands then: resized, moved or put under a body while it was off.
#include <functional>

#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine::physics_test {
namespace {

class ColliderSwitchTest : public PhysicsTest {};

TEST_F(ColliderSwitchTest, ComesBackAsItStandsAfterChangesWhileOff) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> whileOff;
        float topY;  // where a ray from above lands on it
    };
    const Case cases[] = {
        {"unchanged", [](GameObject&) {}, 0.5f},
        {"resized",
         [](GameObject& o) {
             o.GetComponent<BoxCollider>()->size = {1, 3, 1};
         },
         1.5f},
        {"moved",
         [](GameObject& o) {
             o.transform().SetPosition({0, 2, 0});
         },
         2.5f},
        {"scaled",
         [](GameObject& o) {
             o.transform().SetLocalScale({1, 2, 1});
         },
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = Box("Block", {0, 0, 0}, {1, 1, 1});
        Steps(1);
        RaycastHit hit;
        ASSERT_TRUE(physics().Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
        o->GetComponent<BoxCollider>()->SetEnabled(false);
        Steps(1);
        EXPECT_FALSE(physics().Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
        c.whileOff(*o);
        o->GetComponent<BoxCollider>()->SetEnabled(true);
        Steps(1);
        ASSERT_TRUE(physics().Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
        EXPECT_NEAR(hit.point.y, c.topY, 1e-4f);
        world.DestroyImmediate(o);
    }
}

// A crate's collider switched off and on, its object hidden and shown, and put under another body
// while off: each time it comes back as part of the body it is under and lands on the floor.
TEST_F(ColliderSwitchTest, RejoinsTheBodyItIsUnder) {
    Floor();
    GameObject* crate = Crate("Crate", {0, 3, 0});
    GameObject* cart = Crate("Cart", {4, 3, 0});
    Steps(5);
    auto* box = crate->GetComponent<BoxCollider>();
    box->SetEnabled(false);
    Steps(1);
    box->SetEnabled(true);
    crate->SetActive(false);
    Steps(1);
    crate->SetActive(true);
    Steps(150);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    EXPECT_TRUE(box->IsSimulated());
    EXPECT_EQ(box->attachedRigidbody(), crate->GetComponent<Rigidbody>());

    // Off, its body gone, put under the cart, on again: it is now the cart's.
    box->SetEnabled(false);
    world.Destroy(crate->GetComponent<Rigidbody>());  // at once outside a frame
    crate->transform().SetParent(&cart->transform());
    crate->transform().SetLocalPosition({0, 1, 0});
    box->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(box->attachedRigidbody(), cart->GetComponent<Rigidbody>());
}

// A collider destroyed while off, and a world torn down with colliders off, let go of what they
// kept (the sanitizer build sees any use after free).
TEST_F(ColliderSwitchTest, DestroyedWhileOffLetsGo) {
    GameObject* a = Box("A", {0, 0, 0}, {1, 1, 1});
    GameObject* b = Box("B", {3, 0, 0}, {1, 1, 1});
    Steps(1);
    a->GetComponent<BoxCollider>()->SetEnabled(false);
    b->SetActive(false);
    Steps(1);
    world.DestroyImmediate(a);
    GameObject* c = Box("C", {0, 0, 0}, {2, 2, 2});  // may take the freed collider's memory
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.collider, c->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);

    World other;
    GameObject* d = other.CreateObject("D");
    d->AddComponent<BoxCollider>();
    other.StepFrames(1, kStep);
    d->SetActive(false);
    other.StepFrames(1, kStep);
}

}  // namespace
}  // namespace engine::physics_test
