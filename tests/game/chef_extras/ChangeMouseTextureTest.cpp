// Mouse skin stations and kittens in the restaurant: the panel a station opens, a sale charging once
// at the shown price, the video routes, any body leaving closing the panel, and a kitten fed.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "game/chef_extras/ChangeMouseTexture.h"
#include "tests/game/chef/PrankFixture.h"

namespace ChefMouse::testing {
namespace {

class StationTest : public PrankTest {
protected:
    static constexpr const char* kPanel = "Canvas/MouseChangePanel";
    static constexpr const char* kRow = "Canvas/MouseChangePanel/Station";

    ChangeMouseTexture& Station(int i) {
        return *Object("SkinStations/Station" + std::to_string(i)).GetComponent<ChangeMouseTexture>();
    }
    void Walk(float x, float z) {
        Mouse().transform().SetPosition({x, 0.02f, z});
        RunFor(0.2);
    }
    void Enter(int i) {
        const glm::vec3 p = Object("SkinStations/Station" + std::to_string(i)).transform().position();
        Walk(p.x, p.z);
    }
    void Leave() { Walk(0, -4.5f); }
};

TEST_F(StationTest, AStationOpensThePanelAndASaleChargesOnceAtTheShownPrice) {
    Enter(2);
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_EQ(prefs().GetInt("Mousebuy"), 2);
    EXPECT_EQ(Text(std::string(kRow) + "/Price"), "499");
    EXPECT_EQ(prefs().GetInt("priceformouse"), 499);
    prefs().SetInt("CatCoins", 498);
    Station(1).BuyButton();  // the row's buttons act on the station entered last
    EXPECT_TRUE(Shown("Canvas/ShopPanel"));
    EXPECT_EQ(Coins(), 498);
    prefs().SetInt("CatCoins", 1000);
    Station(1).BuyButton();
    EXPECT_EQ(Coins(), 501);
    EXPECT_EQ(prefs().GetInt("PlayerCat2"), 1);
    EXPECT_FALSE(Shown(std::string(kRow) + "/BuyBtn"));
    EXPECT_TRUE(Shown(std::string(kRow) + "/SelectBtn"));
    EXPECT_EQ(Station(1).CatMat->mainTexture(), Station(1).totalMaterials[2]);
    Station(1).BuyButton();  // owned now: no second charge
    EXPECT_EQ(Coins(), 501);

    Leave();
    EXPECT_FALSE(Shown(kPanel));
}

TEST_F(StationTest, AnOwnedSkinShowsOnlySelectAndAnyBodyLeavingClosesThePanel) {
    prefs().SetInt("PlayerCat3", 1);
    Enter(3);
    EXPECT_TRUE(Shown(std::string(kRow) + "/SelectBtn"));
    EXPECT_FALSE(Shown(std::string(kRow) + "/BuyBtn"));
    EXPECT_EQ(Text(std::string(kRow) + "/Price"), "699");  // the station's own price
    // A thrown item passing out of the volume closes the panel although the mouse is still inside.
    engine::Collider* item = Object("Items/Pan").GetComponent<engine::Collider>();
    Station(3).OnTriggerExit(*item);
    EXPECT_FALSE(Shown(kPanel));
}

TEST_F(StationTest, SkinZeroNeverSetShowsBuyWithTheStationsOwnPrice) {
    ChangeMouseTexture& s = Station(1);
    s.mouseindex = 0;
    s.price = 77;
    Enter(1);
    EXPECT_TRUE(Shown(std::string(kRow) + "/BuyBtn"));
    EXPECT_TRUE(Shown(std::string(kRow) + "/WatchBtn"));
    EXPECT_EQ(Text(std::string(kRow) + "/Price"), "77");
    EXPECT_EQ(prefs().GetInt("priceformouse"), 77);
}

TEST_F(StationTest, TheOneButtonVideoCycleWearsSkinsOneToFourThenZero) {
    StartAds();
    Load();
    ChangeMouseTexture& s = Station(1);
    std::string seen;
    for (int i = 0; i < 6; ++i) {
        s.TryForFreeButtonRewardedSingle();
        ASSERT_TRUE(EndVideo(true));
        seen += std::to_string(s.btnindex);
    }
    EXPECT_EQ(seen, "123401");
    // A station video continues the cycle from that station's skin; ownership is never stored.
    Enter(3);
    s.TryForFreeButtonRewarded();
    ASSERT_TRUE(EndVideo(true));
    EXPECT_EQ(s.btnindex, 3);
    s.TryForFreeButtonRewardedSingle();
    ASSERT_TRUE(EndVideo(true));
    EXPECT_EQ(s.btnindex, 4);
    EXPECT_EQ(prefs().GetInt("PlayerCat3"), 0);
}

TEST_F(StationTest, AFedKittenCelebratesAndItsRewardPaysOncePerOpening) {
    world().random().Seed(5);
    Carry("Items/Cheese");
    ASSERT_TRUE(Mouse().isfeed);
    const glm::vec3 k = Object("Home/Kitten1").transform().position();
    Walk(k.x, k.z);
    EXPECT_TRUE(Shown("Canvas/PlayerControlls/Actions/FeedBtn"));
    ASSERT_TRUE(Object("Canvas/PlayerControlls/Actions/FeedBtn").GetComponent<engine::Button>()->Press());
    engine::Animator* anim = Object("Home/Kitten1/Rig/Armature/Body").GetComponent<engine::Animator>();
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, std::string(kKittenVictoryState));
    EXPECT_TRUE(Shown("Home/Kitten1/Hearts"));
    RunFor(1.9);
    EXPECT_FALSE(Shown("Canvas/FeedReward"));
    RunFor(0.2);
    ASSERT_TRUE(Shown("Canvas/FeedReward"));
    const int before = Coins();
    engine::Button* claim = Object("Canvas/FeedReward/ClaimBtn").GetComponent<engine::Button>();
    ASSERT_TRUE(claim->Press());
    EXPECT_FALSE(Shown("Canvas/FeedReward"));
    EXPECT_FALSE(claim->Press());  // the panel closed with the press: no second payout
    const int paid = Coins() - before;
    EXPECT_GE(paid, 25);
    EXPECT_LE(paid, 39);
}

}  // namespace
}  // namespace ChefMouse::testing
