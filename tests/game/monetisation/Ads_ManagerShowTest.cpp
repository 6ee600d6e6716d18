// Ads_Manager: showing full-screen ads: the fallback between the networks in every switch
// combination, and the reward contract.
#include "game/monetisation/Ads_Manager.h"

#include <optional>

#include "engine/ui/Ui.h"
#include "tests/game/monetisation/AdsTestWorld.h"

namespace game::testing {
namespace {

using engine::AdFormat;
using engine::AdNetwork;

// One row of the table: the request, the two fallback switches, which networks have an ad, and the
// expected outcome. A call counts even if that network has nothing to show, so RewardedFromM_MToA
// expects 1 and 1 with nothing shown.
struct FallbackCase {
    const char* name;
    AdFormat format;
    AdNetwork start;
    bool mToA;  // RewardedMaxMissAdmob / InterMaxMissAdmob
    bool aToM;  // RewardedAdmobMissMax / InterAdmobMissMax
    bool mHasAd;
    bool aHasAd;
    int mCalls;  // show calls logged by each network
    int aCalls;
    // Empty means that no ad may be on screen after the request, and then the reward counter must
    // stay at 0.
    std::optional<AdNetwork> shown;
};

class AdsManagerFallback : public AdsFixture, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(AdsManagerFallback, EachNetworkIsTriedAtMostOncePerRequest) {
    const FallbackCase& c = GetParam();
    const bool rewarded = c.format == AdFormat::Rewarded;
    const std::string format = rewarded ? "rewarded" : "interstitial";
    // No-fill has to be set before Start, because start-up already loads the first ads. Set later,
    // it would leave a loaded ad behind and the row would test the wrong stock.
    if (!c.mHasAd) Behave("M " + format + " nofill");
    if (!c.aHasAd) Behave("A " + format + " nofill");
    const std::string mToA = rewarded ? "RewardedMaxMissAdmob" : "InterMaxMissAdmob";
    const std::string aToM = rewarded ? "RewardedAdmobMissMax" : "InterAdmobMissMax";
    // The format switches are on in each row, so the two fallback switches are the only
    // configuration that differs between rows.
    Start(ConfigJson({R"("AdInter": true)", R"("AdmobIntertital": true)", R"("AdmobRewarded": true)",
                      "\"" + mToA + "\": " + (c.mToA ? "true" : "false"),
                      "\"" + aToM + "\": " + (c.aToM ? "true" : "false")}));
    // Drops the lines logged during start-up, so the show calls counted below belong to this one
    // request.
    engine::Log::Clear();
    int paid = 0;
    // Exactly one of these four conditions holds for a row, so a single request is made. The
    // interstitial calls take no callback, which is why paid can't move for them.
    if (rewarded && c.start == AdNetwork::M) ads().ShowRewardedVideo(Reward(paid));
    if (rewarded && c.start == AdNetwork::A) ads().ShowAdmobRewardedVideo(Reward(paid));
    if (!rewarded && c.start == AdNetwork::M) ads().ShowMaxInterstitial();
    if (!rewarded && c.start == AdNetwork::A) ads().ShowAdmobInterstitial();

    // With both switches on and no ads, M misses and passes to A, and A's miss must not go back to
    // M. The counts stay at 1 and 1; a second M call would mean the two fallbacks chase each
    // other.
    EXPECT_EQ(Lines(rewarded ? "Reward AppLovin Show Call" : "Inters AppLovin Show Call"), c.mCalls);
    EXPECT_EQ(Lines(rewarded ? "QV >> Admob:rad:ShowCall" : "QV >> Admob:iad:ShowCall"), c.aCalls);
    if (c.shown) {
        EXPECT_TRUE(ShowingIs(*c.shown, c.format));
        server().FinishShowing();
    } else {
        EXPECT_EQ(Showing(), nullptr);
    }
    // The networks' events reach the game in later frames, so the reward is checked after a few
    // have run. The wait also gives an unwanted payment time to appear in rows that expect 0.
    Frames(3);
    EXPECT_EQ(paid, rewarded && c.shown ? 1 : 0);
}

constexpr AdFormat R = AdFormat::Rewarded;
constexpr AdFormat I = AdFormat::Interstitial;
constexpr AdNetwork M = AdNetwork::M;
constexpr AdNetwork A = AdNetwork::A;
constexpr std::optional<AdNetwork> kNone = std::nullopt;

// name, format, start, M miss -> A, A miss -> M, M has an ad, A has an ad, M calls, A calls, shown
INSTANTIATE_TEST_SUITE_P(
    Switches, AdsManagerFallback,
    ::testing::Values(
        FallbackCase{"RewardedFromM_NoFallback", R, M, false, false, false, false, 1, 0, kNone},
        FallbackCase{"RewardedFromM_MToA", R, M, true, false, false, false, 1, 1, kNone},
        FallbackCase{"RewardedFromM_AToM", R, M, false, true, false, false, 1, 0, kNone},
        FallbackCase{"RewardedFromM_Both", R, M, true, true, false, false, 1, 1, kNone},
        FallbackCase{"RewardedFromA_NoFallback", R, A, false, false, false, false, 0, 1, kNone},
        FallbackCase{"RewardedFromA_MToA", R, A, true, false, false, false, 0, 1, kNone},
        FallbackCase{"RewardedFromA_AToM", R, A, false, true, false, false, 1, 1, kNone},
        FallbackCase{"RewardedFromA_Both", R, A, true, true, false, false, 1, 1, kNone},
        FallbackCase{"RewardedFromM_FallsToAsAd", R, M, true, true, false, true, 1, 1, A},
        FallbackCase{"RewardedFromM_SwitchOffKeepsAsAd", R, M, false, true, false, true, 1, 0, kNone},
        FallbackCase{"RewardedFromA_FallsToMsAd", R, A, true, true, true, false, 1, 1, M},
        FallbackCase{"RewardedFromM_OwnAd", R, M, true, true, true, true, 1, 0, M},
        FallbackCase{"InterFromM_NoFallback", I, M, false, false, false, false, 1, 0, kNone},
        FallbackCase{"InterFromM_MToA", I, M, true, false, false, false, 1, 1, kNone},
        FallbackCase{"InterFromM_AToM", I, M, false, true, false, false, 1, 0, kNone},
        FallbackCase{"InterFromM_Both", I, M, true, true, false, false, 1, 1, kNone},
        FallbackCase{"InterFromA_NoFallback", I, A, false, false, false, false, 0, 1, kNone},
        FallbackCase{"InterFromA_MToA", I, A, true, false, false, false, 0, 1, kNone},
        FallbackCase{"InterFromA_AToM", I, A, false, true, false, false, 1, 1, kNone},
        FallbackCase{"InterFromA_Both", I, A, true, true, false, false, 1, 1, kNone},
        FallbackCase{"InterFromM_FallsToAsAd", I, M, true, true, false, true, 1, 1, A},
        FallbackCase{"InterFromA_FallsToMsAd", I, A, true, true, true, false, 1, 1, M},
        FallbackCase{"InterFromA_SwitchOffKeepsMsAd", I, A, true, false, true, false, 0, 1, kNone}),
    [](const ::testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

// Whatever stops the fallback after one round must be reset for the next request. State left over
// from the first pass would show up in the second or third as a missing call or an extra one.
TEST_F(AdsFixture, BothSwitchesOnEndsEveryLaterRequestToo) {
    Behave("M rewarded nofill");
    Behave("A rewarded nofill");
    Start(ConfigJson(
        {R"("AdmobRewarded": true)", R"("RewardedMaxMissAdmob": true)", R"("RewardedAdmobMissMax": true)"}));
    int paid = 0;
    for (int i = 0; i < 3; ++i) {
        // Clearing inside the loop makes the expected 1 a count per request; without it the second
        // pass would read 2.
        engine::Log::Clear();
        ads().ShowRewardedVideo(Reward(paid));
        EXPECT_EQ(Lines("Reward AppLovin Show Call"), 1);
        EXPECT_EQ(Lines("QV >> Admob:rad:ShowCall"), 1);
        Frames(2);
    }
    EXPECT_EQ(paid, 0);
}

using AdsManagerRewards = AdsFixture;

// Sets the switch from M to A and not the one from A to M. A miss on M can therefore end in a
// video from A, while a request that starts on A stops there.
const std::string kRewardedBoth =
    ConfigJson({R"("AdInter": true)", R"("AdmobRewarded": true)", R"("RewardedMaxMissAdmob": true)"});

TEST_F(AdsManagerRewards, AVideoWatchedToTheEndPaysOnceAndOneLeftEarlyNever) {
    // Two videos run in a row with separate counters, so a payment that goes to the wrong request
    // is seen as well as a missing or repeated one.
    Start(kRewardedBoth);
    int watched = 0;
    int left = 0;
    world->time().timeScale = 0;  // the game pauses behind the video
    ads().ShowRewardedVideo(Reward(watched));
    EXPECT_EQ(Lines("Reward AppLovin Will Display"), 1);
    // The flag is up while the full-screen video is showing.
    EXPECT_TRUE(Ads_Manager::OppenApp_Not_Shown);
    EXPECT_EQ(watched, 0) << "the reward comes from a network event, never from the request";
    server().FinishShowing();
    // One frame is enough to deliver the events, run the callback and set the time scale back from
    // 0 to 1.
    Frames(1);
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(world->time().timeScale, 1.0f);
    EXPECT_FALSE(Ads_Manager::NotifyReward) << "cleared when it runs";
    Frames(2);

    ads().ShowRewardedVideo(Reward(left));
    // CloseShowing leaves the video before its end and FinishShowing plays it through, so here a
    // closing event comes without a reward.
    server().CloseShowing();
    Frames(3);
    EXPECT_EQ(left, 0);
    // Still 1: closing the second video must not run the first request's callback again.
    EXPECT_EQ(watched, 1);
    // Counts both videos. Without it, left == 0 could also mean that the second video was never
    // shown on network M.
    EXPECT_EQ(Lines("Rewarded ad dismissed"), 2);
}

// The network reporting a reward twice pays once, on either network.
class AdsManagerRewardTwice : public AdsFixture, public ::testing::WithParamInterface<AdNetwork> {};

TEST_P(AdsManagerRewardTwice, PaysOnce) {
    // With M empty, the same ShowRewardedVideo call falls through to A, so one test body covers
    // both networks.
    if (GetParam() == AdNetwork::A) Behave("M rewarded nofill");
    Start(kRewardedBoth);
    int paid = 0;
    ads().ShowRewardedVideo(Reward(paid));
    ASSERT_TRUE(ShowingIs(GetParam(), AdFormat::Rewarded));
    // Must come before FinishShowing, which is the step that produces the reward events.
    server().SetRewardTwice();
    server().FinishShowing();
    Frames(2);
    EXPECT_EQ(paid, 1);
    const char* rewardLine = GetParam() == AdNetwork::M
                                 ? "Rewarded ad received reward"
                                 : "QV >> give reward to user after watching Rewarded Ad";
    // Shows that both reports reached the game, so the single payment comes from dropping the
    // duplicate and not from a network that reported once.
    EXPECT_EQ(Lines(rewardLine), 2) << "the network reported it twice";
}

INSTANTIATE_TEST_SUITE_P(Networks, AdsManagerRewardTwice, ::testing::Values(AdNetwork::M, AdNetwork::A),
                         [](const auto& info) { return std::string(engine::AdNetworkName(info.param)); });

// The callback is tied to a component of the button. The button is destroyed while the video
// plays, so when the reward arrives its owner is gone and the callback must be skipped, even
// though the video was watched to the end.
TEST_F(AdsManagerRewards, ADestroyedOwnerIsNotPaid) {
    Start(kRewardedBoth);
    engine::GameObject* button = world->CreateObject("RewardButton");
    int paid = 0;
    ads().ShowRewardedVideo(RewardUserDelegate(button->AddComponent<engine::Canvas>(), [&paid] { ++paid; }));
    world->DestroyImmediate(button);
    server().FinishShowing();
    Frames(2);
    EXPECT_EQ(paid, 0);
}

// A reward that arrives after a newer request pays the request its ad was shown for.
TEST_F(AdsManagerRewards, ALateRewardPaysItsOwnRequest) {
    Start(kRewardedBoth);
    int first = 0;
    int second = 0;
    // No frame runs between the end of this video and the second request, so the first reward is
    // still on its way when the newer callback is handed over.
    ads().ShowRewardedVideo(Reward(first));
    ASSERT_TRUE(ShowingIs(AdNetwork::M, AdFormat::Rewarded));
    server().FinishShowing();
    // Before the network's events reach the game, the player asks again: network M has nothing
    // loaded, so network A shows.
    ads().ShowRewardedVideo(Reward(second));
    ASSERT_TRUE(ShowingIs(AdNetwork::A, AdFormat::Rewarded));
    Frames(2);
    // The newest callback is the second one, yet the first is paid: the reward follows the ad it
    // was earned on, not the latest request.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    server().CloseShowing();
    Frames(2);
    EXPECT_EQ(second, 0) << "the second video was left early";
}

// Network M's events name the unit, not the ad: a video that reloaded while the last one played is
// not shown until the last one's events are in, so its reward cannot go to the next request.
TEST_F(AdsManagerRewards, ALateNetworkMRewardIsNotHandedToTheNextVideo) {
    Start(kRewardedBoth);
    int first = 0;
    int second = 0;
    int third = 0;
    ads().ShowRewardedVideo(Reward(first));
    ASSERT_TRUE(ShowingIs(AdNetwork::M, AdFormat::Rewarded));
    ads().LoadRewardedVideo();  // a retry that lands while the video plays
    Frames(2);
    // Proves that network M has a video ready. The fall to network A below is then caused by the
    // events still outstanding, not by an empty M.
    ASSERT_TRUE(services().networkM().IsRewardedAdReady("sim-m-rewarded"));
    server().FinishShowing();
    ads().ShowRewardedVideo(Reward(second));
    EXPECT_TRUE(ShowingIs(AdNetwork::A, AdFormat::Rewarded));
    // Delivers the first video's events while A's video is still on screen, so first is paid and
    // second is not.
    Frames(2);
    EXPECT_EQ(first, 1);
    server().CloseShowing();
    Frames(2);
    EXPECT_EQ(second, 0);
    ads().ShowRewardedVideo(Reward(third));
    ASSERT_TRUE(ShowingIs(AdNetwork::M, AdFormat::Rewarded))
        << "the reloaded video shows once the last one closed";
    server().FinishShowing();
    Frames(2);
    EXPECT_EQ(third, 1);
    // Checked again after the third payment: each reward went to its own request, and the second,
    // left early, earned nothing.
    EXPECT_EQ(first + second, 1);
}

// Real networks report the reward before or after the video's closing event: either way the video's
// own request is paid once, and a later request is never paid the earlier video's reward.
TEST_F(AdsManagerRewards, ARewardAfterTheCloseStillPaysItsOwnRequestOnce) {
    // Makes network M send the reward some time after the closing event, the order in which a
    // request is easily forgotten too soon.
    Behave("M rewarded reward-after-close 1");
    Start(kRewardedBoth);
    int first = 0;
    int second = 0;
    ads().ShowRewardedVideo(Reward(first));
    ASSERT_TRUE(ShowingIs(AdNetwork::M, AdFormat::Rewarded));
    ads().LoadRewardedVideo();  // the next video is ready while the reward is still on its way
    Frames(2);
    server().FinishShowing();
    // Two frames bring the closing event but not yet the reward, so the request is closed and
    // unpaid at this point.
    Frames(2);
    EXPECT_EQ(Lines("Rewarded ad dismissed"), 1);
    EXPECT_EQ(first, 0) << "closed, the reward not in yet";
    ads().ShowRewardedVideo(Reward(second));
    EXPECT_FALSE(ShowingIs(AdNetwork::M, AdFormat::Rewarded))
        << "network M waits for the last video's reward";
    // Network A may have taken the second request. Closing its video early frees the screen and
    // earns nothing, so second has to stay 0.
    if (Showing()) server().CloseShowing();
    Wait(1.5f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    int third = 0;
    ads().ShowRewardedVideo(Reward(third));
    EXPECT_TRUE(ShowingIs(AdNetwork::M, AdFormat::Rewarded)) << "free again once the reward came";
    server().FinishShowing();
    // The delayed reward still applies to this third video, so a wait is needed here where a
    // couple of frames would do elsewhere.
    Wait(1.5f);
    EXPECT_EQ(third, 1);
    EXPECT_EQ(first, 1);
}

// At the close the manager can't know whether a reward is still coming, so it holds the request
// for kLateRewardSeconds. The extra second here moves past that limit, after which the request is
// given up and network M may show again.
TEST_F(AdsManagerRewards, AVideoLeftEarlyWaitsABoundedTimeAndPaysNothing) {
    Start(kRewardedBoth);
    int left = 0;
    ads().ShowRewardedVideo(Reward(left));
    ASSERT_TRUE(ShowingIs(AdNetwork::M, AdFormat::Rewarded));
    server().CloseShowing();
    Wait(float(Ads_Manager::kLateRewardSeconds) + 1);
    EXPECT_EQ(Lines("Rewarded ad: no reward came after the close; the request is not paid"), 1);
    int next = 0;
    // The next video on M is shown and paid as usual, and left stays 0: the abandoned request
    // doesn't collect the later reward.
    ads().ShowRewardedVideo(Reward(next));
    ASSERT_TRUE(ShowingIs(AdNetwork::M, AdFormat::Rewarded));
    server().FinishShowing();
    Frames(2);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(next, 1);
}

// The first request finds nothing on A and has no switch leading to M, so only its stored callback
// remains. The second request must replace that callback, or the video shown for it would pay the
// older one.
TEST_F(AdsManagerRewards, OnlyTheLatestRequestCanBePaid) {
    Behave("A rewarded nofill");
    Start(kRewardedBoth);
    int older = 0;
    int newer = 0;
    // Network A stores the callback before it knows whether it has a video.
    ads().ShowAdmobRewardedVideo(Reward(older));
    EXPECT_EQ(Showing(), nullptr);
    ads().ShowRewardedVideo(Reward(newer));
    server().FinishShowing();
    Frames(2);
    EXPECT_EQ(older, 0);
    EXPECT_EQ(newer, 1);
}

TEST_F(AdsManagerRewards, NoVideoAnywhereNeverPays) {
    Behave("M rewarded nofill");
    Start(ConfigJson({R"("AdmobRewarded": true)"}));  // no fallback switch
    int paid = 0;
    ads().ShowRewardedVideo(Reward(paid));
    EXPECT_EQ(Lines("Reward AppLovin Not Loaded"), 1);
    EXPECT_TRUE(notice().activeSelf());
    EXPECT_EQ(Showing(), nullptr);
    // Leaves several seconds for a video that loads late; it must neither show nor pay for the
    // request that missed.
    Wait(5);
    EXPECT_EQ(paid, 0);
    // One load comes from start-up and at least one more from the miss. The check is a minimum, so
    // further loads during the wait don't fail it.
    EXPECT_GE(Lines("Load Reward AppLovin"), 2) << "the miss asks network M for a video";
}

using AdsManagerInterReward = AdsFixture;

TEST_F(AdsManagerInterReward, PaysOnceBeforeInterstitialDismissed) {
    Start(ConfigJson({R"("AdInter": true)"}));
    int paid = 0;
    // A null owner is not treated as a destroyed one, so this callback runs. It writes its own log
    // line, which lets the payment be placed between the manager's lines.
    ads().ShowInterstitial(RewardUserDelegate(nullptr, [&paid] {
        ++paid;
        engine::Log::Info("test: paid");
    }));
    // The flag marks the interstitial on screen as one that pays. It has to be cleared at the
    // dismissal, or the next plain interstitial would pay too.
    EXPECT_TRUE(Ads_Manager::interReward);
    EXPECT_TRUE(ShowingIs(AdNetwork::M, AdFormat::Interstitial));
    world->time().timeScale = 0;
    server().CloseShowing();  // an interstitial pays when dismissed, watched or not
    Frames(1);
    EXPECT_EQ(paid, 1);
    const int given = LineIndex("Give Reward On Inter Dismissed");
    const int paidAt = LineIndex("test: paid");
    const int dismissed = LineIndex("Interstitial dismissed");
    // A line that isn't found could give an index below paidAt and pass the comparison that
    // follows, so its presence is checked first.
    ASSERT_GE(given, 0);
    EXPECT_LT(given, paidAt);
    EXPECT_LT(paidAt, dismissed);
    EXPECT_FALSE(Ads_Manager::interReward);
    EXPECT_EQ(world->time().timeScale, 1.0f);

    // The next plain interstitial pays nothing.
    Frames(2);
    ads().ShowMaxInterstitial();
    server().CloseShowing();
    Frames(2);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdsManagerInterReward, NotReadyNeverPaysAndIgnoresAdInter) {
    Behave("M interstitial nofill");
    Start(ConfigJson());  // AdInter off: ShowInterstitial does not look at it
    int paid = 0;
    ads().ShowInterstitial(Reward(paid));
    EXPECT_EQ(Lines("Rewarded Inters AppLovin Not Loaded"), 1);
    // A request that shows nothing must not leave the flag set, since the next interstitial to be
    // dismissed would then pay for it.
    EXPECT_FALSE(Ads_Manager::interReward);
    Frames(5);
    EXPECT_EQ(paid, 0);
}

TEST_F(AdsManagerInterReward, ADisplayFailureDoesNotPayTheNextInterstitial) {
    Start(ConfigJson({R"("AdInter": true)"}));
    // Set after Start, so the interstitial has loaded normally and just its display fails.
    Behave("M interstitial display-fail");
    int paid = 0;
    ads().ShowInterstitial(Reward(paid));
    // The failure arrives as an event, so frames must run before the flag can be expected to be
    // down.
    Frames(3);
    EXPECT_EQ(Lines("Interstitial failed to display with error code: AdDisplayFailed"), 1);
    EXPECT_FALSE(Ads_Manager::interReward);
    Behave("M interstitial display-ok");
    ads().ShowMaxInterstitial();
    ASSERT_TRUE(ShowingIs(AdNetwork::M, AdFormat::Interstitial));
    // The plain interstitial is shown and ended properly. Had the failed request left its flag or
    // callback behind, this dismissal would have paid it.
    server().FinishShowing();
    Frames(2);
    EXPECT_EQ(paid, 0);
}

TEST_F(AdsManagerInterReward, OfflineOrAdInterOffShowsNoInterstitialSilently) {
    Start(ConfigJson({R"("AdmobIntertital": true)"}));
    engine::Log::Clear();
    ads().ShowMaxInterstitial();  // AdInter off
    SetOnline(false);
    ads().ShowMaxInterstitial();
    // Network M's path leaves no line in either state, while network A's call below does log that
    // it is offline.
    EXPECT_TRUE(engine::Log::Lines().empty());
    ads().ShowAdmobInterstitial();
    EXPECT_EQ(Lines("QV >> Admob:iad:ShowCall:Offline"), 1);
    EXPECT_EQ(Showing(), nullptr);
}

}  // namespace
}  // namespace game::testing
