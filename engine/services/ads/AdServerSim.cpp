/*
 * Simulates an ad server by answering load, initialisation and show requests through a queue of
 * timed events. Requests and user actions only post events; Pump alone runs them, so no callback
 * runs inside the call that caused it. Each queued event carries its owner, and DetachOwner
 * removes whatever that owner still has in the queue, the views and the show. Random draws come
 * from one seeded generator, so the order of requests affects the answers.
 */
#include "engine/services/ads/AdServerSim.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
const std::vector<std::string> kDefaultSources = {"Sim Exchange", "Sim Bidding", "Sim Direct"};
}

AdServerSim::AdServerSim(uint64_t seed) : random_(seed), sourceNames_(kDefaultSources) {}

AdServerSim::~AdServerSim() {
    // Facades detach in their destructors; one still attached here would later touch a dead server.
    assert(attached_ == 0 &&
           "AdServerSim destroyed before its NetworkA/NetworkM facades: destroy them first");
}

// Each call must be paired with one DetachOwner, or the assertion in the destructor fails. The
// owner serves only as an identity and is not stored here.
void AdServerSim::AttachOwner(OwnerId owner) {
    assert(owner);
    (void)owner;
    ++attached_;
}

// Returns the live entry: edits affect loads requested afterwards, while answers already queued
// keep their own copy of the result.
AdBehaviour& AdServerSim::Behaviour(AdNetwork network, AdFormat format) {
    return behaviours_[size_t(network)][size_t(format)];
}

void AdServerSim::SetBehaviourAll(AdNetwork network, const AdBehaviour& behaviour) {
    for (AdBehaviour& b : behaviours_[size_t(network)]) b = behaviour;
}

// Changes only how later requests are treated. Callbacks already waiting stay until CompleteInit,
// and a completed network stays completed in Manual mode.
void AdServerSim::SetInitMode(AdNetwork network, InitMode mode) {
    inits_[size_t(network)].mode = mode;
}

bool AdServerSim::CompleteInit(AdNetwork network) {
    InitState& init = inits_[size_t(network)];
    // Set even when nothing is waiting, so a later RequestInit is answered at the next Pump
    // although this call returned false.
    init.completed = true;
    if (init.waiting.empty()) return false;
    for (auto& [owner, callback] : init.waiting) Post(owner, std::move(callback));
    init.waiting.clear();
    return true;
}

void AdServerSim::SetSourceNames(std::vector<std::string> names) {
    if (names.empty()) {
        Log::Warning("AdServerSim::SetSourceNames: an empty list keeps the current ad sources");
        return;
    }
    sourceNames_ = std::move(names);
}

double AdServerSim::Draw01() {
    // [0, 1): a fill rate of 1 always fills.
    return double(random_.NextU32()) * 0x1.0p-32;
}

void AdServerSim::Pump(double nowSeconds) {
    assert(!pumping_ && "AdServerSim::Pump called from inside an ad event handler");
    if (pumping_) return;
    // Written as a negation so that NaN, which fails every comparison, is caught as well.
    if (!(nowSeconds >= now_)) {
        Log::WarnOnce("AdServerSim.time",
                      "AdServerSim::Pump: time went backwards or is not a number; kept the last time");
        nowSeconds = now_;
    }
    now_ = nowSeconds;
    const uint64_t queuedBefore = nextSeq_;
    // Due events move to batch_ and the others close up in order. With four events of which 0 and
    // 2 are due, 1 moves to slot 0, 3 to slot 1, and the queue shrinks to two.
    size_t keep = 0;
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (pending_[i].due <= now_ && pending_[i].seq < queuedBefore)
            batch_.push_back(std::move(pending_[i]));
        else if (keep != i)
            pending_[keep++] = std::move(pending_[i]);
        else
            ++keep;
    }
    pending_.resize(keep);
    if (batch_.empty()) return;
    // Earlier due times go first, whatever the queueing order. The sequence number settles ties,
    // since std::sort does not keep equal elements in order.
    std::sort(batch_.begin(), batch_.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    pumping_ = true;
    // Handlers may post events or detach owners meanwhile. New events go to pending_, so batch_
    // keeps its size during the loop.
    for (size_t i = 0; i < batch_.size(); ++i) {
        if (!batch_[i].owner) continue;  // its facade went away during this Pump
        // Moved out before the call because a handler may destroy its own facade; DetachOwner then
        // clears the slot in batch_, which must not destroy the function that is running.
        std::function<void()> event = std::move(batch_[i].event);
        event();
    }
    pumping_ = false;
    batch_.clear();
}

