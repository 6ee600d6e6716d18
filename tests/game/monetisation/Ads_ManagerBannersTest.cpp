// Ads_Manager: banners and medium rectangles on network M (unit ids, per-format events) and network
// A (one view object per load with its own events), their positions, the connection rules and what
// disabling the manager does to them.
#include "game/monetisation/Ads_Manager.h"

#include "tests/game/monetisation/AdsTestWorld.h"

namespace game::testing {
namespace {

using engine::AdFormat;
using engine::AdNetwork;
using Status = Ads_Manager::AdLoadingStatus;
using APos = engine::NetworkA::AdPosition;
using MPos = engine::NetworkM::AdViewPosition;

// ConfigJson adds false for each fetched switch not listed here, so network A's banner switches
// stay off and network M serves both formats.
const std::string kMaxBanners = ConfigJson({R"("AdBanner": true)", R"("AdMrec": true)"});
// AdBanner and AdMrec are on here as well, so the tests using this configuration also check that
// network A takes both formats over from network M instead of sharing them.
const std::string kAdmobBanners = ConfigJson(
    {R"("AdmobBanner": true)", R"("AdmobMediumBanner": true)", R"("AdBanner": true)", R"("AdMrec": true)"});

class AdsBanners : public AdsFixture {
protected:
    // Returns the first matching view in the server's list, or null when there is none; a
    // destroyed view no longer appears there. The pointer refers to the server's own record, so
    // the tests look the view up again after steps that may create or destroy views.
    const engine::AdViewRecord* View(AdNetwork network, const std::string& unit) {
        for (int i = 0; i < server().ViewCount(); ++i) {
            const engine::AdViewRecord& v = server().ViewAt(i);
            if (v.network == network && v.unitId == unit) return &v;
        }
        return nullptr;
    }
    // A view counts as visible once it is both loaded and shown. A missing view gives false too,
    // so a test that means "hidden" checks separately that the view exists.
    bool Visible(AdNetwork network, const std::string& unit) {
        const engine::AdViewRecord* v = View(network, unit);
        return v && v->loaded && v->visible;
    }
    // View() stops at the first match and cannot reveal a duplicate; this count can, by adding 1
    // for each view of the same network and unit.
    int ViewsOf(AdNetwork network, const std::string& unit) {
        int n = 0;
        for (int i = 0; i < server().ViewCount(); ++i)
            n += server().ViewAt(i).network == network && server().ViewAt(i).unitId == unit;
        return n;
    }
};

// Both formats load during Start, but they differ afterwards: the banner appears by itself, while
// the rectangle needs a show call.
TEST_F(AdsBanners, NetworkMBannerShowsOnLoadAndTheMediumRectangleOnlyOnRequestEvenHiddenOffline) {
    Start(kMaxBanners);
    const MaxId& ids = ads().MAX_ID;
    const engine::AdViewRecord* banner = View(AdNetwork::M, ids.LovinBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(MPos(banner->positionCode), MPos::BottomCenter);  // the start-up scene's position
    EXPECT_EQ(banner->width, 300);
    EXPECT_EQ(services().networkM().BannerExtraParameter(ids.LovinBanner, "adaptive_banner"), "false");
    EXPECT_TRUE(ads().isBannerShowing);
    EXPECT_TRUE(Visible(AdNetwork::M, ids.LovinBanner));
    EXPECT_EQ(Lines("Show Banner"), 1);
    EXPECT_EQ(View(AdNetwork::M, ids.LovinBanner2), nullptr);  // no second banner in the scene

    ASSERT_NE(View(AdNetwork::M, ids.LovinMRec), nullptr);
    // The flag is already true while the next check finds the rectangle hidden: for this format it
    // follows the load, not what is on screen.
    EXPECT_TRUE(ads().isMRecShowing);
    EXPECT_FALSE(Visible(AdNetwork::M, ids.LovinMRec));
    ads().ShowMediumBanner();
    EXPECT_TRUE(Visible(AdNetwork::M, ids.LovinMRec));
    EXPECT_EQ(MPos(View(AdNetwork::M, ids.LovinMRec)->positionCode), MPos::CenterLeft);
    EXPECT_EQ(Lines("Show MRec on New Position"), 1);

    // Hiding must work without a connection, or a rectangle on screen when the connection drops
    // could not be removed. The connection check applies to showing.
    SetOnline(false);
    ads().HideMediumBanner();
    EXPECT_FALSE(Visible(AdNetwork::M, ids.LovinMRec));
    ads().ShowMediumBanner();  // offline nothing shows
    EXPECT_FALSE(Visible(AdNetwork::M, ids.LovinMRec));
    SetOnline(true);

    // Clicks keep the next focus return from showing an app-open ad.
    ASSERT_TRUE(server().ClickView(AdNetwork::M, ids.LovinBanner));
    // The click's events reach the game with the next frame, so the log and the flag are read
    // after one step.
    Frames(1);
    EXPECT_EQ(Lines("Banner ad clicked"), 1);
    EXPECT_TRUE(Ads_Manager::OppenApp_Not_Shown);
}

TEST_F(AdsBanners, NetworkMFailuresOnlyClearTheFlag) {
    // The failures have to be set before Start, because the first loads are requested and answered
    // within its frames.
    Behave("M banner error NoFill");
    Behave("M mrec error NetworkTimeout");
    Start(kMaxBanners);
    EXPECT_EQ(Lines("Banner ad failed to load with error code: NoFill"), 1);
    EXPECT_EQ(Lines("MRec ad failed to load with error code: NetworkTimeout"), 1);
    EXPECT_FALSE(ads().isBannerShowing || ads().isMRecShowing);
    // 100 s is far longer than the first retry waits of a rewarded ad (2, 4, 8 s), so a banner
    // retry of that kind would have logged a second failure by now.
    Wait(100);  // nothing asks again
    EXPECT_EQ(Lines("Banner ad failed to load with error code: NoFill"), 1);
    // With the flags cleared by the failed loads, both show calls pass without logging a show. The
    // counts cover the whole run, so 0 also means nothing was shown earlier.
    ads().ShowSmallBanner();
    ads().ShowMediumBanner();
    EXPECT_EQ(Lines("Show Banner"), 0);
    EXPECT_EQ(Lines("Show MRec AppLovin"), 0);
}

// Both banner handlers hear every banner unit: one load raises both flags.
TEST_F(AdsBanners, NetworkMSecondBannerHandlersHearTheFirstBanner) {
    // Load instead of Start leaves room to change the manager before the first frames. The second
    // banner's switch must be set before the configuration arrives, since that is when the banners
    // are created.
    Load(ConfigJson({R"("AdBanner": true)", R"("AdBanner2": true)"}));
    ads().isDoubleBannerBanner = true;
    Behave("M banner delay 1");
    // Six frames are 0.3 s, enough to create both views but less than the 1 s load delay, so
    // neither banner has loaded yet.
    Frames(6);
    ASSERT_NE(View(AdNetwork::M, ads().MAX_ID.LovinBanner2), nullptr);
    EXPECT_EQ(services().networkM().BannerExtraParameter(ads().MAX_ID.LovinBanner2, "adaptive_banner"),
              "false");
    // This brings the time to about 0.8 s, still short of the delay; the further second below
    // takes it to about 1.8 s, when both loads have answered.
    Wait(0.5);
    // Two units load, each heard by both handlers.
    Wait(1);
    EXPECT_EQ(Lines("Banner ad loaded"), 4);
    EXPECT_TRUE(ads().isBannerShowing && ads().isBanner2Showing);
    EXPECT_TRUE(Visible(AdNetwork::M, ads().MAX_ID.LovinBanner2));

    // Gameplay hides banner 2 only, on both networks.
    ads().HideSmallBannerGameplay();
    EXPECT_FALSE(Visible(AdNetwork::M, ads().MAX_ID.LovinBanner2));
    EXPECT_TRUE(Visible(AdNetwork::M, ads().MAX_ID.LovinBanner));
    // Moving banner 2 also brings it back: it was hidden just above and must be visible after this
    // call without a separate show.
    ads().ResetMaxBanner2Pos(int(MPos::TopRight));
    EXPECT_EQ(MPos(View(AdNetwork::M, ads().MAX_ID.LovinBanner2)->positionCode), MPos::TopRight);
    EXPECT_TRUE(Visible(AdNetwork::M, ads().MAX_ID.LovinBanner2));
}

// With AdBannerAdaptive on, banner 2 is never created, loaded or shown, and the banner never moves.
TEST_F(AdsBanners, AdaptiveBannerLeavesOutTheSecondBannerOnBothNetworks) {
    // The same double-banner setup as in the test above, with the adaptive switch as the added
    // condition, so the missing second banner is due to that switch.
    Load(ConfigJson({R"("AdBanner": true)", R"("AdBanner2": true)", R"("AdBannerAdaptive": true)"}));
    ads().isDoubleBannerBanner = true;
    Frames(6);
    const MaxId& ids = ads().MAX_ID;
    EXPECT_EQ(View(AdNetwork::M, ids.LovinBanner2), nullptr);
    EXPECT_EQ(services().networkM().BannerExtraParameter(ids.LovinBanner, "adaptive_banner"), "true");
    EXPECT_EQ(View(AdNetwork::M, ids.LovinBanner)->backgroundRgba, engine::NetworkM::kOpaqueBlack);
    // The call asks for the top left, yet the banner must keep the scene's bottom centre position.
    ads().ResetMaxBannerPos(int(MPos::TopLeft));
    EXPECT_EQ(MPos(View(AdNetwork::M, ids.LovinBanner)->positionCode), MPos::BottomCenter);
    ads().ShowMaxSmallBanner2();
    EXPECT_EQ(Lines("Show Banner2"), 0);

    // Network A's initialised flags are raised by hand so that a network that has not started
    // cannot be the reason why nothing loads below.
    ads().isAdmobInitialized = ads().isAdmobBanner2Initialized = true;
    ads().LoadAdmobSmallBanner2();
    ads().ShowAdmobSmallBanner2(0);
    // Neither the load nor the show may create a view, so a show with no banner 2 must not fall
    // back to requesting one.
    EXPECT_EQ(ads().banner2, nullptr);
    EXPECT_EQ(Lines("QV >> Admob:smallBanner2:LoadRequest"), 0);
}

TEST_F(AdsBanners, SetBannerPosTakesZeroToFiveThroughTheAnchorTable) {
    Start(kMaxBanners);
    struct Case {
        int pos;
        APos anchor;
    };
    // The last two cases lie just outside the range on either side: 6 and -1 both fall back to
    // BottomRight, the same anchor as 5.
    const Case cases[] = {{0, APos::Top},         {1, APos::TopLeft},     {2, APos::TopRight},
                          {3, APos::Bottom},      {4, APos::BottomLeft},  {5, APos::BottomRight},
                          {6, APos::BottomRight}, {-1, APos::BottomRight}};
    for (const Case& c : cases) {
        // The two setters write separate fields but must agree on the table, so each value goes
        // through both.
        ads().SetBannerPos(c.pos);
        ads().SetBanner2Pos(c.pos);
        EXPECT_EQ(ads().AdmobBannerPos, c.anchor) << c.pos;
        EXPECT_EQ(ads().AdmobBanner2Pos, c.anchor) << c.pos;
    }
}

TEST_F(AdsBanners, NetworkABannerLoadsAtItsAnchorAndLogsEachEvent) {
    Start(kAdmobBanners);
    const AdmobId& ids = ads().ADMOB_ID;
    EXPECT_EQ(Lines("QV >> Admob:smallBanner:LoadRequest"), 1);
    EXPECT_EQ(Ads_Manager::smallBannerStatus, Status::Loaded);
    EXPECT_TRUE(Ads_Manager::isSmallBannerLoaded && ads().IsAdmobSmallBannerReady());
    // The checks below dereference the view, so the test stops here if no banner is available.
    ASSERT_TRUE(ads().IsBannerAdAvailable());
    EXPECT_TRUE(Visible(AdNetwork::A, ids.ADMOB_BANNER_AD_ID));
    EXPECT_EQ(APos(View(AdNetwork::A, ids.ADMOB_BANNER_AD_ID)->positionCode), APos::Bottom);
    // No network M banner while network A serves them.
    EXPECT_EQ(View(AdNetwork::M, ads().MAX_ID.LovinBanner), nullptr);
    EXPECT_EQ(Lines("QV >> Admob:smallBanner:Loaded."), 1);
    EXPECT_EQ(Lines("QV >> Admob:smallBanner:Displayed"), 1);
    EXPECT_EQ(Lines("QV >> Admob:smallBanner:Displayed recorded an impression"), 1);
    // The line ends with a value this test does not fix, so it is matched by its beginning: rfind
    // with position 0 finds the text at the start of the line or not at all.
    int paid = 0;
    for (const engine::LogLine& l : engine::Log::Lines())
        paid += l.text.rfind("Banner ad received a paid event. (currency: USD, value: ", 0) == 0;
    EXPECT_EQ(paid, 1);
    // Network A's paid events reach neither service.
    EXPECT_EQ(world->analytics().Count("ad_impression"), 0);
    EXPECT_TRUE(world->attribution().records().empty());

    ASSERT_TRUE(server().ClickView(AdNetwork::A, ids.ADMOB_BANNER_AD_ID));
    // One frame delivers all three events of the click, since the simulated ad opens and closes
    // its page at once.
    Frames(1);
    EXPECT_EQ(Lines("QV >> Admob:smallBanner : Click."), 1);
    EXPECT_EQ(Lines("QV >> Admob:smallBanner : Opening."), 1);
    EXPECT_EQ(Lines("QV >> Admob:smallBanner : Closed."), 1);
    EXPECT_FALSE(Ads_Manager::OppenApp_Not_Shown);  // network A banner clicks leave it alone

    // Shown at a new position: hidden, shown and moved.
    ads().ShowAdmobSmallBanner(int(Ads_Manager::BannerPos::TopRight));
    EXPECT_EQ(APos(View(AdNetwork::A, ids.ADMOB_BANNER_AD_ID)->positionCode), APos::TopRight);
    EXPECT_EQ(Lines("QV >> Admob:smallBanner:Hide Previous"), 1);
    EXPECT_EQ(Lines("QV >> Admob:smallBanner:WillDisplay"), 1);
    ads().HideAdmobSmallBanner();
    EXPECT_FALSE(Visible(AdNetwork::A, ids.ADMOB_BANNER_AD_ID));
    ads().ShowAdmobSmallBanner();  // without a position it stays where it was
    EXPECT_TRUE(Visible(AdNetwork::A, ids.ADMOB_BANNER_AD_ID));
    EXPECT_EQ(APos(View(AdNetwork::A, ids.ADMOB_BANNER_AD_ID)->positionCode), APos::TopRight);
}

TEST_F(AdsBanners, NetworkABannerWithNoFillIsRequestedAgainByTheNextShow) {
    Behave("A banner nofill");
    Start(kAdmobBanners);
    EXPECT_EQ(Ads_Manager::smallBannerStatus, Status::NoInventory);
    EXPECT_FALSE(Ads_Manager::isSmallBannerLoaded);
    // The text after the double colon is left open, so the line is counted by its prefix, as with
    // the paid event above.
    int noInventory = 0;
    for (const engine::LogLine& l : engine::Log::Lines())
        noInventory += l.text.rfind("QV >> Admob:smallBanner:NoInventory :: ", 0) == 0;
    EXPECT_EQ(noInventory, 1);

    // The view of the failed load holds no ad: the next show replaces it with a new load.
    Behave("A banner fill");
    ads().ShowAdmobSmallBanner();
    // These checks run before any frame passes: the show call itself reports the missing ad,
    // destroys the old view and sends the new request.
    EXPECT_EQ(Lines("QV >> Admob:smallBanner: No Ad Loaded"), 1);
    EXPECT_EQ(Lines("QV >> Admob:smallBanner : Destroyed"), 1);
    EXPECT_EQ(Lines("QV >> Admob:smallBanner:LoadRequest"), 2);
    // A single view shows that the failed one was really removed; keeping it would leave two views
    // for the same unit.
    EXPECT_EQ(ViewsOf(AdNetwork::A, ads().ADMOB_ID.ADMOB_BANNER_AD_ID), 1);
    // The new request is answered with the following frames, after which the banner shows without
    // another show call.
    Frames(2);
    EXPECT_EQ(Ads_Manager::smallBannerStatus, Status::Loaded);
    EXPECT_TRUE(Visible(AdNetwork::A, ads().ADMOB_ID.ADMOB_BANNER_AD_ID));
}

TEST_F(AdsBanners, NetworkABannerRequestsAreGated) {
    // The memory gate: every load says why nothing was asked.
    world->device().systemMemoryMB = 1024;
    // The low memory figure must be in place before Start, because the banner loads run inside it
    // and are refused there.
    Start(kAdmobBanners);
    EXPECT_EQ(Lines("QV >> Admob:smallBanner: No Request Generated"), 1);
    EXPECT_EQ(Lines("QV >> Admob:smallBanner:LoadRequest"), 0);
    EXPECT_EQ(ads().banner, nullptr);
    EXPECT_EQ(ads().mediumbanner, nullptr);

    // A loaded banner is not asked for again; offline or with AdBanner off it returns quietly.
    Ads_Manager::adsStatus = Ads_Manager::AdType::Ads;
    // The flag is raised by hand although no view exists, to reach the "already loaded" refusal
    // alone. It logs the second "No Request Generated" line.
    Ads_Manager::isSmallBannerLoaded = true;
    ads().LoadAdmobSmallBanner();
    EXPECT_EQ(Lines("QV >> Admob:smallBanner: No Request Generated"), 2);
    // The flag is cleared again so that the missing connection is what stops the next load. That
    // path returns before the log line, so the count stays at 2.
    Ads_Manager::isSmallBannerLoaded = false;
    SetOnline(false);
    ads().LoadAdmobSmallBanner();
    EXPECT_EQ(Lines("QV >> Admob:smallBanner: No Request Generated"), 2);
    EXPECT_EQ(Lines("QV >> Admob:smallBanner:LoadRequest"), 0);
}

TEST_F(AdsBanners, NetworkABannerStaysHiddenWhenTheSceneDoesNotShowBanners) {
    // The scene's setting has to change before the banner loads, as a loaded banner otherwise
    // shows at once.
    Load(kAdmobBanners);
    ads().isShowBanner = false;
    Frames(6);
    // The load still takes place: the banner exists and is marked loaded, and only its display is
    // held back.
    ASSERT_NE(ads().banner, nullptr);
    EXPECT_TRUE(Ads_Manager::isSmallBannerLoaded);
    EXPECT_FALSE(Visible(AdNetwork::A, ads().ADMOB_ID.ADMOB_BANNER_AD_ID));
}

TEST_F(AdsBanners, NetworkAMediumRectangleLoadsHiddenAndShowsOnRequest) {
    Start(kAdmobBanners);
    const std::string& unit = ads().ADMOB_ID.ADMOB_MEDIUM_BANNER_AD_ID;
    EXPECT_EQ(Lines("QV >> Admob:mediumBanner:LoadRequest"), 1);
    EXPECT_EQ(Lines("QV >> Admob:mediumBanner:Loaded."), 1);
    EXPECT_TRUE(ads().IsMediumBannerReady());
    ASSERT_NE(View(AdNetwork::A, unit), nullptr);
    EXPECT_EQ(View(AdNetwork::A, unit)->format, AdFormat::MRec);
    EXPECT_FALSE(Visible(AdNetwork::A, unit));
    // AdMrec is on in this configuration, yet network M must not create a rectangle of its own
    // beside network A's.
    EXPECT_EQ(View(AdNetwork::M, ads().MAX_ID.LovinMRec), nullptr);

    ads().ShowMediumBanner();
    EXPECT_EQ(Lines("QV >> Admob:MediumBanner:WillDisplay"), 1);
    EXPECT_TRUE(Visible(AdNetwork::A, unit));
    EXPECT_EQ(APos(View(AdNetwork::A, unit)->positionCode), APos::Center);
    // The impression is an event of the view, so it is logged a frame after the show call.
    Frames(1);
    EXPECT_EQ(Lines("QV >> Admob:mediumBanner:Displayed recorded an impression"), 1);

    // As on network M, hiding must take effect without a connection.
    SetOnline(false);
    ads().HideMediumBanner();
    EXPECT_EQ(Lines("QV >> Admob:mediumbanner:Hide"), 1);
    EXPECT_FALSE(Visible(AdNetwork::A, unit));
    SetOnline(true);

    // None there: the show asks for a load instead.
    ads().DestroyMediumBannerAd();
    EXPECT_EQ(Lines("QV >> Admob: Medium Banner Ad Destroyed."), 1);
    Ads_Manager::isMediumBannerLoaded = false;  // as after a failed load
    ads().ShowAdmobMediumBanner();
    EXPECT_EQ(Lines("QV >> Admob: MediumBanner: No Ad Loaded"), 1);
    // One request came from Start and the second from the show call above.
    EXPECT_EQ(Lines("QV >> Admob:mediumBanner:LoadRequest"), 2);
}

TEST_F(AdsBanners, NetworkABannerLoadThatNeverAnswersIsGivenUp) {
    Behave("A banner hang");
    Start(kAdmobBanners);
    EXPECT_EQ(Ads_Manager::smallBannerStatus, Status::Loading);
    // The extra second gives room for the time-out to be noticed in a frame after the limit.
    Wait(Ads_Manager::kAdmobLoadTimeout + 1);
    EXPECT_EQ(Ads_Manager::smallBannerStatus, Status::NoInventory);
    Behave("A banner fill");
    // Giving up leaves the slot in the same state as a load without inventory, so a show call may
    // request again; while it stayed Loading, the slot would still be waiting for the first
    // answer.
    ads().ShowAdmobSmallBanner();
    Frames(2);
    EXPECT_EQ(Ads_Manager::smallBannerStatus, Status::Loaded);
}

// Disabling the live manager takes network A's banners down; a second copy that destroys itself
// leaves the live manager's banners and their state alone.
TEST_F(AdsBanners, OnlyTheLiveManagerTakesItsBannersDown) {
    Start(kAdmobBanners);
    ASSERT_NE(ads().banner, nullptr);
    // Loading the start-up scene again creates a second manager, and the three frames give it time
    // to remove itself.
    ASSERT_TRUE(world->LoadSceneFile(world->contentDir() / "scenes" / "Startup.json", "Startup").ok);
    Frames(3);
    EXPECT_NE(ads().banner, nullptr);
    // The status and loaded flag are static, shared by both copies. If the departing copy reset
    // them, the live manager would treat its loaded banner as missing.
    EXPECT_TRUE(Ads_Manager::isSmallBannerLoaded);
    EXPECT_EQ(Ads_Manager::smallBannerStatus, Status::Loaded);
    EXPECT_TRUE(Visible(AdNetwork::A, ads().ADMOB_ID.ADMOB_BANNER_AD_ID));

    // Disabling the live manager must clear the view, the pointer and the static state together; a
    // loaded flag left behind would block the next request.
    ads().SetEnabled(false);
    EXPECT_EQ(ads().banner, nullptr);
    EXPECT_EQ(Lines("QV >> Admob:smallBanner : Destroyed"), 1);
    EXPECT_EQ(Ads_Manager::smallBannerStatus, Status::NotLoaded);
    EXPECT_FALSE(Ads_Manager::isSmallBannerLoaded);
    EXPECT_EQ(View(AdNetwork::A, ads().ADMOB_ID.ADMOB_BANNER_AD_ID), nullptr);
    EXPECT_NE(ads().mediumbanner, nullptr);  // the medium rectangle stays
}

}  // namespace
}  // namespace game::testing
