// The chef manager's flow in the shipped scenes: start-up with the remote switches, scene changes that
// a paused game starts, a mode with no scene, the in-game notice's pacing, the scratch card paying
// once, the links it opens and the skins.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "tests/game/chef/ChefSceneFixture.h"

namespace ChefMouse::testing {
namespace {

// Drives the manager through the shipped scenes and checks the panels, stored values, log lines
// and scene changes that follow. Tests set remote switches or reachability before the load where
// start-up must see them, then call the manager and let time pass. Waiting is measured in unscaled
// time, so it would go on even while the game is paused. ExpectSceneAfter notices a load by the
// manager changing, which also catches a reload of the same scene, and has to be called right
// after the request.
class FlowTest : public ChefSceneTest {
protected:
    // Loads are requested by timers: the scene (a new manager, for a reload too) comes `seconds` later.
    void ExpectSceneAfter(double seconds, const std::string& scene) {
        const GameManagerCheff* before = GameManagerCheff::instance.Get();
        // A 4 s load must not have come at 3.9 s and must have come by 4.1 s. The old manager is
        // only compared by address, because the load may have destroyed it.
        RunFor(seconds - 0.1);
        EXPECT_EQ(GameManagerCheff::instance.Get(), before);
        RunFor(0.2);
        EXPECT_NE(GameManagerCheff::instance.Get(), before);
        EXPECT_EQ(world().activeSceneName(), scene);
    }
};

TEST_F(FlowTest, APlaySceneStartStoresRankOneAndSendsItsEvent) {
    // This replaces the fixture's 1, so the tutorial opens and its button can be pressed.
    prefs().SetInt("newtutorial", 0);
    Load();
    EXPECT_EQ(prefs().GetInt("rank"), 1);
    EXPECT_TRUE(world().analytics().Sent("Start_Mode_1"));
    EXPECT_TRUE(Shown("Canvas/Tutorial"));
    Object("Canvas/Tutorial/StartBtn").GetComponent<engine::Button>()->Press();
    EXPECT_EQ(prefs().GetInt("GameTut"), 1);
    EXPECT_FALSE(Shown("Canvas/Tutorial"));
    EXPECT_TRUE(Shown("Canvas/PlayerControlls"));
}

TEST_F(FlowTest, TheSwitchButtonFollowsTheRemoteSwitches) {
    game::RemoteConfigurationSetting& rc = AddRemoteConfig();
    rc.MouseMode = true;
    rc.MouseCatMode = true;
    // Load would also run the first frame and hide the state between waking and starting, so the
    // scene is loaded here without a step.
    world().LoadScene(std::string(kRestaurantScene));
    // Woken: MouseMode hides it after MouseCatMode showed it.
    EXPECT_FALSE(Object(std::string(kHud) + "/ChangeEnvBtn").activeSelf());
    world().Step(kFrame);
    // Started: a play scene only shows it.
    EXPECT_TRUE(Shown(std::string(kHud) + "/ChangeEnvBtn"));
}

TEST_F(FlowTest, SceneChangesStartedFromThePauseRunTheirTimedLoad) {
    struct Change {
        const char* name;
        std::function<void(GameManagerCheff&)> start;
        double seconds;
        std::string scene;
    };
    // The seconds count from the call. ScratchWinPanelClaim first waits 2 and then takes the usual
    // 4, 6 in all.
    const std::vector<Change> table = {
        {"RetryGame", [](GameManagerCheff& m) { m.RetryGame(); }, 4, std::string(kHomeScene)},
        {"MenuPlay", [](GameManagerCheff& m) { m.MenuPlay(); }, 4, std::string(kRestaurantScene)},
        {"SwitchScene", [](GameManagerCheff& m) { m.SwitchScene(); }, 4, std::string(kRestaurantScene)},
        {"gotohome", [](GameManagerCheff& m) { m.gotohome(); }, 3, std::string(kHomeScene)},
        {"Home", [](GameManagerCheff& m) { m.Home(); }, 4, std::string(kMenuScene)},
        {"ScratchWinPanelClaim", [](GameManagerCheff& m) { m.ScratchWinPanelClaim(); }, 2 + 4,
         std::string(kHomeScene)},
    };
    for (const Change& change : table) {
        SCOPED_TRACE(change.name);
        GameManagerCheff& m = Load(std::string(kHomeScene));
        m.pause_panel();
        EXPECT_EQ(world().time().timeScale, 0);
        change.start(m);
        // A timer on game time would never fire at scale 0, so the call has to set time going
        // again before its load can come.
        EXPECT_EQ(world().time().timeScale, 1);
        ExpectSceneAfter(change.seconds, change.scene);
    }
    // restart loads the restaurant at once, from either chef scene.
    GameManagerCheff& m = Load(std::string(kHomeScene));
    m.pause_panel();
    m.restart();
    world().Step(kFrame);
    EXPECT_EQ(world().activeSceneName(), kRestaurantScene);
    EXPECT_EQ(world().time().timeScale, 1);
}

TEST_F(FlowTest, AModeWithNoSceneLoadsNothingAndSaysSo) {
    GameManagerCheff& m = Load();
    prefs().SetInt("Env", 3);
    m.SwitchScene();
    // Just past the usual 4 s, when a load would have come; the loading panel is still up
    // afterwards.
    RunFor(4.2);
    EXPECT_EQ(world().activeSceneName(), kRestaurantScene);
    EXPECT_TRUE(Shown("Canvas/LoadingPanel"));
    EXPECT_TRUE(log_.Contains("LoadGamePlay: \"Env\" 3 names no chef mode; nothing loaded"));
}

TEST_F(FlowTest, TheNoticeWaitsEightySecondsOnceThenEveryReArmUsesTheRemoteInterval) {
    game::RemoteConfigurationSetting& rc = AddRemoteConfig();
    rc.InGameAds = true;
    rc.InGameADTime = 0;
    GameManagerCheff& m = Load();
    m.InvokeCalling();
    RunFor(30);
    // The call at 30 s neither starts the 80 s again nor leaves another notice waiting after the
    // first has shown.
    m.InvokeCalling();
    RunFor(49.9);
    EXPECT_FALSE(Shown("Canvas/intyerMsg"));
    RunFor(0.2);
    EXPECT_TRUE(Shown("Canvas/intyerMsg"));
    EXPECT_FALSE(m.IsInvoking("ShowInterMsg"));  // the second arming was cancelled
    RunFor(3);
    EXPECT_TRUE(Shown("Canvas/Promotions/Promo1"));
    // No ad manager: the close pays nothing but re-arms, here for the next frame.
    m.showinteronclose();
    EXPECT_EQ(Coins(), 0);
    // The interval is now the 0 from InGameADTime, so the notice is due at the next frame; two
    // frames leave one to spare.
    RunFor(2 * kFrame);
    EXPECT_TRUE(Shown("Canvas/intyerMsg"));
    RunFor(3.1);
    EXPECT_TRUE(Shown("Canvas/Promotions/Promo3"));
}

TEST_F(FlowTest, WithoutTheConfigurationHolderNoNoticeIsEverShown) {
    GameManagerCheff& m = Load();
    m.InvokeCalling();
    RunFor(81);
    EXPECT_FALSE(Shown("Canvas/intyerMsg"));
    EXPECT_EQ(m.AdInterval, 80);
    // Closing tries to arm the notice again, and the missing holder is still logged only once in
    // total.
    m.showinteronclose();
    RunFor(81);
    EXPECT_FALSE(Shown("Canvas/intyerMsg"));
    EXPECT_EQ(log_.Count("GameManagerCheff: no remote configuration; the in-game ad notice stays off"), 1);
}

TEST_F(FlowTest, TheScratchCardPaysOncePerCard) {
    StartAds();
    GameManagerCheff& m = Load();
    m.Scratch_Card_MiniGame();
    EXPECT_TRUE(Shown("Canvas/ScratchCard"));
    EXPECT_FALSE(Shown("Canvas/PlayerControlls"));
    EXPECT_FALSE(Shown("Main Camera"));
    m.ScratchWinPanelClaim2X();
    ASSERT_TRUE(EndVideo(true));
    EXPECT_EQ(Coins(), 50);
    EXPECT_FALSE(Shown("Canvas/ScratchCard/ClaimBtn"));
    EXPECT_FALSE(Shown("Canvas/ScratchCard/Claim2XBtn"));
    // The watched video has already paid 50. Neither the plain claim nor another reward for the
    // same card may add to it.
    m.ScratchWinPanelClaim();
    m.Claim2XReward();
    EXPECT_EQ(Coins(), 50);
    // The claim leads back to the scene it was made in: the restaurant here, the home scene in the
    // table of timed changes.
    ExpectSceneAfter(2 + 4, std::string(kRestaurantScene));
    EXPECT_FALSE(Shown("Canvas/ScratchCard"));
}

TEST_F(FlowTest, OnlyWebAddressesAreOpened) {
    game::RemoteConfigurationSetting& rc = AddRemoteConfig();
    GameManagerCheff& m = Load();
    const std::vector<std::string> refused = {"",
                                              "ftp://example.com/x",
                                              "file:///etc/passwd",
                                              "javascript:alert(1)",
                                              "market://details?id=x",
                                              " https://x"};
    for (const std::string& url : refused) m.OpenURL(url);
    // moreapp takes its address from the remote configuration, and that address has to pass the
    // same kind of check as one given to OpenURL.
    rc.MoreApps = "intent://apps";
    m.moreapp();
    EXPECT_TRUE(world().device().openedUrls.empty());
    EXPECT_TRUE(log_.Contains("\"intent://apps\" is not a web address; not opened"));

    m.OpenURL("http://example.com/a");
    rc.MoreApps = "https://example.com/apps";
    m.moreapp();
    m.rateuslink();
    const std::vector<std::string> opened = {
        "http://example.com/a", "https://example.com/apps",
        "https://play.google.com/store/apps/details?id=com.prankstudio.prankgame"};
    EXPECT_EQ(world().device().openedUrls, opened);
}

TEST_F(FlowTest, SkinsApplyToThePlayersMaterialAndOutOfRangeIndexesAreSkipped) {
    GameManagerCheff& m = Load();
    const std::string panel = "Canvas/MouseChangePanel";
    // Selecting marks the skin and shows the change button; ChangeSkin then puts texture 2 on the
    // material.
    m.SelectSkin(2);
    EXPECT_TRUE(Object(panel + "/Skin2/Flare").activeSelf());
    EXPECT_FALSE(Object(panel + "/Skin0/Flare").activeSelf());
    EXPECT_TRUE(Object(panel + "/ChangeSkinBtn").activeSelf());
    m.ChangeSkin();
    ASSERT_TRUE(m.catMat);
    EXPECT_EQ(m.catMat->mainTexture(), m.CatTex[2]);
    for (int bad : {-1, 4}) m.SelectSkin(bad);
    EXPECT_EQ(m.SelectedTex, 2);
    EXPECT_TRUE(Object(panel + "/Skin2/Flare").activeSelf());
    // Setting the field directly skips the check in SelectSkin, so ChangeSkin must refuse 9 by
    // itself.
    m.SelectedTex = 9;
    m.ChangeSkin();
    EXPECT_EQ(m.catMat->mainTexture(), m.CatTex[2]);
}

TEST_F(FlowTest, TheSettingsPanelClosesAfterItsAnimation) {
    GameManagerCheff& m = Load();
    m.SettingStatus(1);
    engine::Animator& anim = *Object("Canvas/SettingsPanel").GetComponent<engine::Animator>();
    EXPECT_TRUE(Shown("Canvas/SettingsPanel"));
    EXPECT_TRUE(anim.GetBool("isOpen"));
    m.SettingStatus(0);
    EXPECT_FALSE(anim.GetBool("isOpen"));
    // The panel has to stay active for its closing animation to be seen, so it is switched off
    // only between about 0.4 and 0.6 s after the call.
    RunFor(0.4);
    EXPECT_TRUE(Shown("Canvas/SettingsPanel"));
    RunFor(0.2);
    EXPECT_FALSE(Shown("Canvas/SettingsPanel"));
}

TEST_F(FlowTest, TheMenuFormShowsTheNetworkNoticeOffline) {
    // Set before the load, so the manager finds the device offline when it starts.
    world().device().reachability = engine::NetworkReachability::NotReachable;
    world().LoadScene(std::string(kMenuScene));
    world().Step(kFrame);
    EXPECT_TRUE(Shown("Canvas/NetworkPanel"));
    EXPECT_TRUE(Shown("Canvas/HomeScreen"));
    // The restaurant sends this event when it starts; the menu has a manager too but must not send
    // it.
    EXPECT_FALSE(world().analytics().Sent("Start_Mode_1"));
}

}  // namespace
}  // namespace ChefMouse::testing
