/*
 * Tests NetworkM, a client that reports through event groups shared by a whole ad format instead
 * of handing out ad objects. Callers name an ad by its unit id in every load, show and query, and
 * each event carries that id back. The fixture initialises the network first, then tests subscribe
 * to a group, make requests and pump AdServerSim to let queued events out. Readiness belongs to a
 * unit: a successful load sets it and a show clears it.
 */
#include "engine/services/ads/NetworkM.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

using ErrorInfo = NetworkM::ErrorInfo;
using AdInfo = NetworkM::AdInfo;

struct NetworkMFixture : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so every one of them starts with an
    // initialised network and now at 0.1. The initialised event has already gone by then, so it
    // has to be tested without this fixture.
    NetworkMFixture() {
        network.SetSdkKey("sdk-key");
        network.InitializeSdk();
        Frame();
    }
    void Frame(double dt = 0.1) {
        now += dt;
        sim.Pump(now);
    }
    // Handlers attach to the group and hear every unit in it, so each entry includes the unit id.
    // Call it once per group and network: every extra subscription would record each event again.
    void Watch(NetworkM::FullScreenAdEvents& events) {
        events.onLoaded.Subscribe(
            [this](const std::string& u, const AdInfo&) { trace.push_back("loaded:" + u); });
        events.onLoadFailed.Subscribe([this](const std::string& u, const ErrorInfo& e) {
            trace.push_back("loadfailed:" + u + ":" + e.CodeName());
        });
        events.onDisplayFailed.Subscribe([this](const std::string& u, const ErrorInfo& e, const AdInfo&) {
            trace.push_back("displayfailed:" + u + ":" + e.CodeName());
        });
        events.onHidden.Subscribe(
            [this](const std::string& u, const AdInfo&) { trace.push_back("hidden:" + u); });
        events.onClicked.Subscribe(
            [this](const std::string& u, const AdInfo&) { trace.push_back("clicked:" + u); });
        events.onRevenuePaid.Subscribe([this](const std::string& u, const AdInfo& info) {
            trace.push_back("paid:" + u);
            lastPaid = info;
        });
        events.onReceivedReward.Subscribe([this](const std::string& u, const NetworkM::Reward&,
                                                 const AdInfo&) { trace.push_back("reward:" + u); });
    }

    LogCapture log;
    AdServerSim sim{11};
    NetworkM network{sim};
    double now = 0;
    std::vector<std::string> trace;
    AdInfo lastPaid;
};

// A plain TEST, since the handler must be subscribed before the first InitializeSdk.
TEST(NetworkMStart, EachInitialiseRaisesTheInitialisedEventOnceAtAFrame) {
    AdServerSim sim;
    NetworkM network(sim);
    int raised = 0;
    network.onSdkInitialized.Subscribe([&](const NetworkM::SdkConfiguration& c) {
        EXPECT_TRUE(c.isSuccessfullyInitialized);
        ++raised;
    });
    network.SetHasUserConsent(true);
    network.SetSdkKey("key");
    network.InitializeSdk();
    network.InitializeSdk();  // still pending: shares the first event
    EXPECT_EQ(raised, 0);
    sim.Pump(0.1);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(network.HasUserConsent());
    network.InitializeSdk();  // a later start-up hears it again
    sim.Pump(0.2);
    // Three calls give two events: the first two share one, and the third, made after completion,
    // raises its own.
    EXPECT_EQ(raised, 2);
}

// The expected text is the entire trace for the load, so a row also fails when an extra event is
// raised.
struct LoadCase {
    const char* script;
    const char* unit;
    const char* expected;
};

TEST_F(NetworkMFixture, LoadsRaiseLoadedOrLoadFailedWithANamedCode) {
    const LoadCase cases[] = {
        {"", "inter", "loaded:inter"},
        {"M interstitial nofill", "inter", "loadfailed:inter:NoFill"},
        {"M interstitial error NetworkTimeout", "inter", "loadfailed:inter:NetworkTimeout"},
        {"M interstitial error AdLoadFailed \"server said no\"", "inter", "loadfailed:inter:AdLoadFailed"},
        {"reachable off", "inter", "loadfailed:inter:NoNetwork"},
        {"", "", "loadfailed::InvalidAdUnitId"},
    };
    for (const LoadCase& c : cases) {
        AdServerSim caseSim(5);
        NetworkM caseNetwork(caseSim);
        caseNetwork.InitializeSdk();
        caseSim.Pump(0.1);
        if (*c.script) {
            ASSERT_TRUE(caseSim.Command(c.script).ok) << c.script;
        }
        trace.clear();
        // The case network is new, but its handlers write to the fixture's trace, which outlives
        // it. That is why the trace is cleared for each row.
        Watch(caseNetwork.interstitial);
        caseNetwork.LoadInterstitial(c.unit);
        EXPECT_TRUE(trace.empty()) << "raised inside the load call: " << c.script;
        // Requesting an ad does not make it ready; that changes only when the answer arrives at
        // the pump.
        EXPECT_FALSE(caseNetwork.IsInterstitialReady(c.unit));
        caseSim.Pump(0.2);
        EXPECT_EQ(trace, (std::vector<std::string>{c.expected})) << c.script;
        // Readiness is derived from the expected text. "loaded:inter" has the prefix and means
        // ready, while "loadfailed:inter:NoFill" departs from it at the fifth letter and means not
        // ready.
        EXPECT_EQ(caseNetwork.IsInterstitialReady(c.unit), std::string(c.expected).starts_with("loaded"))
            << c.script;
    }
}

