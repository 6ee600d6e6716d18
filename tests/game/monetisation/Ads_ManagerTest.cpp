// Ads_Manager: creation, the memory gate, start-up of the networks, the no-ad notice, interstitial
// pacing and the placements.
#include "game/monetisation/Ads_Manager.h"

#include "engine/prefs/PrefStore.h"
#include "tests/game/monetisation/AdsTestWorld.h"

namespace game::testing {
namespace {

using engine::AdFormat;
using engine::AdNetwork;
using Status = Ads_Manager::AdLoadingStatus;

// Switches on interstitials for both networks and rewarded videos for network A; the fallback
// switches are not set here.
const std::string kAllFormats =
    ConfigJson({R"("AdInter": true)", R"("AdmobIntertital": true)", R"("AdmobRewarded": true)"});

using AdsManagerCreation = AdsFixture;

// The scene brings a second manager and a second configuration holder. Both must go, while the
// first manager keeps its address and stays the shared instance, because other code may still hold
// a pointer to it.
TEST_F(AdsManagerCreation, SecondCopyDestroysItselfAndTheFirstSurvivesSceneLoads) {
    Start(kAllFormats);
    Ads_Manager* first = &ads();
    ASSERT_EQ(Lines("Using remote configuration values."), 1);

    // A later scene that brings its own manager along.
    ASSERT_TRUE(world->LoadSceneFile(world->contentDir() / "scenes" / "Startup.json", "Startup").ok);
    Frames(4);
    std::vector<Ads_Manager*> managers;
    world->FindObjectsOfType(managers, true);
    // Stops the test on a wrong count, since the next line indexes the list.
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], first);
    EXPECT_EQ(Ads_Manager::instance.Get(), first);
    std::vector<RemoteConfigurationSetting*> holders;
    world->FindObjectsOfType(holders, true);
    EXPECT_EQ(holders.size(), 1u);
    // The copy's holder never started, so it fetched nothing.
    EXPECT_EQ(Lines("Using remote configuration values."), 1);
    // The setting that keeps the screen awake must survive the removal of the copy.
    EXPECT_FALSE(world->device().screenSleepAllowed);
}

// The shared state belongs to one run of the app: when its manager goes, every part starts over.
TEST_F(AdsManagerCreation, TheRunStateEndsWithItsManager) {
    // Each shared value is first moved away from its starting value, so a part that isn't reset
    // when the manager goes can be seen.
    Start(kAllFormats);
    using A = Ads_Manager;
    const A::TimePoint now = world->clock().UtcNow();
    A::OppenApp_Not_Shown = A::interReward = true;
    A::NotifyReward = RewardUserDelegate(nullptr, [] {});
    A::TimeForAppOpenAds = A::TimeForInterAds = now;
    A::firstOpen = A::firstOpen2 = A::firstOpen3 = false;
    A::adsStatus = A::AdType::Ads;
    // Collects the status fields by address, so one loop can set them all. The loop after the
    // destruction reads them again by value.
    for (Status* status : {&A::smallBannerStatus, &A::smallBanner2Status, &A::mediumBannerStatus,
                           &A::iAdStatus, &A::rAdStatus})
        *status = Status::Loaded;
    A::isSmallBannerLoaded = A::isSmallBanner2Loaded = A::isMediumBannerLoaded = true;

    // The immediate form runs the manager's clean-up here, so the values can be checked on the
    // next lines without running a frame.
    world->DestroyImmediate(&ads().gameObject());
    EXPECT_EQ(A::instance.Get(), nullptr);
    EXPECT_FALSE(A::OppenApp_Not_Shown || A::interReward);
    EXPECT_FALSE(A::NotifyReward);
    // The smallest time point is the starting value of both stamps, not a real time.
    EXPECT_EQ(A::TimeForAppOpenAds, A::TimePoint::min());
    EXPECT_EQ(A::TimeForInterAds, A::TimePoint::min());
    EXPECT_TRUE(A::firstOpen && A::firstOpen2 && A::firstOpen3);
    EXPECT_EQ(A::adsStatus, A::AdType::NoAds);
    for (Status status :
         {A::smallBannerStatus, A::smallBanner2Status, A::mediumBannerStatus, A::iAdStatus, A::rAdStatus})
        EXPECT_EQ(status, Status::NotLoaded);
    EXPECT_FALSE(A::isSmallBannerLoaded || A::isSmallBanner2Loaded || A::isMediumBannerLoaded);
}

