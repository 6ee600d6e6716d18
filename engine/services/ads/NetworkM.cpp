/*
 * Turns load, show and view calls into requests to the ad server, and its answers into events that
 * carry a unit id and ad info or an error. Full-screen ads live in units_, keyed by format and
 * unit id, and go from loading to loaded to shown. Banners and medium rectangles live in views_,
 * keyed by unit id alone, while their position, size and visibility sit in a record held by the
 * server. Initialisation has to complete before a load is requested. Failures found locally are
 * posted through the server too, so callers get them as events like any other answer.
 */
#include "engine/services/ads/NetworkM.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
const char* FormatLabel(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::MRec:
            return "MREC";
        case AdFormat::AppOpen:
            return "APPOPEN";
    }
    return "?";
}
}  // namespace

// The server is held by reference and used again in the destructor, so it must outlive this
// object.
NetworkM::NetworkM(AdServerSim& server) : server_(server) {
    server_.AttachOwner(this);
}

NetworkM::~NetworkM() {
    server_.DetachOwner(this);
}

void NetworkM::InitializeSdk() {
    // Only a pending request blocks a new one. A call after completion asks again and raises the
    // event again, while initialized_ stays true throughout.
    if (initPending_) return;
    if (sdkKey_.empty()) Log::Warning("NetworkM: initialising without an SDK key");
    initPending_ = true;
    server_.RequestInit(this, AdNetwork::M, [this] {
        // Both flags change before the event is raised, so a handler can start loading ads
        // straight away.
        initPending_ = false;
        initialized_ = true;
        onSdkInitialized.Raise(SdkConfiguration{true});
    });
}

// Banner and MRec would also land on interstitial through the default, so pass only full-screen
// formats here.
NetworkM::FullScreenAdEvents& NetworkM::EventsOf(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return rewarded;
        case AdFormat::AppOpen:
            return appOpen;
        default:
            return interstitial;
    }
}

NetworkM::AdViewEvents& NetworkM::ViewEventsOf(AdFormat format) {
    return format == AdFormat::MRec ? mrec : banner;
}

// Builds the info from the given load result, not from stored state, so a caller can describe an
// ad that has since been replaced. The placement is left empty.
NetworkM::AdInfo NetworkM::InfoOf(AdFormat format, std::string_view unitId, const AdLoadResult& ad) const {
    return {std::string(unitId), FormatLabel(format), ad.sourceName, "", ad.revenueUsd};
}

// The order of the checks sets priority: offline wins over the answer, and a no-fill ignores the
// error name and message. For example, an error named "NetworkTimeout" with an empty message gives
// that code with "The ad failed to load."
NetworkM::ErrorInfo NetworkM::LoadErrorOf(const AdLoadResult& result) {
    if (result.offline) return {ErrorCode::NoNetwork, "The device is offline."};
    if (result.answer == LoadAnswer::NoFill) return {ErrorCode::NoFill, "No fill."};
    ErrorCode code = ErrorCode::Unspecified;
    if (!result.errorName.empty()) {
        if (auto parsed = ParseNetworkMErrorCode(result.errorName))
            code = *parsed;
        else
            Log::WarnOnce(
                "NetworkM.errorName." + result.errorName,
                "NetworkM: unknown error code name '" + result.errorName + "' reported as Unspecified");
    }
    return {code, result.errorMessage.empty() ? "The ad failed to load." : result.errorMessage};
}

