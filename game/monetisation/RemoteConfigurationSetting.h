// RemoteConfigurationSetting: the remote switches that decide which ads show, on which network and
// when, and which game modes the menu offers. When it starts it initialises the services layer and
// fetches the configuration; each completed fetch fills every field below from its key (an absent
// or unusable key gives the key's default), hands the network ownership flags to the ad manager and
// starts both ad networks. Every other component reads the switches as plain fields.
//
// Before the first fetch completes every field holds its scene value. `IsShowSecSplashIntertital`
// and `AdmobIntertitalSecSplash` are not fetched: they always keep their scene values.
#pragma once

#include <span>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/services/ads/ServiceEvent.h"
#include "engine/services/remoteconfig/RemoteConfigService.h"

namespace game {

class Ads_Manager;

class RemoteConfigurationSetting : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "RemoteConfigurationSetting";

    // The fetch carries no user or app attributes.
    struct UserAttributes : engine::ConfigAttributes {};
    struct AppAttributes : engine::ConfigAttributes {};

    engine::Ref<Ads_Manager> adsManager;  // scene; the manager that each fetch starts
    static inline engine::Ref<RemoteConfigurationSetting> instance;
    static RemoteConfigurationSetting* GetInstance() { return instance.Get(); }
    static void SetInstance(RemoteConfigurationSetting* holder) { instance.Reset(holder); }

    // switches, in key order
    bool AdmobBanner = false;
    bool AdmobMediumBanner = false;
    bool AdmobIntertital = false;
    bool AdmobRewarded = false;
    bool AdmobAppOpen = false;
    bool AdBanner = false;
    bool AdBannerAdaptive = false;
    bool AdBanner2 = false;
    bool AdMrec = false;
    bool AdInter = false;
    bool AdAppopen = false;
    bool FirstAppOpen = false;
    bool InGameAppOpen = false;
    bool AdAppopen2 = false;
    bool FirstAppOpen2 = false;
    bool InGameAppOpen2 = false;
    bool AdAppopen3 = false;
    bool FirstAppOpen3 = false;
    bool InGameAppOpen3 = false;
    bool InterMaxCloseAppOpen = false;
    bool InterAdmobCloseAppOpen = false;
    bool IsShowFirstIntertital = false;
    bool AdmobIntertitalFirst = false;
    bool IsShowSecondIntertital = false;
    bool AdmobIntertitalSecond = false;
    bool IsShowThirdIntertital = false;
    bool AdmobIntertitalThird = false;
    bool IsShowFirstSplashIntertital = false;
    bool AdmobIntertitalFirstSplash = false;
    bool IsShowSecSplashIntertital = false;  // scene only
    bool AdmobIntertitalSecSplash = false;   // scene only
    bool AdmobTimerInterstitial = false;
    bool Force_update = false;
    bool ShowPrice = false;
    bool InterMaxMissAdmob = false;
    bool InterAdmobMissMax = false;
    bool RewardedMaxMissAdmob = false;
    bool RewardedAdmobMissMax = false;
    bool FirstMaxAdBeforeGP = false;
    bool MaxCloseAppOpen = false;
    bool FirstAdSkip = false;
    bool BothAdSkip = false;
    bool AdmobGenericIntertital = false;
    bool IsShowTimerIntertital = false;
    bool AdmobTimerIntertital = false;
    bool IsShowProfileIntertital = false;
    bool AdmobIntertitalProfile = false;
    bool IsShowDailyRewardIntertital = false;
    bool AdmobIntertitalDailyReward = false;
    bool IsShowRoyalPassIntertital = false;
    bool AdmobIntertitalRoyalPass = false;
    bool MouseCatMode = false;
    bool CatMouseMode = false;
    bool MouseMode = false;
    bool InGameAds = false;
    float InGameADTime = 0;  // [Units: s] [Limit: >= 0] delay of the game managers' interstitial prompt
    std::string PrivacyPolicy;
    std::string MoreApps;  // a link

    // Where the configuration comes from: http://, https:// or file:// (a relative file path starts
    // at the content folder). Empty: the shipped content/config/remote_config.json. Read once, when
    // the services layer is first set up.
    std::string configAddress;

    // One boolean switch of the table: its key (the field's name) and whether a fetch fills it.
    struct SwitchKey {
        const char* key;
        bool RemoteConfigurationSetting::*field;
        bool fetched;
    };
    static std::span<const SwitchKey> Switches();
    // The fetched keys that are not switches (each the field's name).
    static constexpr const char* kInGameADTimeKey = "InGameADTime";    // a float
    static constexpr const char* kPrivacyPolicyKey = "PrivacyPolicy";  // a string
    static constexpr const char* kMoreAppsKey = "MoreApps";            // a string

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Initialises the services layer; `onDone` runs once it answers, whether or not it succeeded.
    void InitializeServices(std::function<void()> onDone);
    void OnRemoteConfigFetched(const engine::ConfigFetchResponse& response);

    static void Reflect(engine::TypeBuilder<RemoteConfigurationSetting>& t);

private:
    void SubscribeAndFetch();

    engine::EventToken fetchedToken_;
};

}  // namespace game
