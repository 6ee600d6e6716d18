/*
 * Tests an ad network client, NetworkA, against AdServerSim, a simulated ad server that moves only
 * when a test pumps it to a new time. A typical test starts the network, loads an ad object,
 * subscribes to its events, shows it and then ends it with a sim command. Callbacks and events are
 * queued and come out at the next pump, so the tests check both that nothing has arrived before a
 * frame and what has arrived after it. Event handlers append short strings to one shared trace,
 * which turns event order into a plain vector comparison.
 */
#include "engine/services/ads/NetworkA.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct NetworkAFixture : ::testing::Test {
    // Pump takes an absolute time, so the step is added to now first. Steps accumulate across a
    // test: the 0.1 from StartNetwork followed by Frame(2.9) pumps to 3.0.
    void Frame(double dt = 0.1) {
        now += dt;
        sim.Pump(now);
    }
    // The assertion sits in a void helper, so a failure returns from this function only and the
    // calling test carries on with its next line.
    void StartNetwork() {
        network.Initialize(nullptr);
        Frame();
        ASSERT_TRUE(network.IsInitialized());
    }
    // Works for any ad type that has these six events. Failure and payment entries carry their
    // message or currency after a colon, so one comparison covers both the kind of event and its
    // payload.
    template <class Ad>
    void Watch(Ad& ad) {
        ad.onOpened.Subscribe([this] { trace.push_back("opened"); });
        ad.onClosed.Subscribe([this] { trace.push_back("closed"); });
        ad.onImpression.Subscribe([this] { trace.push_back("impression"); });
        ad.onClicked.Subscribe([this] { trace.push_back("clicked"); });
        ad.onFailedToShow.Subscribe(
            [this](const NetworkA::AdError& e) { trace.push_back("failed:" + e.message); });
        ad.onPaid.Subscribe([this](const NetworkA::AdValue& v) {
            trace.push_back("paid:" + v.currencyCode);
            paidMicros = v.valueMicros;
        });
    }
    // The answer is written to a local through a reference, so it has to arrive during the one
    // Frame call here. Use this only for loads that answer within 0.1 seconds. The result is null
    // when the load fails, which is why several callers assert on it first.
    std::shared_ptr<NetworkA::RewardedAd> LoadRewarded() {
        std::shared_ptr<NetworkA::RewardedAd> loaded;
        network.LoadRewarded("rewarded-unit", {}, [&](auto ad, const auto&) { loaded = ad; });
        Frame();
        return loaded;
    }

    LogCapture log;
    // Declared before network, which is constructed from it. Members are destroyed in reverse
    // order, so the sim also outlives the network.
    AdServerSim sim{3};
    NetworkA network{sim};
    double now = 0;
    std::vector<std::string> trace;
    int64_t paidMicros = 0;
};

TEST_F(NetworkAFixture, InitialisationReportsAdapterStatesAtTheNextFrame) {
    std::vector<NetworkA::AdapterStatus> reported;
    int calls = 0;
    network.Initialize([&](const NetworkA::InitializationStatus& s) {
        reported = s.adapters;
        ++calls;
    });
    // The callback must not run inside Initialize itself; the first answer belongs to the frame
    // below.
    EXPECT_EQ(calls, 0);
    Frame();
    ASSERT_EQ(calls, 1);
    // Fatal, because the next lines index the first element.
    ASSERT_FALSE(reported.empty());
    EXPECT_NE(reported[0].className.find("MobileAds"), std::string::npos);
    EXPECT_EQ(reported[0].state, NetworkA::AdapterState::Ready);
    network.Initialize(
        [&](const NetworkA::InitializationStatus&) { ++calls; });  // already done: answers again
    Frame();
    EXPECT_EQ(calls, 2);
}

TEST_F(NetworkAFixture, ManualInitialisationCompletesOnlyWhenTold) {
    ASSERT_TRUE(sim.Command("A init-mode manual").ok);
    int calls = 0;
    network.Initialize([&](const auto&) { ++calls; });
    network.Initialize([&](const auto&) { ++calls; });
    // Thirty simulated seconds pass without completion, so manual mode waits for the command and
    // not for a longer delay.
    Frame(30);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(network.IsInitialized());
    ASSERT_TRUE(sim.Command("A init").ok);
    Frame();
    // Both waiting callbacks are answered by the one completion, giving two calls and not one.
    EXPECT_EQ(calls, 2);
}

