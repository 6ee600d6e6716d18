// The rat's home decoration, the chef tutorial and the opening cut scene on the shipped home scene:
// every coin item's price boundary, a second buy charging nothing, bad ids and unset references, the
// tutorial paying per call and finishing once, and a late skip reward ignored.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/input/CameraFollow.h"
#include "game/chef/TutorialManager.h"
#include "game/chef_extras/CutSceneManager.h"
#include "game/chef_extras/NewTutorialManager.h"
#include "game/chef_extras/RatHomeDecoration.h"
#include "tests/game/chef/ChefSceneFixture.h"

namespace ChefMouse::testing {
namespace {

// Loading is left to the tests because several must store their tutorial or cut scene flags before
// the scene wakes.
class ChefProgressTest : public ChefSceneTest {
protected:
    RatHomeDecoration& Decor() { return *Object("RatHome").GetComponent<RatHomeDecoration>(); }
    engine::CameraFollow& Follow() { return *Object("Main Camera").GetComponent<engine::CameraFollow>(); }
};

// Walks the whole catalogue, so a new coin item is covered without editing the test. Each item is
// tried one coin short, then at the exact price, then once more while already owned.
TEST_F(ChefProgressTest, EveryCoinItemSellsAtItsPriceOnceAndNotACoinBelow) {
    Load(std::string(kHomeScene));
    for (const RatHomeDecoration::Item& item : RatHomeDecoration::Catalogue()) {
        if (item.video()) continue;
        SCOPED_TRACE(std::string(item.key));
        const std::string home = "RatHome/Furniture/" + std::string(item.home);
        prefs().SetInt("CatCoins", item.price - 1);
        Decor().buyfurniture(item.id);
        // The notice's own flag is read, which does not depend on whether the panels above it are
        // open.
        EXPECT_TRUE(Object("DecorCanvas/DecorPanel/NotEnoughMoney").activeSelf());
        EXPECT_EQ(Coins(), item.price - 1);
        EXPECT_EQ(prefs().GetInt(item.key), 0);
        // Hidden by hand so that the next item's check cannot pass on a notice left over from this
        // one.
        Object("DecorCanvas/DecorPanel/NotEnoughMoney").SetActive(false);

        prefs().SetInt("CatCoins", item.price);
        Decor().buyfurniture(item.id);
        EXPECT_EQ(Coins(), 0);
        EXPECT_EQ(prefs().GetInt(item.key), 1);
        EXPECT_FALSE(Follow().enabled());
        // The catalogue stores a pointer to the member holding the viewpoint, so it is applied to
        // this scene's decoration to find where the camera should have jumped.
        const glm::vec3 view = (Decor().*item.pos)->position();
        EXPECT_LT(glm::distance(Object("Main Camera").transform().position(), view), 1e-3f);
        prefs().SetInt("CatCoins", 1000);
        // The furniture is not visible yet at this point, so the stored key has to be what stops
        // the second charge.
        Decor().buyfurniture(item.id);  // before the refresh: nothing charged
        EXPECT_EQ(Coins(), 1000);
        EXPECT_FALSE(Shown(home));
        RunFor(RatHomeDecoration::kRefreshSeconds + 0.05);
        EXPECT_TRUE(Shown(home));
    }
    // The purchases left the follow camera disabled to hold the view; closing the decoration hands
    // control back.
    Decor().closedecor();
    EXPECT_TRUE(Follow().enabled());
}

// An end of the fifth step pays 50. Two bad ids take 1000 to 1100, and a purchase with 0 coins
// fails yet ends at 50. The payment therefore follows the press and not its outcome.
TEST_F(ChefProgressTest, ABadIdBuysNothingYetEveryPressPaysTheUnfinishedTutorial) {
    prefs().SetInt("newtutorial", 0);
    Load(std::string(kHomeScene));
    ASSERT_NE(TutorialManager::instance.Get(), nullptr);
    prefs().SetInt("CatCoins", 1000);
    Decor().buyfurniture(12);
    Decor().buyfurniture(-1);
    EXPECT_EQ(Coins(), 1100);  // two fifth-step ends, nothing bought
    EXPECT_TRUE(log_.Contains("no catalogue item 12"));
    prefs().SetInt("CatCoins", 0);
    Decor().buyfurniture(0);  // a failed purchase pays the step all the same
    EXPECT_EQ(Coins(), 50);
    EXPECT_TRUE(Object("DecorCanvas/DecorPanel/NotEnoughMoney").activeSelf());
}

// justpos(1) needs BedPos, so clearing that reference must leave the camera where it was. The
// camera is unset second, since its position is still needed for the first comparison.
TEST_F(ChefProgressTest, AnUnsetCameraOrViewpointIsSkippedWithAWarning) {
    Load(std::string(kHomeScene));
    const glm::vec3 before = Object("Main Camera").transform().position();
    Decor().BedPos.Reset();
    Decor().justpos(1);
    EXPECT_TRUE(log_.Contains("BedPos is not set"));
    EXPECT_EQ(Object("Main Camera").transform().position(), before);
    Decor().camera_.Reset();
    Decor().justpos(0);
    EXPECT_TRUE(log_.Contains("camera_ is not set"));
}

// Two ends of the third step pay 2 x 50 = 100, while the button and the next step simply stay
// shown. The finish is different: it is guarded, and afterwards step ends pay nothing either.
TEST_F(ChefProgressTest, StepEndsPayEachCallUntilFinallWhichRunsOnce) {
    prefs().SetInt("newtutorial", 0);
    Load(std::string(kHomeScene));
    TutorialManager& tutorial = *TutorialManager::instance;
    EXPECT_FALSE(Shown("DecorCanvas/DecorBtn"));
    tutorial.thirdtutorialend();
    tutorial.thirdtutorialend();
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(Shown("DecorCanvas/DecorBtn"));
    EXPECT_TRUE(Shown("ChefTutorial/Step4"));

    engine::GameObject& mouse = Object("Mouse");
    // Moved away from the start point so that the jump made by finall can be seen.
    mouse.transform().SetPosition({3, 0.02f, -4});
    tutorial.finall();
    const glm::vec3 start = Object("ChefTutorial/PlayerPos").transform().position();
    EXPECT_LT(glm::distance(mouse.transform().position(), start), 1e-4f);
    EXPECT_EQ(prefs().GetInt("newtutorial"), 1);
    EXPECT_TRUE(Shown("Canvas/TutorialDone"));
    EXPECT_FALSE(Shown("ChefTutorial"));
    // Moved away again: a second finish that still acted would pull the mouse back, and a paying
    // step end would lift the coins above 100.
    mouse.transform().SetPosition({3, 0.02f, -4});
    tutorial.finall();
    tutorial.firsttutorialend();
    EXPECT_EQ(mouse.transform().position(), glm::vec3(3, 0.02f, -4));
    EXPECT_EQ(Coins(), 100);
}

// The missing start point must cost no more than the move; newtutorial still has to be stored, or
// the tutorial would count as unfinished.
TEST_F(ChefProgressTest, UnsetPlayerReferencesAreSkippedAndTheTutorialStillEnds) {
    prefs().SetInt("newtutorial", 0);
    Load(std::string(kHomeScene));
    TutorialManager& tutorial = *TutorialManager::instance;
    tutorial.playerpos.Reset();
    tutorial.finall();
    EXPECT_TRUE(log_.Contains("playerpos is not set"));
    EXPECT_EQ(prefs().GetInt("newtutorial"), 1);
}

// The skip opens a video, but the cut scene's own timer runs out before the video ends. The reward
// then arrives after the hand-over and must not repeat or undo it.
TEST_F(ChefProgressTest, ASkipRewardAfterTheCutSceneEndedLeavesTheCameraOn) {
    prefs().SetInt("cutscene", 0);
    StartAds();
    Load(std::string(kHomeScene));
    CutSceneManager& cut = *Object("CutScene").GetComponent<CutSceneManager>();
    EXPECT_FALSE(Shown("Main Camera"));
    cut.skipcutscene();
    // Runs just past the cut scene's length while the video is still open.
    RunFor(cut.cutSceneSeconds + 0.1);  // the timed hand-over comes first
    EXPECT_TRUE(Shown("Main Camera"));
    EXPECT_EQ(prefs().GetInt("cutscene"), 1);
    ASSERT_TRUE(EndVideo(true));
    EXPECT_TRUE(Shown("Main Camera"));
    EXPECT_TRUE(Shown("Canvas"));
    EXPECT_TRUE(Shown("Mouse/Model"));
}

}  // namespace
}  // namespace ChefMouse::testing

