// The chef scenes' cat chooser in the restaurant: the parade once per install (shared with the cat
// game's chooser), closing mid-parade, the shared ownership keys, the congratulation notice and the
// skin copied onto the in-game cat.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Material.h"
#include "game/chef_extras/PlayerSelection.h"
#include "tests/game/chef/PrankFixture.h"

namespace ChefMouse::testing {
namespace {

// Opens and closes the chooser by switching its object on and off, as the scene starts with the
// tutorial flag already set by PrankTest.
class CatChooserTest : public PrankTest {
protected:
    static constexpr const char* kContent = "Canvas/CatChooser/Content";

    PlayerSelection& Chooser() { return *Object("Canvas/CatChooser").GetComponent<PlayerSelection>(); }
    // One frame is stepped after activation so that work done on the first update is finished
    // before a test looks.
    void Open() {
        Object("Canvas/CatChooser").SetActive(true);
        world().Step(kFrame);
    }
    void Close() { Object("Canvas/CatChooser").SetActive(false); }
    bool ModelShown(int i) { return Shown("Canvas/CatChooserStand/Display/Model" + std::to_string(i)); }
};

// Model 0 is checked right after opening, then one model per 0.7 s, about 5.6 s for all eight.
// FirstSelection is already 1 when the parade begins, not when it ends.
TEST_F(CatChooserTest, AFreshInstallParadesEveryCatOnceThenOpensOnSkinZero) {
    Open();
    EXPECT_EQ(prefs().GetInt("FirstSelection"), 1);
    EXPECT_FALSE(Shown(kContent));
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(ModelShown(i));
        RunFor(0.7);
    }
    EXPECT_TRUE(Shown(kContent));
    EXPECT_EQ(prefs().GetInt("PlayerCat0"), 1);
    EXPECT_TRUE(Shown(std::string(kContent) + "/SelectBtn"));
    Close();
    Open();
    EXPECT_TRUE(Shown(kContent));  // no second parade
}

// Closing at 0.8 s falls after the first change of model, with the next one pending. Reopening
// goes straight to the content because the parade was marked as seen when it started.
TEST_F(CatChooserTest, ClosingMidParadeCancelsThePendingStep) {
    Open();
    RunFor(0.8);
    Close();
    RunFor(2.0);
    EXPECT_FALSE(Shown(kContent));
    EXPECT_FALSE(Chooser().IsInvoking("NextCat"));
    Open();
    EXPECT_TRUE(Shown(kContent));
}

TEST_F(CatChooserTest, OwnershipIsSharedWithTheCatGameAndTheMouseSkins) {
    prefs().SetInt("FirstSelection", 1);  // the cat game's chooser was opened first
    prefs().SetInt("PlayerCat4", 1);      // bought there, or as mouse skin 4
    Open();
    EXPECT_TRUE(Shown(kContent));
    PlayerSelection& c = Chooser();
    c.SelectCharacter(4);
    EXPECT_TRUE(Shown(std::string(kContent) + "/SelectBtn"));
    EXPECT_FALSE(Shown(std::string(kContent) + "/BuyBtn"));

    // The balance equals the price exactly, so this also covers the boundary: 1999 coins are
    // enough and 0 remain.
    c.SelectCharacter(7);
    EXPECT_EQ(Text(std::string(kContent) + "/Price"), "1999");
    prefs().SetInt("CatCoins", 1999);
    c.BuyButton();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(prefs().GetInt("PlayerCat7"), 1);
}

// The purchases are at 0 s and 1 s. At 2 s the notice must still show, although the first one's
// time is over, and by 2.6 s it must be gone. The second purchase therefore has to restart the
// timer.
TEST_F(CatChooserTest, ASecondPurchaseKeepsTheNoticeForItsOwnFullTime) {
    prefs().SetInt("FirstSelection", 1);
    Open();
    PlayerSelection& c = Chooser();
    prefs().SetInt("CatCoins", 1000);
    c.SelectCharacter(1);
    c.BuyButton();
    RunFor(1.0);
    c.SelectCharacter(2);
    c.BuyButton();
    EXPECT_EQ(Coins(), 1000 - 299 - 499);
    RunFor(1.0);
    EXPECT_TRUE(Shown(std::string(kContent) + "/Congrats"));
    RunFor(0.6);
    EXPECT_FALSE(Shown(std::string(kContent) + "/Congrats"));
}

// A video lets the player wear skin 5 without storing ownership: Select appears while PlayerCat5
// stays 0.
TEST_F(CatChooserTest, EverySkinShownIsCopiedOntoTheCatAndAWornOneLocksAgain) {
    StartAds();
    Load();
    prefs().SetInt("FirstSelection", 1);
    Open();
    PlayerSelection& c = Chooser();
    c.SelectCharacter(5);  // not owned: copied all the same
    EXPECT_EQ(c.CatMat->color, c.totalMaterials[5]->color);
    c.TryForFreeButtonRewarded();
    ASSERT_TRUE(EndVideo(true));
    EXPECT_TRUE(Shown(std::string(kContent) + "/SelectBtn"));
    EXPECT_EQ(prefs().GetInt("PlayerCat5"), 0);
    // Stepping to the next skin and back lands on 5 again. The buttons are then decided by the
    // stored key, so Buy returns.
    c.NextCharacter();
    c.PeriviousCharacter();
    EXPECT_TRUE(Shown(std::string(kContent) + "/BuyBtn"));
    // An index outside the skins must leave the selection at 5, not clamp or wrap it.
    c.SelectCharacter(9);  // no such skin: skipped
    EXPECT_EQ(c.selectedIndex, 5);
    EXPECT_TRUE(log_.Contains("PlayerSelection: no look 9"));
}

}  // namespace
}  // namespace ChefMouse::testing