// Each path but one ends in onLoaded or onLoadFailed; a call made during a running load only logs,
// as that load's answer serves both. The checks run before units_ is touched, so a rejected call
// leaves no entry behind.
void NetworkM::LoadFullScreen(AdFormat format, std::string_view unitId) {
    auto failNow = [&](ErrorInfo error) {
        // The unit id is copied into a string because the caller's view may be gone by the time
        // this runs.
        server_.Post(this, [this, format, unit = std::string(unitId), error = std::move(error)] {
            EventsOf(format).onLoadFailed.Raise(unit, error);
        });
    };
    if (!initialized_)
        return failNow(
            {ErrorCode::NotInitialized, "Network M is not initialised: call InitializeSdk first."});
    if (unitId.empty()) return failNow({ErrorCode::InvalidAdUnitId, "The ad unit id is empty."});
    FullScreenUnit& unit = units_[{format, std::string(unitId)}];
    if (unit.loading) {
        Log::Info("NetworkM: a load of " + std::string(AdFormatName(format)) + " unit '" +
                  std::string(unitId) + "' is already in progress");
        return;
    }
    if (unit.loaded) {
        // Already holding an ad: answer as loaded again.
        server_.Post(this, [this, format, id = std::string(unitId), info = InfoOf(format, unitId, unit.ad)] {
            EventsOf(format).onLoaded.Raise(id, info);
        });
        return;
    }
    unit.loading = true;
    server_.RequestLoad(this, AdNetwork::M, format, unitId,
                        [this, format, id = std::string(unitId)](const AdLoadResult& r) {
                            // Looks the unit up by key again, since the answer arrives after
                            // LoadFullScreen has returned. State is updated before the event, so a
                            // handler can call IsReady or show the ad at once.
                            FullScreenUnit& u = units_[{format, id}];
                            u.loading = false;
                            if (r.answer != LoadAnswer::Fill) {
                                u.loaded = false;
                                EventsOf(format).onLoadFailed.Raise(id, LoadErrorOf(r));
                                return;
                            }
                            u.loaded = true;
                            u.ad = r;
                            EventsOf(format).onLoaded.Raise(id, InfoOf(format, id, r));
                        });
}

bool NetworkM::IsReady(AdFormat format, std::string_view unitId) const {
    // Uses find rather than operator[], so asking about an unknown unit adds no entry.
    auto it = units_.find({format, std::string(unitId)});
    return it != units_.end() && it->second.loaded;
}

void NetworkM::PostDisplayFailed(AdFormat format, std::string unitId, ErrorInfo error, AdInfo info) {
    server_.Post(
        this, [this, format, unitId = std::move(unitId), error = std::move(error), info = std::move(info)] {
            EventsOf(format).onDisplayFailed.Raise(unitId, error, info);
        });
}

// Checks readiness, then whether another ad is showing, then whether the display is set to fail.
// The first two leave the unit as it was, so an ad refused because another is showing stays loaded
// and can be shown later.
void NetworkM::ShowFullScreen(AdFormat format, std::string_view unitId) {
    auto it = units_.find({format, std::string(unitId)});
    if (it == units_.end() || !it->second.loaded) {
        // There is no ad to describe, so the info is built from an empty result and carries just
        // the unit id and format.
        PostDisplayFailed(format, std::string(unitId),
                          {ErrorCode::FullscreenAdNotReady, "The ad is not ready."},
                          InfoOf(format, unitId, {}));
        return;
    }
    FullScreenUnit& unit = it->second;
    // Taken by value and copied into every handler below: the unit may load its next ad while this
    // one is showing, which overwrites unit.ad.
    const AdInfo info = InfoOf(format, unitId, unit.ad);
    if (server_.IsShowing()) {
        PostDisplayFailed(
            format, std::string(unitId),
            {ErrorCode::FullscreenAdAlreadyShowing, "Another full-screen ad is already showing."}, info);
        return;
    }
    unit.loaded = false;  // an ad is shown once, whether or not it displays
    const AdBehaviour& behaviour = server_.Behaviour(AdNetwork::M, format);
    if (behaviour.displayFails) {
        ErrorCode code = ErrorCode::AdDisplayFailed;
        // A name that doesn't parse leaves the general AdDisplayFailed code in place.
        if (auto parsed = ParseNetworkMErrorCode(behaviour.displayErrorName)) code = *parsed;
        PostDisplayFailed(format, std::string(unitId),
                          {code, behaviour.displayErrorMessage.empty() ? "The ad failed to display."
                                                                       : behaviour.displayErrorMessage},
                          info);
        return;
    }
    const std::string id(unitId);
    AdServerSim::ShowHandlers handlers;
    const double rewardAfterClose = behaviour.rewardAfterClose;
    // The sign of rewardAfterClose sets the order. At -1 the rewards come before onHidden; at 0 or
    // 2 onHidden comes first and the rewards are posted with that delay.
    handlers.finish = [this, format, id, info, rewardAfterClose](int rewardCount) {
        FullScreenAdEvents& events = EventsOf(format);
        // Captures by value because it may run after finish has returned. A rewardCount of 2
        // raises two events of amount 1, not one of amount 2; other formats raise none.
        auto reward = [this, format, id, info, rewardCount] {
            if (format == AdFormat::Rewarded)
                for (int i = 0; i < rewardCount; ++i)
                    EventsOf(format).onReceivedReward.Raise(id, Reward{"Reward", 1}, info);
        };
        if (rewardAfterClose < 0) reward();
        events.onHidden.Raise(id, info);
        if (rewardAfterClose >= 0) server_.PostAfter(this, rewardAfterClose, reward);
    };
    // Closing this way raises onHidden alone, without a reward.
    handlers.close = [this, format, id, info] { EventsOf(format).onHidden.Raise(id, info); };
    handlers.click = [this, format, id, info] { EventsOf(format).onClicked.Raise(id, info); };
    server_.BeginShow(this, ShowingAd{AdNetwork::M, format, id, unit.ad.sourceName, 0.0},
                      std::move(handlers));
    // Reached only once the show has begun, so a failed display reports no revenue.
    server_.Post(this, [this, format, id, info] { EventsOf(format).onRevenuePaid.Raise(id, info); });
}

