/*
 * Runs consent as a chain of asynchronous steps, each started from the callback of the one before:
 * update, load, show, then load again. An error is logged and the handler returns without starting
 * the next step, which is what ends the chain. The consent status, read after each load, decides
 * whether the loop goes round again.
 */
#include "game/monetisation/GDPRS.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/monetisation/ConsentServices.h"

namespace game {

engine::ConsentService& GDPRS::Service() {
    return world().GetSystem<ConsentServices>().service();
}

void GDPRS::Start() {
    engine::ConsentDebugSettings debugSettings;
    debugSettings.debugGeography = engine::ConsentDebugGeography::EEA;
    debugSettings.testDeviceHashedIds = TestDeviceHashedIds;
    engine::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    request.debugSettings = debugSettings;
    // The callback can arrive after the scene has gone, so it holds a weak reference and does
    // nothing once the component is destroyed. The load and show callbacks do the same.
    engine::Ref<GDPRS> self(this);
    Service().RequestConsentInfoUpdate(request, [self](engine::ConsentError error) {
        if (GDPRS* g = self.Get()) g->OnConsentInfoUpdated(std::move(error));
    });
}

void GDPRS::OnConsentInfoUpdated(engine::ConsentError error) {
    if (error) {
        engine::Log::Error("Consent info update failed: " + error->message);
        return;
    }
    if (Service().IsConsentFormAvailable()) LoadConsentForm();
}

void GDPRS::LoadConsentForm() {
    engine::Ref<GDPRS> self(this);
    Service().LoadConsentForm([self](std::shared_ptr<engine::ConsentForm> form, engine::ConsentError error) {
        if (GDPRS* g = self.Get()) g->OnLoadConsentForm(std::move(form), std::move(error));
    });
}

void GDPRS::OnLoadConsentForm(std::shared_ptr<engine::ConsentForm> form, engine::ConsentError error) {
    if (error) {
        engine::Log::Error("Consent form failed to load: " + error->message);
        return;
    }
    _consentForm = std::move(form);
    // The form is kept even when it is not shown. This test also ends the show and load loop: once
    // the status is no longer Required, the form loaded after a dismissal stays unshown.
    if (Service().GetConsentStatus() != engine::ConsentStatus::Required || !_consentForm) return;
    engine::Ref<GDPRS> self(this);
    _consentForm->Show([self](engine::ConsentError showError) {
        if (GDPRS* g = self.Get()) g->OnShowForm(std::move(showError));
    });
}

void GDPRS::OnShowForm(engine::ConsentError error) {
    if (error) {
        engine::Log::Error("Consent form failed to show: " + error->message);
        return;
    }
    // A dismissal does not say here what the player chose; the status check after this load finds
    // out.
    LoadConsentForm();
}

void GDPRS::Reflect(engine::TypeBuilder<GDPRS>& t) {
    t.Field("TestDeviceHashedIds", &GDPRS::TestDeviceHashedIds);
    t.Op("LoadConsentForm", &GDPRS::LoadConsentForm);
}

}  // namespace game
