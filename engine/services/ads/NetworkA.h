// NetworkA: the platform layer of ad network A, speaking the way that network's SDK speaks. A load
// hands back an ad object (or a load error with a message) through a callback; each ad object raises
// its own events (opened, closed, impression, clicked, failed to show, paid). Initialisation reports
// the state of every mediation adapter. Behind it is the simulated server (AdServerSim); every
// callback and event runs inside AdServerSim::Pump, never inside the call that caused it.
//
// A load that the server is scripted never to answer (`hang`) never calls back: callers that need a
// time-out keep their own.
//
// Sections: records | full-screen ad objects | banner views | the network
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/ads/AdServerSim.h"
#include "engine/services/ads/ServiceEvent.h"

namespace engine {

class NetworkA {
    struct Passkey {};  // only the network makes its ad objects

public:
    // records
    struct AdRequest {};  // a plain request; the game adds no extras
    struct AdError {
        int code = 0;
        std::string message;
    };
    using LoadAdError = AdError;
    static constexpr int kErrorInternal = 0;
    static constexpr int kErrorInvalidRequest = 1;
    static constexpr int kErrorNetwork = 2;
    static constexpr int kErrorNoFill = 3;

    struct AdValue {
        std::string currencyCode;
        int64_t valueMicros = 0;  // [Units: 1e-6 of the currency]
    };
    struct Reward {
        std::string type;
        double amount = 0;
    };
    enum class AdapterState { NotReady, Ready };
    struct AdapterStatus {
        std::string className;
        AdapterState state = AdapterState::NotReady;
        std::string description;
    };
    struct InitializationStatus {
        std::vector<AdapterStatus> adapters;
    };
    // The network's own anchor codes.
    enum class AdPosition {
        Top = 0,
        Bottom = 1,
        TopLeft = 2,
        TopRight = 3,
        BottomLeft = 4,
        BottomRight = 5,
        Center = 6
    };
    struct AdSize {
        int width = 320;  // [Units: dp] kFullWidth = the screen's width
        int height = 50;  // [Units: dp]
        bool adaptive = false;
        static constexpr int kFullWidth = -1;
        static AdSize Banner() { return {320, 50, false}; }
        static AdSize SmartBanner() { return {kFullWidth, 50, false}; }
        static AdSize Leaderboard() { return {728, 90, false}; }
        static AdSize MediumRectangle() { return {300, 250, false}; }
        // [Limit: width > 0] An anchored adaptive banner for a screen `width` dp wide.
        static AdSize AnchoredAdaptive(int width);
        bool operator==(const AdSize&) const = default;
    };

    // full-screen ad objects
    class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
    public:
        FullScreenAd(Passkey, NetworkA& network, AdFormat format, std::string unitId, AdLoadResult loaded);
        virtual ~FullScreenAd() = default;
        FullScreenAd(const FullScreenAd&) = delete;
        FullScreenAd& operator=(const FullScreenAd&) = delete;

        // True until the ad is shown (or fails to show) or destroyed.
        bool CanShowAd() const { return !shown_ && !destroyed_; }
        // Releases the ad: it raises no more events and cannot be shown.
        void Destroy() { destroyed_ = true; }
        bool IsDestroyed() const { return destroyed_; }
        const std::string& UnitId() const { return unitId_; }
        AdFormat Format() const { return format_; }

        ServiceEvent<> onOpened;
        ServiceEvent<> onClosed;
        ServiceEvent<> onImpression;
        ServiceEvent<> onClicked;
        ServiceEvent<const AdError&> onFailedToShow;
        ServiceEvent<const AdValue&> onPaid;

    protected:
        void ShowAd(std::function<void(const Reward&)> onUserEarnedReward);

    private:
        void PostFailedToShow(NetworkA& network, std::string message);
        NetworkA* Network() const;

        NetworkA* network_;
        std::weak_ptr<const bool> networkAlive_;
        AdFormat format_;
        std::string unitId_;
        AdLoadResult loaded_;
        bool shown_ = false;
        bool destroyed_ = false;
    };

