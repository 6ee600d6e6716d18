// The chef's AI in the restaurant: the catch and give-up distances, the freeze and chase timers, the
// reaction by the player's current prank item, and what still happens after the catch.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/chef/PrankFixture.h"

namespace ChefMouse::testing {
namespace {

using AITest = PrankTest;

// Twenty seconds gives the chef ample time to wander on, so an unchanged destination shows that no
// new point was chosen. The stored target is compared, not the position, because the chef may
// still be walking to it. Carry goes through PikBox, the call that is expected to switch StartMove
// on.
TEST_F(AITest, BeforeTheFirstPickupTheChefOnlyWalksToItsFirstPoint) {
    EXPECT_FALSE(Chef().StartMove);
    const glm::vec3 first = Chef().runawayDestination;
    RunFor(20);
    EXPECT_EQ(Chef().runawayDestination, first);  // no second point while StartMove is off
    Carry("Items/Pan");
    EXPECT_TRUE(Chef().StartMove);
}

// The flags are set again on each pass because a catch clears Isplaying. The 1.0 case has to run
// first: the catch at 0.99 disables the agent and swaps the mouse's model, and the checks after
// the loop read the state that this last pass leaves behind.
TEST_F(AITest, TheCatchIsStrictlyNearerThanOneUnit) {
    struct Case {
        float distance;
        bool caught;
    };
    for (Case c : {Case{1.0f, false}, Case{0.99f, true}}) {
        SCOPED_TRACE(c.distance);
        Chef().StartMove = true;
        Chef().FollowPlayer = true;
        Chef().Isplaying = true;
        MouseAt(c.distance);
        Chef().StartFollowPlayer();
        EXPECT_EQ(Chef().Isplaying, !c.caught);
    }
    EXPECT_TRUE(Shown("Mouse/Caught"));
    EXPECT_FALSE(Shown("Mouse/Model"));
    EXPECT_FALSE(ChefAgent().enabled());
}

// MouseAt(81) puts the mouse at x = 82, far outside the room, so StartFollowPlayer is called
// directly for a single evaluation. Giving up must differ from a catch: FollowPlayer, the chase
// sound and the ladle go off while Isplaying stays true.
TEST_F(AITest, BeyondEightyUnitsTheChaseEndsButTheAgentIsStillSentThatFrame) {
    Chef().StartMove = true;
    Chef().StartFollow();
    ASSERT_TRUE(Chef().FollowPlayer);
    EXPECT_TRUE(Shown("Chef/ChaseSound"));
    MouseAt(81);
    Chef().StartFollowPlayer();
    EXPECT_FALSE(Chef().FollowPlayer);
    EXPECT_TRUE(Chef().Isplaying);
    EXPECT_FALSE(Shown("Chef/ChaseSound"));
    EXPECT_FALSE(Shown("Chef/Model/RightHand/Ladle"));
}

// Timeline: hit at 0 s, second hit at 0.5 s, chase seen at 1.05 s and stopped by hand. The last
// second runs to 2.05 s, so a chase scheduled by the second hit with the same delay would be due
// by about 1.55 s and would turn FollowPlayer back on.
TEST_F(AITest, AHitWhileFrozenSchedulesNoSecondChase) {
    Chef().StartMove = true;
    MouseAt(5);
    Chef().BearFollow(false);
    EXPECT_TRUE(ChefAgent().isStopped);
    RunFor(0.5);
    Chef().BearFollow(false);  // still frozen: the first hit's chase is already due
    RunFor(0.55);
    EXPECT_TRUE(Chef().FollowPlayer);
    Chef().StopFollowPlayer();
    RunFor(1);
    EXPECT_FALSE(Chef().FollowPlayer);
    EXPECT_EQ(Coins(), 20);  // both hits paid
}

TEST_F(AITest, AfterTheCatchAPendingChaseDoesNothingButHitsStillPay) {
    Chef().StartMove = true;
    MouseAt(5);
    Chef().BearFollow(false);
    Chef().AttackPlayer();
    RunFor(1.5);
    EXPECT_FALSE(Chef().FollowPlayer);
    EXPECT_FALSE(Shown("Chef/ChaseSound"));
    EXPECT_FALSE(Shown("Chef/Model/RightHand/Ladle"));
    // Read after the first hit has paid, so the 10 coins below belong to the second hit alone.
    const int coins = Coins();
    Chef().BearFollow(true);
    EXPECT_EQ(Coins(), coins + 10);
    EXPECT_TRUE(Shown("Chef/SpecialHit"));
    // The countdown ending on the fail panel sends it nowhere.
    const glm::vec3 kept = Chef().runawayDestination;
    Chef().StopFollowPlayer();
    EXPECT_EQ(Chef().runawayDestination, kept);
}

// Each row selects an item through GetItem, then calls AngryReaction directly. The gesture and the
// 10 coins are common to all rows; the log text and the extra trigger depend on the item.
TEST_F(AITest, TheReactionFollowsThePlayersCurrentPrankItem) {
    struct Case {
        RewardType item;
        const char* log;  // null: only the angry gesture
        const char* trigger;
    };
    const Case cases[] = {
        {RewardType::paper, nullptr, nullptr},
        {RewardType::pencil, nullptr, nullptr},
        {RewardType::mouse, "Mouse", "ScaredByAnimal"},
        {RewardType::cockroach, "Cockroach", "ScaredByAnimal"},
        {RewardType::lasergun, "Electric", "Electric"},
        {RewardType::discoBall, "Music", "IdleMusic"},
        {RewardType::tornado, "Tornado", "Tornado"},
        {RewardType::mosquito, "Mosquito", "ScaredByAnimal"},
        {RewardType::fireworks, "FireWorks", "ScaredByAnimal"},
        {RewardType::gasscan, "gasscan", "FireAttack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.item));
        Mouse().GetItem(c.item);
        // The log and the triggers are cleared before each reaction. Four rows share
        // ScaredByAnimal, so a trigger left set by the mouse row would let the cockroach row pass
        // without reacting.
        engine::Log::Clear();
        for (const char* t :
             {"AngryPointingGesture", "ScaredByAnimal", "Electric", "IdleMusic", "Tornado", "FireAttack"})
            ChefAnim().ResetTrigger(t);
        const int coins = Coins();
        Chef().AngryReaction();
        EXPECT_EQ(Coins(), coins + 10);
        EXPECT_TRUE(ChefAnim().IsTriggerSet("AngryPointingGesture"));
        if (c.log) {
            EXPECT_TRUE(log_.Contains(c.log));
            EXPECT_TRUE(ChefAnim().IsTriggerSet(c.trigger));
        } else {
            // Paper and pencil must leave all five item triggers unset. Rows with a log text check
            // their own trigger and not the absence of the others.
            for (const char* t : {"ScaredByAnimal", "Electric", "IdleMusic", "Tornado", "FireAttack"})
                EXPECT_FALSE(ChefAnim().IsTriggerSet(t)) << t;
        }
    }
}

// Timeline: the effect starts at 0 s, its first chase is running by 4.05 s and is stopped by hand,
// and the test ends at 5.55 s. That leaves just enough time for the second chase, due at 5.5 s.
TEST_F(AITest, AnEffectFreezesTheChefAndItsEndStartsASecondChase) {
    Chef().StartMove = true;
    MouseAt(5);
    GameManagerCheff::instance->GrantReward(2);  // electric: 5 s
    EXPECT_TRUE(ChefAgent().isStopped);
    EXPECT_EQ(ChefAnim().GetFloat("MoveSpeed"), 0);
    RunFor(4.05);
    EXPECT_TRUE(Chef().FollowPlayer);
    Chef().StopFollowPlayer();
    RunFor(1.5);  // the reset at 5 s reacts and chases again 0.5 s later
    EXPECT_TRUE(Chef().FollowPlayer);
    EXPECT_TRUE(GameManagerCheff::instance->survival);
}

// A zero runawayDistance makes the search for a point fail. The destination is set to a known
// value first, so a failed search that overwrote it would show.
TEST_F(AITest, AWanderPointTheMeshCannotSupplyKeepsThePreviousDestination) {
    const glm::vec3 kept{1, 0, 1};
    Chef().runawayDestination = kept;
    Chef().runawayDistance = 0;
    Chef().MovingtheObjectRandomly();
    EXPECT_EQ(Chef().runawayDestination, kept);
    EXPECT_TRUE(log_.Contains("keeps its previous destination"));
}

}  // namespace
}  // namespace ChefMouse::testing
