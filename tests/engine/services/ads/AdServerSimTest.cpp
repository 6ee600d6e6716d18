/*
 * Exercises a simulated ad server whose answers come through a queue and not from inside the
 * requesting call. An owner attaches, posts events or requests loads, and its callbacks run when
 * Pump is called with a time at which they are due. What a load answers depends on a behaviour
 * kept per network and format, which tests change directly or through text commands. Time comes
 * only from Pump, so delays need no real waiting. A last test covers unsubscribing from a
 * ServiceEvent while it is being raised.
 */
#include "engine/services/ads/AdServerSim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/ads/ServiceEvent.h"

namespace engine {
namespace {

// Only the address matters: it identifies the owner, and static storage keeps it valid for all
// tests.
const int kOwnerTag = 0;
const void* const kOwner = &kOwnerTag;

// The owner is attached once sim has been built and detached before sim is destroyed, so each test
// can post at once.
struct SimFixture : ::testing::Test {
    SimFixture() { sim.AttachOwner(kOwner); }
    ~SimFixture() override { sim.DetachOwner(kOwner); }

    // Requests one load and returns what it answered by `until` (or "none").
    std::string LoadAnswerBy(AdNetwork network, AdFormat format, double until) {
        // The callback holds a reference to this local, so an answer has to arrive before the
        // function returns or not at all.
        std::string answer = "none";
        sim.RequestLoad(kOwner, network, format, "unit", [&](const AdLoadResult& r) {
            answer = r.answer == LoadAnswer::Fill     ? "fill"
                     : r.answer == LoadAnswer::NoFill ? "nofill"
                                                      : "error";
            // Being offline is a separate flag beside the answer, so it is tested last and
            // replaces the word chosen above.
            if (r.offline) answer = "offline";
        });
        // Starts from the simulator's current time, so later calls in one test need a larger
        // until; with a smaller one the loop never pumps. The 1e-9 keeps the last step when
        // repeated adding of 0.1 lands slightly above until.
        for (double t = sim.Now(); t <= until + 1e-9; t += 0.1) sim.Pump(t);
        return answer;
    }