void NetworkM::CreateBanner(std::string_view unitId, AdViewPosition position) {
    CreateView(AdFormat::Banner, unitId, position);
}

void NetworkM::CreateMRec(std::string_view unitId, AdViewPosition position) {
    CreateView(AdFormat::MRec, unitId, position);
}

// A unit id can hold one view, whatever its format. Creating it again moves the existing view
// under its own format and starts no new load.
void NetworkM::CreateView(AdFormat format, std::string_view unitId, AdViewPosition position) {
    if (auto it = views_.find(unitId); it != views_.end()) {
        Log::Warning("NetworkM: unit '" + std::string(unitId) +
                     "' already has a view; it was moved, not created again");
        MoveView(it->second.format, unitId, position);
        return;
    }
    AdViewRecord record;
    record.network = AdNetwork::M;
    record.format = format;
    record.unitId = std::string(unitId);
    // The code is the enumerator's place in AdViewPosition, so TopLeft is 0 and BottomCenter is 7.
    // Reordering the enum changes what is stored.
    record.positionCode = int(position);
    record.width = format == AdFormat::MRec ? 300 : 320;
    record.height = format == AdFormat::MRec ? 250 : 50;
    ViewUnit view;
    view.format = format;
    // The click handler finds the view by id when it runs, so it reports the ad held at that
    // moment.
    view.viewId = server_.AddView(this, std::move(record), [this, format, id = std::string(unitId)] {
        auto it = views_.find(id);
        if (it == views_.end()) return;
        ViewEventsOf(format).onClicked.Raise(id, InfoOf(format, id, it->second.ad));
    });
    auto [it, inserted] = views_.emplace(std::string(unitId), std::move(view));
    // The view must be in views_ before this call, because LoadView looks it up with at(), which
    // throws for a missing id.
    LoadView(it->first);
}

void NetworkM::LoadView(const std::string& unitId) {
    ViewUnit& view = views_.at(unitId);
    // Numbers each load so that a late answer can be recognised: an answer from load 1 is dropped
    // once the view is at 2.
    const uint64_t generation = ++view.loadGeneration;
    const AdFormat format = view.format;
    auto answer = [this, format, unitId, generation](const AdLoadResult& r) {
        auto it = views_.find(unitId);
        if (it == views_.end() || it->second.loadGeneration != generation) return;
        ViewUnit& v = it->second;
        AdViewRecord* record = server_.FindView(v.viewId);
        if (r.answer != LoadAnswer::Fill) {
            if (record) record->loaded = false;
            ViewEventsOf(format).onLoadFailed.Raise(unitId, LoadErrorOf(r));
            return;
        }
        v.ad = r;
        // Each filled load can earn revenue once, so a new ad clears the mark.
        v.paidForLoad = false;
        if (record) record->loaded = true;
        ViewEventsOf(format).onLoaded.Raise(unitId, InfoOf(format, unitId, r));
        // Looks the view up again because the handlers just raised can run any code. Paying here
        // covers a view that was already visible when its ad arrived.
        if (auto again = views_.find(unitId); again != views_.end()) PayViewIfShown(unitId, again->second);
    };
    if (!initialized_) {
        AdLoadResult notReady;
        notReady.answer = LoadAnswer::Error;
        // The code travels as its name, which LoadErrorOf parses back, so this failure takes the
        // same path as a server answer.
        notReady.errorName = NetworkMErrorCodeName(ErrorCode::NotInitialized);
        notReady.errorMessage = "Network M is not initialised: call InitializeSdk first.";
        server_.Post(this, [answer, notReady] { answer(notReady); });
        return;
    }
    if (unitId.empty()) {
        AdLoadResult invalid;
        invalid.answer = LoadAnswer::Error;
        invalid.errorName = NetworkMErrorCodeName(ErrorCode::InvalidAdUnitId);
        invalid.errorMessage = "The ad unit id is empty.";
        server_.Post(this, [answer, invalid] { answer(invalid); });
        return;
    }
    server_.RequestLoad(this, AdNetwork::M, format, unitId, std::move(answer));
}

