// The scene's ad components: Show_InterstitialAd's flag order, AdButtonController's drain and
// VideoReward's offer cycle, fill trigger and reward; and the revenue report of network M
// impressions.
#include "game/monetisation/AdButtons.h"

#include <cmath>
#include <limits>
#include <set>

#include "game/monetisation/VideoReward.h"
#include "tests/game/monetisation/AdsTestWorld.h"

namespace game::testing {
namespace {

using engine::AdFormat;
using engine::AdNetwork;

// Puts the ad components into a stepped world with a simulated ad server and checks what they
// request, show and report. Start brings up the configuration and the ads manager; activating a
// component or calling its trigger then makes the request. A test ends the ad with FinishShowing
// and steps a few frames so that the closing is handled before the next request. Requests are
// counted through log lines, while revenue is read back from the analytics events and the
// attribution records.
const std::string kInterstitials = ConfigJson({R"("AdInter": true)"});

using AdComponents = AdsFixture;

// Each row sets two flags and turns on only one placement's show switch: an interstitial shows only
// when that placement is the one called.
TEST_F(AdComponents, ShowInterstitialAdCallsTheFirstSetFlagsPlacement) {
    using H = RemoteConfigurationSetting;
    // Pointers to members let each row name the flags to set on the component and the switch to
    // turn on in the configuration.
    struct Case {
        bool Show_InterstitialAd::*first;
        bool Show_InterstitialAd::*second;
        bool H::*showSwitch;
        bool shows;
    };
    using S = Show_InterstitialAd;
    // Order is proved by pairs of rows. The first two both set isProfile and isFirst: the ad shows
    // with the profile switch on and does not with only the first-placement switch on, so
    // isProfile wins. The final row names isFifth twice because it has no later flag to compete
    // with.
    const Case cases[] = {
        {&S::isProfile, &S::isFirst, &H::IsShowProfileIntertital, true},
        {&S::isProfile, &S::isFirst, &H::IsShowFirstIntertital, false},
        {&S::isDailyreward, &S::isRoyalpass, &H::IsShowDailyRewardIntertital, true},
        {&S::isRoyalpass, &S::isFirst, &H::IsShowRoyalPassIntertital, true},
        {&S::isFirst, &S::isSecond, &H::IsShowFirstIntertital, true},
        {&S::isFirst, &S::isSecond, &H::IsShowSecondIntertital, false},
        {&S::isSecond, &S::isThird, &H::IsShowSecondIntertital, true},
        {&S::isThird, &S::isFourth, &H::IsShowThirdIntertital, true},
        {&S::isFourth, &S::isFifth, &H::IsShowFirstSplashIntertital, true},
        {&S::isFourth, &S::isFifth, &H::IsShowSecSplashIntertital, false},
        {&S::isFifth, &S::isFifth, &H::IsShowSecSplashIntertital, true},
    };
    Start(kInterstitials);
    int row = 0;
    for (const Case& c : cases) {
        // The rfind call with position 0 tests for a prefix, so only keys starting with IsShow are
        // cleared. The others, such as the AdInter switch that Start turned on, keep their values.
        for (const auto& s : RemoteConfigurationSetting::Switches())
            if (std::string_view(s.key).rfind("IsShow", 0) == 0) holder().*s.field = false;
        holder().*c.showSwitch = true;
        engine::GameObject* panel = world->CreateObject("Panel" + std::to_string(row));
        panel->SetActive(false);
        auto* show = panel->AddComponent<Show_InterstitialAd>();
        // Both flags are set while the panel is inactive, because the request is made when it
        // becomes active.
        show->*c.first = show->*c.second = true;
        panel->SetActive(true);
        EXPECT_EQ(ShowingIs(AdNetwork::M, AdFormat::Interstitial), c.shows) << "row " << row;
        // Rows that expect no ad have nothing to finish. For the others, closing the ad keeps it
        // from being taken for the next row's result.
        if (server().IsShowing()) server().FinishShowing();
        Frames(3);
        ++row;
    }
}

TEST_F(AdComponents, ShowInterstitialAdWithNoFlagShowsOnEveryOpening) {
    Start(kInterstitials);
    engine::GameObject* panel = world->CreateObject("Panel");
    panel->AddComponent<Show_InterstitialAd>();
    for (int opening = 0; opening < 3; ++opening) {
        EXPECT_TRUE(ShowingIs(AdNetwork::M, AdFormat::Interstitial)) << opening;
        server().FinishShowing();
        Frames(3);
        // Closing and reopening the panel makes the request that the next pass checks. The first
        // pass relies on the one made when the component was added to an active object.
        panel->SetActive(false);
        panel->SetActive(true);
    }
    // One request from adding the component and three from reopening: 1 + 3 = 4.
    EXPECT_EQ(Lines("Inters AppLovin Show Call"), 4);  // the loop's last opening too
}

TEST_F(AdComponents, WithoutAnAdManagerNothingIsAsked) {
    // No start-up scene: no manager.
    engine::GameObject* panel = world->CreateObject("Panel");
    auto* show = panel->AddComponent<Show_InterstitialAd>();
    EXPECT_FALSE(show->mediation);
    auto* offer = world->CreateObject("Offer")->AddComponent<VideoReward>();
    auto* filler = world->CreateObject("Filler")->AddComponent<engine::Image>();
    offer->Filler.Reset(filler);
    offer->StartFill();
    // Slightly longer than the 3 s fill, so the drain has run to its end.
    Wait(3.2);
    EXPECT_TRUE(offer->isGrant);  // drained and reset without a request
    EXPECT_FLOAT_EQ(filler->fillAmount(), 1);
    EXPECT_EQ(Lines("Reward AppLovin Show Call"), 0);
}

TEST_F(AdComponents, AdButtonDrainsOverItsDurationThenHides) {
    engine::GameObject* button = world->CreateObject("AdButton");
    button->SetActive(false);
    auto* image = world->CreateObject("Fill")->AddComponent<engine::Image>();
    auto* controller = button->AddComponent<AdButtonController>();
    controller->fillImage.Reset(image);
    Frames(1);
    button->SetActive(true);
    // Activation already takes one frame's worth off the full image, which is why the waits below
    // are a frame shorter than the times they aim at.
    EXPECT_FLOAT_EQ(image->fillAmount(), 1 - kDt / 10);  // the first step runs at once
    Wait(5 - kDt);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-4f);
    Wait(4.9 - kDt);
    EXPECT_TRUE(button->activeSelf());
    // The elapsed time here is 9.9 s less one frame, so the fill is 0.01 plus kDt / 10, which the
    // tolerance allows for.
    EXPECT_NEAR(image->fillAmount(), 0.01f, kDt / 10 + 1e-4f);  // within a frame of 9.9 s
    Wait(0.2);                                                  // the first step at or after 10 s hides it
    EXPECT_FLOAT_EQ(image->fillAmount(), 0);
    EXPECT_FALSE(button->activeSelf());