// One row of the load table. errorCode and message are compared only when delivered is false, and
// message needs to be just a part of the reported text.
struct LoadCase {
    const char* script;  // empty: default behaviour
    bool initialise;
    const char* unit;
    bool delivered;
    int errorCode;
    const char* message;
};

TEST_F(NetworkAFixture, LoadsDeliverAnAdObjectOrAnErrorWithAMessage) {
    const LoadCase cases[] = {
        {"", true, "inter-unit", true, 0, ""},
        {"A interstitial nofill", true, "inter-unit", false, NetworkA::kErrorNoFill, "No fill."},
        {"A interstitial error \"Internal server busy\"", true, "inter-unit", false, NetworkA::kErrorInternal,
         "Internal server busy"},
        {"reachable off", true, "inter-unit", false, NetworkA::kErrorNetwork, "offline"},
        {"", true, "", false, NetworkA::kErrorInvalidRequest, "ad unit id is empty"},
        {"", false, "inter-unit", false, NetworkA::kErrorInternal, "not initialised"},
    };
    for (const LoadCase& c : cases) {
        // Each case gets its own sim and network, so a script such as "reachable off" cannot leak
        // into the next row.
        AdServerSim caseSim(1);
        NetworkA caseNetwork(caseSim);
        if (*c.script) {
            ASSERT_TRUE(caseSim.Command(c.script).ok) << c.script;
        }
        if (c.initialise) caseNetwork.Initialize(nullptr);
        // Lets initialisation finish before the load, so a failure in an initialised row comes
        // from the load itself. The uninitialised row is pumped too, which keeps the timing the
        // same.
        caseSim.Pump(0.1);
        int answers = 0;
        std::shared_ptr<NetworkA::InterstitialAd> ad;
        std::optional<NetworkA::LoadAdError> error;
        caseNetwork.LoadInterstitial(c.unit, {}, [&](auto a, const auto& e) {
            ++answers;
            ad = a;
            error = e;
        });
        // A caller may still be setting up its own state when the load call returns, so the answer
        // must not arrive inside it.
        EXPECT_EQ(answers, 0) << "answered inside the load call: " << c.script;
        caseSim.Pump(0.2);
        ASSERT_EQ(answers, 1) << c.script;
        EXPECT_EQ(ad != nullptr, c.delivered) << c.script;
        if (c.delivered) {
            EXPECT_FALSE(error.has_value());
            EXPECT_TRUE(ad->CanShowAd());
            EXPECT_EQ(ad->UnitId(), c.unit);
        } else {
            // Fatal, because the error is dereferenced below and reading an empty optional is
            // undefined.
            ASSERT_TRUE(error.has_value()) << c.script;
            EXPECT_EQ(error->code, c.errorCode) << c.script;
            EXPECT_NE(error->message.find(c.message), std::string::npos)
                << c.script << ": " << error->message;
        }
    }
}

TEST_F(NetworkAFixture, ADelayedLoadAnswersAfterItsDelayAndAHungOneNever) {
    StartNetwork();
    ASSERT_TRUE(sim.Command("A interstitial delay 3").ok);
    ASSERT_TRUE(sim.Command("A rewarded hang").ok);
    int inter = 0, rewarded = 0;
    network.LoadInterstitial("i", {}, [&](auto, const auto&) { ++inter; });
    network.LoadRewarded("r", {}, [&](auto, const auto&) { ++rewarded; });
    // The load was requested at 0.1 with a delay of 3, so it falls due at 3.1. This frame reaches
    // 3.0, just short of that, and the next one reaches 3.2.
    Frame(2.9);
    EXPECT_EQ(inter, 0);
    Frame(0.2);
    EXPECT_EQ(inter, 1);
    // A long wait separates a hung request from one that is merely slow: its callback is never
    // run, not even with an error.
    Frame(1000);
    EXPECT_EQ(rewarded, 0);
}

