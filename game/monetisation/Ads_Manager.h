// Ads_Manager: the one gateway between the game and the two ad networks (A, whose ids are in
// `AdmobId`, and M, whose SDK key and ids are in `MaxId`). A single instance lives for the whole run
// and survives scene loads; a second copy destroys itself at creation.
//
// It gates network A on device memory, starts both networks when the remote configuration has been
// applied (`InitializeMaxlovin`), keeps an interstitial and a rewarded video loaded on each network
// (network M retries with a growing back-off, network A reloads on the next show or close), shows
// them with a fallback to the other network, pays rewards through `RewardUserDelegate`, shows the
// no-ad notice and paces interstitials.
//
// Rewards: every shown ad pays the callback its request stored, at most once, and only when the
// network grants the reward; the callback's owner being destroyed cancels it. `NotifyReward` holds
// the latest request's callback and is cleared when it is paid.
//
// Robustness rules of our own:
// - A fallback between the networks ends once each network has been tried for the request, whatever
//   the four "Miss" switches say.
// - Network M handlers are subscribed once, however many fetches start the networks again.
// - A network A load that has not answered after kAdmobLoadTimeout leaves its slot NoInventory.
// - A network A ad on screen is never destroyed by a reload, and an ad whose last show has not
//   answered yet (closed, or failed to show because an app-open was on screen) is not shown again; a
//   network M format shows no new ad until the last one's closing event is in (its events name the
//   unit, not the ad).
// - An interstitial that fails to display pays nothing, now or with the next one dismissed.
// - A network M rewarded video's reward may come after its closing event: the request stays bound to
//   that video, and no other rewarded video shows on network M, until the reward comes or
//   kLateRewardSeconds have passed since the close.
//
// - Network A banner, medium-rectangle and app-open loads that answer after a newer load (or, for
//   banners, after kAdmobLoadTimeout) are dropped.
// - The medium rectangle hides whatever the connection; the first-open app-open waits for the
//   player's consent answer; revenue that is negative or not finite is not reported.
//
// Sources: Ads_Manager.cpp (creation, start-up, notice, pacing, placements), Ads_ManagerMax.cpp
// (network M), Ads_ManagerAdmob.cpp (network A), Ads_ManagerBanners.cpp (banners and medium
// rectangles), Ads_ManagerAppOpen.cpp (app-open ads, focus), Ads_ManagerRevenue.cpp (ad analytics).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/services/Clock.h"
#include "engine/services/ads/NetworkA.h"
#include "engine/services/ads/NetworkM.h"
#include "game/monetisation/ConsentPrefs.h"
#include "game/monetisation/RewardUserDelegate.h"

namespace game {

class AdServices;
class RemoteConfigurationSetting;

// Network A unit ids, set on the manager in the scene; the code never writes them.
struct AdmobId {
    std::string ADMOB_APP_ID;  // kept in the record; the manager reads nothing of it
    std::string ADMOB_BANNER_AD_ID;
    std::string ADMOB_BANNER_AD_ID_2;
    std::string ADMOB_MEDIUM_BANNER_AD_ID;
    std::string ADMOB_INTERTITIAL_AD_ID;
    std::string ADMOB_REWARDED_AD_ID;
    std::string ADMOB_AppOpen_AD_ID;
    std::string ADMOB_AppOpen_AD_ID_2;
    std::string ADMOB_AppOpen_AD_ID_3;
};

// Network M SDK key and unit ids, set on the manager in the scene.
struct MaxId {
    std::string MaxSdkKey;
    std::string LovinBanner;
    std::string LovinBanner2;
    std::string LovinMRec;
    std::string LovinInterstitial;
    std::string LovinRewarded;
    std::string LovinAppOpen;
};

class Ads_Manager : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Ads_Manager";
    using RewardUserDelegate = game::RewardUserDelegate;
    using TimePoint = engine::WallClock::TimePoint;

    enum class AdLoadingStatus { NotLoaded, Loading, Loaded, NoInventory };
    enum class AdType { NoAds, Ads };
    enum class BannerSize { Small, Smart, LeaderBoard, Adaptive };
    enum class BannerPos { Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight };

    // tunables
    static constexpr int kMemoryGateMB = 1024;      // [Units: MB] network A serves only above this
    static constexpr double kInterInterval = 15.0;  // [Units: s, wall clock] interstitial pacing
    // Saved-progress key: 1 lets every interstitial through the pacing (listed in game/shell/PrefKeys.h).
    static constexpr std::string_view kInterIntervalPref = "InterInterval";
    static constexpr float kNoAdNoticeSeconds = 1.0f;  // [Units: s, game time]
    static constexpr int kMaxRetryExponent = 6;        // back-off 2^n s, n capped here (64 s)
    // [Units: s, unscaled] a network A load that has not answered by then is given up as no inventory
    static constexpr double kAdmobLoadTimeout = 30.0;
    // [Units: s, unscaled] how long after a network M rewarded video closes its reward may still come
    static constexpr double kLateRewardSeconds = 2.0;
    static constexpr std::chrono::hours kAppOpenTimeout{4};  // [Units: h, local clock] app-open expiry
    static constexpr double kAppOpenInterval = 10.0;         // [Units: s, wall clock] app-open pacing
    static constexpr float kMaxBannerWidthDp = 300;          // [Units: dp] network M's fixed banner
    // Saved-progress key: not 0 once the player has answered the consent panel (listed in
    // game/shell/PrefKeys.h). The first-open app-open waits for it.
    static constexpr std::string_view kConsentAdPref = game::kConsentAdPref;
    // [Units: s, game time] a copy made by a load outside a frame goes at the end of the next one
    static constexpr float kCopyDestroyDelay = 1e-6f;
    // [Units: dp] width an adaptive banner is sized for: the 1280x720 reference screen at density 2
    static constexpr int kAdaptiveBannerWidthDp = 640;

private:
    // The shared state of one run of the app, which ends with its manager: one value, so that
    // ending the run is one assignment. The static fields below are its parts under their own names.
    struct RunState {
        bool OppenApp_Not_Shown = false;
        RewardUserDelegate NotifyReward;
        uint64_t notifyRewardRequest = 0;  // counts NotifyReward's requests
        TimePoint TimeForAppOpenAds = TimePoint::min();
        TimePoint TimeForInterAds = TimePoint::min();
        bool firstOpen = true;
        bool firstOpen2 = true;
        bool firstOpen3 = true;
        bool interReward = false;
        AdType adsStatus = AdType::NoAds;
        AdLoadingStatus smallBannerStatus = AdLoadingStatus::NotLoaded;
        AdLoadingStatus smallBanner2Status = AdLoadingStatus::NotLoaded;
        AdLoadingStatus mediumBannerStatus = AdLoadingStatus::NotLoaded;
        AdLoadingStatus iAdStatus = AdLoadingStatus::NotLoaded;
        AdLoadingStatus rAdStatus = AdLoadingStatus::NotLoaded;
        bool isSmallBannerLoaded = false;
        bool isSmallBanner2Loaded = false;
        bool isMediumBannerLoaded = false;
    };
    static RunState runState_;

public:
    // fields, in the order of the design
    engine::Ref<RemoteConfigurationSetting> remoteSetting;  // scene; the remote switches
    static inline engine::Ref<Ads_Manager> instance;
    MaxId MAX_ID;
    AdmobId ADMOB_ID;
    bool isShowBanner = false;
    bool isDoubleBannerBanner = false;
    engine::NetworkM::AdViewPosition _BannerPosition = engine::NetworkM::AdViewPosition::TopCenter;
    engine::NetworkM::AdViewPosition _BannerPosition2 = engine::NetworkM::AdViewPosition::TopCenter;
    engine::NetworkM::AdViewPosition _MRecPosition = engine::NetworkM::AdViewPosition::BottomLeft;
    static inline bool& OppenApp_Not_Shown = runState_.OppenApp_Not_Shown;
    static inline RewardUserDelegate& NotifyReward = runState_.NotifyReward;
    static inline TimePoint& TimeForAppOpenAds = runState_.TimeForAppOpenAds;
    static inline TimePoint& TimeForInterAds = runState_.TimeForInterAds;
    static inline bool& firstOpen = runState_.firstOpen;
    static inline bool& firstOpen2 = runState_.firstOpen2;
    static inline bool& firstOpen3 = runState_.firstOpen3;
    static inline bool& interReward = runState_.interReward;
    bool isBannerShowing = false;
    bool isBanner2Showing = false;
    bool isMRecShowing = false;
    int32_t interstitialRetryAttempt = 0;
    int32_t rewardedRetryAttempt = 0;
    engine::Ref<engine::GameObject> NoAdLoaded;  // scene; the no-ad notice
    bool isAdmobBanner = false;
    bool isAdmobMedium = false;
    bool isAdmobInter = false;
    bool isAdmobRewarded = false;
    bool isAdmobAppOpen = false;
    static inline AdType& adsStatus = runState_.adsStatus;
    static inline AdLoadingStatus& smallBannerStatus = runState_.smallBannerStatus;
    static inline AdLoadingStatus& smallBanner2Status = runState_.smallBanner2Status;
    static inline AdLoadingStatus& mediumBannerStatus = runState_.mediumBannerStatus;
    static inline AdLoadingStatus& iAdStatus = runState_.iAdStatus;
    static inline AdLoadingStatus& rAdStatus = runState_.rAdStatus;
    engine::NetworkA::AdPosition AdmobBannerPos = engine::NetworkA::AdPosition::Top;
    engine::NetworkA::AdPosition AdmobBanner2Pos = engine::NetworkA::AdPosition::Top;
    BannerPos _AdmobBannerPos = BannerPos::Top;
    BannerPos _AdmobBanner2Pos = BannerPos::Top;
    BannerSize _AdmobBannerSize = BannerSize::Small;
    BannerSize _AdmobBanner2Size = BannerSize::Small;
    engine::NetworkA::AdSize bannerSize = engine::NetworkA::AdSize::Banner();
    engine::NetworkA::AdSize banner2Size = engine::NetworkA::AdSize::Banner();
    engine::NetworkA::AdPosition _AdmobMediumBannerPos = engine::NetworkA::AdPosition::Bottom;
    bool isAdmobInitialized = false;
    bool isAdmobBannerInitialized = false;
    bool isAdmobBanner2Initialized = false;
    std::shared_ptr<engine::NetworkA::BannerView> banner;
    std::shared_ptr<engine::NetworkA::BannerView> banner2;
    std::shared_ptr<engine::NetworkA::BannerView> mediumbanner;
    static inline bool& isSmallBannerLoaded = runState_.isSmallBannerLoaded;
    static inline bool& isSmallBanner2Loaded = runState_.isSmallBanner2Loaded;
    static inline bool& isMediumBannerLoaded = runState_.isMediumBannerLoaded;
    std::shared_ptr<engine::NetworkA::InterstitialAd> interstitialAd;
    std::shared_ptr<engine::NetworkA::RewardedAd> rewardedAd;
    std::shared_ptr<engine::NetworkA::AppOpenAd> appOpenAd;
    std::chrono::hours APPOPEN_TIMEOUT = kAppOpenTimeout;
    TimePoint appOpenExpireTime{};
    std::shared_ptr<engine::NetworkA::AppOpenAd> appOpenAd2;
    std::chrono::hours APPOPEN_TIMEOUT2 = kAppOpenTimeout;
    TimePoint appOpenExpireTime2{};
    std::shared_ptr<engine::NetworkA::AppOpenAd> appOpenAd3;
    std::chrono::hours APPOPEN_TIMEOUT3 = kAppOpenTimeout;
    TimePoint appOpenExpireTime3{};