void AdServerSim::PostAfter(OwnerId owner, double delaySeconds, std::function<void()> event) {
    assert(owner && "AdServerSim::PostAfter: events need an owner so they can be dropped with it");
    // Negative and NaN delays become 0. The due time counts from the last Pump, and even a delay
    // of 0 waits for another Pump.
    if (!(delaySeconds >= 0)) delaySeconds = 0;
    pending_.push_back({now_ + delaySeconds, nextSeq_++, owner, std::move(event)});
}

double AdServerSim::DefaultRevenueUsd(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial:
            return 0.012;
        case AdFormat::Rewarded:
            return 0.02;
        case AdFormat::Banner:
            return 0.0004;
        case AdFormat::MRec:
            return 0.001;
        case AdFormat::AppOpen:
            return 0.008;
    }
    return 0.0;
}

// The whole answer is settled at request time and only its delivery is delayed, so going offline
// or changing the behaviour afterwards does not alter it.
void AdServerSim::RequestLoad(OwnerId owner, AdNetwork network, AdFormat format, std::string_view unitId,
                              std::function<void(const AdLoadResult&)> onAnswer) {
    const AdBehaviour& b = Behaviour(network, format);
    AdLoadResult result;
    // An offline load makes no random draw but still waits for the behaviour's delay.
    if (!reachable_) {
        result.answer = LoadAnswer::Error;
        result.offline = true;
    } else if (b.answer == LoadAnswer::Hang) {
        Log::Info(std::string("AdServerSim: network ") + AdNetworkName(network) + " " + AdFormatName(format) +
                  " load for unit '" + std::string(unitId) + "' will never answer");
        return;
    } else {
        result.answer = b.answer;
        // Only a scripted Fill uses a draw here. With a fill rate of 0.7, a draw of 0.65 fills and
        // 0.7 does not; a rate of 0 never fills.
        if (b.answer == LoadAnswer::Fill && Draw01() >= b.fillRate) result.answer = LoadAnswer::NoFill;
        if (result.answer == LoadAnswer::Error) {
            result.errorName = b.errorName;
            result.errorMessage = b.errorMessage;
        }
        if (result.answer == LoadAnswer::Fill) {
            // The draw is scaled to an index: with three names, 0.5 gives 1.5 and picks index 1.
            result.sourceName =
                sourceNames_[size_t(Draw01() * double(sourceNames_.size())) % sourceNames_.size()];
            const double mean = b.revenueUsd > 0 ? b.revenueUsd : DefaultRevenueUsd(format);
            const double draw = Draw01();  // drawn either way, so that the rest of a seeded run is unchanged
            // The random factor runs from 0.5 to just under 1.5, so a mean of 0.012 pays from
            // 0.006 to just under 0.018. revenueExact has no effect unless a positive revenue is
            // set.
            result.revenueUsd = b.revenueExact && b.revenueUsd > 0 ? b.revenueUsd : mean * (0.5 + draw);
        }
    }
    // Infinite or NaN delays count as 0; an infinite due time would never be reached.
    const double delay = std::isfinite(b.loadDelay) ? std::max(0.0, b.loadDelay) : 0.0;
    PostAfter(owner, delay,
              [onAnswer = std::move(onAnswer), result = std::move(result)] { onAnswer(result); });
}

void AdServerSim::RequestInit(OwnerId owner, AdNetwork network, std::function<void()> onComplete) {
    InitState& init = inits_[size_t(network)];
    if (init.completed || init.mode == InitMode::Immediate) {
        init.completed = true;
        Post(owner, std::move(onComplete));
        return;
    }
    init.waiting.emplace_back(owner, std::move(onComplete));
}

