// The cat manager's flow: start-up of the playable and the menu instance, the in-game notice and its
// pacing, losing a run, loading panels, environments and skins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Value.h"
#include "game/cat/Granny.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/monetisation/RemoteConfigurationSetting.h"
#include "tests/game/cat/CatSceneFixture.h"

namespace GrannyCat::testing {
namespace {

// Drives the manager through the HUD scene and checks what it shows, saves, schedules and sends. A
// test usually calls Load, adjusts fields or adds services and a granny, then calls Begin, because
// the manager reads them when it starts on the first frame. Delays are measured from a noted Now()
// and checked on both sides of the deadline, for example at 79.9 and 80.1 s. Tests that loop over
// cases reload the scene but keep the same world, so preferences, device state and captured log
// lines carry over from one case to the next.
class CatFlowTest : public CatSceneTest {
protected:
    // Services live outside the scene, as the real ones survive loads; make them after Load().
    game::RemoteConfigurationSetting& AddRemoteConfig(bool inGameAds, float interval) {
        auto* rc = world().CreateObject("RemoteConfig")->AddComponent<game::RemoteConfigurationSetting>();
        // Kept from starting, so no fetch replaces the values these tests give it.
        rc->SetEnabled(false);
        rc->InGameAds = inGameAds;
        rc->InGameADTime = interval;
        return *rc;
    }
    game::Ads_Manager& AddAdManager() {
        auto* ads = world().CreateObject("Ads")->AddComponent<game::Ads_Manager>();
        // Sets the static instance by hand, so the manager finds this object without waiting for a
        // frame to start it.
        game::Ads_Manager::instance.Reset(ads);
        return *ads;
    }
    // Tests add her between Load and Begin and never assign her to the manager, so she has to
    // exist before the manager's first frame.
    Granny& AddGranny() { return *world().CreateObject("Granny")->AddComponent<Granny>(); }
    bool SettingsOpen() {
        // Reads the animator's bool, not the object's visibility: while the panel is closing the
        // two differ for half a second.
        return Object("Canvas/Settings").GetComponent<engine::Animator>()->GetBool("isOpen");
    }
    bool Sent(const std::string& event) { return world().analytics().Sent(event); }
    int ShownPromotional() {
        // Gives the lowest entry that is active, or -1 when none is. If P1 were left on, a newly
        // shown P3 would still be reported as 1, so hide the entries before checking the next one.
        for (int i = 0; i < 8; ++i)
            if (Shown("Canvas/Promo/P" + std::to_string(i))) return i;
        return -1;
    }
    void HidePromotional() {
        for (int i = 0; i < 8; ++i) Object("Canvas/Promo/P" + std::to_string(i)).SetActive(false);
    }
};

TEST_F(CatFlowTest, PlayableStartShowsControlsAndSendsTheStartEvent) {
    GameManagerCat& m = LoadAndBegin();
    EXPECT_EQ(prefs().GetInt("GameTut"), 1);
    EXPECT_TRUE(Sent("Start_Mode_2"));
    EXPECT_FALSE(Shown("TutorialRoot"));
    EXPECT_TRUE(Shown("Canvas/Controls"));
    EXPECT_TRUE(m.IsInvoking("CatVocalSound"));
    // First launch: the cut scene is unseen, so only the first pick arms the notice.
    EXPECT_FALSE(m.IsInvoking("ShowInterMsg"));
    EXPECT_EQ(prefs().GetInt("StartCut"), 0);
}

// The device state is set before Load and isgamePlay before Begin, so the manager's start already
// sees both.
TEST_F(CatFlowTest, MenuStartShowsTheNetworkNoticeOnlyOffline) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        world().device().reachability =
            online ? engine::NetworkReachability::ViaLocalArea : engine::NetworkReachability::NotReachable;
        // The world and its analytics live through both rounds; clearing keeps the second from
        // seeing the first one's events.
        world().analytics().Clear();
        GameManagerCat& m = Load();
        m.isgamePlay = false;
        Begin();
        EXPECT_EQ(Shown("Canvas/Network"), !online);
        EXPECT_TRUE(Shown("Canvas/Controls"));
        EXPECT_TRUE(Shown("TutorialRoot"));
        EXPECT_FALSE(Sent("Start_Mode_2"));
        EXPECT_FALSE(m.IsInvoking("CatVocalSound"));
        EXPECT_EQ(prefs().GetInt("GameTut"), 1);
    }
}

