/*
 * Turns a fetched configuration into plain fields and passes some of them on to the ad manager.
 * Start sets up the services layer, whose answer leads to one subscription and a fetch; the
 * response handler then copies the values and starts the manager. The switch table drives both the
 * copying and the reflection, so key, field and scene name stay in step. Callbacks hold weak
 * references, because answers may come after the component is destroyed.
 */
#include "game/monetisation/RemoteConfigurationSetting.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/monetisation/AdServices.h"
#include "game/monetisation/Ads_Manager.h"

namespace game {

using R = RemoteConfigurationSetting;

namespace {
// Declaration order, which is also the order a fetch reads the keys in.
constexpr R::SwitchKey kSwitches[] = {
    {"AdmobBanner", &R::AdmobBanner, true},
    {"AdmobMediumBanner", &R::AdmobMediumBanner, true},
    {"AdmobIntertital", &R::AdmobIntertital, true},
    {"AdmobRewarded", &R::AdmobRewarded, true},
    {"AdmobAppOpen", &R::AdmobAppOpen, true},
    {"AdBanner", &R::AdBanner, true},
    {"AdBannerAdaptive", &R::AdBannerAdaptive, true},
    {"AdBanner2", &R::AdBanner2, true},
    {"AdMrec", &R::AdMrec, true},
    {"AdInter", &R::AdInter, true},
    {"AdAppopen", &R::AdAppopen, true},
    {"FirstAppOpen", &R::FirstAppOpen, true},
    {"InGameAppOpen", &R::InGameAppOpen, true},
    {"AdAppopen2", &R::AdAppopen2, true},
    {"FirstAppOpen2", &R::FirstAppOpen2, true},
    {"InGameAppOpen2", &R::InGameAppOpen2, true},
    {"AdAppopen3", &R::AdAppopen3, true},
    {"FirstAppOpen3", &R::FirstAppOpen3, true},
    {"InGameAppOpen3", &R::InGameAppOpen3, true},
    {"InterMaxCloseAppOpen", &R::InterMaxCloseAppOpen, true},
    {"InterAdmobCloseAppOpen", &R::InterAdmobCloseAppOpen, true},
    {"IsShowFirstIntertital", &R::IsShowFirstIntertital, true},
    {"AdmobIntertitalFirst", &R::AdmobIntertitalFirst, true},
    {"IsShowSecondIntertital", &R::IsShowSecondIntertital, true},
    {"AdmobIntertitalSecond", &R::AdmobIntertitalSecond, true},
    {"IsShowThirdIntertital", &R::IsShowThirdIntertital, true},
    {"AdmobIntertitalThird", &R::AdmobIntertitalThird, true},
    {"IsShowFirstSplashIntertital", &R::IsShowFirstSplashIntertital, true},
    {"AdmobIntertitalFirstSplash", &R::AdmobIntertitalFirstSplash, true},
    {"IsShowSecSplashIntertital", &R::IsShowSecSplashIntertital, false},
    {"AdmobIntertitalSecSplash", &R::AdmobIntertitalSecSplash, false},
    {"AdmobTimerInterstitial", &R::AdmobTimerInterstitial, true},
    {"Force_update", &R::Force_update, true},
    {"ShowPrice", &R::ShowPrice, true},
    {"InterMaxMissAdmob", &R::InterMaxMissAdmob, true},
    {"InterAdmobMissMax", &R::InterAdmobMissMax, true},
    {"RewardedMaxMissAdmob", &R::RewardedMaxMissAdmob, true},
    {"RewardedAdmobMissMax", &R::RewardedAdmobMissMax, true},
    {"FirstMaxAdBeforeGP", &R::FirstMaxAdBeforeGP, true},
    {"MaxCloseAppOpen", &R::MaxCloseAppOpen, true},
    {"FirstAdSkip", &R::FirstAdSkip, true},
    {"BothAdSkip", &R::BothAdSkip, true},
    {"AdmobGenericIntertital", &R::AdmobGenericIntertital, true},
    {"IsShowTimerIntertital", &R::IsShowTimerIntertital, true},
    {"AdmobTimerIntertital", &R::AdmobTimerIntertital, true},
    {"IsShowProfileIntertital", &R::IsShowProfileIntertital, true},
    {"AdmobIntertitalProfile", &R::AdmobIntertitalProfile, true},
    {"IsShowDailyRewardIntertital", &R::IsShowDailyRewardIntertital, true},
    {"AdmobIntertitalDailyReward", &R::AdmobIntertitalDailyReward, true},
    {"IsShowRoyalPassIntertital", &R::IsShowRoyalPassIntertital, true},
    {"AdmobIntertitalRoyalPass", &R::AdmobIntertitalRoyalPass, true},
    {"MouseCatMode", &R::MouseCatMode, true},
    {"CatMouseMode", &R::CatMouseMode, true},
    {"MouseMode", &R::MouseMode, true},
    {"InGameAds", &R::InGameAds, true},
};
}  // namespace

// The span views a constant array with static lifetime, so callers may keep it for the whole run.
std::span<const R::SwitchKey> RemoteConfigurationSetting::Switches() {
    return kSwitches;
}

void RemoteConfigurationSetting::Awake() {
    // Readers made in the same load as the holder find it before it starts; a copy that a later
    // scene brings along never takes the live holder's place.
    engine::ClaimFirstInstance(instance, this);
}

void RemoteConfigurationSetting::Start() {
    instance.Reset(this);
    // The fetch waits until the services layer has answered. Capturing a bare this works because
    // InitializeServices checks its weak reference before it runs the callback.
    InitializeServices([this] { SubscribeAndFetch(); });
}

void RemoteConfigurationSetting::OnDestroy() {
    // Only the current holder clears the shared reference; destroying another copy leaves it in
    // place.
    if (instance.Get() == this) instance.Reset();
    // The component may be destroyed in a world with no services system or no remote
    // configuration, so both are tested before unsubscribing.
    if (AdServices* services = world().FindSystem<AdServices>(); services && services->HasRemoteConfig())
        services->remoteConfig().onFetchCompleted.Unsubscribe(fetchedToken_);
    fetchedToken_ = {};
}

void RemoteConfigurationSetting::InitializeServices(std::function<void()> onDone) {
    AdServices& services = world().GetSystem<AdServices>();
    // The address can be chosen only while no configuration service exists. After that, a
    // component with a different address gets a warning and shares the existing service. Resolved
    // addresses are compared, so two spellings of the same place do not warn, and neither does an
    // empty configAddress.
    if (!services.HasRemoteConfig())
        services.configSettings().address = services.ResolveConfigAddress(configAddress);
    else if (!configAddress.empty() &&
             services.configSettings().address != services.ResolveConfigAddress(configAddress))
        engine::Log::Warning("RemoteConfigurationSetting: the configuration service is already set up for " +
                             services.configSettings().address + "; configAddress \"" + configAddress +
                             "\" is not used");
    engine::Ref<RemoteConfigurationSetting> self(this);
    services.remoteConfig().InitializeServices(
        [self, onDone = std::move(onDone)](const engine::Status& result) {
            if (!self) return;
            if (result.ok)
                engine::Log::Info("Services initialized successfully.");
            else
                engine::Log::Error("Services failed to initialize: " + result.message);
            // Reached after a failure too, so a failed initialisation is logged and the fetch is
            // still attempted.
            onDone();
        });
}

void RemoteConfigurationSetting::SubscribeAndFetch() {
    engine::RemoteConfigService& service = world().GetSystem<AdServices>().remoteConfig();
    // The token keeps this to one subscription per component. Without the test, a second call
    // would make each response be applied twice; the fetch below is sent on every call all the
    // same.
    if (!service.onFetchCompleted.IsSubscribed(fetchedToken_)) {
        engine::Ref<RemoteConfigurationSetting> self(this);
        fetchedToken_ =
            service.onFetchCompleted.Subscribe([self](const engine::ConfigFetchResponse& response) {
                if (RemoteConfigurationSetting* holder = self.Get()) holder->OnRemoteConfigFetched(response);
            });
    }
    service.FetchConfigs(UserAttributes{}, AppAttributes{});
}

// The origin only selects the log line. Remote, cached and default values all take the same path
// below and overwrite the fields alike.
void RemoteConfigurationSetting::OnRemoteConfigFetched(const engine::ConfigFetchResponse& response) {
    switch (response.origin) {
        case engine::ConfigOrigin::Remote:
            engine::Log::Info("Using remote configuration values.");
            break;
        case engine::ConfigOrigin::Cached:
            engine::Log::Info("Using cached configuration values.");
            break;
        case engine::ConfigOrigin::Default:
            engine::Log::Info("Using default configuration values.");
            break;
    }
    const engine::ConfigValues& config = response.config;
    // A fetched switch whose key is missing becomes false, even if the scene had set it. With
    // AdInter true in the scene and no "AdInter" in the response, AdInter ends up false. Rows
    // whose last column is false, such as IsShowSecSplashIntertital, are skipped and keep the
    // scene's value.
    for (const SwitchKey& s : kSwitches)
        if (s.fetched) this->*(s.field) = config.GetBool(s.key, false);
    // The same rule holds for these three: a missing key replaces the scene's value with zero or
    // an empty string.
    InGameADTime = config.GetFloat(kInGameADTimeKey, 0.0f);
    PrivacyPolicy = config.GetString(kPrivacyPolicyKey, "");
    MoreApps = config.GetString(kMoreAppsKey, "");

    // The manager wired in the scene wins; the shared instance is only the fallback.
    Ads_Manager* ads = adsManager ? adsManager.Get() : Ads_Manager::instance.Get();
    // The fields above are already filled at this point, so other readers still get the new
    // switches when there is no manager.
    if (!ads) {
        engine::Log::Warning(
            "RemoteConfigurationSetting: no ad manager to hand the switches to; ads stay off");
    } else {
        // All five flags are written before InitializeMaxlovin, so that call finds the values of
        // this fetch. Each completed fetch comes through here, so the method must cope with being
        // called more than once.
        ads->isAdmobBanner = AdmobBanner;
        ads->isAdmobMedium = AdmobMediumBanner;
        ads->isAdmobInter = AdmobIntertital;
        ads->isAdmobRewarded = AdmobRewarded;
        ads->isAdmobAppOpen = AdmobAppOpen;
        ads->InitializeMaxlovin();
    }
    // Logged only; no field keeps this value, and without the key the line shows "defaultValue".
    engine::Log::Info("Fetched value for 'someKey': " + config.GetString("someKey", "defaultValue"));
}

void RemoteConfigurationSetting::Reflect(engine::TypeBuilder<RemoteConfigurationSetting>& t) {
    t.Field("adsManager", &R::adsManager);
    // Includes the rows that are never fetched, since the scene is their only source. A new switch
    // needs its field and one row in kSwitches to be both reflected and, if marked so, fetched.
    for (const SwitchKey& s : kSwitches) t.Field(s.key, s.field);
    t.Field(kInGameADTimeKey, &R::InGameADTime)
        .Field(kPrivacyPolicyKey, &R::PrivacyPolicy)
        .Field(kMoreAppsKey, &R::MoreApps)
        .Field("configAddress", &R::configAddress);
}

}  // namespace game
