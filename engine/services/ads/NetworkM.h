// NetworkM: the platform layer of ad network M, speaking the way that network's SDK speaks: ads are
// addressed by unit id, and events are raised per ad format (every banner handler hears every
// banner unit), each carrying the unit id and the ad's information; failures carry an error code
// that has a name. Behind it is the simulated server (AdServerSim); every event is raised inside
// AdServerSim::Pump, never inside the call that caused it.
//
// Sections: records | events | start-up | full-screen formats | banners and medium rectangles
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/services/ads/AdServerSim.h"
#include "engine/services/ads/NetworkMErrors.h"
#include "engine/services/ads/ServiceEvent.h"

namespace engine {

class NetworkM {
public:
    // records
    using ErrorCode = NetworkMErrorCode;
    struct ErrorInfo {
        ErrorCode code = ErrorCode::Unspecified;
        std::string message;
        const char* CodeName() const { return NetworkMErrorCodeName(code); }
    };
    struct AdInfo {
        std::string adUnitIdentifier;
        std::string adFormat;     // "INTER", "REWARDED", "BANNER", "MREC", "APPOPEN"
        std::string networkName;  // the ad source that filled the impression
        std::string placement;
        double revenue = 0;  // [Units: USD] of this impression
    };
    struct Reward {
        std::string label;
        int amount = 0;
    };
    struct SdkConfiguration {
        bool isSuccessfullyInitialized = false;
    };
    enum class AdViewPosition {
        TopLeft,
        TopCenter,
        TopRight,
        Centered,
        CenterLeft,
        CenterRight,
        BottomLeft,
        BottomCenter,
        BottomRight
    };
    static constexpr int kAdViewPositionCount = 9;
    static constexpr uint32_t kOpaqueBlack = 0x000000FF;  // RGBA

    // events
    using UnitEvent = ServiceEvent<const std::string&, const AdInfo&>;
    struct FullScreenAdEvents {
        UnitEvent onLoaded;
        ServiceEvent<const std::string&, const ErrorInfo&> onLoadFailed;
        ServiceEvent<const std::string&, const ErrorInfo&, const AdInfo&> onDisplayFailed;
        UnitEvent onHidden;
        UnitEvent onClicked;
        UnitEvent onRevenuePaid;
        ServiceEvent<const std::string&, const Reward&, const AdInfo&> onReceivedReward;  // rewarded only
    };
    struct AdViewEvents {
        UnitEvent onLoaded;
        ServiceEvent<const std::string&, const ErrorInfo&> onLoadFailed;
        UnitEvent onClicked;
        UnitEvent onRevenuePaid;
    };
    FullScreenAdEvents interstitial;
    FullScreenAdEvents rewarded;
    FullScreenAdEvents appOpen;
    AdViewEvents banner;
    AdViewEvents mrec;
    ServiceEvent<const SdkConfiguration&> onSdkInitialized;

    explicit NetworkM(AdServerSim& server);
    ~NetworkM();
    NetworkM(const NetworkM&) = delete;
    NetworkM& operator=(const NetworkM&) = delete;

    // start-up
    void SetHasUserConsent(bool consent) { hasUserConsent_ = consent; }
    bool HasUserConsent() const { return hasUserConsent_; }
    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    const std::string& SdkKey() const { return sdkKey_; }
    // Each call raises onSdkInitialized once when initialisation completes (calls made while one is
    // pending share its event).
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }

