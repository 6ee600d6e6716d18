/*
 * Turns simulated server answers into ad objects, banner views and their events. A load goes
 * through the server and comes back as an error or a filled ad, which then starts its own show on
 * the same server. Ads and views hold a raw network pointer guarded by a weak flag, so they may
 * outlive the network. Callbacks given to the server hold weak references and check `destroyed_`
 * again after handlers run, because a handler may destroy the object. Initialisation must complete
 * before a load can succeed.
 */
#include "engine/services/ads/NetworkA.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
const std::vector<NetworkA::AdapterStatus> kDefaultAdapters = {
    {"networka.MobileAds", NetworkA::AdapterState::Ready, "Ready."},
    {"networka.mediation.SimExchangeAdapter", NetworkA::AdapterState::Ready, "Ready."},
};
constexpr const char* kCurrency = "USD";
}  // namespace

// The height is 15% of the width, rounded and then clamped: 400 gives 60, 320 gives 48 and so 50,
// and 728 gives 109 and so 90. A width of zero or less is treated as 1.
NetworkA::AdSize NetworkA::AdSize::AnchoredAdaptive(int width) {
    const int w = std::max(1, width);
    // About a sixth of the width, within the network's 50 to 90 dp band.
    return {w, std::clamp(int(std::lround(w * 0.15)), 50, 90), true};
}

// The server is kept by reference and called again in the destructor, so it must outlive the
// network.
NetworkA::NetworkA(AdServerSim& server) : server_(server), adapters_(kDefaultAdapters) {
    server_.AttachOwner(this);
}

NetworkA::~NetworkA() {
    server_.DetachOwner(this);
}

// Calls made while a request is pending only join the queue. A null callback is not queued but can
// still start the request.
void NetworkA::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    if (onComplete) waitingInit_.push_back(std::move(onComplete));
    if (initRequested_ && !initialized_) return;  // the pending completion answers this call too
    initRequested_ = true;
    server_.RequestInit(this, AdNetwork::A, [this] {
        // Set before the callbacks run, so a callback can start loading ads straight away.
        initialized_ = true;
        // The queue is moved out first, because a callback may call Initialize again and add to
        // `waitingInit_` during the loop.
        auto waiting = std::move(waitingInit_);
        waitingInit_.clear();
        // The adapters are read at completion, so statuses set while the request was pending are
        // the ones reported.
        const InitializationStatus status{adapters_};
        for (auto& callback : waiting) callback(status);
    });
}

// Offline is tested first, so it is reported as a network error whatever the answer field says.
NetworkA::LoadAdError NetworkA::ErrorFor(const AdLoadResult& result) {
    if (result.offline) return {kErrorNetwork, "Network error: the device is offline."};
    if (result.answer == LoadAnswer::NoFill) return {kErrorNoFill, "No fill."};
    return {kErrorInternal, result.errorMessage.empty() ? "Internal error." : result.errorMessage};
}

NetworkA::AdValue NetworkA::ValueOf(const AdLoadResult& result) {
    // Converts dollars to whole micros, rounding to the nearest: 0.0125 USD becomes 12500.
    return {kCurrency, int64_t(std::llround(result.revenueUsd * 1e6))};
}

// Shared path of the three full-screen loads. The callback gets either an ad and no error, or a
// null ad and an error. The template can be defined here because its only uses are in this file.
template <class Ad>
void NetworkA::Load(AdFormat format, std::string_view unitId, LoadCallback<Ad> onLoaded) {
    if (!onLoaded) {
        Log::Warning("NetworkA: a load without a callback was ignored");
        return;
    }
    // Early failures are posted, not called directly, so the caller never sees its callback run
    // inside the load call. The lambda moves `onLoaded` away, so it must be followed by a return.
    auto fail = [&](LoadAdError error) {
        server_.Post(
            this, [onLoaded = std::move(onLoaded), error = std::move(error)] { onLoaded(nullptr, error); });
    };
    if (!initialized_) return fail({kErrorInternal, "Network A is not initialised: call Initialize first."});
    if (unitId.empty()) return fail({kErrorInvalidRequest, "Invalid request: the ad unit id is empty."});
    server_.RequestLoad(
        this, AdNetwork::A, format, unitId,
        [this, format, unit = std::string(unitId), onLoaded = std::move(onLoaded)](const AdLoadResult& r) {
            if (r.answer != LoadAnswer::Fill) {
                onLoaded(nullptr, ErrorFor(r));
                return;
            }
            onLoaded(std::make_shared<Ad>(Passkey{}, *this, format, unit, r), std::nullopt);
        });
}

void NetworkA::LoadInterstitial(std::string_view unitId, const AdRequest&,
                                LoadCallback<InterstitialAd> onLoaded) {
    Load<InterstitialAd>(AdFormat::Interstitial, unitId, std::move(onLoaded));
}
void NetworkA::LoadRewarded(std::string_view unitId, const AdRequest&, LoadCallback<RewardedAd> onLoaded) {
    Load<RewardedAd>(AdFormat::Rewarded, unitId, std::move(onLoaded));
}
void NetworkA::LoadAppOpen(std::string_view unitId, const AdRequest&, LoadCallback<AppOpenAd> onLoaded) {
    Load<AppOpenAd>(AdFormat::AppOpen, unitId, std::move(onLoaded));
}