    class InterstitialAd : public FullScreenAd {
    public:
        using FullScreenAd::FullScreenAd;
        void Show() { ShowAd(nullptr); }
    };
    class RewardedAd : public FullScreenAd {
    public:
        using FullScreenAd::FullScreenAd;
        // `onUserEarnedReward` runs when the ad is watched to its reward, before closed.
        void Show(std::function<void(const Reward&)> onUserEarnedReward) {
            ShowAd(std::move(onUserEarnedReward));
        }
    };
    class AppOpenAd : public FullScreenAd {
    public:
        using FullScreenAd::FullScreenAd;
        void Show() { ShowAd(nullptr); }
    };

    // banner views
    class BannerView : public std::enable_shared_from_this<BannerView> {
    public:
        BannerView(Passkey, NetworkA& network, std::string unitId, AdSize size, AdPosition position);
        ~BannerView();
        BannerView(const BannerView&) = delete;
        BannerView& operator=(const BannerView&) = delete;

        // A new load replaces the answer of one still in flight.
        void LoadAd(const AdRequest& request);
        void Show();
        void Hide();
        void SetPosition(AdPosition position);
        void Destroy();

        bool IsLoaded() const;
        bool IsVisible() const;
        bool IsDestroyed() const { return destroyed_; }
        AdPosition Position() const { return position_; }
        AdSize Size() const { return size_; }
        const std::string& UnitId() const { return unitId_; }

        ServiceEvent<> onLoaded;
        ServiceEvent<const LoadAdError&> onLoadFailed;
        ServiceEvent<> onImpression;
        ServiceEvent<> onClicked;
        ServiceEvent<> onFullScreenOpened;
        ServiceEvent<> onFullScreenClosed;
        ServiceEvent<const AdValue&> onPaid;

    private:
        friend class NetworkA;
        void Register();
        NetworkA* Network() const;
        AdViewRecord* Record() const;
        void RecordImpressionIfShown();

        NetworkA* network_;
        std::weak_ptr<const bool> networkAlive_;
        std::string unitId_;
        AdSize size_;
        AdPosition position_;
        int viewId_ = 0;
        uint64_t loadGeneration_ = 0;
        AdLoadResult loaded_;
        bool impressionRecorded_ = false;
        bool destroyed_ = false;
    };

    // the network
    template <class Ad>
    using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, const std::optional<LoadAdError>& error)>;

    explicit NetworkA(AdServerSim& server);
    ~NetworkA();
    NetworkA(const NetworkA&) = delete;
    NetworkA& operator=(const NetworkA&) = delete;

    // Every call's callback runs once, when initialisation completes (at once if it already has).
    void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    bool IsInitialized() const { return initialized_; }
    // What initialisation reports; by default the network's own adapter and one mediation adapter.
    void SetAdapterStatuses(std::vector<AdapterStatus> adapters) { adapters_ = std::move(adapters); }

    void LoadInterstitial(std::string_view unitId, const AdRequest& request,
                          LoadCallback<InterstitialAd> onLoaded);
    void LoadRewarded(std::string_view unitId, const AdRequest& request, LoadCallback<RewardedAd> onLoaded);
    void LoadAppOpen(std::string_view unitId, const AdRequest& request, LoadCallback<AppOpenAd> onLoaded);
    // The view is visible from the start; LoadAd fills it. A medium-rectangle size makes an mrec view.
    std::shared_ptr<BannerView> CreateBannerView(std::string_view unitId, AdSize size, AdPosition position);

    AdServerSim& Server() { return server_; }

private:
    template <class Ad>
    void Load(AdFormat format, std::string_view unitId, LoadCallback<Ad> onLoaded);
    static LoadAdError ErrorFor(const AdLoadResult& result);
    static AdValue ValueOf(const AdLoadResult& result);

    AdServerSim& server_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
    std::vector<AdapterStatus> adapters_;
    std::vector<std::function<void(const InitializationStatus&)>> waitingInit_;
    bool initRequested_ = false;
    bool initialized_ = false;
};

}  // namespace engine
