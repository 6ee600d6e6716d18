// Chef items' first contacts in the restaurant: the chef with the item's effects, a "Teacher", balloons,
// walls, and items that vanish after use; contacts are handed to the item as the physics step would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "tests/game/chef/PrankFixture.h"

namespace ChefMouse::testing {
namespace {

// Carries and throws real items, then hands them contacts directly, so each reaction is checked
// without waiting for the physics step to produce a hit. Thrown prepares an item in flight and
// Touch delivers the collision; the outcome is read from the scene, the log, the sound plays and
// the coins. RunFor is needed only where an item or effect disappears after a delay. The last test
// skips these helpers and interrupts a pick instead.
class ItemTest : public PrankTest {
protected:
    // Carried, then thrown at a point in open air: in flight until something touches it.
    ItemCheff& Thrown(const std::string& path, const std::string& carriedPath) {
        // Carrying moves the item under the hand, so it has one path before and another after.
        // Once thrown it has no parent, and the tests find it by its bare name, such as Plate.
        Carry(path);
        ItemCheff& item = Item(carriedPath);
        Mouse().hitPoint = glm::vec3(0, 5, 0);
        Mouse().ThrowBox();
        return item;
    }
    void Touch(ItemCheff& item, engine::GameObject& other) {
        // Only the other object and its collider are filled in; the remaining collision data keeps
        // its defaults.
        engine::Collision c;
        c.gameObject = &other;
        c.collider = other.GetComponent<engine::Collider>();
        item.OnCollisionEnter(c);
    }
    // Matches come back in log order with repeats kept, so comparing the result checks both the
    // order and the number of lines.
    std::vector<std::string> LinesAmong(const std::vector<std::string>& wanted) {
        std::vector<std::string> seen;
        for (const engine::LogLine& line : log_.Lines())
            for (const std::string& w : wanted)
                if (line.text == w) seen.push_back(w);
        return seen;
    }
};

TEST_F(ItemTest, EveryEffectFlagIsGrantedInOrderAndTheGlowPointsAtTheLastEffect) {
    ItemCheff& pan = Thrown("Items/GoldenPan", "Mouse/HoldPoint/GoldenPan");
    pan.isFire = pan.isTornado = pan.isDisco = true;  // with its own electric flag
    // Clearing here drops whatever the pick and the throw logged, leaving only the lines of this
    // contact.
    engine::Log::Clear();
    Touch(pan, Object("Chef"));
    EXPECT_EQ(LinesAmong({"fireeeeeee", "Tornadooooo", "Discooooo", "Hit with granny"}),
              (std::vector<std::string>{"fireeeeeee", "Tornadooooo", "Discooooo", "Hit with granny"}));
    EXPECT_EQ(pan.SpecialParticles.Get(), &Object("Chef/Effects/Disco"));
    EXPECT_TRUE(Shown("Chef/Effects/Electric"));
    EXPECT_TRUE(Shown("Chef/SpecialHit"));
    EXPECT_FALSE(pan.attack);
    EXPECT_FALSE(ItemCheff::ItemPicked);
    RunFor(5.1);  // the first reset ends every effect
    EXPECT_FALSE(Shown("Chef/Effects/Electric"));
    EXPECT_FALSE(Shown("Chef/Effects/Disco"));
}

TEST_F(ItemTest, AHitOnATeacherReactsWithoutEffectOrLaugh) {
    Object("Chef").SetTag("Teacher");
    ItemCheff& pan = Thrown("Items/Pan", "Mouse/HoldPoint/Pan");
    // The plays are counted before the contact, so an earlier laugh does not affect the
    // comparison.
    const int laughs = Plays(GameManagerCheff::instance->laughSound->path());
    Touch(pan, Object("Chef"));
    EXPECT_TRUE(log_.Contains("Hit with granny"));
    EXPECT_TRUE(Shown("Chef/HitParticles"));
    EXPECT_FALSE(Shown("Chef/SpecialHit"));
    EXPECT_EQ(Plays(GameManagerCheff::instance->laughSound->path()), laughs);
    EXPECT_EQ(Coins(), 10);
}

TEST_F(ItemTest, AWallBreaksABreakableItemAndAUseableOneVanishes) {
    ItemCheff& plate = Thrown("Items/Plate", "Mouse/HoldPoint/Plate");
    Touch(plate, Object("Environment/TableC"));
    EXPECT_TRUE(Object("Plate/Pieces").activeSelf());
    EXPECT_FALSE(Object("Plate/Model").activeSelf());
    EXPECT_FALSE(Object("Plate").GetComponent<engine::Collider>()->enabled());
    // A broken plate loses its collider and its tag at once, though the object itself stays active
    // until its delay has passed.
    EXPECT_EQ(Object("Plate").tag(), "Untagged");
    RunFor(1.05);
    EXPECT_FALSE(Object("Plate").activeSelf());

    ItemCheff& cheese = Thrown("Items/Cheese", "Mouse/HoldPoint/Cheese");  // unbreakable, useable
    Touch(cheese, Object("Environment/TableC"));
    // The cheese outlasts the plate: still active at 1.4 s and gone by 1.55 s, whereas the plate
    // is gone by 1.05 s.
    RunFor(1.4);
    EXPECT_TRUE(Object("Cheese").activeSelf());
    RunFor(0.15);
    EXPECT_FALSE(Object("Cheese").activeSelf());
}

TEST_F(ItemTest, BalloonsPushAnItemAwayWholeAndSideCharactersReactToAnyContact) {
    ItemCheff& plate = Thrown("Items/Plate", "Mouse/HoldPoint/Plate");
    // Balloons reach the item through the trigger callback, not a collision. It marks the item as
    // hit but does not break it.
    plate.OnTriggerEnter(*Object("Balloons").GetComponent<engine::Collider>());
    EXPECT_TRUE(plate.hit);
    EXPECT_FALSE(Object("Plate/Pieces").activeSelf());
    EXPECT_TRUE(log_.Contains("Balloons"));

    // Lying on the floor, not flying: the frog still plays its damage state.
    Touch(plate, Object("SideCharacters/Frog"));
    // The plate was already marked as hit by the balloons, so this reaction does not depend on a
    // first contact.
    EXPECT_TRUE(Object("SideCharacters/Frog/Model")
                    .GetComponent<engine::Animator>()
                    ->IsInState("Armature_frog_empty_damage"));
    Touch(plate, Object("SideCharacters/Sprunki"));
    EXPECT_TRUE(Object("SideCharacters/Sprunki/Rig/Model")
                    .GetComponent<engine::Animator>()
                    ->IsInState("Armature_sprunki|empty_damage"));
    EXPECT_FALSE(Object("Plate/Pieces").activeSelf());
}

TEST_F(ItemTest, AThrowDuringThePickFlightStopsTheFlightIntoTheHand) {
    Mouse().ItemPiked.Reset(&Object("Items/Pan").transform());
    Mouse().PikBox();
    // 0.1 s is too short for the item to reach the hand, so the throw lands in the middle of the
    // pick. The later 0.6 s would let a surviving tween finish and set the flag again.
    RunFor(0.1);
    Mouse().hitPoint = glm::vec3(0, 5, 0);
    Mouse().ThrowBox();
    RunFor(0.6);
    EXPECT_FALSE(ItemCheff::ItemPicked);  // the stale pick tween never completed
    EXPECT_EQ(Object("Pan").transform().parent(), nullptr);
}

}  // namespace
}  // namespace ChefMouse::testing
