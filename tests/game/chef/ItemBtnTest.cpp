// The prank item buttons in the restaurant: names that could overwrite saved progress, permanent
// items, packs bought by video, the cool-down's count and the item handed over.
#include <gtest/gtest.h>

#include <string>

#include "game/chef/CarrySystem.h"
#include "game/chef/ItemBtn.h"
#include "tests/game/chef/PrankFixture.h"

namespace ChefMouse::testing {
namespace {

class ItemBtnTest : public PrankTest {
protected:
    static constexpr const char* kItems = "Canvas/ItemTable/Items";

    // A button made in the loaded scene, under `name`, started on the next frame.
    ItemBtn& MakeButton(const std::string& name, bool pack) {
        engine::GameObject* o = world().CreateObject(name);
        auto* button = o->AddComponent<ItemBtn>();
        button->is_Purchaseable = pack;
        button->price = 10;
        world().Step(kFrame);
        return *button;
    }

    ItemBtn& Shipped(const std::string& name) {
        return *Object(std::string(kItems) + "/" + name).GetComponent<ItemBtn>();
    }
};

TEST_F(ItemBtnTest, ANameThatIsASharedKeyOrTakenTwiceLeavesTheButtonInert) {
    prefs().SetInt("CatCoins", 100);
    for (const char* name : {"CatCoins", "Quest", "rank", "PlayerCat3", "PlayerGranny1", ""}) {
        SCOPED_TRACE(name);
        ItemBtn& b = MakeButton(name, true);
        EXPECT_FALSE(b.IsUsable());
        b.PurchaseItem(true);
        b.UnlockItem();
        b.UseItem();
        b.ResetUses();
    }
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(prefs().GetInt("Quest"), 0);
    EXPECT_FALSE(prefs().HasKey("CatCoins_Uses"));
    EXPECT_TRUE(log_.Contains("is named after a shared key of saved progress"));

    // Two buttons of one name, or one whose keys are another's ("A" and "A_Uses"): all inert.
    ItemBtn& first = MakeButton("Twin", true);
    ItemBtn& second = MakeButton("Twin", true);
    EXPECT_FALSE(second.IsUsable());
    second.UnlockItem();
    EXPECT_FALSE(prefs().HasKey("Twin_Uses"));
    (void)first;
    ItemBtn& shadow = MakeButton("ItemMouse_Uses", false);
    EXPECT_FALSE(shadow.IsUsable());
    shadow.UnlockItem();
    EXPECT_EQ(prefs().GetInt("ItemMouse_Uses"), 0);

    // A shipped button is usable.
    EXPECT_TRUE(Shipped("ItemMouse").IsUsable());
}

TEST_F(ItemBtnTest, APermanentItemIsBoughtOnceAndKeptAcrossLoads) {
    Object("Canvas/ItemTable").SetActive(true);
    world().Step(kFrame);
    ItemBtn& disco = Shipped("ItemDiscoBall");
    EXPECT_FALSE(disco.isPurchased);
    EXPECT_TRUE(disco.PurchaseBtn->activeSelf());
    EXPECT_EQ(Text(std::string(kItems) + "/ItemDiscoBall/PurchaseBtn/Price"), "150 Coins");
    EXPECT_EQ(Text(std::string(kItems) + "/ItemDiscoBall/UseBtn/Label"), "USE");

    // Pressed while not owned: nothing handed over, but the carry pose rises all the same.
    disco.UseItem();
    EXPECT_FALSE(Mouse().ispikItem);
    EXPECT_EQ(disco.No_of_use, 0);

    prefs().SetInt("CatCoins", 150);
    disco.PurchaseItem(true);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(prefs().GetInt("ItemDiscoBall"), 1);
    EXPECT_TRUE(disco.UseBtn->activeSelf());
    EXPECT_FALSE(disco.PurchaseBtn->activeSelf());
    disco.UseItem();
    RunFor(0.6);
    EXPECT_TRUE(Mouse().HasItem(RewardType::discoBall));
    EXPECT_EQ(prefs().GetInt("ItemDiscoBall_TotalUses"), 1);

    Load();
    Object("Canvas/ItemTable").SetActive(true);
    world().Step(kFrame);
    EXPECT_TRUE(Shipped("ItemDiscoBall").isPurchased);
    EXPECT_EQ(Shipped("ItemDiscoBall").No_of_use, 0);
}

TEST_F(ItemBtnTest, AVideoPackReplacesTheUsesLeftAndAClosedVideoGrantsNothing) {
    StartAds();
    Load();
    Object("Canvas/ItemTable").SetActive(true);
    world().Step(kFrame);
    ItemBtn& roach = Shipped("ItemCockroach");
    prefs().SetInt("CatCoins", 60);
    roach.PurchaseItem(true);
    roach.UseItem();
    roach.UseItem();  // cooling down: its button cannot be pressed, so a second use is a direct call
    EXPECT_EQ(roach.GetRemainingUses(), 1);

    roach.PurchaseItem(false);
    ASSERT_TRUE(EndVideo(false));
    EXPECT_EQ(roach.GetRemainingUses(), 1);
    roach.PurchaseItem(false);
    ASSERT_TRUE(EndVideo(true));
    EXPECT_EQ(roach.GetRemainingUses(), 3);
    EXPECT_EQ(prefs().GetInt("ItemCockroach_Uses"), 3);

    roach.ResetUses();
    EXPECT_EQ(roach.GetRemainingUses(), 0);
    EXPECT_EQ(prefs().GetInt("ItemCockroach_Uses"), 0);
    EXPECT_TRUE(roach.PurchaseBtn->activeSelf());
}

TEST_F(ItemBtnTest, TheCoolDownCountsWholeSecondsRoundedUpAndASecondStartIsIgnored) {
    Object("Canvas/ItemTable").SetActive(true);
    world().Step(kFrame);
    ItemBtn& b = Shipped("ItemMosquito");
    b.cooldownTime = 2.5f;
    b.UnlockItem();
    b.UseItem();
    const std::string label = std::string(kItems) + "/ItemMosquito/UseBtn/Label";
    EXPECT_EQ(Text(label), "3");
    EXPECT_FALSE(b.UseBtn->GetComponent<engine::Button>()->interactable);
    RunFor(0.6);
    EXPECT_EQ(Text(label), "2");
    b.OnCoolDown();  // ignored while it runs
    RunFor(1.0);
    EXPECT_EQ(Text(label), "1");
    RunFor(1.0);
    EXPECT_FALSE(b.isOnCooldown);
    EXPECT_EQ(Text(label), "Uses (2)");
    EXPECT_TRUE(b.UseBtn->GetComponent<engine::Button>()->interactable);
}

TEST_F(ItemBtnTest, ClosingTheItemTableMidCoolDownResumesTheCountWhenItOpensAgain) {
    Object("Canvas/ItemTable").SetActive(true);
    world().Step(kFrame);
    ItemBtn& b = Shipped("ItemFireworks");
    b.UnlockItem();
    b.UseItem();
    RunFor(1.05);
    Object("Canvas/ItemTable").SetActive(false);
    RunFor(5.0);  // no time passes for a hidden button's count
    EXPECT_TRUE(b.isOnCooldown);
    Object("Canvas/ItemTable").SetActive(true);
    world().Step(kFrame);
    const std::string label = std::string(kItems) + "/ItemFireworks/UseBtn/Label";
    EXPECT_EQ(Text(label), "2");
    RunFor(2.0);
    EXPECT_FALSE(b.isOnCooldown);
    EXPECT_TRUE(b.UseBtn->GetComponent<engine::Button>()->interactable);
}

TEST_F(ItemBtnTest, APaperButtonHandsOverTheFirstItemObject) {
    ItemBtn& b = MakeButton("PaperBtn", false);
    b.ItemType = RewardType::paper;
    b.UnlockItem();
    b.UseItem();
    RunFor(0.6);
    EXPECT_TRUE(Mouse().ActionItems[0]->activeSelf());
    EXPECT_EQ(Mouse().ItemPiked.Get(), &Mouse().ActionItems[0]->transform());
    EXPECT_FALSE(Mouse().HasItem(RewardType::paper));  // not a prank type: the angry gesture only
}

}  // namespace
}  // namespace ChefMouse::testing
