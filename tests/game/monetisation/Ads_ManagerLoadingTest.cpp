// Ads_Manager: loading on both networks: network M's back-off and its reset, network A's slot states
// and load time-out, and a second configuration fetch starting the networks again.
#include "game/monetisation/Ads_Manager.h"

#include "tests/game/monetisation/AdsTestWorld.h"

namespace game::testing {
namespace {

using engine::AdFormat;
using engine::AdNetwork;
using Status = Ads_Manager::AdLoadingStatus;

using AdsManagerBackOff = AdsFixture;

// The game time of each line equal to `text` logged while `seconds` pass in frames of `dt`.
std::vector<double> TimesOf(engine::World& world, const std::string& text, double seconds, float dt) {
    // Steps the world frame by frame and stamps each new matching line with the time after the
    // step, so a result is accurate to about one frame of dt.
    std::vector<double> times;
    // Starting at the present end of the log leaves out earlier lines, such as the first load
    // logged during Start. The log must not be cleared during the call, because this index counts
    // from its beginning.
    size_t seen = engine::Log::Lines().size();
    const double end = world.time().time + seconds;
    while (world.time().time < end) {
        world.Step(dt);
        const auto& lines = engine::Log::Lines();
        for (; seen < lines.size(); ++seen)
            if (lines[seen].text == text) times.push_back(world.time().time);
    }
    return times;
}

TEST_F(AdsManagerBackOff, RetriesWaitTwoFourEightSixteenThirtyTwoThenSixtyFourSeconds) {
    Behave("M rewarded error NoFill");
    Start(ConfigJson());
    ASSERT_EQ(Lines("Rewarded ad failed to load with error code: NoFill"), 1);
    EXPECT_EQ(ads().rewardedRetryAttempt, 1);
    // Taken after all of Start's frames, so it can be a few frames later than the failure itself;
    // the tolerance below allows for that.
    const double firstFailure = world->time().time;

    // The waits add up to 190 s. The extra second covers the frames that each request and its
    // answer add, about 0.35 s over seven retries.
    const std::vector<double> loads =
        TimesOf(*world, "Load Reward AppLovin", 2 + 4 + 8 + 16 + 32 + 64 + 64 + 1, kDt);
    ASSERT_EQ(loads.size(), 7u);
    // The wait doubles with each failure up to 64 s and then stays there, so the seventh retry
    // waits 64 s again and not 128 s.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    double previous = firstFailure;
    for (size_t i = 0; i < loads.size(); ++i) {
        // The failure answers one frame after its load request.
        EXPECT_NEAR(loads[i] - previous, expected[i], 2.5 * kDt) << "retry " << i + 1;
        previous = loads[i] + kDt;
    }
    // The first failure and seven failed retries make 8: the counter goes on rising after the wait
    // has reached its limit.
    EXPECT_EQ(ads().rewardedRetryAttempt, 8);
}

TEST_F(AdsManagerBackOff, OneSuccessResetsTheWaitToTwoSeconds) {
    Behave("M rewarded error NetworkTimeout");
    Start(ConfigJson());
    // Retries come about 2, 6 and 14 s after the first failure; the extra half second lets the
    // third one fail too, giving four failures in all.
    Wait(2 + 4 + 8 + 0.5);  // three more failures
    ASSERT_EQ(ads().rewardedRetryAttempt, 4);
    Behave("M rewarded fill");
    // The fourth failure has already scheduled a 16 s wait, and setting the network to fill does
    // not shorten it.
    Wait(16.5);
    ASSERT_EQ(Lines("Rewarded ad loaded"), 1);
    EXPECT_EQ(ads().rewardedRetryAttempt, 0);

    // The next failure (the reload after a shown video) waits 2 s again.
    Behave("M rewarded error NoFill");
    int paid = 0;
    ads().ShowRewardedVideo(Reward(paid));
    // The reload follows the end of the video, so the failing answer had to be set before this
    // call.
    server().FinishShowing();
    Frames(3);
    ASSERT_EQ(ads().rewardedRetryAttempt, 1);
    // A 2.5 s window holds exactly one retry if the wait is back at 2 s; without the reset the
    // count would have gone on from 4 and the wait would be 32 s.
    const std::vector<double> loads = TimesOf(*world, "Load Reward AppLovin", 2.5, kDt);
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdsManagerBackOff, InterstitialsBackOffTooButOnlyWhileAdInterIsOn) {
    Behave("M interstitial error NoFill");
    Start(ConfigJson({R"("AdInter": true)"}));
    EXPECT_EQ(ads().interstitialRetryAttempt, 1);
    // Just over the first 2 s wait: the second load is requested and fails, which schedules the
    // next retry 4 s later.
    Wait(2.2);
    EXPECT_EQ(Lines("Load Inters AppLovin"), 2);
    EXPECT_EQ(ads().interstitialRetryAttempt, 2);
    // The retry is already scheduled when the switch goes off, so the switch has to be read when
    // the wait ends. The 5 s below cover the 4 s wait.
    holder().AdInter = false;
    Wait(5);
    EXPECT_EQ(Lines("Load Inters AppLovin"), 2) << "a retry with AdInter off requests nothing";
}

TEST_F(AdsManagerBackOff, DisplayFailureReloadsAtOnce) {
    Behave("M rewarded display-fail AdDisplayFailed");
    Start(ConfigJson());
    int paid = 0;
    ads().ShowRewardedVideo(Reward(paid));
    Frames(3);
    EXPECT_EQ(Lines("Rewarded ad failed to display with error code: AdDisplayFailed"), 1);
    // One load came from Start and one from the display failure. Only three frames, 0.15 s, have
    // passed, so the reload did not go through the 2 s back-off.
    EXPECT_EQ(Lines("Load Reward AppLovin"), 2);
    EXPECT_EQ(paid, 0);
}

using AdsManagerAdmobSlots = AdsFixture;

TEST_F(AdsManagerAdmobSlots, SlotStatesFollowLoadOpenAndClose) {
    Start(ConfigJson({R"("AdmobRewarded": true)", R"("AdmobIntertital": true)"}));
    EXPECT_EQ(Ads_Manager::rAdStatus, Status::Loaded);
    EXPECT_EQ(Ads_Manager::iAdStatus, Status::Loaded);
    EXPECT_EQ(Lines("QV >> Admob: Rewarded Ad loaded."), 1);
    EXPECT_EQ(Lines("QV >> Admob:Interstitial Ad loaded."), 1);

    ads().ShowAdmobInterstitial();
    Frames(1);
    // The slot is empty as soon as the ad opens, but no load starts until the ad closes.
    EXPECT_EQ(Ads_Manager::iAdStatus, Status::NotLoaded);
    EXPECT_EQ(Lines("QV >> Admob:Interstitial Ad open."), 1);
    EXPECT_EQ(Lines("QV >> Admob:Interstitial Ad recorded an impression."), 1);
    EXPECT_EQ(log.Count("QV >> Admob: inter ad :LoadRequest"), 1) << "nothing replaces the ad on screen";
    server().CloseShowing();
    Frames(1);
    EXPECT_EQ(Lines("QV >> Admob: Interstitial Ad closed."), 1);
    EXPECT_EQ(Lines("QV >> Admob:Interstitial Ad Destroyed."), 1);
    // The frame that delivers the closing event also destroys the old ad and requests the next;
    // its answer comes one frame later.
    EXPECT_EQ(Ads_Manager::iAdStatus, Status::Loading);
    Frames(1);
    EXPECT_EQ(Ads_Manager::iAdStatus, Status::Loaded);
    EXPECT_TRUE(Ads_Manager::OppenApp_Not_Shown);
}

TEST_F(AdsManagerAdmobSlots, NoInventoryWaitsForTheNextShowAttempt) {
    Behave("A rewarded error \"Internal error\"");
    Start(ConfigJson({R"("AdmobRewarded": true)"}));
    EXPECT_EQ(Ads_Manager::rAdStatus, Status::NoInventory);
    EXPECT_EQ(Lines("QV >> Admob: Rewarded Ad failed to load with error: Internal error"), 1);
    Wait(100);
    EXPECT_EQ(log.Count("QV >> Admob:rad:LoadRequest"), 1) << "network A has no retry timer";
    Behave("A rewarded fill");
    int paid = 0;
    // This show finds no ad and displays nothing: it starts the load that makes a later show
    // possible.
    ads().ShowAdmobRewardedVideo(Reward(paid));
    EXPECT_EQ(Lines("QV >> Admob: Rewarded Ad No Inventory."), 1);
    EXPECT_EQ(log.Count("QV >> Admob:rad:LoadRequest"), 2);
    Frames(2);
    EXPECT_EQ(Ads_Manager::rAdStatus, Status::Loaded);
}

TEST_F(AdsManagerAdmobSlots, ALoadThatNeverAnswersGivesUpAfterThirtySeconds) {
    Behave("A rewarded hang");
    Behave("A interstitial hang");
    Start(ConfigJson({R"("AdmobRewarded": true)", R"("AdmobIntertital": true)"}));
    ASSERT_EQ(Ads_Manager::rAdStatus, Status::Loading);
    world->time().timeScale = 0;  // a paused game does not stop the time-out
    // With the 0.3 s of Start this ends at about 29.8 s, just before the limit; the 0.6 s further
    // on passes it.
    Wait(29.5);                   // the loads were requested within the first frames
    EXPECT_EQ(Ads_Manager::rAdStatus, Status::Loading);
    EXPECT_EQ(Ads_Manager::iAdStatus, Status::Loading);
    Wait(0.6);
    EXPECT_EQ(Ads_Manager::rAdStatus, Status::NoInventory);
    EXPECT_EQ(Ads_Manager::iAdStatus, Status::NoInventory);
    EXPECT_EQ(Lines("QV >> Admob: Rewarded Ad load timed out."), 1);
    EXPECT_EQ(Lines("QV >> Admob:Interstitial Ad load timed out."), 1);

    // The next show attempt asks again.
    Behave("A rewarded fill");
    int paid = 0;
    ads().ShowAdmobRewardedVideo(Reward(paid));
    Frames(2);
    EXPECT_EQ(Ads_Manager::rAdStatus, Status::Loaded);
}

TEST_F(AdsManagerAdmobSlots, AnAnswerAfterTheTimeOutIsDropped) {
    // The answer is due at 40 s, 10 s after the manager gives up. The two waits stop at about 30.5
    // s and 40.5 s, on either side of its arrival.
    Behave("A rewarded delay 40");
    Start(ConfigJson({R"("AdmobRewarded": true)"}));
    Wait(30.2);
    ASSERT_EQ(Ads_Manager::rAdStatus, Status::NoInventory);
    Wait(10);
    EXPECT_EQ(Ads_Manager::rAdStatus, Status::NoInventory);
    // A late answer must neither log a load nor fill the slot, which has already been given up and
    // may be requested again.
    EXPECT_EQ(Lines("QV >> Admob: Rewarded Ad loaded."), 0);
    EXPECT_FALSE(ads().IsRewardedAdAvailable());
}

using AdsManagerRestart = AdsFixture;

// Each completed fetch starts the networks again; the handlers must still hear each event once.
TEST_F(AdsManagerRestart, ASecondFetchDoesNotDoubleHandlersRewardsOrRetries) {
    Start(ConfigJson({R"("AdInter": true)"}));
    // A second fetch on the same running manager repeats the network start without a new scene.
    services().remoteConfig().FetchConfigs({}, {});
    Frames(6);
    ASSERT_EQ(Lines("Using remote configuration values."), 2);
    EXPECT_EQ(Lines("InitSuccess"), 2);
    EXPECT_EQ(Lines("Initial Reward AppLovin"), 2);
    engine::NetworkM& m = services().networkM();
    // After two starts each event still has one subscriber. A second one would run the handler
    // twice per event, paying a reward twice and scheduling two retries for one failure.
    EXPECT_EQ(m.rewarded.onReceivedReward.SubscriberCount(), 1);
    EXPECT_EQ(m.rewarded.onLoadFailed.SubscriberCount(), 1);
    EXPECT_EQ(m.interstitial.onHidden.SubscriberCount(), 1);
    EXPECT_EQ(m.onSdkInitialized.SubscriberCount(), 1);

    int paid = 0;
    ads().ShowRewardedVideo(Reward(paid));
    Behave("M rewarded error NoFill");
    server().FinishShowing();
    Frames(3);  // paid, then the reload after the video fails
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Lines("Rewarded ad received reward"), 1);
    ASSERT_EQ(ads().rewardedRetryAttempt, 1);
    // The log is emptied so that the count below covers the retry alone; 2.2 s holds the 2 s retry
    // but not the 4 s one after it.
    engine::Log::Clear();
    Wait(2.2);
    EXPECT_EQ(Lines("Load Reward AppLovin"), 1) << "one retry per failure";
    EXPECT_EQ(ads().rewardedRetryAttempt, 2);
}

TEST_F(AdsManagerRestart, TheManagerGoneLeavesNoHandlerBehind) {
    Start(ConfigJson({R"("AdInter": true)", R"("AdmobRewarded": true)"}));
    // The manager is destroyed at once and the counts are read without a frame between, so its own
    // teardown has to remove the handlers.
    world->DestroyImmediate(world->FindPath("AdsManager"));
    engine::NetworkM& m = services().networkM();
    EXPECT_EQ(m.rewarded.onReceivedReward.SubscriberCount(), 0);
    EXPECT_EQ(m.onSdkInitialized.SubscriberCount(), 0);
    EXPECT_EQ(Ads_Manager::instance.Get(), nullptr);
    EXPECT_EQ(Ads_Manager::rAdStatus, Status::NotLoaded) << "the run's shared state ends with its manager";
    // Frames still run after the manager is gone, so an event or timer that reached the destroyed
    // object would show up here.
    Frames(5);
}

}  // namespace
}  // namespace game::testing
