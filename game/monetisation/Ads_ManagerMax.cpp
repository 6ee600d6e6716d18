// Ads_Manager, network M: interstitials and rewarded videos addressed by unit id, their per-format
// events, the load back-off and the show operations that start with network M.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/monetisation/AdServices.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/monetisation/RemoteConfigurationSetting.h"

namespace game {

using engine::Log::Info;
using AdInfo = engine::NetworkM::AdInfo;
using ErrorInfo = engine::NetworkM::ErrorInfo;
using Holder = RemoteConfigurationSetting;

namespace {
// 2, 4, 8, 16, 32, then 64 s for every further consecutive failure.
float RetryDelay(int32_t attempt) {
    // The attempt is clamped from both sides: 0 counts as 1 and gives 2 s, 3 gives 2^3 = 8 s, and
    // 9 is cut to kMaxRetryExponent.
    return float(std::ldexp(1.0, std::min(Ads_Manager::kMaxRetryExponent, std::max(attempt, 1))));
}
}  // namespace

// Connects a member function to a network event and records how to undo it. The callback holds the
// manager weakly, so an event raised after the manager is gone does nothing.
template <class... Args>
void Ads_Manager::Listen(engine::ServiceEvent<Args...>& event, void (Ads_Manager::*handler)(Args...)) {
    engine::Ref<Ads_Manager> self(this);
    const engine::EventToken token = event.Subscribe([self, handler](Args... args) {
        if (Ads_Manager* ads = self.Get()) (ads->*handler)(args...);
    });
    // Keeps the event by reference, so the event object must still exist when the unsubscribe_
    // entries are run.
    unsubscribe_.push_back([&event, token] { event.Unsubscribe(token); });
}

void Ads_Manager::SubscribeInterstitialEvents() {
    // Lets InitializeInterstitialAds run on every start-up while the handlers are added only once.
    if (inter_.max.subscribed) return;
    inter_.max.subscribed = true;
    engine::NetworkM::FullScreenAdEvents& events = NetworkM().interstitial;
    Listen(events.onLoaded, &Ads_Manager::OnInterstitialLoadedEvent);
    Listen(events.onLoadFailed, &Ads_Manager::OnInterstitialFailedEvent);
    Listen(events.onDisplayFailed, &Ads_Manager::InterstitialFailedToDisplayEvent);
    Listen(events.onHidden, &Ads_Manager::OnInterstitialDismissedEvent);
    Listen(events.onRevenuePaid, &Ads_Manager::OnAdRevenuePaidEvent);
    Listen(events.onClicked, &Ads_Manager::OnInterstitialAdClickedEvent);
}

void Ads_Manager::SubscribeRewardedEvents() {
    // A second set of handlers would be costly here: each failure would count as two attempts and
    // lengthen the back-off.
    if (rewarded_.max.subscribed) return;
    rewarded_.max.subscribed = true;
    engine::NetworkM::FullScreenAdEvents& events = NetworkM().rewarded;
    Listen(events.onLoaded, &Ads_Manager::OnRewardedAdLoadedEvent);
    Listen(events.onLoadFailed, &Ads_Manager::OnRewardedAdFailedEvent);
    Listen(events.onDisplayFailed, &Ads_Manager::OnRewardedAdFailedToDisplayEvent);
    Listen(events.onClicked, &Ads_Manager::OnRewardedAdClickedEvent);
    Listen(events.onHidden, &Ads_Manager::OnRewardedAdDismissedEvent);
    Listen(events.onReceivedReward, &Ads_Manager::OnRewardedAdReceivedRewardEvent);
    Listen(events.onRevenuePaid, &Ads_Manager::OnAdRevenuePaidEvent);
}

// start-up

void Ads_Manager::InitializeMaxlovin() {
    engine::NetworkM& m = NetworkM();
    // Always consented: the game has no consent answer to pass on.
    m.SetHasUserConsent(true);
    Info("Initial Max AppLovin");
    // The handler has to be in place before InitializeSdk below, or its answer could be missed;
    // the flag keeps a repeated start-up from adding it twice.
    if (!sdkInitSubscribed_) {
        sdkInitSubscribed_ = true;
        Listen(m.onSdkInitialized, &Ads_Manager::OnMaxSdkInitializedEvent);
    }
    m.SetSdkKey(MAX_ID.MaxSdkKey);
    m.InitializeSdk();
    // Network A is started right away, without waiting for network M to report that it is ready.
    InitializeAdmob();
}

void Ads_Manager::OnMaxSdkInitializedEvent(const engine::NetworkM::SdkConfiguration&) {
    Info("InitSuccess");
    // Offline no format is set up at all; that waits for another initialized event.
    if (!Online()) return;
    // Banners, app-open and medium rectangle start here only if network A does not serve them.
    // Interstitials and rewarded videos start regardless, because their show methods can fall back
    // from one network to the other.
    if (!isAdmobBanner) {
        InitializeSmallBanner();
        if (isDoubleBannerBanner) InitializeSmallBanner2();
    }
    if (!isAdmobAppOpen) InitializeAppOppen();
    if (!isAdmobMedium) InitializeMediumBanner();
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

// A new video of a format only once the last one's events have all arrived: network M's events
// name the unit, not the ad, so an overlap would hand one video's reward to the next request.
bool Ads_Manager::MaxInterstitialReady() {
    return !inter_.max.showing && NetworkM().IsInterstitialReady(MAX_ID.LovinInterstitial);
}
// After a close without a reward, showing stays true until the reward comes or CheckLateReward
// gives up, so a loaded video may still be refused for that time.
bool Ads_Manager::MaxRewardedReady() {
    return !rewarded_.max.showing && NetworkM().IsRewardedAdReady(MAX_ID.LovinRewarded);
}

// interstitials

void Ads_Manager::InitializeInterstitialAds() {
    Info("Initial Inters AppLovin");
    // Every start-up of the networks comes here; the handlers must hear each event once.
    SubscribeInterstitialEvents();
    LoadMaxInterstitial();
}

// Also called by name through Invoke in OnInterstitialFailedEvent, so renaming it means changing
// that string too.
void Ads_Manager::LoadMaxInterstitial() {
    if (!Switch(&Holder::AdInter) || !Online()) return;
    Info("Load Inters AppLovin");
    NetworkM().LoadInterstitial(MAX_ID.LovinInterstitial);
}

void Ads_Manager::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
    Info("Interstitial loaded");
    // Ends the run of failures: the next one waits 2 s again.
    interstitialRetryAttempt = 0;
}

void Ads_Manager::OnInterstitialFailedEvent(const std::string&, const ErrorInfo& errorInfo) {
    // Counted before the delay is worked out, so the first failure passes 1 and waits 2 s.
    ++interstitialRetryAttempt;
    Info(std::string("Interstitial failed to load with error code: ") + errorInfo.CodeName());
    Invoke("LoadMaxInterstitial", RetryDelay(interstitialRetryAttempt));
}

void Ads_Manager::InterstitialFailedToDisplayEvent(const std::string&, const ErrorInfo& errorInfo,
                                                   const AdInfo&) {
    Info(std::string("Interstitial failed to display with error code: ") + errorInfo.CodeName());
    // An interstitial that never showed pays nothing, now or with the next one that is dismissed.
    interReward = false;
    inter_.max.payout = {};
    inter_.max.showing = false;
    LoadMaxInterstitial();
}

void Ads_Manager::OnInterstitialDismissedEvent(const std::string&, const AdInfo&) {
    // Freed before the payout, so a reward callback that asks for another interstitial is not
    // turned away by this one.
    inter_.max.showing = false;
    if (interReward) {
        Info("Give Reward On Inter Dismissed");
        // Cleared before Pay runs the request's payout, so a new rewarded request made from inside
        // it keeps its own flag.
        interReward = false;
        Pay(inter_.max.payout);
    }
    Info("Interstitial dismissed");
    world().time().timeScale = 1;
    LoadMaxInterstitial();
    OppenApp_Not_Shown = true;
    ShowAoopenInterClose();
}

void Ads_Manager::OnInterstitialAdClickedEvent(const std::string&, const AdInfo&) {
    Info("Interstitial Ad is Clicked");
    OppenApp_Not_Shown = true;
}

void Ads_Manager::ShowMaxInterstitial() {
    // Marks network M as tried for this request. If the fallback to network A leads back here, the
    // step is refused and the two networks do not call each other endlessly.
    ChainStep step(inter_.chain, &RequestChain::triedM);
    if (!step.allowed()) return;
    if (!Online() || !Switch(&Holder::AdInter)) return;
    Info("Inters AppLovin Show Call");
    if (MaxInterstitialReady()) {
        OppenApp_Not_Shown = true;
        Info("Inters AppLovin Will Display");
        // Set before the call to the network, so a closing event raised at once clears it and is
        // not overwritten.
        inter_.max.showing = true;
        NetworkM().ShowInterstitial(MAX_ID.LovinInterstitial);
        return;
    }
    Info("Inters AppLovin Not Loaded");
    // Requested even when network A takes over, so that a later call may find an ad ready.
    LoadMaxInterstitial();
    if (Switch(&Holder::InterMaxMissAdmob)) ShowAdmobInterstitial();
}

// The paying variant: the reward is tied to the dismissal through interReward and the payout. It
// has no fallback to network A; without a ready ad the delegate is dropped and only a load is
// started.
void Ads_Manager::ShowInterstitial(RewardUserDelegate _delegate) {
    if (!Online()) return;
    Info("Rewarded Inters AppLovin Show Call");
    if (MaxInterstitialReady()) {
        Info("Rewarded Inters AppLovin Will Display");
        interReward = true;
        // Must come before BindPayout, which takes no argument and builds the payout from what was
        // just stored.
        StoreNotifyReward(std::move(_delegate));
        inter_.max.payout = BindPayout();
        inter_.max.showing = true;
        NetworkM().ShowInterstitial(MAX_ID.LovinInterstitial);
        return;
    }
    Info("Rewarded Inters AppLovin Not Loaded");
    LoadMaxInterstitial();
}

// rewarded videos

void Ads_Manager::InitializeRewardedAds() {
    Info("Initial Reward AppLovin");
    SubscribeRewardedEvents();
    LoadRewardedVideo();
}

// Called by name through Invoke after a failed load, like LoadMaxInterstitial, but tests only the
// connection and no switch.
void Ads_Manager::LoadRewardedVideo() {
    if (!Online()) return;
    Info("Load Reward AppLovin");
    NetworkM().LoadRewardedAd(MAX_ID.LovinRewarded);
}

void Ads_Manager::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
    Info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void Ads_Manager::OnRewardedAdFailedEvent(const std::string&, const ErrorInfo& errorInfo) {
    ++rewardedRetryAttempt;
    Info(std::string("Rewarded ad failed to load with error code: ") + errorInfo.CodeName());
    Invoke("LoadRewardedVideo", RetryDelay(rewardedRetryAttempt));
}

void Ads_Manager::OnRewardedAdFailedToDisplayEvent(const std::string&, const ErrorInfo& errorInfo,
                                                   const AdInfo&) {
    Info(std::string("Rewarded ad failed to display with error code: ") + errorInfo.CodeName());
    // Payout, busy flag and deadline are cleared together: a video that never showed must neither
    // be paid later nor block the next one.
    rewarded_.max.payout = {};
    rewarded_.max.showing = false;
    rewarded_.max.rewardDeadline = -1;
    LoadRewardedVideo();
}

void Ads_Manager::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {
    Info("Rewarded ad clicked");
    OppenApp_Not_Shown = true;
}

void Ads_Manager::OnRewardedAdDismissedEvent(const std::string&, const AdInfo&) {
    Info("Rewarded ad dismissed");
    // Networks report the reward before or after the close: an unpaid video keeps its request, and
    // the slot stays busy so no later video can take that reward, until it comes or time runs out.
    if (rewarded_.max.payout.callback) {
        // Example: closed at 100 s unpaid, the slot waits until 100 + kLateRewardSeconds. Unscaled
        // time keeps this wait independent of the game's timeScale.
        rewarded_.max.rewardDeadline = world().time().unscaledTime + kLateRewardSeconds;
    } else {
        rewarded_.max.showing = false;
    }
    OppenApp_Not_Shown = true;
    // Loading goes on while the slot waits for a late reward; only showing is held back, by
    // MaxRewardedReady.
    LoadRewardedVideo();
    ShowAoopenInterClose();
}

void Ads_Manager::OnRewardedAdReceivedRewardEvent(const std::string&, const engine::NetworkM::Reward&,
                                                  const AdInfo&) {
    Info("Rewarded ad received reward");
    world().time().timeScale = 1;
    // If the reward comes before the close, this empties the payout, and the dismissal then finds
    // no callback and frees the slot.
    Pay(rewarded_.max.payout);
    // A deadline of 0 or more means the video has already closed, so the slot is freed here.
    // Before the close it is -1, and the dismissal frees the slot instead.
    if (rewarded_.max.rewardDeadline >= 0) {
        rewarded_.max.rewardDeadline = -1;
        rewarded_.max.showing = false;
    }
}

// Ends the wait begun by OnRewardedAdDismissedEvent. It has to be called repeatedly, and does
// nothing while the deadline is negative or still ahead.
void Ads_Manager::CheckLateReward() {
    AdSlot& slot = rewarded_.max;
    if (slot.rewardDeadline < 0 || world().time().unscaledTime < slot.rewardDeadline) return;
    Info("Rewarded ad: no reward came after the close; the request is not paid");
    slot.payout = {};
    slot.showing = false;
    slot.rewardDeadline = -1;
}

// Shows a ready video and binds the request's reward to it before the network is called. On a miss
// it starts a load and, if the switch allows, hands the request to network A.
void Ads_Manager::ShowRewardedVideo(RewardUserDelegate _delegate) {
    ChainStep step(rewarded_.chain, &RequestChain::triedM);
    if (!step.allowed()) return;
    if (!Online()) {
        EnableNoAdLoaded();
        return;
    }
    Info("Reward AppLovin Show Call");
    if (MaxRewardedReady()) {
        OppenApp_Not_Shown = true;
        Info("Reward AppLovin Will Display");
        StoreNotifyReward(std::move(_delegate));
        rewarded_.max.payout = BindPayout();
        rewarded_.max.showing = true;
        NetworkM().ShowRewardedAd(MAX_ID.LovinRewarded);
        return;
    }
    Info("Reward AppLovin Not Loaded");
    EnableNoAdLoaded();
    LoadRewardedVideo();
    // The delegate is still intact here: the only other move is in the branch above that returns.
    if (Switch(&Holder::RewardedMaxMissAdmob)) ShowAdmobRewardedVideo(std::move(_delegate));
}

}  // namespace game