    // lifecycle
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // full-screen ads the games ask for
    void ShowRewardedVideo(RewardUserDelegate _delegate);
    void ShowAdmobRewardedVideo(RewardUserDelegate _delegate);
    void ShowMaxInterstitial();
    void ShowAdmobInterstitial();
    void ShowInterstitial(RewardUserDelegate _delegate);

    // placements
    void FirstMenuAd();
    void SecondMenuAd();
    void ThirdMenuAd();
    void FirstSplashAd();
    void SecondSplashAd();
    void ProfileAd();
    void DailyRewardAd();
    void RoyalPassAd();
    void ShowTimerInterstitial();
    void ShowGenericInterstitial();

    // the no-ad notice
    void EnableNoAdLoaded();
    void DisanleNoAd();

    // interstitial pacing
    bool isDealayCompleteForInterAds();
    void setTime1ForInterAds();

    // start-up. The networks start only once the player has accepted the consent panel ("ConsentAd"
    // not 0): a start asked for earlier waits, and StartAfterConsent (the panel's OK) runs it.
    void InitializeMaxlovin();
    void StartAfterConsent();
    void InitializeAdmob();
    void MediationAdapterConsent(std::string AdapterClassname);
    void OnMaxSdkInitializedEvent(const engine::NetworkM::SdkConfiguration& configuration);