TEST_F(CatFlowTest, MeowTimerKeepsRunningWithSoundsOff) {
    // This test takes 1 as the muted value, whatever the key's name suggests.
    prefs().SetInt("CanPlaySounds", 1);
    GameManagerCat& m = LoadAndBegin();
    double t0 = Now();
    // The two checks fall just after 5 s and 35 s. A timer that was not set again when its sound
    // was skipped would no longer be pending.
    RunUntil(t0, 5.1);
    EXPECT_TRUE(m.IsInvoking("CatVocalSound"));
    RunUntil(t0, 35.1);
    EXPECT_TRUE(m.IsInvoking("CatVocalSound"));
}

TEST_F(CatFlowTest, NoticeShowsEightySecondsAfterArmingThenThePanelRotation) {
    // Marks the cut scene as seen, so the start arms the notice by itself.
    prefs().SetInt("StartCut", 1);
    GameManagerCat& m = Load();
    AddRemoteConfig(true, 60);
    // Needed for the payment further down: without an ad manager showinteronclose adds no coins.
    AddAdManager();
    Begin();
    double t0 = Now();
    EXPECT_EQ(m.AdInterval, 60);  // copied when armed, but the first notice still waits 80 s

    RunUntil(t0, 79.9);
    EXPECT_FALSE(Shown("Canvas/Notice"));
    RunUntil(t0, 80.1);
    EXPECT_TRUE(Shown("Canvas/Notice"));
    // The notice stays up for three seconds and then gives way to a panel: 80 + 3 = 83, checked
    // with 0.05 s to spare.
    RunUntil(t0, 83.05);
    EXPECT_FALSE(Shown("Canvas/Notice"));
    EXPECT_EQ(ShownPromotional(), 1);

    // The panel's interstitial button pays and re-arms after the remote interval.
    HidePromotional();
    m.showinteronclose();
    EXPECT_EQ(prefs().GetInt("CatCoins"), 22);
    // The next wait counts from this click, not from the earlier notice, so a new start time is
    // taken.
    double closed = Now();
    RunUntil(closed, 59.9);
    EXPECT_FALSE(Shown("Canvas/Notice"));
    RunUntil(closed, 60.1);
    EXPECT_TRUE(Shown("Canvas/Notice"));
    // 60 s of waiting plus 3 s of notice. The rotation has moved on by two, so P3 follows P1.
    RunUntil(closed, 63.1);
    EXPECT_EQ(ShownPromotional(), 3);
}

TEST_F(CatFlowTest, PromotionalRotationShowsOnlyTheOddEntries) {
    GameManagerCat& m = LoadAndBegin();
    // Each pair holds the index before the call and the entry it shows. The index moves by two and
    // wraps after the eighth entry: from 6 it shows P7 and returns to 0, so the fifth step repeats
    // the first.
    const std::vector<std::pair<int, int>> steps = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 1}};
    for (const auto& [indexBefore, entry] : steps) {
        EXPECT_EQ(m.PromotionalIndex, indexBefore);
        HidePromotional();
        m.ShowInterstitialMsg();
        EXPECT_EQ(ShownPromotional(), entry);
    }
    // An index set to an odd value by the scene shows the same entry as the even one before it.
    m.PromotionalIndex = 3;
    HidePromotional();
    m.ShowInterstitialMsg();
    EXPECT_EQ(ShownPromotional(), 3);
    EXPECT_EQ(m.PromotionalIndex, 4);
}

TEST_F(CatFlowTest, AShortPromotionalListSkipsTheMissingEntries) {
    GameManagerCat& m = LoadAndBegin();
    // Leaves P0 and P1. The first call shows P1 and moves the index to 2; the next two look for
    // entries 3 and 4 places on from the start, find nothing, and still move it to 4 and then 6.
    m.PromotionalPanels.resize(2);
    m.ShowInterstitialMsg();
    EXPECT_EQ(ShownPromotional(), 1);
    HidePromotional();
    m.ShowInterstitialMsg();
    m.ShowInterstitialMsg();
    EXPECT_EQ(ShownPromotional(), -1);
    // Two calls found no entry, yet one line is logged, so the gap is not reported again on every
    // turn.
    EXPECT_EQ(log_.Count("promotional panel"), 1);
    EXPECT_EQ(m.PromotionalIndex, 6);
}