namespace ChefMouse::testing {
namespace {

// With both flags at 0 the tutorial stays inactive behind the cut scene. tutorialistart is called
// directly, which avoids waiting for the scene to play out.
TEST_F(ChefProgressTest, TheSecondTutorialWaitsForTheCutSceneAndPaysNothingOnceShown) {
    prefs().SetInt("cutscene", 0);
    prefs().SetInt("newtutorial", 0);
    Load();
    EXPECT_FALSE(Object("NewTutorial").activeSelf());
    EXPECT_FALSE(Shown("Canvas/PlayerControlls"));
    Object("CutScene").GetComponent<CutSceneManager>()->tutorialistart();
    EXPECT_TRUE(Shown("NewTutorial/Intro"));
    EXPECT_FALSE(Shown("Canvas/PlayerControlls"));

    NewTutorialManager& tutorial = *Object("NewTutorial").GetComponent<NewTutorialManager>();
    tutorial.firsttutorialend();
    EXPECT_EQ(Coins(), 50);
    EXPECT_TRUE(Shown("NewTutorial/Intro"));  // the finished panel stays unless its own button hides it
    // This stores newtutorial as 1, and from here on step ends no longer pay: the coins stay at
    // the 50 earned by the first step.
    tutorial.showtutorial();
    EXPECT_EQ(prefs().GetInt("newtutorial"), 1);
    EXPECT_TRUE(log_.Contains("Unlocked: First Steps"));
    EXPECT_TRUE(log_.Contains("Unlocked: Tutorial Complete"));
    tutorial.secondtutorialend();
    tutorial.fifthtutorialend();
    // Waits longer than the final panel's delay, so its absence shows that the fifth step end
    // scheduled nothing.
    RunFor(NewTutorialManager::kFinalPanelSeconds + 0.1);
    EXPECT_EQ(Coins(), 50);
    EXPECT_FALSE(Shown("Canvas/TutorialDone"));
    tutorial.finall();  // no condition: the final panel and the controls show, the tutorial hides
    EXPECT_TRUE(Shown("Canvas/TutorialDone"));
    EXPECT_TRUE(Shown("Canvas/PlayerControlls"));
    EXPECT_FALSE(Shown("NewTutorial"));
}

}  // namespace
}  // namespace ChefMouse::testing