    // full-screen formats
    void LoadInterstitial(std::string_view unitId) { LoadFullScreen(AdFormat::Interstitial, unitId); }
    bool IsInterstitialReady(std::string_view unitId) const {
        return IsReady(AdFormat::Interstitial, unitId);
    }
    void ShowInterstitial(std::string_view unitId) { ShowFullScreen(AdFormat::Interstitial, unitId); }
    void LoadRewardedAd(std::string_view unitId) { LoadFullScreen(AdFormat::Rewarded, unitId); }
    bool IsRewardedAdReady(std::string_view unitId) const { return IsReady(AdFormat::Rewarded, unitId); }
    void ShowRewardedAd(std::string_view unitId) { ShowFullScreen(AdFormat::Rewarded, unitId); }
    void LoadAppOpenAd(std::string_view unitId) { LoadFullScreen(AdFormat::AppOpen, unitId); }
    bool IsAppOpenAdReady(std::string_view unitId) const { return IsReady(AdFormat::AppOpen, unitId); }
    void ShowAppOpenAd(std::string_view unitId) { ShowFullScreen(AdFormat::AppOpen, unitId); }

    // banners and medium rectangles: created hidden; creating starts the load.
    void CreateBanner(std::string_view unitId, AdViewPosition position);
    void SetBannerExtraParameter(std::string_view unitId, std::string_view key, std::string_view value);
    void SetBannerBackgroundColor(std::string_view unitId, uint32_t rgba);
    void SetBannerWidth(std::string_view unitId, float width);  // [Units: dp] [Limit: > 0]
    void ShowBanner(std::string_view unitId) { SetViewVisible(AdFormat::Banner, unitId, true); }
    void HideBanner(std::string_view unitId) { SetViewVisible(AdFormat::Banner, unitId, false); }
    void UpdateBannerPosition(std::string_view unitId, AdViewPosition position) {
        MoveView(AdFormat::Banner, unitId, position);
    }
    void CreateMRec(std::string_view unitId, AdViewPosition position);
    void ShowMRec(std::string_view unitId) { SetViewVisible(AdFormat::MRec, unitId, true); }
    void HideMRec(std::string_view unitId) { SetViewVisible(AdFormat::MRec, unitId, false); }
    void UpdateMRecPosition(std::string_view unitId, AdViewPosition position) {
        MoveView(AdFormat::MRec, unitId, position);
    }
    // "" when the parameter was never set.
    std::string BannerExtraParameter(std::string_view unitId, std::string_view key) const;
    // Null when the unit has no view.
    const AdViewRecord* View(std::string_view unitId) const;

    AdServerSim& Server() { return server_; }

private:
    struct FullScreenUnit {
        bool loading = false;
        bool loaded = false;
        AdLoadResult ad;
    };
    struct ViewUnit {
        AdFormat format = AdFormat::Banner;
        int viewId = 0;
        uint64_t loadGeneration = 0;
        bool paidForLoad = false;
        AdLoadResult ad;
        std::map<std::string, std::string, std::less<>> extras;
    };
    using UnitKey = std::pair<AdFormat, std::string>;

    FullScreenAdEvents& EventsOf(AdFormat format);
    AdViewEvents& ViewEventsOf(AdFormat format);
    AdInfo InfoOf(AdFormat format, std::string_view unitId, const AdLoadResult& ad) const;
    static ErrorInfo LoadErrorOf(const AdLoadResult& result);
    void LoadFullScreen(AdFormat format, std::string_view unitId);
    bool IsReady(AdFormat format, std::string_view unitId) const;
    void ShowFullScreen(AdFormat format, std::string_view unitId);
    void PostDisplayFailed(AdFormat format, std::string unitId, ErrorInfo error, AdInfo info);
    void CreateView(AdFormat format, std::string_view unitId, AdViewPosition position);
    void LoadView(const std::string& unitId);
    ViewUnit* FindView(AdFormat format, std::string_view unitId, const char* operation);
    void SetViewVisible(AdFormat format, std::string_view unitId, bool visible);
    void MoveView(AdFormat format, std::string_view unitId, AdViewPosition position);
    void PayViewIfShown(const std::string& unitId, ViewUnit& view);

    AdServerSim& server_;
    std::map<UnitKey, FullScreenUnit> units_;
    std::map<std::string, ViewUnit, std::less<>> views_;
    std::string sdkKey_;
    bool hasUserConsent_ = false;
    bool initPending_ = false;
    bool initialized_ = false;
};

}  // namespace engine