TEST_F(NetworkAFixture, InterstitialShowRaisesItsEventsAtTheNextFrameAndClosesOnClose) {
    StartNetwork();
    std::shared_ptr<NetworkA::InterstitialAd> ad;
    network.LoadInterstitial("inter-unit", {}, [&](auto a, const auto&) { ad = a; });
    Frame();
    ASSERT_TRUE(ad);
    Watch(*ad);
    ad->Show();
    // Show acts on the sim at once, but its events are queued. The ad is already on screen and
    // used up here while the trace is still empty.
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(ad->CanShowAd());
    ASSERT_NE(sim.Showing(), nullptr);
    EXPECT_EQ(sim.Showing()->network, AdNetwork::A);
    EXPECT_EQ(sim.Showing()->format, AdFormat::Interstitial);
    EXPECT_EQ(sim.Showing()->unitId, "inter-unit");
    Frame(0.5);
    EXPECT_EQ(trace, (std::vector<std::string>{"opened", "impression", "paid:USD"}));
    EXPECT_GT(paidMicros, 0);
    // The display clock starts at Show, so a single half-second frame gives exactly that elapsed
    // time.
    EXPECT_DOUBLE_EQ(sim.ShowingElapsed(), 0.5);
    ASSERT_TRUE(sim.Command("click").ok);
    // Click and close are both issued before one frame, which checks that queued events keep the
    // order in which they happened.
    ASSERT_TRUE(sim.Command("close").ok);
    Frame();
    EXPECT_EQ(trace.back(), "closed");
    EXPECT_EQ(trace[trace.size() - 2], "clicked");
    ad->Show();  // a shown ad cannot be shown again
    Frame();
    EXPECT_EQ(trace.back(), "failed:The ad has already been shown.");
}

TEST_F(NetworkAFixture, RewardedFinishEarnsTheRewardBeforeClosedAndCloseEarnsNothing) {
    StartNetwork();
    struct Case {
        const char* ending;
        bool twice;
        std::vector<std::string> tail;
    };
    const Case cases[] = {
        {"finish", false, {"reward", "closed"}},
        {"close", false, {"closed"}},
        {"finish", true, {"reward", "reward", "closed"}},
    };
    // The cases share one network and sim, so each must end its ad before the next can show.
    // Clearing the trace keeps the offsets below valid for every case.
    for (const Case& c : cases) {
        trace.clear();
        auto ad = LoadRewarded();
        ASSERT_TRUE(ad);
        Watch(*ad);
        // Set before Show and only for this case, after which a single finish is expected to
        // deliver the reward callback twice.
        if (c.twice) sim.SetRewardTwice();
        ad->Show([this](const NetworkA::Reward& r) {
            EXPECT_GT(r.amount, 0);
            trace.push_back("reward");
        });
        Frame();
        ASSERT_TRUE(sim.Command(c.ending).ok);
        EXPECT_EQ(trace.back(), "paid:USD") << "events of the ending must wait for the next frame";
        Frame();
        // Skips opened, impression and paid:USD, which every shown ad raises first. For a plain
        // finish the trace has five entries, leaving reward and closed.
        const std::vector<std::string> tail(trace.begin() + 3, trace.end());
        EXPECT_EQ(tail, c.tail) << c.ending << (c.twice ? " twice" : "");
    }
}

TEST_F(NetworkAFixture, DisplayFailureReportsItsMessageAndShowsNothing) {
    StartNetwork();
    // The script leaves loading alone: the ad still loads below, and the failure appears only when
    // it is shown.
    ASSERT_TRUE(sim.Command("A rewarded display-fail \"Renderer lost\"").ok);
    auto ad = LoadRewarded();
    ASSERT_TRUE(ad);
    Watch(*ad);
    bool rewarded = false;
    ad->Show([&](const auto&) { rewarded = true; });
    EXPECT_FALSE(sim.IsShowing());
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"failed:Renderer lost"}));
    // A failed display uses the ad up as well, so a caller has to load a new one to try again.
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_FALSE(rewarded);
}

TEST_F(NetworkAFixture, ASecondFullScreenAdCannotShowOverTheFirst) {
    StartNetwork();
    auto first = LoadRewarded();
    auto second = LoadRewarded();
    first->Show(nullptr);
    // Only the second ad is watched, so the opened, impression and paid events of the first stay
    // out of the trace.
    Watch(*second);
    second->Show(nullptr);
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"failed:Another full-screen ad is already showing."}));
    EXPECT_EQ(sim.Showing()->unitId, "rewarded-unit");
}

TEST_F(NetworkAFixture, ADestroyedAdRaisesNothingMore) {
    StartNetwork();
    auto ad = LoadRewarded();
    Watch(*ad);
    bool rewarded = false;
    ad->Show([&](const auto&) { rewarded = true; });
    // Destroy comes after Show but before any frame, so the opening events are still queued and
    // must be dropped along with later ones.
    ad->Destroy();
    // The sim still has the ad on screen after Destroy, so finishing it succeeds. The reward that
    // this would earn must not reach the callback.
    ASSERT_TRUE(sim.FinishShowing());
    Frame();
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(rewarded);
    EXPECT_FALSE(ad->CanShowAd());
}

