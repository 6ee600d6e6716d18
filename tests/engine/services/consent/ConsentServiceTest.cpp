/*
 * Tests ConsentService, which decides whether a player must be asked for consent and runs the form
 * that asks. The flow is an information update, then loading a form, showing it, and an answer
 * that is stored and dismisses the form. Callbacks are held until Pump, so each step needs one
 * before its result can be read. A ConsentError is an optional: it is empty on success, so tests
 * expect false where a call should work.
 */
#include "engine/services/consent/ConsentService.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

ConsentRequestParameters Request(ConsentDebugGeography geography = ConsentDebugGeography::Disabled,
                                 std::vector<std::string> testDevices = {}) {
    ConsentRequestParameters p;
    p.debugSettings.debugGeography = geography;
    p.debugSettings.testDeviceHashedIds = std::move(testDevices);
    return p;
}

// Runs an update and returns its error (none on success).
ConsentError Update(ConsentService& s, const ConsentRequestParameters& p = Request()) {
    // Starts out as an error, so a callback that never runs cannot pass for a successful update.
    ConsentError result = ConsentFormError{-1, "no answer"};
    s.RequestConsentInfoUpdate(p, [&](ConsentError e) { result = std::move(e); });
    s.Pump();
    return result;
}

TEST(ConsentService, StatusFollowsTheRegionTheTestDeviceDebugGeographyAndTheStoredAnswer) {
    struct Case {
        ConsentRegion region;
        ConsentDebugGeography geography;
        // Only a listed device takes on the debug geography. With region Other and debug geography
        // EEA, a listed device gets Required and an unlisted one keeps NotRequired.
        bool listed;  // this device is in the request's test-device list
        ConsentAnswer stored;
        ConsentStatus want;
    };
    const Case cases[] = {
        {ConsentRegion::Other, ConsentDebugGeography::Disabled, false, ConsentAnswer::None,
         ConsentStatus::NotRequired},
        {ConsentRegion::EEA, ConsentDebugGeography::Disabled, false, ConsentAnswer::None,
         ConsentStatus::Required},
        {ConsentRegion::EEA, ConsentDebugGeography::Disabled, false, ConsentAnswer::Declined,
         ConsentStatus::Obtained},
        // The debug geography applies to listed test devices only.
        {ConsentRegion::Other, ConsentDebugGeography::EEA, false, ConsentAnswer::None,
         ConsentStatus::NotRequired},
        {ConsentRegion::Other, ConsentDebugGeography::EEA, true, ConsentAnswer::None,
         ConsentStatus::Required},
        {ConsentRegion::EEA, ConsentDebugGeography::NotEEA, true, ConsentAnswer::None,
         ConsentStatus::NotRequired},
    };
    for (const Case& c : cases) {
        ConsentService s;
        s.SetDeviceHashedId("THIS-DEVICE");
        s.SetRegion(c.region);
        ConsentAnswer stored = c.stored;
        // Storage is a pair of functions over a local variable, which lets a case begin with an
        // earlier answer. A stored Declined still counts as Obtained, because the question has
        // been answered.
        s.SetStorage([&] { return stored; }, [&](ConsentAnswer a) { stored = a; });
        // Even a stored answer does not settle the status until an update has completed.
        EXPECT_EQ(s.GetConsentStatus(), ConsentStatus::Unknown);
        EXPECT_FALSE(Update(s, Request(c.geography, {c.listed ? "THIS-DEVICE" : "OTHER-DEVICE"})));
        EXPECT_EQ(s.GetConsentStatus(), c.want)
            << int(c.region) << " " << int(c.geography) << " " << c.listed;
    }
}

TEST(ConsentService, AnswersComeAtThePumpAndTheShownFormWaitsForThePlayer) {
    ConsentService s;
    s.SetRegion(ConsentRegion::EEA);
    bool updated = false;
    s.RequestConsentInfoUpdate(Request(), [&](ConsentError e) { updated = !e; });
    EXPECT_FALSE(updated);
    EXPECT_FALSE(s.IsConsentFormAvailable());
    s.Pump();
    ASSERT_TRUE(updated);
    ASSERT_TRUE(s.IsConsentFormAvailable());

    std::shared_ptr<ConsentForm> form;
    s.LoadConsentForm([&](std::shared_ptr<ConsentForm> f, ConsentError e) {
        EXPECT_FALSE(e);
        form = std::move(f);
    });
    s.Pump();
    ASSERT_NE(form, nullptr);
    int dismissed = 0;
    // A clean dismissal adds 1 and an error adds 100, so one number shows both how often and how
    // the callback ran. The second Show below takes it from 1 to 101.
    form->Show([&](ConsentError e) { dismissed += e ? 100 : 1; });
    s.Pump();
    EXPECT_TRUE(s.IsFormShowing());
    // Pumping puts the form on screen but does not dismiss it; that waits for the player's answer.
    EXPECT_EQ(dismissed, 0);
    EXPECT_TRUE(s.Answer(ConsentAnswer::Accepted));
    EXPECT_FALSE(s.Answer(ConsentAnswer::Accepted));  // nothing showing any more
    // The answer is accepted immediately, while the dismissal callback is queued for the next
    // pump.
    EXPECT_EQ(dismissed, 0);
    s.Pump();
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(s.GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(s.StoredAnswer(), ConsentAnswer::Accepted);

    // A form shows once.
    form->Show([&](ConsentError e) { dismissed += e ? 100 : 1; });
    s.Pump();
    EXPECT_EQ(dismissed, 101);
    EXPECT_FALSE(s.IsFormShowing());
}

TEST(ConsentService, FailuresAreAnsweredAsErrors) {
    ConsentService s;
    // Runs one load to completion and returns its error text, or "loaded" when there was none. It
    // also checks that no form is handed over, so it suits failing loads only.
    auto loadError = [&] {
        std::string message;
        s.LoadConsentForm([&](std::shared_ptr<ConsentForm> f, ConsentError e) {
            EXPECT_EQ(f, nullptr);
            message = e ? e->message : "loaded";
        });
        s.Pump();
        return message;
    };
    EXPECT_EQ(loadError(), "Consent information has not been updated yet.");

    s.FailNext(ConsentStep::Update, "server down");
    ConsentError e = Update(s);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->message, "server down");
    s.SetReachable(false);
    // Being unreachable lasts until it is switched back, unlike a scripted failure, which is used
    // up by one call.
    EXPECT_TRUE(Update(s));
    s.SetReachable(true);
    EXPECT_FALSE(Update(s));  // a scripted error holds for one call only

    s.FailNext(ConsentStep::Load, "busy");
    EXPECT_EQ(loadError(), "busy");
    s.SetFormAvailable(false);
    // Having no form does not make the update fail; the error appears only when a form is
    // requested.
    EXPECT_FALSE(Update(s));
    EXPECT_EQ(loadError(), "No consent form is available.");
}

TEST(ConsentService, AFormThatOutlivesItsServiceShowsNothingAndCallsNothing) {
    std::shared_ptr<ConsentForm> form;
    {
        ConsentService s;
        EXPECT_FALSE(Update(s));
        // The form is moved out to the enclosing scope, so it survives when the service is
        // destroyed at the end of this block.
        s.LoadConsentForm([&](std::shared_ptr<ConsentForm> f, ConsentError) { form = std::move(f); });
        s.Pump();
    }
    ASSERT_NE(form, nullptr);
    bool called = false;
    // No service is left to pump, so the callback is dropped altogether and not kept for later.
    form->Show([&](ConsentError) { called = true; });
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine
