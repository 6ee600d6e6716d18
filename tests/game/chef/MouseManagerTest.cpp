// The mouse's interactions in the restaurant: the prank items it is handed and which one is current,
// the special pick's late reward, feeding, and picks that find no item.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Rigidbody.h"
#include "tests/game/chef/PrankFixture.h"

namespace ChefMouse::testing {
namespace {

using MouseTest = PrankTest;

// Calls the mouse's pick, throw, feed and hand-over methods directly and checks the state they
// share: ItemPiked for the current target, ispikItem for busy hands, isdetect for looking for
// items and isfeed for carried food. A test sets the target itself or uses Carry, then reads those
// flags and the parent or visibility of the objects. Because picking moves an item by a tween,
// some checks wait with RunFor. The vehicle test uses the same manager but depends on a saved
// vehicle number.
TEST_F(MouseTest, GetItemHandsOverItsEntryOrEntryZeroAndHidesTheRest) {
    struct Case {
        int item;
        int entry;
    };
    // Both -1 and 14 lie outside the item range and fall back to entry 0, while 13 is still
    // answered by its own entry.
    for (Case c : {Case{0, 0}, Case{-1, 0}, Case{14, 0}, Case{1, 1}, Case{9, 9}, Case{13, 13}}) {
        SCOPED_TRACE(c.item);
        Mouse().GetItem(RewardType(c.item));
        // Every entry is checked in each round, so an item left visible by the previous case would
        // fail.
        for (int i = 0; i < kRewardTypeCount; ++i)
            EXPECT_EQ(Mouse().ActionItems[size_t(i)]->activeSelf(), i == c.entry) << i;
        EXPECT_EQ(Mouse().ItemPiked.Get(), &Mouse().ActionItems[size_t(c.entry)]->transform());
        EXPECT_TRUE(Mouse().ispikItem);
    }
}

TEST_F(MouseTest, HasItemAnswersForTheCurrentPrankItemOnly) {
    Mouse().GetItem(RewardType::gasscan);
    EXPECT_TRUE(Mouse().HasItem(RewardType::gasscan));
    EXPECT_FALSE(Mouse().HasItem(RewardType::mouse));
    Mouse().GetItem(RewardType::paper);
    EXPECT_FALSE(Mouse().HasItem(RewardType::paper));  // not a prank type
    Mouse().ItemPiked.Reset();
    EXPECT_FALSE(Mouse().HasItem(RewardType::gasscan));
}

TEST_F(MouseTest, GetItemWhileCarryingDropsTheCarriedItemFirst) {
    Carry("Items/Plate");
    // The reference is taken while the plate is in the hand, because this path stops matching once
    // the plate is dropped.
    engine::GameObject& plate = Object("Mouse/HoldPoint/Plate");
    Mouse().GetItem(RewardType::mouse);
    EXPECT_EQ(plate.transform().parent(), nullptr);
    EXPECT_TRUE(plate.GetComponent<engine::Rigidbody>()->useGravity);
    RunFor(0.6);
    EXPECT_TRUE(Mouse().HasItem(RewardType::mouse));
}

TEST_F(MouseTest, TheSpecialItemsRewardPicksOnlyWhileTheItemAndTheHandsAreFree) {
    engine::GameObject& golden = Object("Items/GoldenPan");
    // Hands busy when the reward arrives: nothing picked.
    Mouse().ItemPiked.Reset(&golden.transform());
    // The delegate is made while the golden pan is the target, and the hands fill up before it is
    // invoked. It must therefore check the hands when the reward arrives, not when it is created.
    game::RewardUserDelegate late = Mouse().MakeSpecialPickReward();
    Carry("Items/Pan");
    late.Invoke();
    EXPECT_NE(golden.transform().parent(), &Object("Mouse/HoldPoint").transform());

    // The item gone when the reward arrives: nothing picked.
    Mouse().ThrowBox();
    Mouse().ItemPiked.Reset(&golden.transform());
    game::RewardUserDelegate gone = Mouse().MakeSpecialPickReward();
    golden.SetActive(false);
    gone.Invoke();
    EXPECT_FALSE(Mouse().ispikItem);

    // Still free: picked, even after the aim moved on.
    golden.SetActive(true);
    Mouse().ItemPiked.Reset(&golden.transform());
    game::RewardUserDelegate ok = Mouse().MakeSpecialPickReward();
    // Clearing the target shows that the delegate remembers its own item, since invoking it still
    // picks the golden pan and makes it the target again.
    Mouse().ItemPiked.Reset();
    ok.Invoke();
    EXPECT_TRUE(Mouse().ispikItem);
    EXPECT_EQ(Mouse().ItemPiked.Get(), &golden.transform());
}

TEST_F(MouseTest, PikBoxOnATargetWithoutAnItemOrGoneDoesNothing) {
    Mouse().ItemPiked.Reset(&Object("Environment/Floor").transform());
    Mouse().PikBox();
    EXPECT_FALSE(Mouse().ispikItem);
    Mouse().ItemPiked.Reset(&Object("Items/Plate").transform());
    Object("Items/Plate").SetActive(false);
    Mouse().PikBox();
    EXPECT_FALSE(Mouse().ispikItem);
    // A refused pick must leave detection on, or the mouse could not go on to find another item.
    EXPECT_TRUE(Mouse().isdetect);
}

TEST_F(MouseTest, FeedingNeedsFoodAndFreesTheHands) {
    Carry("Items/Pan");
    // Asking for the button is not enough: with a pan in hand it stays hidden, and only food lets
    // it show.
    Mouse().FeedBtnStatus(true);
    EXPECT_FALSE(Shown("Canvas/PlayerControlls/Actions/FeedBtn"));
    Mouse().FeedChild();
    EXPECT_TRUE(Mouse().ispikItem);  // not food: nothing happens

    Mouse().ThrowBox();
    RunFor(0.5);
    Carry("Items/Cheese");
    EXPECT_TRUE(Mouse().isfeed);
    Mouse().FeedBtnStatus(true);
    EXPECT_TRUE(Shown("Canvas/PlayerControlls/Actions/FeedBtn"));
    Mouse().FeedChild();
    RunFor(kFrame * 2);
    EXPECT_FALSE(Mouse().isfeed);
    EXPECT_FALSE(Mouse().ispikItem);
    // Feeding uses up the cheese, so detection comes back on together with the free hands and the
    // next item can be picked.
    EXPECT_TRUE(Mouse().isdetect);
    EXPECT_FALSE(Object("Cheese").activeSelf());
    EXPECT_FALSE(Shown("Canvas/PlayerControlls/Actions/FeedBtn"));
    EXPECT_FALSE(Shown("Canvas/PlayerControlls/Actions/ThrowBtn"));
}

TEST_F(MouseTest, ExitfromCarPutsTheWalkerAtTheParkedVehicle) {
    // The saved number selects the vehicle entry, so 1 puts the walker at Car1.
    prefs().SetInt("vehicles", 1);
    Object("Vehicles/CarCamera").SetActive(true);
    Mouse().ExitfromCar();
    EXPECT_EQ(Object("Mouse").transform().localPosition(),
              Object("Vehicles/Car1").transform().localPosition());
    EXPECT_FALSE(Object("Vehicles/CarCamera").activeSelf());
    prefs().SetInt("vehicles", 7);  // no such vehicle: logged once, the set-ups still swap
    Mouse().ExitfromCar();
    EXPECT_TRUE(log_.Contains("car has no entry 7"));
}

}  // namespace
}  // namespace ChefMouse::testing