// Loads the start-up scene again from inside a frame, as a game's scene switch does.
class ReloadStartup : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ReloadStartup";
    void Update() override {
        // The flag limits this to one load. The object is kept across scene loads, so without the
        // flag its Update would ask for the scene again in the following frames.
        if (!done) world().LoadScene("Startup");
        done = true;
    }
    bool done = false;
};

TEST_F(AdsManagerCreation, ACopyLoadedInsideAFrameGoesToo) {
    // LoadScene is given a name, and the build list is what ties that name to the scene file.
    world->SetBuildList({{"Startup", "scenes/Startup.json"}});
    Start(kAllFormats);
    Ads_Manager* first = &ads();
    engine::GameObject* switcher = world->CreateObject("Switcher");
    switcher->AddComponent<ReloadStartup>();
    // Keeps the switcher alive through the load it asks for, together with its done flag.
    world->DontDestroyOnLoad(switcher);
    Frames(4);
    std::vector<Ads_Manager*> managers;
    world->FindObjectsOfType(managers, true);
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], first);
    // One line after the reload means that the copy's configuration holder was removed before it
    // could fetch.
    EXPECT_EQ(Lines("Using remote configuration values."), 1);
}

TEST_F(AdsManagerCreation, NetworksStartOnlyOnceTheConfigurationIsApplied) {
    // Manual mode holds network M's initialisation back until CompleteInit, so the state between
    // the request and its completion can be checked. Network A is not held back and is ready after
    // Start.
    services().server().SetInitMode(AdNetwork::M, engine::InitMode::Manual);
    Start(kAllFormats);
    EXPECT_EQ(Lines("Initial Max AppLovin"), 1);
    EXPECT_TRUE(services().networkM().HasUserConsent()) << "network M is always told the user consented";
    EXPECT_EQ(services().networkM().SdkKey(), "sim-network-m-sdk-key");
    // The request has been made but not answered, so neither the success line nor the set-up that
    // follows it may have appeared.
    EXPECT_EQ(Lines("InitSuccess"), 0);
    EXPECT_EQ(Lines("QV >> Admob:Initialized"), 1);
    EXPECT_EQ(Lines("QV >> Adapter: networka.MobileAds is initialized."), 1);
    EXPECT_EQ(Lines("QV >> Admob consent is send"), 1);
    EXPECT_TRUE(ads().isAdmobInitialized);

    // Completing the initialisation sets off the rest of the chain: both formats are set up, and
    // each loads one ad within the next frames.
    server().CompleteInit(AdNetwork::M);
    Frames(3);
    EXPECT_EQ(Lines("InitSuccess"), 1);
    EXPECT_EQ(Lines("Initial Inters AppLovin"), 1);
    EXPECT_EQ(Lines("Initial Reward AppLovin"), 1);
    EXPECT_EQ(Lines("Interstitial loaded"), 1);
    EXPECT_EQ(Lines("Rewarded ad loaded"), 1);
}

TEST_F(AdsManagerCreation, AnAdapterThatIsNotReadyIsLoggedAndNetworkAStaysDown) {
    // The status is set before Start because network A reports its adapters during start-up.
    services().networkA().SetAdapterStatuses(
        {{"networka.MobileAds", engine::NetworkA::AdapterState::NotReady, "Timeout."}});
    Start(kAllFormats);
    EXPECT_EQ(Lines("QV >> Adapter: Timeout. not ready.Name=networka.MobileAds"), 1);
    EXPECT_FALSE(ads().isAdmobInitialized);
    // With its adapter not ready, network A must not be asked for a rewarded video at all.
    EXPECT_EQ(log.Count("QV >> Admob:rad:LoadRequest"), 0);
}

TEST_F(AdsManagerCreation, MNetworkInitialisedOfflineSetsNothingUp) {
    SetOnline(false);
    Start(kAllFormats);
    // The initialisation itself still reports success when offline; it is the set-up of the two
    // formats that is left out.
    EXPECT_EQ(Lines("InitSuccess"), 1);
    EXPECT_EQ(Lines("Initial Inters AppLovin"), 0);
    EXPECT_EQ(Lines("Initial Reward AppLovin"), 0);
}