TEST_F(NetworkMFixture, LoadsBeforeInitialisationFail) {
    AdServerSim otherSim;
    NetworkM fresh(otherSim);
    std::string code;
    fresh.rewarded.onLoadFailed.Subscribe(
        [&](const std::string&, const ErrorInfo& e) { code = e.CodeName(); });
    fresh.LoadRewardedAd("r");
    // Time does not need to advance: the failure is queued with no delay, and a pump at zero
    // delivers it.
    otherSim.Pump(0);
    EXPECT_EQ(code, "NotInitialized");
}

TEST_F(NetworkMFixture, ALoadInFlightIsNotRequestedTwice) {
    Watch(network.rewarded);
    ASSERT_TRUE(sim.Command("M rewarded delay 1").ok);
    network.LoadRewardedAd("r");
    network.LoadRewardedAd("r");
    // The load was requested at 0.1 and takes 1 second, so pumping to 1.6 completes it. Two
    // requests must produce a single loaded event.
    Frame(1.5);
    EXPECT_EQ(trace, (std::vector<std::string>{"loaded:r"}));
    network.LoadRewardedAd("r");  // already holding one: answers loaded again
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"loaded:r", "loaded:r"}));
}

TEST_F(NetworkMFixture, RewardedShowPaysRevenueThenRewardsAndHidesInOrder) {
    struct Case {
        const char* ending;
        bool twice;
        std::vector<std::string> tail;
    };
    const Case cases[] = {
        {"finish", false, {"reward:r", "hidden:r"}},
        {"close", false, {"hidden:r"}},
        {"finish", true, {"reward:r", "reward:r", "hidden:r"}},
    };
    // Subscribed once, outside the loop, because the event group lasts through all the cases.
    // Watching again in each pass would duplicate the entries.
    Watch(network.rewarded);
    for (const Case& c : cases) {
        trace.clear();
        network.LoadRewardedAd("r");
        Frame();
        ASSERT_TRUE(network.IsRewardedAdReady("r"));
        if (c.twice) {
            ASSERT_TRUE(sim.Command("reward-twice").ok);
        }
        network.ShowRewardedAd("r");
        // Showing takes the ad immediately, before any event is raised, so the unit needs another
        // load before its next show.
        EXPECT_FALSE(network.IsRewardedAdReady("r"));
        ASSERT_NE(sim.Showing(), nullptr);
        EXPECT_EQ(sim.Showing()->network, AdNetwork::M);
        Frame();
        // Exactly loaded and paid so far. The size is fatal because the next line indexes the
        // second entry.
        ASSERT_EQ(trace.size(), 2u);
        EXPECT_EQ(trace[1], "paid:r");
        EXPECT_EQ(lastPaid.adUnitIdentifier, "r");
        EXPECT_EQ(lastPaid.adFormat, "REWARDED");
        EXPECT_FALSE(lastPaid.networkName.empty());
        EXPECT_GT(lastPaid.revenue, 0.0);
        ASSERT_TRUE(sim.Command(c.ending).ok);
        Frame();
        // Drops loaded and paid. After a plain finish the four entries leave reward:r and
        // hidden:r; after an early close only hidden:r remains.
        const std::vector<std::string> tail(trace.begin() + 2, trace.end());
        EXPECT_EQ(tail, c.tail) << c.ending;
    }
}

TEST_F(NetworkMFixture, ShowFailuresAreDisplayFailedEventsWithNamedCodes) {
    Watch(network.interstitial);
    // Showing a unit that holds no ad is answered with an event at the next frame, so callers
    // handle it in the same place as a real display failure.
    network.ShowInterstitial("never-loaded");
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"displayfailed:never-loaded:FullscreenAdNotReady"}));

    trace.clear();
    ASSERT_TRUE(sim.Command("M interstitial display-fail").ok);
    network.LoadInterstitial("i");
    Frame();
    network.ShowInterstitial("i");
    EXPECT_FALSE(sim.IsShowing());
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"loaded:i", "displayfailed:i:AdDisplayFailed"}));
    // The ad is gone after the failed display, so the unit has to be loaded again.
    EXPECT_FALSE(network.IsInterstitialReady("i"));
}