// Each case takes away one condition and leaves the others met. No ad manager is added, but that
// is not what holds the notice back: the completion ad test shows it without one.
TEST_F(CatFlowTest, NoticeNeedsTheHolderItsSwitchAndANetwork) {
    struct Case {
        const char* name;
        bool holder, inGameAds, online;
    };
    const std::vector<Case> cases = {
        {"no holder", false, true, true},
        {"switched off", true, false, true},
        {"offline", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().SetInt("StartCut", 1);
        world().device().reachability =
            c.online ? engine::NetworkReachability::ViaLocalArea : engine::NetworkReachability::NotReachable;
        GameManagerCat& m = Load();
        if (c.holder) AddRemoteConfig(c.inGameAds, 30);
        Begin();
        // The interval is copied whenever the holder exists, even when its switch is off or the
        // device is offline. Without a holder it stays at 80.
        EXPECT_EQ(m.AdInterval, c.holder ? 30 : 80);
        double t0 = Now();
        // 90 s runs past the first wait of 80 s and the 3 s of notice, so both the notice and a
        // panel would have had time to appear.
        RunUntil(t0, 90);
        EXPECT_FALSE(Shown("Canvas/Notice"));
        EXPECT_EQ(ShownPromotional(), -1);
        // The cycle stays off until a re-arming call.
        EXPECT_FALSE(m.IsInvoking("ShowInterMsg"));
        EXPECT_FALSE(m.IsInvoking("ShowInterstitialMsg"));
    }
}

TEST_F(CatFlowTest, AdButtonsWithoutAnAdManager) {
    GameManagerCat& m = LoadAndBegin();
    // Switched on by hand, so the next check can tell that ShowRewardedCoins left it alone.
    Object("Canvas/Notice").SetActive(true);
    m.ShowRewardedCoins();
    EXPECT_TRUE(Shown("Canvas/Notice"));  // nothing at all without the ad manager
    m.showAdsBonusReward(50);
    // The amount is remembered even though no video can play.
    EXPECT_EQ(m.coinsvalue, 50);
    m.showinteronclose();
    EXPECT_EQ(prefs().GetInt("CatCoins"), 0);
    // No coins are paid, but the notice is armed again all the same, so a missing ad manager does
    // not stop the cycle.
    EXPECT_TRUE(m.IsInvoking("ShowInterMsg"));
}

TEST_F(CatFlowTest, BonusRewardPaysTheRememberedAmountAndReArms) {
    GameManagerCat& m = LoadAndBegin();
    // Payment takes two calls: this one stores the amount, and getAdsBonusReward pays it and
    // redraws the coin text.
    m.showAdsBonusReward(35);
    m.getAdsBonusReward();
    EXPECT_EQ(prefs().GetInt("CatCoins"), 35);
    EXPECT_EQ(Text("Canvas/Coins"), "35");
    EXPECT_TRUE(m.IsInvoking("ShowInterMsg"));
}

TEST_F(CatFlowTest, CompletionAdReArmsTheNoticeAfterTheInterval) {
    prefs().SetInt("StartCut", 1);
    GameManagerCat& m = Load();
    AddRemoteConfig(true, 10);
    Begin();
    double t0 = Now();
    // From here the notice is due at 10 s and the panel at 13 s.
    m.ShowCompleteInterstitial();  // replaces the 80 s arming
    RunUntil(t0, 10.1);
    EXPECT_TRUE(Shown("Canvas/Notice"));
    // Past the moment the original 80 s arming would have fired; nothing may be pending by then.
    RunUntil(t0, 85);
    EXPECT_EQ(ShownPromotional(), 1);
    EXPECT_FALSE(m.IsInvoking("ShowInterMsg"));
}

// The steps after FailGame are timed from t0: controls go at once, the hit panel and shake come at
// 1 s, the camera is at rest again by 1.4 s, and the fail panel appears at 3 s.
TEST_F(CatFlowTest, CaughtHidesControlsThenShakesThenShowsTheFailPanel) {
    prefs().SetInt("FirstOpen", 1);
    GameManagerCat& m = LoadAndBegin();
    m.StartCalCulateSurvival();
    double t0 = Now();
    m.FailGame();
    EXPECT_FALSE(Shown("Canvas/Controls"));
    EXPECT_FALSE(m.survival);
    RunUntil(t0, 0.95);
    EXPECT_FALSE(Shown("Canvas/HitPanel"));
    // Taken just before the shake starts, as the pose the camera must return to.
    glm::vec3 rest = Object("Main Camera").transform().localPosition();
    RunUntil(t0, 1.05);
    EXPECT_TRUE(Shown("Canvas/HitPanel"));
    EXPECT_FALSE(Shown("Canvas/FailPanel"));
    RunUntil(t0, 1.1);
    EXPECT_NE(Object("Main Camera").transform().localPosition(), rest);
    RunUntil(t0, 1.4);
    EXPECT_EQ(Object("Main Camera").transform().localPosition(), rest);
    // The dot product of two equal unit quaternions is 1. glm::quat takes w first, so (1, 0, 0, 0)
    // is no rotation.
    EXPECT_NEAR(glm::dot(Object("Main Camera").transform().localRotation(), glm::quat(1, 0, 0, 0)), 1, 1e-5);
    RunUntil(t0, 2.95);
    EXPECT_FALSE(Shown("Canvas/FailPanel"));
    RunUntil(t0, 3.05);
    EXPECT_TRUE(Shown("Canvas/FailPanel"));
    // The lost chase never ends as a survived one: quest 0 stays uncounted.
    RunUntil(t0, 25);
    EXPECT_NE(Text("Canvas/Survival"), "Safe");
    EXPECT_EQ(Text("Canvas/Targets"), "0 / 1");
    EXPECT_EQ(prefs().GetInt("Quest"), 0);
}

// Env values 0 to 2 pick a cat scene. For 3 and -1 nothing loads: the manager survives, the
// loading panel stays up and a message is logged.
TEST_F(CatFlowTest, LoadingButtonsChangeTheSceneFourSecondsLater) {
    struct Case {
        const char* op;
        int env;
        const char* scene;   // empty: nothing loads
        const char* hidden;  // object the button hides first, or empty
    };
    const std::vector<Case> cases = {
        {"Home", 0, "MainMenu", ""},
        {"RetryGame", 0, "Cat Main GamePlay", ""},
        {"MenuPlay", 0, "Cat Main GamePlay", "Canvas/HomeScreen"},
        {"MenuPlay", 1, "Cat Main GamePlay_OfficeEnv", "Canvas/HomeScreen"},
        {"SwitchScene", 2, "Cat Main GamePlay_OutdoorEnv", ""},
        {"MenuPlay", 3, "", "Canvas/HomeScreen"},
        {"SwitchScene", -1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " with Env " + std::to_string(c.env));
        prefs().SetInt("Env", c.env);
        GameManagerCat& m = LoadAndBegin();
        // The reference empties when the manager is destroyed. It is how a reload of the same
        // scene is noticed, since the scene's name does not change then.
        engine::Ref<GameManagerCat> before(&m);
        // Called by name, so the test also shows that the operation can be reached that way.
        ASSERT_TRUE(m.CallOp(c.op));
        EXPECT_TRUE(Shown("Canvas/Loading"));
        EXPECT_EQ(Fill("Canvas/Loading/Bar"), 0);
        if (*c.hidden) {
            EXPECT_FALSE(Shown(c.hidden));
        }
        double t0 = Now();
        RunUntil(t0, 2);
        float halfway = Fill("Canvas/Loading/Bar");
        EXPECT_GT(halfway, 0);
        RunUntil(t0, 3.95);
        EXPECT_GT(Fill("Canvas/Loading/Bar"), halfway);
        EXPECT_LT(Fill("Canvas/Loading/Bar"), 1);  // the scene changes before the bar is full
        EXPECT_TRUE(before);
        EXPECT_EQ(world().activeSceneName(), "Cat Main GamePlay");
        // After this step m may refer to a destroyed manager, so the checks below go through
        // before, the world and the scene's objects.
        RunUntil(t0, 4.05);
        if (*c.scene) {
            EXPECT_FALSE(before);  // the old scene is gone, even when it reloads itself
            EXPECT_EQ(world().activeSceneName(), c.scene);
        } else {
            EXPECT_TRUE(before);
            EXPECT_TRUE(Shown("Canvas/Loading"));
            EXPECT_TRUE(log_.Contains("names no cat scene"));
        }
    }
}

TEST_F(CatFlowTest, RestaurantSwitchLoadsTheChefGameAtOnce) {
    GameManagerCat& m = LoadAndBegin();
    // No frame is stepped before the checks, and m must not be used after this call because its
    // scene has been replaced.
    m.gotorestaurant();
    EXPECT_TRUE(Sent("Switch_ModeTo_1"));
    EXPECT_EQ(world().activeSceneName(), "Cheff n Mouse");
}

// HomeMode comes last on purpose of the check: Env is 2 by then, so reading 0 proves a write and
// not merely the default of an unset preference.
TEST_F(CatFlowTest, EnvironmentButtonsWriteEnvAndSendTheirEvent) {
    GameManagerCat& m = LoadAndBegin();
    const std::vector<std::pair<const char*, int>> buttons = {
        {"OfficeMode", 1}, {"OutdoorMode", 2}, {"HomeMode", 0}};
    for (const auto& [op, env] : buttons) {
        SCOPED_TRACE(op);
        // Cleared per button, so the count of one below also catches an event sent twice.
        world().analytics().Clear();
        ASSERT_TRUE(m.CallOp(op));
        EXPECT_EQ(prefs().GetInt("Env"), env);
        ASSERT_EQ(world().analytics().events().size(), 1u);
        EXPECT_EQ(world().analytics().events()[0].name, "Select_Mode_" + std::to_string(env));
    }
}

// Quest 1 and quest 2 lie on either side of the limit. Locks and buttons must always be opposite,
// so each is checked in both cases.
TEST_F(CatFlowTest, EnvironmentsUnlockOnceTwoQuestsAreDone) {
    for (int quest : {1, 2}) {
        SCOPED_TRACE("Quest " + std::to_string(quest));
        prefs().SetInt("Quest", quest);
        GameManagerCat& m = LoadAndBegin();
        m.UnlockMode();
        bool unlocked = quest == 2;
        EXPECT_EQ(Shown("Canvas/ModeLock1"), !unlocked);
        EXPECT_EQ(Shown("Canvas/ModeLock2"), !unlocked);
        EXPECT_EQ(Shown("Canvas/ModeBtn1"), unlocked);
        EXPECT_EQ(Shown("Canvas/ModeBtn2"), unlocked);
    }
}

// Opening stops her and closing lets her go at once, while the panel object itself stays active
// for another half second.
TEST_F(CatFlowTest, SettingsFreezeTheGrannyWhileOpenAndHideAfterClosing) {
    GameManagerCat& m = Load();
    Granny& granny = AddGranny();
    Begin();
    granny.GrannyMoveStart();
    m.StartCalCulateSurvival();

    m.SettingStatus(true);
    EXPECT_TRUE(Shown("Canvas/Settings"));
    EXPECT_TRUE(SettingsOpen());
    EXPECT_FALSE(granny.StartMove);
    double t0 = Now();
    RunUntil(t0, 2);
    // The bound fits a count of 20 less the two seconds run, with 0.1 to spare.
    EXPECT_LT(m.SurvivalTime, 18.1f);  // the countdown runs on behind the panel

    m.SettingStatus(false);
    EXPECT_FALSE(SettingsOpen());
    EXPECT_TRUE(granny.StartMove);
    double closed = Now();
    RunUntil(closed, 0.45);
    EXPECT_TRUE(Shown("Canvas/Settings"));
    RunUntil(closed, 0.55);
    EXPECT_FALSE(Shown("Canvas/Settings"));
}

// Closing schedules a hide 0.5 s later. Opening again at 0.3 s has to cancel it; otherwise the
// panel would be gone when checked at 1 s.
TEST_F(CatFlowTest, ReopeningSettingsDuringTheCloseKeepsThemShown) {
    GameManagerCat& m = LoadAndBegin();
    m.SettingStatus(true);
    m.SettingStatus(false);
    double t0 = Now();
    RunUntil(t0, 0.3);
    m.SettingStatus(true);
    RunUntil(t0, 1);
    EXPECT_TRUE(Shown("Canvas/Settings"));
    EXPECT_TRUE(SettingsOpen());
}

TEST_F(CatFlowTest, MenuSettingsLeaveTheGrannyAlone) {
    GameManagerCat& m = Load();
    // Set before Begin, making this the menu instance, for which opening the settings must not
    // touch StartMove.
    m.isgamePlay = false;
    Granny& granny = AddGranny();
    Begin();
    granny.GrannyMoveStart();
    m.SettingStatus(true);
    EXPECT_TRUE(granny.StartMove);
}

TEST_F(CatFlowTest, HomeAndRetryHideTheSettingsFirst) {
    for (const char* op : {"Home", "RetryGame"}) {
        SCOPED_TRACE(op);
        GameManagerCat& m = LoadAndBegin();
        m.SettingStatus(true);
        ASSERT_TRUE(m.CallOp(op));
        // No frame has run since the call, so the panel must go at once and not after the usual
        // half second.
        EXPECT_FALSE(Shown("Canvas/Settings"));
    }
}

TEST_F(CatFlowTest, SwitchSceneFreezesTheGranny) {
    GameManagerCat& m = Load();
    Granny& granny = AddGranny();
    Begin();
    granny.GrannyMoveStart();
    // She is stopped by the call itself, well before the scene changes four seconds later.
    m.SwitchScene();
    EXPECT_FALSE(granny.StartMove);
}

TEST_F(CatFlowTest, SurvivingAChaseSendsTheGrannyBackToWandering) {
    GameManagerCat& m = Load();
    Granny& granny = AddGranny();
    Begin();
    granny.FollowPlayer = true;
    // Called directly instead of running the countdown out, with the chase set by hand just
    // before.
    m.SuccessSurvival();
    EXPECT_FALSE(granny.FollowPlayer);
    EXPECT_EQ(Text("Canvas/Survival"), "Safe");
}

TEST_F(CatFlowTest, PlayGameLeavesTheHomeScreen) {
    GameManagerCat& m = LoadAndBegin();
    // The playable start has already shown the controls. Hiding them first makes the last check
    // depend on PlayGame.
    Object("Canvas/Controls").SetActive(false);
    m.PlayGame();
    EXPECT_FALSE(Shown("Canvas/HomeScreen"));
    EXPECT_TRUE(Shown("Canvas/Controls"));
}

TEST_F(CatFlowTest, SelectSkinHighlightsOneButton) {
    GameManagerCat& m = LoadAndBegin();
    m.SelectSkin(2);
    EXPECT_FALSE(Shown("Canvas/Flares/F0"));
    EXPECT_TRUE(Shown("Canvas/Flares/F2"));
    EXPECT_EQ(m.SelectedTex, 2);
    m.SelectSkin(5);  // no such button: every highlight off, nothing indexed past the list
    EXPECT_FALSE(Shown("Canvas/Flares/F2"));
    // The chosen number is kept even when it has no button, so code that reads SelectedTex cannot
    // assume it is a valid index into the highlights.
    EXPECT_EQ(m.SelectedTex, 5);
    EXPECT_TRUE(log_.Contains("no highlight for skin 5"));
}

TEST_F(CatFlowTest, QuitAndLinksGoToTheDevice) {
    GameManagerCat& m = LoadAndBegin();
    // Operations called by name take their arguments as a span of Values, here a span of one. The
    // device records the address, which lets the test compare it.
    engine::Value url(std::string("https://example.com/more-games"));
    ASSERT_TRUE(m.CallOp("OpenURL", std::span<const engine::Value>(&url, 1)));
    ASSERT_EQ(world().device().openedUrls.size(), 1u);
    EXPECT_EQ(world().device().openedUrls[0], "https://example.com/more-games");
    m.QuitGame();
    EXPECT_TRUE(world().device().quitRequested);
}

TEST_F(CatFlowTest, NewestManagerIsTheInstance) {
    GameManagerCat& scene = LoadAndBegin();
    EXPECT_EQ(GameManagerCat::instance.Get(), &scene);
    // The new manager takes over as soon as it is added; no frame is needed.
    auto* later = world().CreateObject("Another")->AddComponent<GameManagerCat>();
    EXPECT_EQ(GameManagerCat::instance.Get(), later);
    world().DestroyImmediate(&later->gameObject());
    // The scene's first manager still exists, but the instance is not handed back to it: once the
    // newest is destroyed the reference is empty.
    EXPECT_FALSE(GameManagerCat::instance);
}

}  // namespace
}  // namespace GrannyCat::testing