    // network M full-screen ads
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void LoadMaxInterstitial();
    void LoadRewardedVideo();
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const engine::NetworkM::AdInfo& adInfo);
    void OnInterstitialFailedEvent(const std::string& adUnitId, const engine::NetworkM::ErrorInfo& errorInfo);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId,
                                          const engine::NetworkM::ErrorInfo& errorInfo,
                                          const engine::NetworkM::AdInfo& adInfo);
    void OnInterstitialDismissedEvent(const std::string& adUnitId, const engine::NetworkM::AdInfo& adInfo);
    void OnInterstitialAdClickedEvent(const std::string& adUnitId, const engine::NetworkM::AdInfo& adInfo);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const engine::NetworkM::AdInfo& adInfo);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, const engine::NetworkM::ErrorInfo& errorInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId,
                                          const engine::NetworkM::ErrorInfo& errorInfo,
                                          const engine::NetworkM::AdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const engine::NetworkM::AdInfo& adInfo);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId, const engine::NetworkM::AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const engine::NetworkM::Reward& reward,
                                         const engine::NetworkM::AdInfo& adInfo);

    // network A full-screen ads
    void LoadAdmobInterstitial();
    void LoadAdmobRewardedVideo();
    void LoadInterAd(std::string ID);
    void LoadRewardedAd(std::string ID);
    engine::NetworkA::AdRequest CreateAdRequest() { return {}; }
    void DestroyInterstitialAd();
    void DestroyRewardedlAd();
    bool IsInterstitialAdAvailable() const { return interstitialAd && interstitialAd->CanShowAd(); }
    bool IsInterstitialAdReady() const { return IsInterstitialAdAvailable(); }
    bool IsRewardedAdAvailable() const { return rewardedAd && rewardedAd->CanShowAd(); }
    bool IsRewardedAdReady() const { return IsRewardedAdAvailable(); }

    // banners and medium rectangles the scenes ask for
    void ShowSmallBanner();
    void ShowMediumBanner();
    void HideMediumBanner();
    void HideSmallBannerGameplay();
    void SetBannerPos(int Pos);
    void SetBanner2Pos(int Pos);
    void ShowAdmobSmallBanner(int position);
    void ShowAdmobSmallBanner();
    void ShowAdmobSmallBanner2(int position);
    void ShowAdmobSmallBanner2();
    bool IsBannerAdAvailable() const { return banner != nullptr; }
    bool IsBanner2AdAvailable() const { return banner2 != nullptr; }
    bool IsMediumBannerAdAvailable() const { return mediumbanner != nullptr; }
    bool IsAdmobSmallBannerReady() const { return isSmallBannerLoaded; }
    bool IsAdmobSmallBanner2Ready() const { return isSmallBanner2Loaded; }
    bool IsMediumBannerReady() const { return isMediumBannerLoaded; }

    // network M banners and medium rectangle
    void InitializeSmallBanner();
    void InitializeSmallBanner2();
    void InitializeMediumBanner();
    void LoadMaxSmallBanner();
    void LoadMaxSmallBanner2();
    void LoadMaxMediumBanner();
    void ShowMaxSmallBanner();
    void ShowMaxSmallBanner2();
    void ShowMaxMediumBanner();
    void HideMaxSmallBanner();
    void HideMaxSmallBanner2();
    void HideMaxMediumBanner();
    void ResetMaxBannerPos(int pos);
    void ResetMaxBanner2Pos(int pos);
    void ResetMaxMediumBannerPos(int pos);
    void OnBannerAdLoadedEvent(const std::string& adUnitId, const engine::NetworkM::AdInfo& adInfo);
    void OnBannerAdFailedEvent(const std::string& adUnitId, const engine::NetworkM::ErrorInfo& errorInfo);
    void OnBannerAdClickedEvent(const std::string& adUnitId, const engine::NetworkM::AdInfo& adInfo);
    void OnBannerAdLoadedEvent2(const std::string& adUnitId, const engine::NetworkM::AdInfo& adInfo);
    void OnBannerAdFailedEvent2(const std::string& adUnitId, const engine::NetworkM::ErrorInfo& errorInfo);
    void OnBannerAdClickedEvent2(const std::string& adUnitId, const engine::NetworkM::AdInfo& adInfo);
    void OnMRecAdLoadedEvent(const std::string& adUnitId, const engine::NetworkM::AdInfo& adInfo);
    void OnMRecAdFailedEvent(const std::string& adUnitId, const engine::NetworkM::ErrorInfo& errorInfo);
    void OnMRecAdClickedEvent(const std::string& adUnitId, const engine::NetworkM::AdInfo& adInfo);

    // network A banners and medium rectangle
    void LoadAdmobSmallBanner();
    void LoadAdmobSmallBanner2();
    void LoadAdmobBannerAd(std::string ID);
    void LoadAdmobBanner2Ad(std::string ID);
    void LoadAdmobMediumBanner();
    void LoadMediumBannerAd(std::string ID);
    void ShowAdmobMediumBanner();
    void HideAdmobSmallBanner();
    void HideAdmobSmallBanner2();
    void HideAdmobMediumBanner();
    void DestroyBannerAd();
    void DestroyBanner2Ad();
    void DestroyMediumBannerAd();

    // app-open ads
    void InitializeAppOppen();
    void LoadAppOpen();
    void ShowAppOpen();
    void OnAppOpenLoadedEvent(const std::string& adUnitId, const engine::NetworkM::AdInfo& adInfo);
    void OnAppOpenDismissedEvent(const std::string& adUnitId, const engine::NetworkM::AdInfo& adInfo);
    void OnAppOpenClickedEvent(const std::string& adUnitId, const engine::NetworkM::AdInfo& adInfo);
    void LoadAdmobAppOpenAd();
    void LoadAdmobAppOpenAd2();
    void LoadAdmobAppOpenAd3();
    void LoadAdmobOpenAd(std::string ID);
    void LoadAdmobOpenAd2(std::string ID);
    void LoadAdmobOpenAd3(std::string ID);
    void ShowAdmobAppOpenAd();
    void ShowAdmobAppOpenAd2();
    void ShowAdmobAppOpenAd3();
    void DestroyAppOpenAd();
    void DestroyAppOpenAd2();
    void DestroyAppOpenAd3();
    bool IsAppOpenAdAvailable() const { return IsAppOpenSlotAvailable(0); }
    bool IsAppOpenAdAvailable2() const { return IsAppOpenSlotAvailable(1); }
    bool IsAppOpenAdAvailable3() const { return IsAppOpenSlotAvailable(2); }
    // The app-open interval: true (and restarted) when more than kAppOpenInterval has passed.
    bool isDealayCompleteForAppOpenAds();
    void setTime1ForAds();
    void OnApplicationFocus(bool focused) override;
    // after a full-screen ad closes: network M's, network A's
    void ShowAoopenInterClose();
    void ShowAppOpenInterAdmobClose();

    // ad analytics: the revenue report of a network M impression
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const engine::NetworkM::AdInfo& adInfo);

    // The network A anchor code of a `BannerPos` value (0 to 5); other values give nothing.
    static std::optional<engine::NetworkA::AdPosition> AnchorFor(int bannerPos);

    static void Reflect(engine::TypeBuilder<Ads_Manager>& t);