    button->SetActive(true);  // enabled again: from full
    // The image was empty when the button hid itself; a nearly full one shows that enabling
    // restarts the drain and does not resume it.
    EXPECT_GT(image->fillAmount(), 0.99f);
}

class VideoRewards : public AdsFixture {
protected:
    // Builds an offer with its icon, filler and the given number of items as children, and
    // activates it only when all are wired. A second call points the fixture's members at the new
    // offer, while the earlier one stays in the world.
    VideoReward* MakeOffer(int items) {
        engine::GameObject* root = world->CreateObject("Offer");
        root->SetActive(false);
        offer = root->AddComponent<VideoReward>();
        icon = world->CreateObject("Icon", &root->transform());
        // Hidden at first, so that the test can see StartFill bring it up.
        icon->SetActive(false);
        filler = world->CreateObject("Filler", &root->transform())->AddComponent<engine::Image>();
        offer->VideoIcon.Reset(icon);
        offer->Filler.Reset(filler);
        for (int i = 0; i < items; ++i)
            offer->Items.emplace_back(world->CreateObject("Item" + std::to_string(i), &root->transform()));
        root->SetActive(true);
        return offer;
    }
    int Shown() {
        int n = 0;
        // Each true adds one, so the sum is the number of visible items.
        for (const auto& item : offer->Items) n += item->activeSelf();
        return n;
    }
    VideoReward* offer = nullptr;
    engine::GameObject* icon = nullptr;
    engine::Image* filler = nullptr;
};

TEST_F(VideoRewards, OneRequestThreeSecondsAfterTheTriggerAndTheRewardHidesTheItems) {
    Start(ConfigJson());
    MakeOffer(3);
    EXPECT_EQ(Shown(), 1);
    offer->StartFill();
    EXPECT_TRUE(icon->activeSelf());
    // Stops two frames short of the 3 s; the next wait ends two frames past it. The request must
    // fall between the two, which fixes its time without depending on the exact frame.
    Wait(3 - 2 * kDt);
    EXPECT_EQ(Lines("Reward AppLovin Show Call"), 0);
    EXPECT_GT(filler->fillAmount(), 0);
    Wait(4 * kDt);
    EXPECT_EQ(Lines("Reward AppLovin Show Call"), 1);
    EXPECT_TRUE(offer->isGrant);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_FLOAT_EQ(filler->fillAmount(), 1);
    // Stops the test if no ad is up, since the later steps finish this ad and rely on its reward.
    ASSERT_TRUE(ShowingIs(AdNetwork::M, AdFormat::Rewarded));

    // Before the next offer the trigger only hides the badge.
    offer->StartFill();
    EXPECT_FALSE(icon->activeSelf());
    // Longer than a whole fill, so a second request would have shown up by now.
    Wait(3.5);
    EXPECT_EQ(Lines("Reward AppLovin Show Call"), 1);

    server().FinishShowing();
    // The reward arrives through the stepped world, so the items are counted only after these
    // frames.
    Frames(2);
    EXPECT_EQ(Shown(), 0);  // the reward hides the items
    Wait(2);                // the next offer shows one again
    EXPECT_EQ(Shown(), 1);
    EXPECT_FALSE(offer->isGrant);
}

TEST_F(VideoRewards, TheOfferCycleStaysOneTimerHoweverOftenItIsEnabledOrRequested) {
    Start(ConfigJson());
    MakeOffer(3);
    // Enabling the offer and requesting an ad could each start another timer; a hundred rounds
    // would make any pile-up plain.
    for (int i = 0; i < 100; ++i) {
        offer->gameObject().SetActive(false);
        offer->gameObject().SetActive(true);
        offer->ShowRewarded();
    }
    EXPECT_EQ(offer->InvokeCount("EnableItem"), 1);
    // Lets the cycle renew itself several times, to show that it replaces its timer and does not
    // add to it.
    Wait(20);
    EXPECT_EQ(offer->InvokeCount("EnableItem"), 1);
}

TEST_F(VideoRewards, ItemTypeIsTheShownIndexBelowEleven) {
    Start(ConfigJson());
    MakeOffer(3);
    for (int i = 0; i < 60; ++i) {
        offer->EnableItem();
        // Three items have the indices 0 to 2, so 2 is the highest type possible here.
        EXPECT_LE(offer->itemType, 2);
        EXPECT_EQ(Shown(), 1);
    }
    // Twelve items bring in index 11, the first one that is not copied into itemType.
    MakeOffer(12);
    bool sawEleven = false;
    for (int i = 0; i < 200; ++i) {
        // Kept from before the call, because showing item 11 must leave the previous type in
        // place.
        const int32_t before = offer->itemType;
        offer->EnableItem();
        if (offer->Items[11]->activeSelf()) {
            sawEleven = true;
            EXPECT_EQ(offer->itemType, before);
        }
    }
    // Makes sure the check inside the loop ran at least once; without it the test would pass even
    // if item 11 never came up.
    EXPECT_TRUE(sawEleven);
}

TEST_F(VideoRewards, AnEmptyItemListOffersNothing) {
    Start(ConfigJson());
    MakeOffer(0);
    EXPECT_EQ(offer->InvokeCount("EnableItem"), 1);
    // Runs the cycle over the empty list. Nothing is checked afterwards, so the test passes if the
    // wait gets through.
    Wait(6);
}

// The report of one network M impression: the analytics event with its six parameters in order and
// one attribution record.
TEST_F(AdComponents, ImpressionIsReportedToAnalyticsAndAttribution) {
    Start(ConfigJson());
    engine::NetworkM::AdInfo info{"sim-m-rewarded", "REWARDED", "Sim Exchange", "", 0.0012};
    // Raising the event directly tests the report alone, with no need to load or show an ad.
    services().networkM().rewarded.onRevenuePaid.Raise("sim-m-rewarded", info);
    ASSERT_EQ(world->analytics().Count("ad_impression"), 1);
    const engine::AnalyticsEvent& e = world->analytics().events().back();
    const char* names[] = {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"};
    // The size is asserted first, since the loop and the lines below index up to 5.
    ASSERT_EQ(e.params.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(e.params[i].name, names[i]);
    EXPECT_EQ(std::get<std::string>(e.params[0].value), "AppLovin");
    EXPECT_EQ(std::get<std::string>(e.params[1].value), "Sim Exchange");
    EXPECT_EQ(std::get<std::string>(e.params[2].value), "sim-m-rewarded");
    EXPECT_EQ(std::get<std::string>(e.params[3].value), "REWARDED");
    EXPECT_DOUBLE_EQ(std::get<double>(e.params[4].value), 0.0012);
    EXPECT_EQ(std::get<std::string>(e.params[5].value), "USD");

    ASSERT_EQ(world->attribution().records().size(), 1u);
    const engine::AdRevenueRecord& r = world->attribution().records()[0];
    EXPECT_EQ(r.monetizationNetwork, "Sim Exchange");
    EXPECT_EQ(r.mediationNetwork, engine::kMediationNetworkM);
    EXPECT_DOUBLE_EQ(r.revenue, 0.0012);
    EXPECT_EQ(r.currency, "USD");
    const std::vector<std::pair<std::string, std::string>> parameters = {{"ad_unit", "sim-m-rewarded"},
                                                                         {"ad_type", "REWARDED"}};
    // Vectors of pairs compare in order, so ad_unit must come before ad_type.
    EXPECT_EQ(r.parameters, parameters);

    // Negative or non-finite amounts are not reported (warned once).
    for (double bad : {-0.5, std::nan(""), std::numeric_limits<double>::infinity()}) {
        // The same record is sent again with only the amount changed, so the amount alone can be
        // what stops the report.
        info.revenue = bad;
        services().networkM().rewarded.onRevenuePaid.Raise("sim-m-rewarded", info);
    }
    EXPECT_EQ(world->analytics().Count("ad_impression"), 1);
    EXPECT_EQ(world->attribution().records().size(), 1u);
    int warnings = 0;
    for (const engine::LogLine& l : engine::Log::Lines())
        warnings += l.text.find("not reported") != std::string::npos;
    // Three bad amounts were raised, yet only one line may say so.
    EXPECT_EQ(warnings, 1);
}

// Every format the manager subscribes reports: interstitial, rewarded, banner, medium rectangle and
// app-open; network A's paid events stay in the log.
TEST_F(AdComponents, EveryNetworkMFormatReportsItsImpressions) {
    Start(ConfigJson({R"("AdInter": true)", R"("AdBanner": true)", R"("AdMrec": true)",
                      R"("AdAppopen": true)", R"("InGameAppOpen": true)", R"("AdmobIntertital": true)"}));
    ads().ShowMediumBanner();
    ads().ShowMaxInterstitial();
    // Each full-screen ad is finished and given a few frames before the next is asked for, so that
    // they do not overlap.
    server().FinishShowing();
    Frames(3);
    ads().ShowRewardedVideo({});
    server().FinishShowing();
    Frames(3);
    ads().ShowAppOpen();
    server().FinishShowing();
    Frames(3);
    // A set drops repeats, so a format that reports several impressions still counts once.
    std::set<std::string> formats;
    for (const engine::AdRevenueRecord& r : world->attribution().records())
        formats.insert(r.parameters[1].second);
    EXPECT_EQ(formats, (std::set<std::string>{"APPOPEN", "BANNER", "INTER", "MREC", "REWARDED"}));
    // Each impression must reach both receivers, so the two totals have to agree even where a
    // format reported more than once.
    EXPECT_EQ(world->analytics().Count("ad_impression"), int(world->attribution().records().size()));
}

}  // namespace
}  // namespace game::testing