std::shared_ptr<NetworkA::BannerView> NetworkA::CreateBannerView(std::string_view unitId, AdSize size,
                                                                 AdPosition position) {
    // Registration is a separate step because it needs weak_from_this(), which is still empty
    // while the constructor runs.
    auto view = std::make_shared<BannerView>(Passkey{}, *this, std::string(unitId), size, position);
    view->Register();
    return view;
}

NetworkA::FullScreenAd::FullScreenAd(Passkey, NetworkA& network, AdFormat format, std::string unitId,
                                     AdLoadResult loaded)
    : network_(&network),
      networkAlive_(network.alive_),
      format_(format),
      unitId_(std::move(unitId)),
      loaded_(std::move(loaded)) {}

// `networkAlive_` expires when the network's `alive_` member is destroyed. The raw pointer may be
// used only after this check.
NetworkA* NetworkA::FullScreenAd::Network() const {
    return networkAlive_.expired() ? nullptr : network_;
}

void NetworkA::FullScreenAd::PostFailedToShow(NetworkA& network, std::string message) {
    network.server_.Post(&network,
                         [weak = weak_from_this(), error = AdError{kErrorInternal, std::move(message)}] {
                             if (auto ad = weak.lock(); ad && !ad->destroyed_)
                                 ad->onFailedToShow.Raise(error);
                         });
}

// Starts the one show an ad is good for. Refusals and display failures are posted as events; a
// successful show registers its handlers with the server and then posts the opening events.
void NetworkA::FullScreenAd::ShowAd(std::function<void(const Reward&)> onUserEarnedReward) {
    NetworkA* network = Network();
    if (!network) {
        Log::Warning("NetworkA: Show on an ad whose network is gone was ignored");
        return;
    }
    AdServerSim& server = network->server_;
    if (destroyed_) return PostFailedToShow(*network, "The ad has been destroyed.");
    if (shown_) return PostFailedToShow(*network, "The ad has already been shown.");
    // This refusal comes before `shown_` is set, so the ad stays usable and can be shown once the
    // other one is gone.
    if (server.IsShowing()) return PostFailedToShow(*network, "Another full-screen ad is already showing.");
    const AdBehaviour& behaviour = server.Behaviour(AdNetwork::A, format_);
    // Set before the display-failure test, so a failed display uses up the ad as well.
    shown_ = true;
    if (behaviour.displayFails) {
        return PostFailedToShow(*network, behaviour.displayErrorMessage.empty()
                                              ? "The ad failed to show."
                                              : behaviour.displayErrorMessage);
    }

    const std::weak_ptr<FullScreenAd> weak = weak_from_this();
    // The handlers keep only a weak reference. If the game drops its last reference during the
    // show, the remaining events are silently skipped.
    auto live = [weak]() -> std::shared_ptr<FullScreenAd> {
        auto ad = weak.lock();
        return ad && !ad->destroyed_ ? ad : nullptr;
    };
    AdServerSim::ShowHandlers handlers;
    // Finishing grants the reward `rewardCount` times and then closes: a count of 2 gives two
    // rewards and one closed event. Formats other than rewarded go straight to closed.
    handlers.finish = [live, onReward = std::move(onUserEarnedReward)](int rewardCount) {
        auto ad = live();
        if (!ad) return;
        if (ad->format_ == AdFormat::Rewarded && onReward)
            for (int i = 0; i < rewardCount; ++i) onReward(Reward{"Reward", 1});
        // Checked again because a reward callback may have destroyed the ad.
        if (auto stillLive = live()) stillLive->onClosed.Raise();
    };
    handlers.close = [live] {
        if (auto ad = live()) ad->onClosed.Raise();
    };
    handlers.click = [live] {
        if (auto ad = live()) ad->onClicked.Raise();
    };
    server.BeginShow(network, ShowingAd{AdNetwork::A, format_, unitId_, loaded_.sourceName, 0.0},
                     std::move(handlers));
    // Opened, impression and paid are raised in this order from one posted task. The ad is looked
    // up before each, since the previous handler may have destroyed or released it.
    server.Post(network, [live, value = ValueOf(loaded_)] {
        if (auto ad = live()) ad->onOpened.Raise();
        if (auto ad = live()) ad->onImpression.Raise();
        if (auto ad = live()) ad->onPaid.Raise(value);
    });
}

NetworkA::BannerView::BannerView(Passkey, NetworkA& network, std::string unitId, AdSize size,
                                 AdPosition position)
    : network_(&network),
      networkAlive_(network.alive_),
      unitId_(std::move(unitId)),
      size_(size),
      position_(position) {}

