// A soak of the reward contract: 100,000 rewarded requests against both networks with random fills,
// errors, hung loads, load delays, display failures, early closes, duplicated reward events, rewards
// that come after the video's closing event, and requests that come before the last video's events
// have reached the game. Every video watched to
// the end must pay its own request exactly once, and nothing else may pay.
#include "game/monetisation/Ads_Manager.h"

#include <cstdio>

#include "engine/services/Random.h"
#include "tests/game/monetisation/AdsTestWorld.h"

namespace game::testing {
namespace {

using engine::AdFormat;
using engine::AdNetwork;
using engine::LoadAnswer;

constexpr int kRequests = 100000;
constexpr uint64_t kSeed = 20240611;

void Shake(engine::AdServerSim& server, engine::Random& rng) {
    for (AdNetwork network : {AdNetwork::A, AdNetwork::M}) {
        engine::AdBehaviour& b = server.Behaviour(network, AdFormat::Rewarded);
        const int roll = rng.Range(0, 100);
        if (roll < 60)
            b.answer = LoadAnswer::Fill;
        else if (roll < 80)
            b.answer = LoadAnswer::NoFill;
        else if (roll < 95 || network == AdNetwork::M)  // network M's SDK times its own loads out
            b.answer = LoadAnswer::Error;
        else
            b.answer = LoadAnswer::Hang;  // network A never answers: the manager's time-out
        b.errorName = network == AdNetwork::M ? "NetworkTimeout" : "";
        b.errorMessage = "soak";
        b.fillRate = rng.Range(0.3f, 1.0f);
        b.loadDelay = rng.Range(0, 4) == 0 ? double(rng.Range(0.0f, 3.0f)) : 0.0;
        b.displayFails = rng.Range(0, 20) == 0;
        // Network M sometimes reports the reward after the closing event, within the manager's wait.
        if (network == AdNetwork::M)
            b.rewardAfterClose = rng.Range(0, 3) == 0 ? double(rng.Range(0.0f, 1.5f)) : -1.0;
    }
}

TEST_F(AdsFixture, SoakEveryVideoWatchedToTheEndPaysItsRequestExactlyOnce) {
    Start(ConfigJson(
        {R"("AdmobRewarded": true)", R"("RewardedMaxMissAdmob": true)", R"("RewardedAdmobMissMax": true)"}));
    engine::Random rng(kSeed);
    std::vector<int> paid(kRequests, 0);
    std::vector<char> watched(kRequests, 0);
    int64_t shown = 0;
    int64_t shownOnA = 0;
    int64_t watchedCount = 0;
    for (int i = 0; i < kRequests; ++i) {
        if (rng.Range(0, 8) == 0) Shake(server(), rng);
        ads().ShowRewardedVideo(RewardUserDelegate(nullptr, [&paid, i] { ++paid[size_t(i)]; }));
        if (server().IsShowing()) {
            ++shown;
            shownOnA += server().Showing()->network == AdNetwork::A;
            if (rng.Range(0, 5) == 0) server().SetRewardTwice();
            if (rng.Range(0, 4) == 0) Frames(rng.Range(1, 6));  // the video plays a while
            if (rng.Range(0, 10) < 7) {
                server().FinishShowing();
                watched[size_t(i)] = 1;
                ++watchedCount;
            } else {
                server().CloseShowing();
            }
        }
        // A quarter of the requests come before the last video's events are delivered.
        if (rng.Range(0, 4) == 0) continue;
        Frames(rng.Range(1, 12));
    }
    Wait(120);  // every pending event and retry settles

    int64_t paidCount = 0;
    int wrong = 0;
    for (int i = 0; i < kRequests; ++i) {
        paidCount += paid[size_t(i)];
        if (paid[size_t(i)] != watched[size_t(i)] && ++wrong <= 5)
            ADD_FAILURE() << "request " << i << ": watched " << int(watched[size_t(i)]) << ", paid "
                          << paid[size_t(i)];
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(paidCount, watchedCount);
    std::printf(
        "soak: %d requests, %lld shown (%lld on network A), %lld watched to the end, %lld rewards paid\n",
        kRequests, (long long)shown, (long long)shownOnA, (long long)watchedCount, (long long)paidCount);
    // Both networks served (fewer shows than requests: network M waits a while after every video
    // closed unpaid, in case its reward is still coming).
    EXPECT_GT(shown, kRequests / 6);
    EXPECT_GT(shownOnA, shown / 20);
    EXPECT_LT(shownOnA, shown);
}

}  // namespace
}  // namespace game::testing
