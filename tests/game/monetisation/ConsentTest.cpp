// The consent splash and the consent SDK's flow on the start-up scene: the ad networks wait for the
// consent panel's OK, the privacy link is opened only when it is a web page, and GDPRS shows the form
// only while consent is required.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/prefs/PrefStore.h"
#include "engine/scenario/Scenario.h"
#include "game/monetisation/AdsConsentFirstController.h"
#include "game/monetisation/ConsentServices.h"
#include "game/monetisation/GDPRS.h"
#include "tests/game/monetisation/AdsTestWorld.h"

namespace game::testing {
namespace {

class ConsentFixture : public AdsFixture {
protected:
    // Looked up afresh on each call, so it finds the controller of the scene loaded now; call it
    // after Load or Start.
    AdsConsentFirstController& controller() {
        auto* c = world->FindObjectOfType<AdsConsentFirstController>(true);
        EXPECT_NE(c, nullptr);
        return *c;
    }
    engine::ConsentService& consent() { return world->GetSystem<ConsentServices>().service(); }
};

TEST_F(ConsentFixture, NoNetworkStartsBeforeOkEvenOnceTheConfigurationIsApplied) {
    engine::LogCapture log;
    // Zero stands for a panel not yet accepted; Okbutton stores 1, as checked further down. It is
    // written before the scene loads so that start-up finds it in place.
    world->prefs().SetInt(kConsentAdPref, 0);
    Start(ConfigJson({R"("AdInter": true)"}));
    Wait(2);
    // These counts together show the hold: the configuration is applied and the wait is logged,
    // while neither the network's start nor its first load has run.
    EXPECT_EQ(Lines("Using remote configuration values."), 1);
    EXPECT_EQ(Lines("Ad networks wait for the consent panel"), 1);
    EXPECT_EQ(Lines("Initial Max AppLovin"), 0);
    EXPECT_EQ(Lines("Load Inters AppLovin"), 0);
    EXPECT_TRUE(world->FindPath("SplashCanvas/ConsentPanel")->activeInHierarchy());

    controller().Okbutton();
    controller().Okbutton();  // a second press starts no second start-up
    Frames(4);
    EXPECT_EQ(world->prefs().GetInt(kConsentAdPref), 1);
    EXPECT_EQ(Lines("Initial Max AppLovin"), 1);
    EXPECT_EQ(Lines("InitSuccess"), 1);
    EXPECT_EQ(Lines("Load Inters AppLovin"), 1);
}

TEST_F(ConsentFixture, OkBeforeTheConfigurationArrivesLetsTheFetchStartTheNetworksOnce) {
    engine::LogCapture log;
    world->prefs().SetInt(kConsentAdPref, 0);
    // Load leaves the frames to the test, whereas Start would already have let the fetch answer
    // and the press would come too late for this case.
    Load(ConfigJson());
    Frames(1);
    controller().Okbutton();  // the fetch has not answered yet
    Frames(6);
    // No wait is logged because the answer finds the panel already accepted, so the networks start
    // as soon as the values are in.
    EXPECT_EQ(Lines("Ad networks wait for the consent panel"), 0);
    EXPECT_EQ(Lines("Initial Max AppLovin"), 1);
}

TEST_F(ConsentFixture, PrivacyOpenOpensOnlyWebPages) {
    engine::LogCapture log;
    world->prefs().SetInt(kConsentAdPref, 0);
    Start(ConfigJson());
    struct Case {
        std::string link;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com/p", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://x#Intent;end", false},
        {"data:text/html,hi", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the size below counts this link alone. The log is not
        // cleared, so its refusals add up until after the loop.
        world->device().openedUrls.clear();
        // The link is set on the holder, not on the controller: PrivacyOpen copies it to
        // PrivacyLink on each press, even for a link it then does not open.
        holder().PrivacyPolicy = c.link;
        controller().PrivacyOpen();
        EXPECT_EQ(controller().PrivacyLink, c.link);
        EXPECT_EQ(world->device().openedUrls.size(), c.opens ? 1u : 0u) << c.link;
    }
    // Five links open nothing but four refusals are logged: file, javascript, intent and data. The
    // empty link adds no such line.
    EXPECT_EQ(log.Count("Open URL refused"), 4);
}

TEST_F(ConsentFixture, PrivacyOpenWithoutAConfigurationHolderLogsAndOpensNothing) {
    engine::LogCapture log;
    world->prefs().SetInt(kConsentAdPref, 0);
    Start(ConfigJson());
    // Destroyed at once, so the instance is already null on the next line without a frame in
    // between. The controller outlives it and can still be pressed.
    world->DestroyImmediate(&holder().gameObject());
    ASSERT_EQ(RemoteConfigurationSetting::instance.Get(), nullptr);
    auto* c = world->FindObjectOfType<AdsConsentFirstController>(true);
    ASSERT_NE(c, nullptr);
    c->PrivacyOpen();
    EXPECT_TRUE(world->device().openedUrls.empty());
    EXPECT_TRUE(log.Contains("PrivacyOpen: no configuration holder yet"));
}

TEST_F(ConsentFixture, TheFormShowsOnlyWhileConsentIsRequiredAndItsAnswerIsKept) {
    engine::LogCapture log;
    // The region must be set before Start, because the consent request and the form come during
    // start-up.
    consent().SetRegion(engine::ConsentRegion::EEA);
    Start(ConfigJson());
    auto* gdprs = world->FindObjectOfType<GDPRS>(true);
    ASSERT_NE(gdprs, nullptr);
    ASSERT_TRUE(consent().lastRequest().has_value());
    EXPECT_FALSE(consent().lastRequest()->tagForUnderAgeOfConsent);
    EXPECT_EQ(consent().lastRequest()->debugSettings.debugGeography, engine::ConsentDebugGeography::EEA);
    EXPECT_EQ(consent().lastRequest()->debugSettings.testDeviceHashedIds.size(), 1u);
    ASSERT_TRUE(consent().IsFormShowing());
    // Holding a shared pointer keeps the first form alive, so the form loaded after it cannot get
    // the same address and the comparison below really tells the two apart.
    std::shared_ptr<engine::ConsentForm> first = gdprs->_consentForm;
    consent().Answer(engine::ConsentAnswer::Declined);
    Frames(3);
    // A fresh form is loaded after the dismissal and kept, but consent is no longer required.
    EXPECT_FALSE(consent().IsFormShowing());
    EXPECT_NE(gdprs->_consentForm, first);
    EXPECT_EQ(world->prefs().GetInt(kConsentFormAnswerPref), 2);
    EXPECT_FALSE(log.Contains("Consent form failed"));
}

TEST_F(ConsentFixture, OutsideTheEeaTheFormLoadsAndNeverShows) {
    // The region is left at its default, so the form is still loaded and kept, but the status is
    // NotRequired and nothing is shown.
    Start(ConfigJson());
    auto* gdprs = world->FindObjectOfType<GDPRS>(true);
    ASSERT_NE(gdprs, nullptr);
    EXPECT_NE(gdprs->_consentForm, nullptr);
    EXPECT_EQ(consent().GetConsentStatus(), engine::ConsentStatus::NotRequired);
    EXPECT_FALSE(consent().IsFormShowing());
}

// Each bad line is one failure naming what is wrong; none of them changes the consent server.
TEST_F(ConsentFixture, BadConsentLinesFailWithTheirUsage) {
    engine::LogCapture log;
    const char* bad[] = {
        "consent",
        "consent region",
        "consent region mars",
        "consent form maybe",
        "consent error up \"x\"",
        "consent error update",
        "consent answer accept",
        "consent answer maybe",
        "expect consent",
        "expect consent shown",
        "expect intent fax",
        "device opener broken",
    };
    for (const char* line : bad) {
        std::ostringstream trace;
        // A new runner and trace for each line keep the failures apart: Run must return 1 for this
        // line alone, and a one-line script puts the error at test.scn:1.
        engine::ScenarioRunner runner(*world, trace);
        EXPECT_EQ(runner.Run(line, "test.scn"), 1) << line << "\n" << trace.str();
        EXPECT_NE(trace.str().find("test.scn:1: "), std::string::npos) << line << "\n" << trace.str();
    }
    EXPECT_EQ(consent().region(), engine::ConsentRegion::Other);
}

}  // namespace
}  // namespace game::testing