TEST_F(NetworkMFixture, AdInfoNamesTheSourceAndClicksReachTheFormat) {
    Watch(network.appOpen);
    network.LoadAppOpenAd("open");
    Frame();
    network.ShowAppOpenAd("open");
    Frame();
    ASSERT_TRUE(sim.Command("click").ok);
    // Both commands precede one frame, so the click must still be reported before the hide.
    ASSERT_TRUE(sim.Command("close").ok);
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"loaded:open", "paid:open", "clicked:open", "hidden:open"}));
    EXPECT_EQ(lastPaid.adFormat, "APPOPEN");
}

TEST_F(NetworkMFixture, BannerEventsArePerFormatAndEveryBannerHandlerHearsEveryUnit) {
    std::vector<std::string> loads, pays, clicks;
    for (int handler = 0; handler < 2; ++handler) {
        // The handler number is captured by value, as the loop variable is gone by the time events
        // arrive. The lists are captured by reference and outlive the frames below.
        network.banner.onLoaded.Subscribe([&, handler](const std::string& u, const AdInfo&) {
            loads.push_back(std::to_string(handler) + u);
        });
    }
    network.banner.onRevenuePaid.Subscribe([&](const std::string& u, const AdInfo&) { pays.push_back(u); });
    network.banner.onClicked.Subscribe([&](const std::string& u, const AdInfo&) { clicks.push_back(u); });
    network.CreateBanner("b1", NetworkM::AdViewPosition::TopCenter);
    network.CreateBanner("b2", NetworkM::AdViewPosition::BottomCenter);
    network.SetBannerExtraParameter("b1", "adaptive_banner", "false");
    network.SetBannerWidth("b1", 300);
    network.SetBannerBackgroundColor("b2", NetworkM::kOpaqueBlack);
    // No load call is needed: creating a banner starts its first load.
    Frame();
    // Each event goes to all handlers in subscription order before the next unit's event follows.
    EXPECT_EQ(loads, (std::vector<std::string>{"0b1", "1b1", "0b2", "1b2"}));
    EXPECT_TRUE(pays.empty());  // created hidden
    network.ShowBanner("b1");
    network.UpdateBannerPosition("b1", NetworkM::AdViewPosition::BottomLeft);
    Frame();
    network.HideBanner("b1");
    network.ShowBanner("b1");  // one payment per loaded ad
    Frame();
    EXPECT_EQ(pays, (std::vector<std::string>{"b1"}));
    // The second banner was never shown, yet its click is delivered, so clicks in the sim do not
    // depend on visibility.
    ASSERT_TRUE(sim.ClickView(AdNetwork::M, "b2"));
    Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"b2"}));

    // The lookup returns a pointer that may be null, so it is checked before the fields are read.
    const AdViewRecord* b1 = network.View("b1");
    ASSERT_NE(b1, nullptr);
    EXPECT_TRUE(b1->visible);
    EXPECT_EQ(b1->width, 300);
    EXPECT_EQ(b1->positionCode, int(NetworkM::AdViewPosition::BottomLeft));
    EXPECT_EQ(network.BannerExtraParameter("b1", "adaptive_banner"), "false");
    EXPECT_EQ(network.View("b2")->backgroundRgba, NetworkM::kOpaqueBlack);
}

TEST_F(NetworkMFixture, MRecFailuresGoToTheMRecEventsOnly) {
    ASSERT_TRUE(sim.Command("M mrec error NoFill").ok);
    std::string mrecFailure;
    bool bannerHeard = false;
    network.mrec.onLoadFailed.Subscribe(
        [&](const std::string& u, const ErrorInfo& e) { mrecFailure = u + ":" + e.CodeName(); });
    network.banner.onLoadFailed.Subscribe([&](const std::string&, const ErrorInfo&) { bannerHeard = true; });
    network.CreateMRec("m", NetworkM::AdViewPosition::BottomLeft);
    Frame();
    // The failure is heard by the MRec group alone, although both kinds of view go through similar
    // calls.
    EXPECT_EQ(mrecFailure, "m:NoFill");
    EXPECT_FALSE(bannerHeard);
    // The view record still exists after the failed load and is merely marked as not loaded.
    EXPECT_FALSE(network.View("m")->loaded);
    // A wrong unit is reported in the log and not through an event, so the captured log is where
    // to look.
    network.ShowBanner("m");  // not a banner unit
    EXPECT_TRUE(log.Contains("no banner was created for unit 'm'"));
}

TEST_F(NetworkMFixture, DestroyingTheNetworkDropsItsQueuedEventsAndShowingAd) {
    // A second network on the fixture's sim, held on the heap so that the test can destroy it
    // while the sim keeps running.
    auto doomed = std::make_unique<NetworkM>(sim);
    doomed->InitializeSdk();
    Frame();
    bool heard = false;
    doomed->rewarded.onLoaded.Subscribe([&](const std::string&, const AdInfo&) { heard = true; });
    doomed->LoadRewardedAd("r");
    // The load has been requested but not yet delivered. The next pump must not call into the
    // destroyed network or its handlers.
    doomed.reset();
    Frame();
    EXPECT_FALSE(heard);
    EXPECT_FALSE(sim.IsShowing());
}

}  // namespace
}  // namespace engine
