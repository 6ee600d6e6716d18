// AdServerSim: the simulated ad server behind both network facades (NetworkA, NetworkM). It decides
// how each load answers (per network and format: fill, no fill, error, never, after a delay), keeps
// the one full-screen ad that is showing and the banner views on screen, and queues every network
// event so that it reaches the game on the game thread at the start of a frame, never inside the
// call that caused it.
//
// Time is unscaled: the engine calls Pump(unscaledNow) at the start of every frame, so an ad keeps
// loading while the game is paused with time scale 0. Events that become due are delivered in the
// order they were queued; events queued while a Pump delivers wait for the next Pump.
//
// Headless nobody watches an ad: a test or scenario ends the showing ad with FinishShowing (watched
// to the end: a rewarded ad earns its reward) or CloseShowing (left early, no reward). The desktop
// draws a full-screen panel from Showing() and ShowingElapsed() and banners from the view records.
//
// Sections: set-up and scripting | time and delivery | full-screen show | views | used by the facades
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Random.h"
#include "engine/services/ads/AdTypes.h"
#include "engine/services/ads/CommandLine.h"

namespace engine {

enum class InitMode {
    Immediate,  // a network's initialisation completes at the next Pump
    Manual,     // it completes only when CompleteInit is called
};

struct ShowingAd {
    AdNetwork network = AdNetwork::A;
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    std::string sourceName;  // the ad source that filled it
    double shownAt = 0;      // [Units: s, unscaled]
};

// One banner or medium-rectangle view as the desktop draws it.
struct AdViewRecord {
    int id = 0;
    AdNetwork network = AdNetwork::A;
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    int positionCode = 0;  // the network's own position code (NetworkA::AdPosition, NetworkM::AdViewPosition)
    int width = 320;       // [Units: dp]
    int height = 50;       // [Units: dp]
    uint32_t backgroundRgba = 0;  // 0 = none
    bool loaded = false;
    bool visible = false;
};

// What a delivered load found. Error names and messages come from the behaviour as scripted.
struct AdLoadResult {
    LoadAnswer answer = LoadAnswer::Fill;  // Fill, NoFill or Error (Hang never answers)
    bool offline = false;                  // failed because the server was told the device is offline
    std::string errorName;
    std::string errorMessage;
    std::string sourceName;  // filled ads: the ad source
    double revenueUsd = 0;   // filled ads: what the impression will pay
};

class AdServerSim {
public:
    using OwnerId = const void*;

    // [Limit: any] Every random draw (fill rate, ad source, revenue) comes from this seed.
    explicit AdServerSim(uint64_t seed = 1);
    ~AdServerSim();
    AdServerSim(const AdServerSim&) = delete;
    AdServerSim& operator=(const AdServerSim&) = delete;

    // set-up and scripting
    AdBehaviour& Behaviour(AdNetwork network, AdFormat format);
    void SetBehaviourAll(AdNetwork network, const AdBehaviour& behaviour);
    void SetInitMode(AdNetwork network, InitMode mode);
    // Completes a network's pending initialisation (Manual mode); its callbacks run at the next Pump.
    // Returns false when nothing was pending.
    bool CompleteInit(AdNetwork network);
    // The next rewarded ad that is finished reports its reward twice (fault injection).
    void SetRewardTwice() { rewardTwice_ = true; }
    // Loads requested while offline fail with the network's no-connection error.
    void SetReachable(bool reachable) { reachable_ = reachable; }
    bool Reachable() const { return reachable_; }
    // Ad sources network M names as the filler of an impression, drawn at random per load.
    void SetSourceNames(std::vector<std::string> names);
    // One line of the script language (see docs/services.md), e.g. `M rewarded nofill`,
    // `A interstitial error "Internal error"`, `M banner delay 2.5`, `A init-mode manual`, `A init`,
    // `finish`, `close`, `click`, `reward-twice`.
    CommandStatus Command(std::string_view line);

    // time and delivery
    void Pump(double nowSeconds);
    double Now() const { return now_; }
    int PendingEventCount() const { return int(pending_.size()); }

    // full-screen show
    bool IsShowing() const { return showing_; }
    // Null while nothing shows.
    const ShowingAd* Showing() const { return showing_ ? &showingAd_ : nullptr; }
    double ShowingElapsed() const { return showing_ ? now_ - showingAd_.shownAt : 0.0; }
    bool FinishShowing();
    bool CloseShowing();
    bool ClickShowing();

    // views
    int ViewCount() const { return int(views_.size()); }
    const AdViewRecord& ViewAt(int index) const { return views_[size_t(index)].record; }
    // Clicks the first view of the network with this unit id; false when there is none.
    bool ClickView(AdNetwork network, std::string_view unitId);

    // used by the facades
    struct ShowHandlers {
        std::function<void(int rewardCount)> finish;  // watched to the end; rewardCount is 1 or 2
        std::function<void()> close;                  // left early
        std::function<void()> click;
    };
    void Post(OwnerId owner, std::function<void()> event) { PostAfter(owner, 0.0, std::move(event)); }
    void PostAfter(OwnerId owner, double delaySeconds, std::function<void()> event);
    // Decides the answer now and delivers it after the behaviour's delay (never, for Hang).
    void RequestLoad(OwnerId owner, AdNetwork network, AdFormat format, std::string_view unitId,
                     std::function<void(const AdLoadResult&)> onAnswer);
    // Queues `onComplete` for when the network's initialisation completes (see InitMode).
    void RequestInit(OwnerId owner, AdNetwork network, std::function<void()> onComplete);
    void BeginShow(OwnerId owner, ShowingAd ad, ShowHandlers handlers);
    int AddView(OwnerId owner, AdViewRecord record, std::function<void()> onClick);
    AdViewRecord* FindView(int id);
    void RemoveView(int id);
    // A facade attaches when it is made; when it goes away it drops its queued events, views and
    // showing ad.
    void AttachOwner(OwnerId owner);
    void DetachOwner(OwnerId owner);
    double DefaultRevenueUsd(AdFormat format) const;

private:
    struct Pending {
        double due;
        uint64_t seq;
        OwnerId owner;
        std::function<void()> event;
    };
    struct ViewSlot {
        AdViewRecord record;
        OwnerId owner;
        std::function<void()> onClick;
    };
    struct InitState {
        InitMode mode = InitMode::Immediate;
        bool completed = false;
        std::vector<std::pair<OwnerId, std::function<void()>>> waiting;
    };

    double Draw01();
    void EndShowing(std::function<void()> event);

    std::array<std::array<AdBehaviour, kAdFormatCount>, kAdNetworkCount> behaviours_{};
    std::array<InitState, kAdNetworkCount> inits_{};
    Random random_;
    std::vector<std::string> sourceNames_;
    double now_ = 0;
    uint64_t nextSeq_ = 0;
    std::vector<Pending> pending_;
    std::vector<Pending> batch_;  // the events one Pump delivers; kept to reuse its storage
    bool pumping_ = false;
    bool reachable_ = true;
    bool rewardTwice_ = false;
    bool showing_ = false;
    ShowingAd showingAd_;
    OwnerId showingOwner_ = nullptr;
    ShowHandlers showingHandlers_;
    std::vector<ViewSlot> views_;
    int nextViewId_ = 1;
    int attached_ = 0;
};

}  // namespace engine