TEST_F(NetworkAFixture, AnAdDroppedByItsOwnerIsSafeToFinish) {
    StartNetwork();
    {
        auto ad = LoadRewarded();
        // The test's only reference to the ad ends with this block, while the sim is still showing
        // it. The finish below therefore runs without an owner.
        ad->Show([](const auto&) {});
    }
    ASSERT_TRUE(sim.FinishShowing());
    Frame();
    EXPECT_FALSE(sim.IsShowing());
}

TEST_F(NetworkAFixture, BannerViewLoadsShowsMovesAndReportsClicks) {
    StartNetwork();
    auto banner =
        network.CreateBannerView("banner-unit", NetworkA::AdSize::Banner(), NetworkA::AdPosition::Bottom);
    banner->onLoaded.Subscribe([this] { trace.push_back("loaded"); });
    banner->onImpression.Subscribe([this] { trace.push_back("impression"); });
    banner->onPaid.Subscribe([this](const auto&) { trace.push_back("paid"); });
    banner->onClicked.Subscribe([this] { trace.push_back("clicked"); });
    banner->onFullScreenOpened.Subscribe([this] { trace.push_back("opened"); });
    banner->onFullScreenClosed.Subscribe([this] { trace.push_back("closed"); });
    // Hidden before loading, so that the loaded event can be told apart from the impression, which
    // needs a visible banner.
    banner->Hide();
    banner->LoadAd({});
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"loaded"}));  // hidden: no impression yet
    ASSERT_EQ(sim.ViewCount(), 1);
    EXPECT_TRUE(sim.ViewAt(0).loaded);
    EXPECT_FALSE(sim.ViewAt(0).visible);
    banner->Show();
    banner->SetPosition(NetworkA::AdPosition::TopLeft);
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"loaded", "impression", "paid"}));
    EXPECT_TRUE(sim.ViewAt(0).visible);
    // The sim's view record holds the position as a plain integer, hence the cast of the enum
    // value.
    EXPECT_EQ(sim.ViewAt(0).positionCode, int(NetworkA::AdPosition::TopLeft));
    banner->Hide();
    banner->Show();  // the same loaded ad records one impression
    ASSERT_TRUE(sim.Command("A click-view banner-unit").ok);
    Frame();
    // One click on a banner yields three events in a single frame: the click, then the full-screen
    // page opening and closing.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"loaded", "impression", "paid", "clicked", "opened", "closed"}));
    // Removing the view takes effect at once, with no frame needed.
    banner->Destroy();
    EXPECT_EQ(sim.ViewCount(), 0);
}

TEST_F(NetworkAFixture, BannerLoadFailureCarriesTheMessageAndAMediumRectangleIsAnMRecView) {
    StartNetwork();
    // Scripts are keyed by format. This one is reached because the medium rectangle size makes the
    // view an MRec and not a banner.
    ASSERT_TRUE(sim.Command("A mrec error \"No inventory here\"").ok);
    auto mrec = network.CreateBannerView("mrec-unit", NetworkA::AdSize::MediumRectangle(),
                                         NetworkA::AdPosition::Center);
    std::string failure;
    mrec->onLoadFailed.Subscribe([&](const NetworkA::LoadAdError& e) { failure = e.message; });
    mrec->LoadAd({});
    Frame();
    EXPECT_EQ(failure, "No inventory here");
    EXPECT_FALSE(mrec->IsLoaded());
    // A failed load leaves the view in place; only its ad is absent.
    ASSERT_EQ(sim.ViewCount(), 1);
    EXPECT_EQ(sim.ViewAt(0).format, AdFormat::MRec);
    EXPECT_EQ(sim.ViewAt(0).width, 300);
}

TEST_F(NetworkAFixture, AppOpenAdShowsAndCloses) {
    StartNetwork();
    std::shared_ptr<NetworkA::AppOpenAd> ad;
    network.LoadAppOpen("open-unit", {}, [&](auto a, const auto&) { ad = a; });
    Frame();
    ASSERT_TRUE(ad);
    Watch(*ad);
    ad->Show();
    EXPECT_EQ(sim.Showing()->format, AdFormat::AppOpen);
    // An app open ad has no reward, so finish ends it with closed alone.
    ASSERT_TRUE(sim.Command("finish").ok);
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"opened", "impression", "paid:USD", "closed"}));
}

}  // namespace
}  // namespace engine