// Called both when a load fills and when a view is shown, since either may come last. An ad that
// loads while hidden pays on the first show; hiding and showing it again pays nothing more.
void NetworkM::PayViewIfShown(const std::string& unitId, ViewUnit& view) {
    const AdViewRecord* record = server_.FindView(view.viewId);
    if (!record || !record->loaded || !record->visible || view.paidForLoad) return;
    // Set before posting, so a second call made before the event runs can't queue another payment.
    view.paidForLoad = true;
    server_.Post(this, [this, format = view.format, unitId, info = InfoOf(view.format, unitId, view.ad)] {
        ViewEventsOf(format).onRevenuePaid.Raise(unitId, info);
    });
}

// A view of the other format counts as missing, so ShowMRec on a banner's unit logs a warning and
// does nothing. Callers must handle null.
NetworkM::ViewUnit* NetworkM::FindView(AdFormat format, std::string_view unitId, const char* operation) {
    auto it = views_.find(unitId);
    if (it == views_.end() || it->second.format != format) {
        Log::Warning(std::string("NetworkM::") + operation + ": no " + AdFormatName(format) +
                     " was created for unit '" + std::string(unitId) + "'");
        return nullptr;
    }
    return &it->second;
}

void NetworkM::SetViewVisible(AdFormat format, std::string_view unitId, bool visible) {
    ViewUnit* view = FindView(format, unitId, visible ? "Show" : "Hide");
    if (!view) return;
    if (AdViewRecord* record = server_.FindView(view->viewId)) record->visible = visible;
    if (visible) PayViewIfShown(std::string(unitId), *view);
}

void NetworkM::MoveView(AdFormat format, std::string_view unitId, AdViewPosition position) {
    ViewUnit* view = FindView(format, unitId, "UpdatePosition");
    if (!view) return;
    if (AdViewRecord* record = server_.FindView(view->viewId)) record->positionCode = int(position);
}

void NetworkM::SetBannerExtraParameter(std::string_view unitId, std::string_view key,
                                       std::string_view value) {
    if (ViewUnit* view = FindView(AdFormat::Banner, unitId, "SetBannerExtraParameter"))
        view->extras.insert_or_assign(std::string(key), std::string(value));
}

void NetworkM::SetBannerBackgroundColor(std::string_view unitId, uint32_t rgba) {
    ViewUnit* view = FindView(AdFormat::Banner, unitId, "SetBannerBackgroundColor");
    if (!view) return;
    if (AdViewRecord* record = server_.FindView(view->viewId)) record->backgroundRgba = rgba;
}

void NetworkM::SetBannerWidth(std::string_view unitId, float width) {
    ViewUnit* view = FindView(AdFormat::Banner, unitId, "SetBannerWidth");
    if (!view) return;
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected as
    // well; isfinite then rules out infinity.
    if (!(width > 0) || !std::isfinite(width)) {
        Log::Warning("NetworkM::SetBannerWidth: width must be a positive number; kept the current width");
        return;
    }
    // Rounds halves away from zero, so 320.5 becomes 321.
    if (AdViewRecord* record = server_.FindView(view->viewId)) record->width = int(std::lround(width));
}

std::string NetworkM::BannerExtraParameter(std::string_view unitId, std::string_view key) const {
    auto it = views_.find(unitId);
    if (it == views_.end()) return {};
    auto e = it->second.extras.find(key);
    return e == it->second.extras.end() ? std::string() : e->second;
}

// The record belongs to the server; the result is also null if the server finds none for the
// stored view id.
const AdViewRecord* NetworkM::View(std::string_view unitId) const {
    auto it = views_.find(unitId);
    return it == views_.end() ? nullptr : server_.FindView(it->second.viewId);
}

}  // namespace engine
