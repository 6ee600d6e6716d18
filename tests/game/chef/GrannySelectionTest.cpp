// The opponent's look chooser in the restaurant: look 0 owned on opening, paging, buying, a look
// tried for free and selected, and the glasses that show the stored look after a reload.
#include <gtest/gtest.h>

#include <string>

#include "game/chef/GrannySelection.h"
#include "tests/game/chef/PrankFixture.h"

namespace ChefMouse::testing {
namespace {

// Opens the look chooser in the restaurant and follows ownership and selection through saved
// progress. PlayerGranny followed by a number records that a look is owned, while plain
// PlayerGranny holds the chosen one, and the tests keep the two apart. Open activates the panel
// and steps one frame before handing back the chooser, so its opening work is done when a test
// starts paging or buying.
class GrannySelectionTest : public PrankTest {
protected:
    static constexpr const char* kContent = "Canvas/LookChooser/Content";

    GrannySelection& Open() {
        Object("Canvas/LookChooser").SetActive(true);
        world().Step(kFrame);
        return *Object("Canvas/LookChooser").GetComponent<GrannySelection>();
    }
    bool ModelShown(int i) { return Shown("Canvas/LookChooserStand/Display/Model" + std::to_string(i)); }
};

TEST_F(GrannySelectionTest, OpeningOwnsLookZeroAndPagingWrapsBothWays) {
    GrannySelection& c = Open();
    EXPECT_EQ(prefs().GetInt("PlayerGranny0"), 1);
    EXPECT_TRUE(Shown(std::string(kContent) + "/SelectBtn"));
    EXPECT_TRUE(ModelShown(0));
    // Paging back from 0 lands on 6, the last look, and paging forward from there returns to 0.
    c.PeriviousCharacter();
    EXPECT_EQ(c.selectedIndex, 6);
    EXPECT_TRUE(ModelShown(6));
    EXPECT_FALSE(ModelShown(0));
    EXPECT_EQ(Text(std::string(kContent) + "/Price"), "1249");
    c.NextCharacter();
    EXPECT_EQ(c.selectedIndex, 0);
}

TEST_F(GrannySelectionTest, BuyingChargesOnceAndLeavesTheSelectionAlone) {
    GrannySelection& c = Open();
    c.SelectCharacter(6);
    // One coin below the price of 1249, so the purchase is refused and the coins stay; the exact
    // price is accepted further down.
    prefs().SetInt("CatCoins", 1248);
    c.BuyButton();
    EXPECT_TRUE(Shown(std::string(kContent) + "/NoMoney"));
    EXPECT_EQ(Coins(), 1248);
    c.DisableNoMoney();
    prefs().SetInt("CatCoins", 1249);
    c.BuyButton();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(prefs().GetInt("PlayerGranny6"), 1);
    EXPECT_EQ(prefs().GetInt("PlayerGranny"), 0);
    EXPECT_TRUE(Shown(std::string(kContent) + "/SelectBtn"));
    EXPECT_TRUE(Shown(std::string(kContent) + "/Congrats"));
    prefs().SetInt("CatCoins", 2000);
    c.BuyButton();  // owned: no second charge
    EXPECT_EQ(Coins(), 2000);
    RunFor(1.6);
    EXPECT_FALSE(Shown(std::string(kContent) + "/Congrats"));
}

TEST_F(GrannySelectionTest, ALookTriedForFreeAndSelectedStaysStoredAndTheGlassesShowIt) {
    StartAds();
    // The scene is loaded after the ads are started, and the chooser is opened only then, so the
    // reference belongs to the scene in use.
    Load();
    GrannySelection& c = Open();
    c.SelectCharacter(3);
    c.TryForFreeButtonRewarded();
    ASSERT_TRUE(EndVideo(true));
    EXPECT_TRUE(Shown(std::string(kContent) + "/SelectBtn"));
    EXPECT_FALSE(Shown(std::string(kContent) + "/BuyBtn"));
    c.SelectBtn();
    EXPECT_EQ(prefs().GetInt("PlayerGranny"), 3);
    // The free try allows the selection without recording ownership, which is why showing look 3
    // again brings back the buy button.
    EXPECT_EQ(prefs().GetInt("PlayerGranny3"), 0);
    c.SelectCharacter(3);  // shown again: locked again
    EXPECT_TRUE(Shown(std::string(kContent) + "/BuyBtn"));

    // The glasses follow the stored choice alone, so look 3 appears even though it was never
    // bought.
    Load();
    EXPECT_TRUE(Shown("Chef/Model/Glasses/Glasses3"));
    EXPECT_FALSE(Shown("Chef/Model/Glasses/Glasses0"));
}

TEST_F(GrannySelectionTest, AnEmptyLookListPagesNothingAndSaysSoOnce) {
    GrannySelection& c = Open();
    // The list is emptied after opening. Three calls then leave the index at 0 and share a single
    // log line.
    c.GrannyModels.clear();
    c.NextCharacter();
    c.PeriviousCharacter();
    c.SelectCharacter(2);
    EXPECT_EQ(c.selectedIndex, 0);
    EXPECT_EQ(log_.Count("GrannySelection: no look 0 (0 looks); paging skipped"), 1);
}

}  // namespace
}  // namespace ChefMouse::testing
