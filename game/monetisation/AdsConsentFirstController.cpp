/*
 * Runs the consent step in front of the menu. Start reads the stored consent and shows either the
 * panel or the splash; the OK button stores the consent, moves on to the splash and releases the
 * ad manager. The splash starts a bar tween and a timer of equal length, and the timer loads the
 * menu scene. A scene reference that is not set gives a warning and does not stop the sequence.
 */
#include "game/monetisation/AdsConsentFirstController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/tween/Tweens.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/monetisation/ConsentPrefs.h"
#include "game/monetisation/RemoteConfigurationSetting.h"

namespace game {

using C = AdsConsentFirstController;

namespace {
// The warning's key holds the field but not the owner, so a missing reference is reported once per
// field, whichever controller meets it first.
void SetShown(const engine::Ref<engine::GameObject>& object, const char* field, const std::string& owner,
              bool shown) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(shown);
    else
        engine::Log::WarnOnce(std::string("AdsConsentFirstController.") + field,
                              "AdsConsentFirstController " + owner + ": " + field + " is not set");
}
}  // namespace

void AdsConsentFirstController::Start() {
    // The time scale belongs to the world, so a pause left over from an earlier scene would
    // otherwise still apply here.
    world().time().timeScale = 1;
    if (world().prefs().GetInt(kConsentAdPref, 0) != 0)
        UserSplashScreen();
    else
        LoadConsent();
}

void AdsConsentFirstController::LoadConsent() {
    SetShown(userSplash, "userSplash", gameObject().Path(), false);
    SetShown(consentadPanel, "consentadPanel", gameObject().Path(), true);
}

// The consent is stored before anything else, so the next start goes straight to the splash.
// Without a live manager the splash and the menu still follow.
void AdsConsentFirstController::Okbutton() {
    world().prefs().SetInt(kConsentAdPref, 1);
    UserSplashScreen();
    if (Ads_Manager* ads = Ads_Manager::instance.Get()) ads->StartAfterConsent();
}

void AdsConsentFirstController::UserSplashScreen() {
    SetShown(userSplash, "userSplash", gameObject().Path(), true);
    SetShown(consentadPanel, "consentadPanel", gameObject().Path(), false);
    // A missing bar costs only the animation; the timer below starts either way. The tween is
    // linked to this component, whose splash it belongs to.
    if (fillBar)
        engine::Tweens::FillAmount(world(), fillBar.Get(), 1.0f, kSplashSeconds).SetLink(*this);
    else
        engine::Log::WarnOnce("AdsConsentFirstController.fillBar",
                              "AdsConsentFirstController " + gameObject().Path() + ": fillBar is not set");
    // The method is given by name, so renaming it means changing this string and the entry in
    // Reflect as well.
    Invoke("MainMenu", kSplashSeconds);
}

void AdsConsentFirstController::MainMenu() {
    world().LoadScene(kMenuBuildIndex);
}

void AdsConsentFirstController::PrivacyOpen() {
    RemoteConfigurationSetting* holder = RemoteConfigurationSetting::instance.Get();
    if (!holder) {
        engine::Log::Warning("PrivacyOpen: no configuration holder yet; the privacy link is unknown");
        return;
    }
    // Read again on every press, so a link fetched after the splash appeared is used; an empty one
    // also replaces the link kept from before.
    PrivacyLink = holder->PrivacyPolicy;
    if (PrivacyLink.empty()) {
        engine::Log::Info("PrivacyOpen: no privacy link has been fetched; nothing opens");
        return;
    }
    world().device().OpenURL(PrivacyLink);  // refuses anything but a plain web address, and says so
}

void AdsConsentFirstController::Reflect(engine::TypeBuilder<AdsConsentFirstController>& t) {
    t.Field("userSplash", &C::userSplash)
        .Field("consentadPanel", &C::consentadPanel)
        .Field("PrivacyLink", &C::PrivacyLink)
        .Field("fillBar", &C::fillBar);
    // Buttons in the scene reach these methods by the names given here, so a renamed entry breaks
    // the scenes that use the old one.
    t.Op("LoadConsent", &C::LoadConsent)
        .Op("UserSplashScreen", &C::UserSplashScreen)
        .Op("MainMenu", &C::MainMenu)
        .Op("Okbutton", &C::Okbutton)
        .Op("PrivacyOpen", &C::PrivacyOpen);
}

}  // namespace game