private:
    // A reward callback bound to the ad shown for it: paid at most once, by that ad's reward.
    struct Payout {
        RewardUserDelegate callback;
        uint64_t request = 0;  // the NotifyReward request it came from
    };
    // The manager's own state of one slot: one ad format on one network. Each field serves the
    // slots that need it; the interstitial and rewarded slots use it today, and each banner, the
    // medium rectangle and each app-open ad take one of their own the same way.
    struct AdSlot {
        // Network M: the format's handlers are subscribed, once, however often the networks start.
        bool subscribed = false;
        // An ad of the slot is on screen. Network A: it is never destroyed by a reload. Network M:
        // its closing (hidden or display-failed) event is not in yet, so no new ad is shown.
        bool showing = false;
        // Network A: the current load; the answer of an older load (timed out, replaced) is dropped.
        uint64_t load = 0;
        double loadStart = 0;  // [Units: s, unscaled] when the current network A load started
        Payout payout;         // network M: the reward callback bound to the ad on screen
        // App-open: the first-open show is due but waits until the player has answered consent.
        bool firstShowWaiting = false;
        // [Units: s, unscaled] network M: the ad closed unpaid; its reward may come until then (< 0: not
        // waiting)
        double rewardDeadline = -1;
    };
    // A fallback between the networks ends once each network has been tried for the request.
    struct RequestChain {
        int depth = 0;
        bool triedA = false;
        bool triedM = false;
    };
    // One step of a request's fallback chain; not allowed when its network was already tried.
    class ChainStep {
    public:
        ChainStep(RequestChain& chain, bool RequestChain::*tried) : chain_(chain) {
            if (chain_.depth++ == 0) chain_.triedA = chain_.triedM = false;
            allowed_ = !(chain_.*tried);
            chain_.*tried = true;
        }
        ~ChainStep() { --chain_.depth; }
        ChainStep(const ChainStep&) = delete;
        ChainStep& operator=(const ChainStep&) = delete;
        bool allowed() const { return allowed_; }

    private:
        RequestChain& chain_;
        bool allowed_ = true;
    };

    // A full-screen format: its slot on each network and the fallback chain between them.
    struct FullScreenFormat {
        AdSlot max;
        AdSlot admob;
        RequestChain chain;
    };

    AdServices& Services();
    engine::NetworkA& NetworkA();
    engine::NetworkM& NetworkM();
    bool Online() const;
    // The remote switch, off while no configuration holder exists.
    bool Switch(bool RemoteConfigurationSetting::*flag) const;
    // A placement: nothing offline or while `show` is off (null: always on); network A while
    // `onAdmob` is on, else network M.
    void ShowPlacement(bool RemoteConfigurationSetting::*show, bool RemoteConfigurationSetting::*onAdmob);
    void StoreNotifyReward(RewardUserDelegate callback);
    Payout BindPayout() const;
    void Pay(Payout& payout);
    // Subscribes a handler of the manager to a network event, once, and remembers how to undo it.
    template <class... Args>
    void Listen(engine::ServiceEvent<Args...>& event, void (Ads_Manager::*handler)(Args...));
    bool MaxInterstitialReady();
    bool MaxRewardedReady();
    void SubscribeInterstitialEvents();
    void SubscribeRewardedEvents();
    void WatchInterstitialAd(const std::shared_ptr<engine::NetworkA::InterstitialAd>& ad);
    void WatchRewardedAd(const std::shared_ptr<engine::NetworkA::RewardedAd>& ad);
    void CheckAdmobLoadTimeouts();
    // Ends the wait for a closed network M rewarded video's reward once kLateRewardSeconds have passed.
    void CheckLateReward();
    // Gives up the slot's network A load as no inventory once it has waited kAdmobLoadTimeout.
    void CheckLoadTimeout(AdSlot& slot, AdLoadingStatus& status, const char* timedOutLine);
    void ResetRunState();

    // Network A banner views: the two banners and the medium rectangle share their loads and events.
    enum class AdmobView { Banner, Banner2, Medium };
    struct AdmobViewDef;
    static const AdmobViewDef& ViewDef(AdmobView which);
    AdSlot& ViewSlot(AdmobView which) { return admobViews_[size_t(which)]; }
    void LoadAdmobView(AdmobView which);
    void CreateAdmobView(AdmobView which, const std::string& ID);
    void WatchBannerView(AdmobView which, engine::NetworkA::BannerView& view, uint64_t load);
    bool HasAdmobAd(AdmobView which) const;
    void ShowAdmobBannerView(AdmobView which, std::optional<int> position);
    void HideAdmobView(AdmobView which);
    void DestroyAdmobView(AdmobView which);
    void CheckAdmobViewTimeouts();
    // Network M view operations only on units that were created (the SDK ignores the others).
    bool MaxViewExists(const std::string& unitId);
    // Network M app-open: a display failure ends the show like a dismissal, without a reload.
    void OnAppOpenFailedToDisplayEvent(const std::string& adUnitId,
                                       const engine::NetworkM::ErrorInfo& errorInfo,
                                       const engine::NetworkM::AdInfo& adInfo);

    // Network A app-open slots, k = 0, 1, 2 for slots 1, 2, 3.
    struct AppOpenSlotDef;
    static const AppOpenSlotDef& AppOpenDef(int k);
    bool IsAppOpenSlotAvailable(int k) const;
    void LoadAppOpenSlot(int k);
    void LoadAppOpenSlotAd(int k, const std::string& ID);
    void WatchAppOpenAd(int k, const std::shared_ptr<engine::NetworkA::AppOpenAd>& ad);
    void ShowAppOpenSlot(int k);
    void DestroyAppOpenSlot(int k);
    // The app-open shown in play: network M's, or network A's slots whose in-game switches are on.
    void ShowInGameAppOpen();
    // The first-open show of network M (k = -1) or slot k, now or once consent is answered.
    void ShowFirstOpen(int k);
    void ShowWaitingFirstOpens();
    bool ConsentAnswered();
    static std::string PaidLine(const char* what, const engine::NetworkA::AdValue& value);

    bool isLiveInstance_ = false;
    FullScreenFormat inter_;
    FullScreenFormat rewarded_;
    AdSlot maxBanner_;   // network M's banner events, heard by both banner handlers
    AdSlot maxBanner2_;  // the second banner's handlers on the same events
    AdSlot maxMRec_;
    AdSlot maxAppOpen_;
    std::array<AdSlot, 3> admobViews_;    // network A banner 1, banner 2, medium rectangle
    std::array<AdSlot, 3> admobAppOpen_;  // network A app-open slots 1 to 3
    // Network M's start-up handler is subscribed once, however often the networks are started.
    bool sdkInitSubscribed_ = false;
    bool startWaitsForConsent_ = false;  // a start-up asked for before the consent panel's OK
    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::Ads_Manager::BannerPos> {
    static constexpr const char* kNamesArr[] = {"Top",    "TopLeft",    "TopRight",
                                                "Bottom", "BottomLeft", "BottomRight"};
    static constexpr std::span<const char* const> kNames{kNamesArr};
};
template <>
struct EnumNames<game::Ads_Manager::BannerSize> {
    static constexpr const char* kNamesArr[] = {"Small", "Smart", "LeaderBoard", "Adaptive"};
    static constexpr std::span<const char* const> kNames{kNamesArr};
};
template <>
struct EnumNames<game::Ads_Manager::AdLoadingStatus> {
    static constexpr const char* kNamesArr[] = {"NotLoaded", "Loading", "Loaded", "NoInventory"};
    static constexpr std::span<const char* const> kNames{kNamesArr};
};
template <>
struct EnumNames<game::Ads_Manager::AdType> {
    static constexpr const char* kNamesArr[] = {"NoAds", "Ads"};
    static constexpr std::span<const char* const> kNames{kNamesArr};
};
template <>
struct EnumNames<NetworkM::AdViewPosition> {
    static constexpr const char* kNamesArr[] = {"TopLeft",    "TopCenter",    "TopRight",
                                                "Centered",   "CenterLeft",   "CenterRight",
                                                "BottomLeft", "BottomCenter", "BottomRight"};
    static constexpr std::span<const char* const> kNames{kNamesArr};
};
template <>
struct EnumNames<NetworkA::AdPosition> {
    static constexpr const char* kNamesArr[] = {"Top",        "Bottom",      "TopLeft", "TopRight",
                                                "BottomLeft", "BottomRight", "Center"};
    static constexpr std::span<const char* const> kNames{kNamesArr};
};

// The id records are objects of strings in scene files: {"LovinRewarded": "...", ...}.
template <>
struct FieldTraits<game::AdmobId> {
    static constexpr const char* kName = "AdmobId";
    static bool FromValue(const Value& v, game::AdmobId& out, LoadContext& ctx, std::string& error);
    static Value ToValue(const game::AdmobId& ids);
};
template <>
struct FieldTraits<game::MaxId> {
    static constexpr const char* kName = "MaxId";
    static bool FromValue(const Value& v, game::MaxId& out, LoadContext& ctx, std::string& error);
    static Value ToValue(const game::MaxId& ids);
};
}  // namespace engine