    LogCapture log;
    AdServerSim sim{7};
};

TEST_F(SimFixture, EventsWaitForThePumpAndKeepTheirOrder) {
    std::vector<int> seen;
    sim.Post(kOwner, [&] { seen.push_back(1); });
    sim.Post(kOwner, [&] {
        seen.push_back(2);
        // Posted while delivering: waits for the next Pump, even with no delay.
        sim.Post(kOwner, [&] { seen.push_back(3); });
    });
    EXPECT_TRUE(seen.empty());
    sim.Pump(0.0);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    // The same time is enough: the third event was already due and only needed another call.
    sim.Pump(0.0);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(SimFixture, LoadDelayCountsPumpTime) {
    sim.Behaviour(AdNetwork::M, AdFormat::Rewarded).loadDelay = 2.0;
    bool answered = false;
    // Moves the clock first, so the delay counts from 10.0. The answer is due at 12.0, and a pump
    // at exactly that time delivers it.
    sim.Pump(10.0);
    sim.RequestLoad(kOwner, AdNetwork::M, AdFormat::Rewarded, "unit",
                    [&](const AdLoadResult&) { answered = true; });
    sim.Pump(11.9);
    EXPECT_FALSE(answered);
    sim.Pump(12.0);
    EXPECT_TRUE(answered);
}

TEST_F(SimFixture, TimeThatGoesBackwardsIsIgnoredWithAWarning) {
    sim.Pump(5.0);
    sim.Pump(4.0);
    EXPECT_DOUBLE_EQ(sim.Now(), 5.0);
    EXPECT_EQ(log.Count("time went backwards"), 1);
}

TEST_F(SimFixture, AnswersFollowTheBehaviourOfTheirNetworkAndFormat) {
    sim.Behaviour(AdNetwork::A, AdFormat::Interstitial).answer = LoadAnswer::NoFill;
    sim.Behaviour(AdNetwork::M, AdFormat::Interstitial).answer = LoadAnswer::Error;
    EXPECT_EQ(LoadAnswerBy(AdNetwork::A, AdFormat::Interstitial, 1), "nofill");
    EXPECT_EQ(LoadAnswerBy(AdNetwork::M, AdFormat::Interstitial, 2), "error");
    // Only the interstitial of this network was changed; its rewarded format still has the
    // default, which fills.
    EXPECT_EQ(LoadAnswerBy(AdNetwork::A, AdFormat::Rewarded, 3), "fill");
    sim.SetReachable(false);
    EXPECT_EQ(LoadAnswerBy(AdNetwork::A, AdFormat::Rewarded, 4), "offline");
}

TEST_F(SimFixture, HangNeverAnswers) {
    sim.Behaviour(AdNetwork::A, AdFormat::Rewarded).answer = LoadAnswer::Hang;
    EXPECT_EQ(LoadAnswerBy(AdNetwork::A, AdFormat::Rewarded, 100), "none");
    // A hanging load queues nothing, so it is not just an event that is very late.
    EXPECT_EQ(sim.PendingEventCount(), 0);
}

TEST(AdServerSim, FillRateDrawsAreSeeded) {
    auto run = [](uint64_t seed) {
        AdServerSim sim(seed);
        sim.AttachOwner(kOwner);
        sim.Behaviour(AdNetwork::M, AdFormat::Interstitial).fillRate = 0.5;
        std::string trace;
        for (int i = 0; i < 40; ++i)
            sim.RequestLoad(kOwner, AdNetwork::M, AdFormat::Interstitial, "u", [&](const AdLoadResult& r) {
                // One character per load: a dash for no fill, otherwise the fifth character of the
                // source name, such as E for "Sim Exchange". The trace thus shows which source
                // filled as well as whether one did. Names need at least four characters, or
                // substr throws.
                trace += r.answer == LoadAnswer::Fill ? r.sourceName.substr(4, 1) : "-";
            });
        sim.Pump(0);
        sim.DetachOwner(kOwner);
        return trace;
    };
    const std::string first = run(42);
    EXPECT_EQ(first, run(42));
    EXPECT_NE(first, run(43));
    // At a rate of 0.5 both outcomes must occur in 40 loads; otherwise equal traces would say
    // nothing about the draws.
    EXPECT_NE(first.find('-'), std::string::npos);
    EXPECT_NE(first.find_first_not_of('-'), std::string::npos);
}

TEST_F(SimFixture, ManualInitWaitsForInit) {
    sim.SetInitMode(AdNetwork::A, InitMode::Manual);
    bool done = false;
    sim.RequestInit(kOwner, AdNetwork::A, [&] { done = true; });
    sim.Pump(50);
    EXPECT_FALSE(done);
    // The command only queues the completion, so done is still false after it, and a further pump
    // at the same time delivers it.
    EXPECT_TRUE(sim.Command("A init").ok);
    EXPECT_FALSE(done);
    sim.Pump(50);
    EXPECT_TRUE(done);
}

TEST_F(SimFixture, ShowingRecordsTheAdUntilFinishedOrClosed) {
    int finishedWith = 0;
    bool closed = false;
    sim.Pump(3.0);
    // The show starts at the pumped time of 3.0, so 1.5 s have passed at 4.5. The callbacks are
    // for finishing, with the number of rewards, and for closing; the third is left out.
    sim.BeginShow(kOwner, ShowingAd{AdNetwork::M, AdFormat::Rewarded, "reward-unit", "Sim Exchange", 0},
                  {[&](int rewards) { finishedWith = rewards; }, [&] { closed = true; }, nullptr});
    sim.Pump(4.5);
    ASSERT_NE(sim.Showing(), nullptr);
    EXPECT_EQ(sim.Showing()->unitId, "reward-unit");
    EXPECT_EQ(sim.Showing()->format, AdFormat::Rewarded);
    EXPECT_DOUBLE_EQ(sim.ShowingElapsed(), 1.5);
    sim.SetRewardTwice();
    // The ad stops showing at once, but its callback waits in the queue for the next pump.
    EXPECT_TRUE(sim.FinishShowing());
    EXPECT_EQ(sim.Showing(), nullptr);
    EXPECT_EQ(finishedWith, 0);  // delivered at the next frame
    sim.Pump(4.6);
    EXPECT_EQ(finishedWith, 2);
    EXPECT_FALSE(closed);
    // The ad has already finished, so there is nothing to close: the call fails with a log line.
    EXPECT_FALSE(sim.CloseShowing());
    EXPECT_TRUE(log.Contains("no ad is showing"));
}

TEST_F(SimFixture, DetachedOwnerLosesItsQueuedEvents) {
    const int otherTag = 0;
    const void* other = &otherTag;
    sim.AttachOwner(other);
    std::vector<int> ran;
    sim.Post(other, [&] { ran.push_back(1); });
    sim.Post(kOwner, [&] { sim.DetachOwner(other); });
    sim.Post(other, [&] { ran.push_back(2); });  // same batch, after the detach
    sim.PostAfter(other, 1.0, [&] { ran.push_back(3); });
    sim.Pump(0);
    sim.Pump(2);
    // The first event runs before the detach. The second was due in the same pump and is dropped
    // all the same, so the owner has to be looked up at delivery and not when the batch is
    // gathered. The third, due at 1.0, is gone as well.
    EXPECT_EQ(ran, (std::vector<int>{1}));
}

// The message part is looked at only when ok is false.
struct CommandCase {
    const char* line;
    bool ok;
    const char* messagePart;
};

TEST_F(SimFixture, CommandsParseOrExplainWhyNot) {
    // The lines run in order on one simulator, so their effects add up and the checks after the
    // loop see the result of the whole table.
    const CommandCase cases[] = {
        {"M rewarded nofill", true, ""},
        {"A interstitial error \"Internal error\"", true, ""},
        {"M banner error NoFill \"nothing to show\"", true, ""},
        {"M banner error NotACode", false, "unknown network M error code"},
        {"A interstitial error two words", false, "quote a message"},
        {"M all delay 2.5", true, ""},
        {"M rewarded delay -1", false, "seconds >= 0"},
        {"A app-open fill 0.25", true, ""},
        {"A app-open fill 2", false, "0 to 1"},
        {"A mrec hang", true, ""},
        {"M rewarded display-fail AdDisplayFailed", true, ""},
        {"A rewarded display-ok", true, ""},
        {"Z rewarded fill", false, "networks are A and M"},
        {"A popup fill", false, "unknown ad format"},
        {"A rewarded explode", false, "unknown ad server action"},
        {"A init-mode sometimes", false, "immediate or manual"},
        {"A interstitial error \"open quote", false, "unterminated quote"},
        {"finish", false, "no ad is showing"},
        {"reward-twice", true, ""},
        {"reachable off", true, ""},
    };
    for (const CommandCase& c : cases) {
        const CommandStatus status = sim.Command(c.line);
        EXPECT_EQ(status.ok, c.ok) << c.line << ": " << status.message;
        if (!c.ok) {
            EXPECT_NE(status.message.find(c.messagePart), std::string::npos)
                << c.line << ": " << status.message;
        }
    }
    EXPECT_EQ(sim.Behaviour(AdNetwork::M, AdFormat::Rewarded).answer, LoadAnswer::NoFill);
    // Two later commands for this format fail, one for unquoted words and one for an open quote;
    // neither may disturb the message set before them. The same holds for the banner's error name
    // after NotACode.
    EXPECT_EQ(sim.Behaviour(AdNetwork::A, AdFormat::Interstitial).errorMessage, "Internal error");
    EXPECT_EQ(sim.Behaviour(AdNetwork::M, AdFormat::Banner).errorName, "NoFill");
    EXPECT_EQ(sim.Behaviour(AdNetwork::M, AdFormat::Banner).errorMessage, "nothing to show");
    // No line names this format for the network, so the value can only come from the "all"
    // command.
    EXPECT_DOUBLE_EQ(sim.Behaviour(AdNetwork::M, AdFormat::AppOpen).loadDelay, 2.5);
    EXPECT_DOUBLE_EQ(sim.Behaviour(AdNetwork::M, AdFormat::Rewarded).loadDelay,
                     2.5);  // the bad delay kept it
    EXPECT_DOUBLE_EQ(sim.Behaviour(AdNetwork::A, AdFormat::AppOpen).fillRate, 0.25);
    EXPECT_EQ(sim.Behaviour(AdNetwork::A, AdFormat::MRec).answer, LoadAnswer::Hang);
    EXPECT_TRUE(sim.Behaviour(AdNetwork::M, AdFormat::Rewarded).displayFails);
    EXPECT_FALSE(sim.Reachable());
}

TEST(ServiceEvent, HandlersMayUnsubscribeThemselvesWhileRaised) {
    ServiceEvent<int> event;
    std::vector<int> calls;
    EventToken first;
    // Captured by reference because the token is assigned only after Subscribe has returned; the
    // handler reads it later, during the raise.
    first = event.Subscribe([&](int v) {
        calls.push_back(v);
        event.Unsubscribe(first);
        event.Subscribe([&](int w) { calls.push_back(100 + w); });  // first heard on the next raise
    });
    event.Raise(1);
    event.Raise(2);
    // The first raise reaches only the original handler, giving 1. It has replaced itself by then,
    // so the second raise reaches the new one with 2 and gives 102.
    EXPECT_EQ(calls, (std::vector<int>{1, 102}));
    EXPECT_FALSE(event.IsSubscribed(first));
    // A token that is already gone is reported with false, and the new subscriber is still counted
    // below.
    EXPECT_FALSE(event.Unsubscribe(first));
    EXPECT_EQ(event.SubscriberCount(), 1);
}

}  // namespace
}  // namespace engine
