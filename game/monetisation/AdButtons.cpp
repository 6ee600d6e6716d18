/*
 * Ties scene components to the ad manager. The finder components look the manager up once in Awake
 * and keep the result in `mediation`; Show_InterstitialAd then turns each enabling into one call
 * on it, picked by its flags. AdButtonController needs no manager: enabling it starts a coroutine
 * that empties an image over game time and then deactivates the object, and disabling it stops
 * that coroutine. The Reflect methods publish the fields and operations under the names that
 * scenes use.
 */
#include "game/monetisation/AdButtons.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

Ads_Manager* FindAdsManager(engine::World& world, const char* who) {
    Ads_Manager* ads = world.FindObjectOfType<Ads_Manager>(true);
    if (!ads)
        // A scene run without the start-up scene (tests, the desktop's --scene) has none.
        engine::Log::InfoOnce(
            std::string(who) + ".mediation",
            std::string(who) + ": no Ads_Manager is alive (the start-up scene makes it); no ads");
    return ads;
}

// Show_InterstitialAd

void Show_InterstitialAd::Awake() {
    // The lookup happens only here, so a manager created after this component woke is not picked
    // up and OnEnable keeps returning early.
    mediation.Reset(FindAdsManager(world(), "Show_InterstitialAd"));
}

// Every enabling shows one: a panel opened twice shows two interstitials (the manager's own gates
// and readiness still apply).
void Show_InterstitialAd::OnEnable() {
    Ads_Manager* ads = mediation.Get();
    if (!ads) return;
    // The order of the tests is the priority when several flags are set: with isProfile and
    // isFirst both true, only ProfileAd runs.
    if (isProfile)
        ads->ProfileAd();
    else if (isDailyreward)
        ads->DailyRewardAd();
    else if (isRoyalpass)
        ads->RoyalPassAd();
    else if (isFirst)
        ads->FirstMenuAd();
    else if (isSecond)
        ads->SecondMenuAd();
    else if (isThird)
        ads->ThirdMenuAd();
    else if (isFourth)
        ads->FirstSplashAd();
    else if (isFifth)
        ads->SecondSplashAd();
    else
        ads->ShowMaxInterstitial();
}

void Show_InterstitialAd::Reflect(engine::TypeBuilder<Show_InterstitialAd>& t) {
    using S = Show_InterstitialAd;
    t.Field("mediation", &S::mediation)
        .Field("isProfile", &S::isProfile)
        .Field("isDailyreward", &S::isDailyreward)
        .Field("isRoyalpass", &S::isRoyalpass)
        .Field("isFirst", &S::isFirst)
        .Field("isSecond", &S::isSecond)
        .Field("isThird", &S::isThird)
        .Field("isFourth", &S::isFourth)
        .Field("isFifth", &S::isFifth);
}

// the two network A finders

void Show_Admob_first_InterstitialAd::Awake() {
    mediation.Reset(FindAdsManager(world(), "Show_Admob_first_InterstitialAd"));
}
void Show_Admob_first_InterstitialAd::Reflect(engine::TypeBuilder<Show_Admob_first_InterstitialAd>& t) {
    t.Field("mediation", &Show_Admob_first_InterstitialAd::mediation);
}

void Show_Admob_InterstitialAd::Awake() {
    mediation.Reset(FindAdsManager(world(), "Show_Admob_InterstitialAd"));
}
void Show_Admob_InterstitialAd::Reflect(engine::TypeBuilder<Show_Admob_InterstitialAd>& t) {
    t.Field("mediation", &Show_Admob_InterstitialAd::mediation);
}

// AdButtonController

void AdButtonController::OnEnable() {
    // The image must be full before the coroutine starts, because FillImage reads its starting
    // amount from it.
    if (engine::Image* image = fillImage.Get()) image->SetFillAmount(1);
    // Stops a drain that is still held, so two coroutines never write to the same image.
    if (fill_) StopCoroutine(fill_);
    fill_ = StartCoroutine(FillImage());
}

void AdButtonController::OnDisable() {
    // Deactivation ends the drain anyway; a component disabled on its own starts over when enabled.
    if (fill_) StopCoroutine(fill_);
    fill_ = {};
}

void AdButtonController::DisableBtn() {
    gameObject().SetActive(false);
}

engine::Coroutine AdButtonController::FillImage() {
    engine::Image* image = fillImage.Get();
    // Without an image the drain still keeps time and hides the button at the end; 1 merely stands
    // in for the amount.
    const float start = image ? image->fillAmount() : 1.0f;
    double elapsed = 0;
    for (;;) {
        image = fillImage.Get();
        // Tested before time is added, so the empty bar stays for one frame before the button
        // goes. A duration of 0 ends the drain on the first step.
        if (elapsed >= double(fillDuration)) {
            if (image) image->SetFillAmount(0);
            DisableBtn();
            co_return;
        }
        elapsed += double(world().time().deltaTime);
        const float t =
            fillDuration > 0 ? std::clamp(float(elapsed / double(fillDuration)), 0.0f, 1.0f) : 1.0f;
        // Interpolates from `start` to 0: with a start of 1 and a duration of 10, 2.5 s elapsed
        // give t = 0.25 and a fill of 0.75.
        if (image) image->SetFillAmount(start + (0 - start) * t);
        co_await engine::NextFrame{};
    }
}

void AdButtonController::Reflect(engine::TypeBuilder<AdButtonController>& t) {
    t.Field("fillImage", &AdButtonController::fillImage)
        .Field("fillDuration", &AdButtonController::fillDuration);
    t.Op("DisableBtn", &AdButtonController::DisableBtn);
}

}  // namespace game
