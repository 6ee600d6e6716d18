// Scene components that put ads on screens without game code of their own:
// - Show_InterstitialAd shows one of the ad manager's interstitial placements each time its object is
//   enabled (a panel that opens shows its interstitial), the first whose flag is set, else
//   ShowMaxInterstitial.
// - Show_Admob_first_InterstitialAd and Show_Admob_InterstitialAd only find the ad manager.
// - AdButtonController drains a fill image from 1 to 0 over `fillDuration` while its button is
//   visible, then hides the button.
// Each finds the ad manager (it lives on from the start-up scene) when it is created and keeps it in
// `mediation`; without one it does nothing with ads.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"
#include "game/monetisation/Ads_Manager.h"

namespace game {

// The live ad manager, wherever it is; null (logged once per component type) when there is none.
Ads_Manager* FindAdsManager(engine::World& world, const char* who);

class Show_InterstitialAd : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Show_InterstitialAd";

    engine::Ref<Ads_Manager> mediation;
    bool isProfile = false;
    bool isDailyreward = false;
    bool isRoyalpass = false;
    bool isFirst = false;
    bool isSecond = false;
    bool isThird = false;
    bool isFourth = false;
    bool isFifth = false;

    void Awake() override;
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<Show_InterstitialAd>& t);
};

class Show_Admob_first_InterstitialAd : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Show_Admob_first_InterstitialAd";
    engine::Ref<Ads_Manager> mediation;
    void Awake() override;
    static void Reflect(engine::TypeBuilder<Show_Admob_first_InterstitialAd>& t);
};

class Show_Admob_InterstitialAd : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Show_Admob_InterstitialAd";
    engine::Ref<Ads_Manager> mediation;
    void Awake() override;
    static void Reflect(engine::TypeBuilder<Show_Admob_InterstitialAd>& t);
};

class AdButtonController : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "AdButtonController";

    engine::Ref<engine::Image> fillImage;  // scene
    float fillDuration = 10;               // [Units: s, game time] [Limit: > 0] full to empty

    void OnEnable() override;
    void OnDisable() override;
    void DisableBtn();
    // The drain, one step a frame; ends by hiding the button.
    engine::Coroutine FillImage();

    static void Reflect(engine::TypeBuilder<AdButtonController>& t);

private:
    engine::CoroutineHandle fill_;
};

}  // namespace game