// The caller must check IsShowing first. shownAt is overwritten with the server's time, which
// ShowingElapsed measures from.
void AdServerSim::BeginShow(OwnerId owner, ShowingAd ad, ShowHandlers handlers) {
    assert(!showing_ &&
           "AdServerSim::BeginShow: a full-screen ad is already showing; check IsShowing() first");
    ad.shownAt = now_;
    showingAd_ = std::move(ad);
    showingOwner_ = owner;
    showingHandlers_ = std::move(handlers);
    showing_ = true;
}

void AdServerSim::EndShowing(std::function<void()> event) {
    // Saved before the state is cleared, since Post still needs it. Clearing first means nothing
    // is showing by the time the event runs, so its handler can begin another show.
    const OwnerId owner = showingOwner_;
    showing_ = false;
    showingOwner_ = nullptr;
    showingHandlers_ = {};
    if (event) Post(owner, std::move(event));
}

bool AdServerSim::FinishShowing() {
    if (!showing_) {
        Log::Warning("AdServerSim::FinishShowing: no ad is showing");
        return false;
    }
    int rewards = 1;
    if (showingAd_.format == AdFormat::Rewarded && rewardTwice_) {
        // Used up only by a rewarded ad that is finished; other formats and closed ads leave it
        // set for later.
        rewardTwice_ = false;
        rewards = 2;
    }
    auto finish = std::move(showingHandlers_.finish);
    // An empty handler must not be wrapped: the lambda would make a non-empty function, and
    // calling it would throw std::bad_function_call.
    EndShowing(finish ? std::function<void()>([finish = std::move(finish), rewards] { finish(rewards); })
                      : std::function<void()>());
    return true;
}

bool AdServerSim::CloseShowing() {
    if (!showing_) {
        Log::Warning("AdServerSim::CloseShowing: no ad is showing");
        return false;
    }
    EndShowing(std::move(showingHandlers_.close));
    return true;
}

bool AdServerSim::ClickShowing() {
    if (!showing_) {
        Log::Warning("AdServerSim::ClickShowing: no ad is showing");
        return false;
    }
    // Copied, not moved, because the ad stays on screen and can be clicked again.
    if (showingHandlers_.click) Post(showingOwner_, showingHandlers_.click);
    return true;
}

// Any id in the passed record is replaced. Ids count up from 1 and are not reused after a removal.
int AdServerSim::AddView(OwnerId owner, AdViewRecord record, std::function<void()> onClick) {
    record.id = nextViewId_++;
    views_.push_back({std::move(record), owner, std::move(onClick)});
    return views_.back().record.id;
}

// The pointer leads into views_, so adding or removing a view can invalidate it; keep the id and
// look it up again.
AdViewRecord* AdServerSim::FindView(int id) {
    for (ViewSlot& v : views_)
        if (v.record.id == id) return &v.record;
    return nullptr;
}

void AdServerSim::RemoveView(int id) {
    std::erase_if(views_, [id](const ViewSlot& v) { return v.record.id == id; });
}

bool AdServerSim::ClickView(AdNetwork network, std::string_view unitId) {
    for (ViewSlot& v : views_) {
        if (v.record.network != network || v.record.unitId != unitId) continue;
        // A view without a click handler still counts as clicked and returns true.
        if (v.onClick) Post(v.owner, v.onClick);
        return true;
    }
    Log::Warning(std::string("AdServerSim::ClickView: network ") + AdNetworkName(network) +
                 " has no view for unit '" + std::string(unitId) + "'");
    return false;
}

void AdServerSim::DetachOwner(OwnerId owner) {
    --attached_;
    std::erase_if(pending_, [owner](const Pending& p) { return p.owner == owner; });
    // Entries are blanked, not erased, because Pump may be stepping through batch_ by index and
    // skips those with a null owner.
    for (Pending& p : batch_)
        if (p.owner == owner) {
            p.owner = nullptr;
            p.event = nullptr;
        }
    for (InitState& init : inits_)
        std::erase_if(init.waiting, [owner](const auto& w) { return w.first == owner; });
    std::erase_if(views_, [owner](const ViewSlot& v) { return v.owner == owner; });
    // The show ends without an event, as its owner is going away.
    if (showing_ && showingOwner_ == owner) EndShowing(nullptr);
}

}  // namespace engine