// The gate is strictly above 1024 MB and stops network A only.
struct GateCase {
    int memoryMB;
    Ads_Manager::AdType gate;
    const char* line;
};
class AdsManagerMemoryGate : public AdsFixture, public ::testing::WithParamInterface<GateCase> {};

// The gate decides whether network A loads and shows anything. At 1024 MB it is closed and at 1025
// MB it is open, and in both cases network M has to serve a rewarded video and an interstitial as
// usual.
TEST_P(AdsManagerMemoryGate, GatesNetworkAOnly) {
    const GateCase& c = GetParam();
    // Set before Start, because the gate is worked out during start-up and its log line is
    // expected right after.
    world->device().systemMemoryMB = c.memoryMB;
    Start(ConfigJson({R"("AdInter": true)", R"("AdmobIntertital": true)", R"("AdmobRewarded": true)",
                      R"("RewardedMaxMissAdmob": true)", R"("InterMaxMissAdmob": true)"}));
    EXPECT_EQ(Ads_Manager::adsStatus, c.gate);
    EXPECT_EQ(Lines(c.line), 1);
    const bool gated = c.gate == Ads_Manager::AdType::NoAds;
    EXPECT_EQ(log.Count("QV >> Admob:rad:LoadRequest"), gated ? 0 : 1);
    EXPECT_EQ(log.Count("QV >> Admob: inter ad :LoadRequest"), gated ? 0 : 1);

    // Network M still serves both formats.
    int paid = 0;
    ads().ShowRewardedVideo(Reward(paid));
    EXPECT_TRUE(ShowingIs(AdNetwork::M, AdFormat::Rewarded));
    server().FinishShowing();
    Frames(3);
    EXPECT_EQ(paid, 1);
    ads().ShowMaxInterstitial();
    EXPECT_TRUE(ShowingIs(AdNetwork::M, AdFormat::Interstitial));
    server().CloseShowing();
    Frames(3);

    // Starting on network A shows nothing and logs nothing while gated.
    engine::Log::Clear();
    // A gated call returns before it logs anything, so an empty log shows that the request never
    // got as far as network A.
    ads().ShowAdmobRewardedVideo(Reward(paid));
    ads().ShowAdmobInterstitial();
    if (gated) {
        EXPECT_EQ(Showing(), nullptr);
        EXPECT_TRUE(engine::Log::Lines().empty());
    } else {
        // The interstitial asked for second does not take the place of the rewarded video already
        // on screen.
        EXPECT_TRUE(ShowingIs(AdNetwork::A, AdFormat::Rewarded));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Memory, AdsManagerMemoryGate,
    ::testing::Values(GateCase{1024, Ads_Manager::AdType::NoAds,
                               "QV >> System Memory is less than or equal to 1024, Not Showing Ads"},
                      GateCase{1025, Ads_Manager::AdType::Ads,
                               "QV >> System Memory is greater than 1024, Showing Ads"},
                      GateCase{512, Ads_Manager::AdType::NoAds,
                               "QV >> System Memory is less than or equal to 1024, Not Showing Ads"}));

using AdsManagerNotice = AdsFixture;

TEST_F(AdsManagerNotice, OfflineRewardedRequestShowsTheNoticeForOneSecondAndNeverPays) {
    Start(ConfigJson({R"("AdmobRewarded": true)", R"("RewardedMaxMissAdmob": true)"}));
    // The connection goes after start-up, so the networks are set up and the missing video is due
    // to being offline alone.
    SetOnline(false);
    Frames(1);
    engine::Log::Clear();
    int paid = 0;
    ads().ShowRewardedVideo(Reward(paid));
    EXPECT_TRUE(notice().activeSelf());
    EXPECT_EQ(Showing(), nullptr);
    // The two waits check at 0.95 s and 1.05 s, one on each side of the one-second limit.
    Wait(0.95);
    EXPECT_TRUE(notice().activeSelf());
    Wait(0.1);
    EXPECT_FALSE(notice().activeSelf());
    // Coming back online must not revive the old request: for three more seconds nothing is
    // loaded, shown or paid for it.
    SetOnline(true);
    Wait(3);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(log.Count("Load Reward AppLovin"), 0) << "no load is requested offline";
    EXPECT_EQ(log.Count("QV >> Admob:rad:ShowCall"), 0);
    EXPECT_FALSE(Ads_Manager::NotifyReward) << "the offline request's callback is not kept";
}

// The first request would hide the notice at 1.0 s. The second comes at 0.5 s and moves that to
// 1.5 s, so the notice is still up at 1.4 s and gone at 1.55 s.
TEST_F(AdsManagerNotice, ASecondRequestRestartsTheFullSecond) {
    Start(ConfigJson());
    SetOnline(false);
    int paid = 0;
    ads().ShowRewardedVideo(Reward(paid));
    Wait(0.5);
    ads().ShowRewardedVideo(Reward(paid));
    Wait(0.9);  // 1.4 s after the first request
    EXPECT_TRUE(notice().activeSelf());
    Wait(0.15);
    EXPECT_FALSE(notice().activeSelf());
    // No hide call may be left waiting, since a leftover one would cut a later notice short.
    EXPECT_FALSE(ads().IsInvoking("DisanleNoAd"));
}

TEST_F(AdsManagerNotice, MMissShowsTheNoticeEvenWhenNetworkAThenShowsItsVideo) {
    Behave("M rewarded nofill");
    Start(ConfigJson({R"("AdmobRewarded": true)", R"("RewardedMaxMissAdmob": true)"}));
    int paid = 0;
    ads().ShowRewardedVideo(Reward(paid));
    // The notice goes up as soon as M misses and is not taken back when A has a video, so both are
    // present at once.
    EXPECT_TRUE(notice().activeSelf());
    EXPECT_TRUE(ShowingIs(AdNetwork::A, AdFormat::Rewarded));
    Wait(1.05);
    EXPECT_FALSE(notice().activeSelf());
}

using AdsManagerInterval = AdsFixture;

TEST_F(AdsManagerInterval, PassesAfterMoreThanFifteenSeconds) {
    Start(ConfigJson());
    engine::WallClock& clock = world->clock();
    EXPECT_TRUE(ads().isDealayCompleteForInterAds()) << "the first check of a run passes";
    const auto first = Ads_Manager::TimeForInterAds;
    clock.Advance(std::chrono::duration<double>(15.0));
    EXPECT_FALSE(ads().isDealayCompleteForInterAds()) << "exactly 15 s is not more than 15 s";
    EXPECT_EQ(Ads_Manager::TimeForInterAds, first) << "a failed check keeps the time stamp";
    // Brings the total to 15.1 s since the first check. This passes only because the failed check
    // at 15 s left the stamp alone; a moved stamp would leave just 0.1 s.
    clock.Advance(std::chrono::duration<double>(0.1));
    EXPECT_TRUE(ads().isDealayCompleteForInterAds());
    EXPECT_EQ(Ads_Manager::TimeForInterAds, clock.UtcNow());
    // Three checks give three lines, so the line is logged for a failed check as well.
    EXPECT_EQ(Lines("In Interval"), 3);
}

TEST_F(AdsManagerInterval, InterIntervalPrefOnePassesAlwaysWithoutALog) {
    Start(ConfigJson());
    world->prefs().SetInt("InterInterval", 1);
    // Stamps the present moment, so the interval has not passed and the two checks below can
    // succeed only through the preference.
    ads().setTime1ForInterAds();
    engine::Log::Clear();
    EXPECT_TRUE(ads().isDealayCompleteForInterAds());
    EXPECT_TRUE(ads().isDealayCompleteForInterAds());
    EXPECT_EQ(Lines("In Interval"), 0);
    world->prefs().SetInt("InterInterval", 2);
    // The value 2 does not skip the interval, and the clock has not moved since the stamp, so the
    // check fails.
    EXPECT_FALSE(ads().isDealayCompleteForInterAds());
}

// Placements: the show switch, then the network switch.
struct PlacementCase {
    // The name by which CallOp runs the placement; it also becomes the name of the test case.
    const char* op;
    const char* showKey;  // null: always shown
    const char* networkKey;
};
class AdsManagerPlacements : public AdsFixture, public ::testing::WithParamInterface<PlacementCase> {
protected:
    // Starts the game with the row's two switches set as asked, then runs the placement once on an
    // empty log. For a row without a show key, the show argument has no effect.
    void Run(bool show, bool onAdmob) {
        const PlacementCase& c = GetParam();
        std::vector<std::string> members = {R"("AdInter": true)", R"("AdmobIntertital": true)"};
        if (c.showKey) members.push_back("\"" + std::string(c.showKey) + "\": " + (show ? "true" : "false"));
        members.push_back("\"" + std::string(c.networkKey) + "\": " + (onAdmob ? "true" : "false"));
        Start(ConfigJson(members));
        engine::Log::Clear();
        // A false result fails the test here, so a placement that didn't run isn't mistaken for
        // one that chose to show nothing.
        ASSERT_TRUE(ads().CallOp(c.op));
    }
};

TEST_P(AdsManagerPlacements, ShowSwitchOffShowsNothing) {
    if (!GetParam().showKey) GTEST_SKIP() << "always shown";
    // Network A is switched on and can show an ad, so the show switch alone holds the placement
    // back.
    Run(false, true);
    EXPECT_EQ(Showing(), nullptr);
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_P(AdsManagerPlacements, NetworkSwitchChoosesTheNetwork) {
    Run(true, true);
    EXPECT_EQ(Lines("QV >> Admob:iad:ShowCall"), 1);
    EXPECT_TRUE(ShowingIs(AdNetwork::A, AdFormat::Interstitial));
}

TEST_P(AdsManagerPlacements, NetworkSwitchOffUsesNetworkM) {
    Run(true, false);
    EXPECT_EQ(Lines("Inters AppLovin Show Call"), 1);
    EXPECT_TRUE(ShowingIs(AdNetwork::M, AdFormat::Interstitial));
}

TEST_P(AdsManagerPlacements, NothingOffline) {
    // The placement first shows its ad while online, and the frames after the close leave time to
    // load another. The second call then differs from the first in the connection.
    Run(true, true);
    server().CloseShowing();
    Frames(3);
    SetOnline(false);
    engine::Log::Clear();
    ASSERT_TRUE(ads().CallOp(GetParam().op));
    EXPECT_EQ(Showing(), nullptr);
    // ShowAdmobInterstitial logs a line of its own when offline. An empty log therefore means that
    // the placement stopped before calling it.
    EXPECT_TRUE(engine::Log::Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Placements, AdsManagerPlacements,
    ::testing::Values(
        PlacementCase{"FirstMenuAd", "IsShowFirstIntertital", "AdmobIntertitalFirst"},
        PlacementCase{"SecondMenuAd", "IsShowSecondIntertital", "AdmobIntertitalSecond"},
        PlacementCase{"ThirdMenuAd", "IsShowThirdIntertital", "AdmobIntertitalThird"},
        PlacementCase{"FirstSplashAd", "IsShowFirstSplashIntertital", "AdmobIntertitalFirstSplash"},
        PlacementCase{"ProfileAd", "IsShowProfileIntertital", "AdmobIntertitalProfile"},
        PlacementCase{"DailyRewardAd", "IsShowDailyRewardIntertital", "AdmobIntertitalDailyReward"},
        PlacementCase{"RoyalPassAd", "IsShowRoyalPassIntertital", "AdmobIntertitalRoyalPass"},
        PlacementCase{"ShowTimerInterstitial", "IsShowTimerIntertital", "AdmobTimerIntertital"},
        PlacementCase{"ShowGenericInterstitial", nullptr, "AdmobGenericIntertital"}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.op); });

TEST_F(AdsManagerInterval, SecondSplashFollowsTheHoldersSceneValuesNotTheFetch) {
    // Load is used in place of Start so that the holder can be changed before the frames below
    // carry out the start-up and the fetch.
    Load(ConfigJson({R"("AdInter": true)", R"("AdmobIntertital": true)",
                     R"("IsShowSecSplashIntertital": false)", R"("AdmobIntertitalSecSplash": false)"}));
    holder().IsShowSecSplashIntertital = true;
    holder().AdmobIntertitalSecSplash = true;
    // The fetch brings false for both values, yet the holder's true must remain. The fetched ones
    // would have shown nothing, and network A's ad confirms that the network switch comes from the
    // holder too.
    Frames(6);
    EXPECT_TRUE(holder().IsShowSecSplashIntertital);
    ads().SecondSplashAd();
    EXPECT_TRUE(ShowingIs(AdNetwork::A, AdFormat::Interstitial));
}

}  // namespace
}  // namespace game::testing