void NetworkA::BannerView::Register() {
    AdViewRecord record;
    record.network = AdNetwork::A;
    // The comparison covers width, height and the adaptive flag, so only a fixed 300 x 250 size
    // makes an mrec view.
    record.format = size_ == AdSize::MediumRectangle() ? AdFormat::MRec : AdFormat::Banner;
    record.unitId = unitId_;
    record.positionCode = int(position_);
    record.width = size_.width;
    record.height = size_.height;
    record.visible = true;
    // A click also opens and closes a full-screen page in one go. `view` keeps the object alive
    // meanwhile, so only `destroyed_` needs testing between events.
    viewId_ = network_->server_.AddView(network_, std::move(record), [weak = weak_from_this()] {
        auto view = weak.lock();
        if (!view || view->destroyed_) return;
        view->onClicked.Raise();
        if (!view->destroyed_) view->onFullScreenOpened.Raise();
        if (!view->destroyed_) view->onFullScreenClosed.Raise();
    });
}

NetworkA::BannerView::~BannerView() {
    Destroy();
}

NetworkA* NetworkA::BannerView::Network() const {
    return networkAlive_.expired() ? nullptr : network_;
}

// The record is looked up on each use and not cached, since it goes away with Destroy. Callers
// must handle null.
AdViewRecord* NetworkA::BannerView::Record() const {
    NetworkA* network = Network();
    return network && !destroyed_ ? network->server_.FindView(viewId_) : nullptr;
}

void NetworkA::BannerView::LoadAd(const AdRequest&) {
    NetworkA* network = Network();
    if (!network || destroyed_) {
        Log::Warning("NetworkA: LoadAd on a destroyed banner view was ignored");
        return;
    }
    // Each load takes a new number, and an answer counts only if its number is still current. If
    // load 2 starts before load 1 answers, the first answer carries 1, finds 2 and is dropped.
    const uint64_t generation = ++loadGeneration_;
    const AdFormat format = Record() ? Record()->format : AdFormat::Banner;
    const std::weak_ptr<BannerView> weak = weak_from_this();
    auto answer = [weak, generation](const AdLoadResult& r) {
        auto view = weak.lock();
        if (!view || view->destroyed_ || view->loadGeneration_ != generation) return;
        AdViewRecord* record = view->Record();
        if (r.answer != LoadAnswer::Fill) {
            // A failed reload also clears the loaded state left by an earlier ad.
            if (record) record->loaded = false;
            view->onLoadFailed.Raise(ErrorFor(r));
            return;
        }
        view->loaded_ = r;
        // Each delivered ad earns its own impression, so a reload while visible records another
        // one.
        view->impressionRecorded_ = false;
        if (record) record->loaded = true;
        view->onLoaded.Raise();
        // The onLoaded handler may have destroyed or hidden the view; the hidden case is caught
        // inside the call.
        if (!view->destroyed_) view->RecordImpressionIfShown();
    };
    if (!network->initialized_) {
        AdLoadResult notReady;
        notReady.answer = LoadAnswer::Error;
        notReady.errorMessage = "Network A is not initialised: call Initialize first.";
        // The failure goes through the same `answer` as a real one, so the generation check
        // applies to it too.
        network->server_.Post(network, [answer, notReady] { answer(notReady); });
        return;
    }
    if (unitId_.empty()) {
        network->server_.Post(network, [weak] {
            if (auto view = weak.lock(); view && !view->destroyed_)
                view->onLoadFailed.Raise({kErrorInvalidRequest, "Invalid request: the ad unit id is empty."});
        });
        return;
    }
    network->server_.RequestLoad(network, AdNetwork::A, format, unitId_, std::move(answer));
}

// Called after a load and from Show, whichever comes last. A banner loaded while hidden therefore
// gets its impression, and its paid event, only once it is shown.
void NetworkA::BannerView::RecordImpressionIfShown() {
    AdViewRecord* record = Record();
    if (!record || !record->loaded || !record->visible || impressionRecorded_) return;
    // Set before posting, so hiding and showing again does not count the same ad twice.
    impressionRecorded_ = true;
    NetworkA* network = Network();
    network->server_.Post(network, [weak = weak_from_this(), value = ValueOf(loaded_)] {
        if (auto v = weak.lock(); v && !v->destroyed_) v->onImpression.Raise();
        if (auto v = weak.lock(); v && !v->destroyed_) v->onPaid.Raise(value);
    });
}

void NetworkA::BannerView::Show() {
    if (AdViewRecord* record = Record()) {
        record->visible = true;
        RecordImpressionIfShown();
    }
}

// Hiding leaves the loaded ad and any load in flight untouched.
void NetworkA::BannerView::Hide() {
    if (AdViewRecord* record = Record()) record->visible = false;
}

void NetworkA::BannerView::SetPosition(AdPosition position) {
    position_ = position;
    if (AdViewRecord* record = Record()) record->positionCode = int(position);
}

// Safe to repeat: the destructor calls it as well. The server's record is removed only while the
// network still exists.
void NetworkA::BannerView::Destroy() {
    if (destroyed_) return;
    if (NetworkA* network = Network()) network->server_.RemoveView(viewId_);
    destroyed_ = true;
}

bool NetworkA::BannerView::IsLoaded() const {
    const AdViewRecord* record = Record();
    return record && record->loaded;
}

bool NetworkA::BannerView::IsVisible() const {
    const AdViewRecord* record = Record();
    return record && record->visible;
}

}  // namespace engine
