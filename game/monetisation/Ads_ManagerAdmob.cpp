// Ads_Manager, network A: one interstitial slot and one rewarded slot, each an ad object with its
// own events, loaded again on the next show attempt or close (no retry timer). A load that never
// answers gives the slot up as no inventory after kAdmobLoadTimeout.
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/monetisation/AdServices.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/monetisation/RemoteConfigurationSetting.h"

namespace game {

using engine::Log::Info;
using Holder = RemoteConfigurationSetting;
using Status = Ads_Manager::AdLoadingStatus;

namespace {
// The amount is printed as the raw valueMicros integer, with no conversion to whole currency
// units.
std::string PaidLine(const char* what, const engine::NetworkA::AdValue& value) {
    return std::string(what) + " (currency: " + value.currencyCode +
           ", value: " + std::to_string(value.valueMicros);
}
}  // namespace

// loading

void Ads_Manager::LoadAdmobInterstitial() {
    // A refused request changes nothing: it writes no log line and leaves iAdStatus as it was. Of
    // the statuses, only Loading blocks here, so NoInventory after a failure or timeout lets the
    // next call try again.
    if (!isAdmobInitialized || IsInterstitialAdAvailable() || iAdStatus == Status::Loading ||
        adsStatus == AdType::NoAds || !Online())
        return;
    // The ad on screen is not destroyed under the player; its close asks again.
    if (inter_.admob.showing) return;
    Info("QV >> Admob: inter ad :LoadRequest");
    // Set before the request goes out, so an answer delivered inside the call would still have the
    // last word on the status.
    iAdStatus = Status::Loading;
    LoadInterAd(ADMOB_ID.ADMOB_INTERTITIAL_AD_ID);
}

// Takes the same gates as the interstitial load, but reads rAdStatus and rewarded_, so the two
// slots load independently of each other.
void Ads_Manager::LoadAdmobRewardedVideo() {
    if (!isAdmobInitialized || IsRewardedAdAvailable() || rAdStatus == Status::Loading ||
        adsStatus == AdType::NoAds || !Online())
        return;
    if (rewarded_.admob.showing) return;
    Info("QV >> Admob:rad:LoadRequest");
    LoadRewardedAd(ADMOB_ID.ADMOB_REWARDED_AD_ID);
    rAdStatus = Status::Loading;
}

// The checks live in LoadAdmobInterstitial. Here a held ad is destroyed whatever its state, so a
// caller must already have ruled out one that is on screen.
void Ads_Manager::LoadInterAd(std::string ID) {
    if (interstitialAd) DestroyInterstitialAd();
    // Each request takes a new number and its callback keeps a copy. If load 4 times out, the
    // counter moves to 5, so answer 4 no longer matches and cannot overwrite the status or the ad
    // of a later request.
    const uint64_t load = ++inter_.admob.load;
    inter_.admob.loadStart = world().time().unscaledTime;
    engine::Ref<Ads_Manager> self(this);
    NetworkA().LoadInterstitial(
        ID, CreateAdRequest(),
        [self, load](std::shared_ptr<engine::NetworkA::InterstitialAd> ad,
                     const std::optional<engine::NetworkA::LoadAdError>& error) {
            Ads_Manager* ads = self.Get();
            if (!ads || load != ads->inter_.admob.load) {  // the manager is gone or the load timed out
                // No slot will take this ad, so it is destroyed here instead of being left to the
                // network.
                if (ad) ad->Destroy();
                return;
            }
            // The error is tested first, so an ad delivered together with an error would not be
            // kept.
            if (error) {
                iAdStatus = Status::NoInventory;
                Info("QV >> Admob:Interstitial Ad failed to load with error: " + error->message);
            } else if (ad) {
                iAdStatus = Status::Loaded;
                Info("QV >> Admob:Interstitial Ad loaded.");
                ads->interstitialAd = ad;
                // Handlers are attached to each new ad object, so nothing has to be unsubscribed
                // when the slot is refilled.
                ads->WatchInterstitialAd(ad);
            } else {
                // An answer with neither ad nor error counts as a failure. Without this branch the
                // status would stay at Loading and block further requests until the timeout.
                iAdStatus = Status::NoInventory;
                Info("QV >> Admob:Interstitial Ad failed to load.");
            }
        });
}

void Ads_Manager::LoadRewardedAd(std::string ID) {
    if (rewardedAd) DestroyRewardedlAd();
    // Numbered separately from the interstitial loads, so a timeout in one slot does not
    // invalidate a pending answer in the other.
    const uint64_t load = ++rewarded_.admob.load;
    rewarded_.admob.loadStart = world().time().unscaledTime;
    engine::Ref<Ads_Manager> self(this);
    NetworkA().LoadRewarded(
        ID, CreateAdRequest(),
        [self, load](std::shared_ptr<engine::NetworkA::RewardedAd> ad,
                     const std::optional<engine::NetworkA::LoadAdError>& error) {
            Ads_Manager* ads = self.Get();
            if (!ads || load != ads->rewarded_.admob.load) {
                if (ad) ad->Destroy();
                return;
            }
            if (error) {
                rAdStatus = Status::NoInventory;
                Info("QV >> Admob: Rewarded Ad failed to load with error: " + error->message);
            } else if (ad) {
                Info("QV >> Admob: Rewarded Ad loaded.");
                ads->rewardedAd = ad;
                rAdStatus = Status::Loaded;
                ads->WatchRewardedAd(ad);
            } else {
                rAdStatus = Status::NoInventory;
                Info("QV >> Admob: Rewarded Ad failed to load.");
            }
        });
}

// This is a poll, not a timer: a silent load is given up at the first call made after its time has
// run out.
void Ads_Manager::CheckAdmobLoadTimeouts() {
    CheckLoadTimeout(inter_.admob, iAdStatus, "QV >> Admob:Interstitial Ad load timed out.");
    CheckLoadTimeout(rewarded_.admob, rAdStatus, "QV >> Admob: Rewarded Ad load timed out.");
}

// The status comes in by reference because it is kept outside the slot. A load started at 100 is
// waited for while the clock reads less than 100 plus kAdmobLoadTimeout, and is given up at
// exactly that reading.
void Ads_Manager::CheckLoadTimeout(AdSlot& slot, AdLoadingStatus& status, const char* timedOutLine) {
    if (status != Status::Loading || world().time().unscaledTime - slot.loadStart < kAdmobLoadTimeout) return;
    ++slot.load;  // a late answer is dropped
    status = Status::NoInventory;
    Info(timedOutLine);
}

void Ads_Manager::DestroyInterstitialAd() {
    if (!interstitialAd) return;
    Info("QV >> Admob:Interstitial Ad Destroyed.");
    interstitialAd->Destroy();
    interstitialAd.reset();
    // Cleared together with the ad, because a destroyed ad may never report its close, and a flag
    // left set would make LoadAdmobInterstitial refuse every later request.
    inter_.admob.showing = false;
}

void Ads_Manager::DestroyRewardedlAd() {
    if (!rewardedAd) return;
    Info("QV >> Admob: Rewarded Ad Destroyed.");
    rewardedAd->Destroy();
    rewardedAd.reset();
    rewarded_.admob.showing = false;
}

// ad object events

void Ads_Manager::WatchInterstitialAd(const std::shared_ptr<engine::NetworkA::InterstitialAd>& ad) {
    // Handlers hold the manager weakly and never the ad itself, which owns them.
    engine::Ref<Ads_Manager> self(this);
    // The status drops to NotLoaded as soon as the ad opens, so during the show it is the showing
    // flag, not the status, that holds back a new load.
    ad->onOpened.Subscribe([self] {
        if (!self) return;
        iAdStatus = Status::NotLoaded;
        Info("QV >> Admob:Interstitial Ad open.");
    });
    ad->onClosed.Subscribe([self] {
        Ads_Manager* ads = self.Get();
        if (!ads) return;
        // The flag and the status are reset before the load call: a set flag would make it return
        // at once, and resetting the status afterwards would wipe out the Loading it has just
        // written.
        ads->inter_.admob.showing = false;
        iAdStatus = Status::NotLoaded;
        ads->LoadAdmobInterstitial();
        Info("QV >> Admob: Interstitial Ad closed.");
        OppenApp_Not_Shown = true;
        ads->ShowAppOpenInterAdmobClose();
    });
    ad->onImpression.Subscribe([self] {
        if (self) Info("QV >> Admob:Interstitial Ad recorded an impression.");
    });
    ad->onClicked.Subscribe([self] {
        if (!self) return;
        Info("QV >> Admob:Interstitial Ad recorded a click.");
        // A click can take the player out of the app. The flag makes OnApplicationFocus skip the
        // app-open ad once when they come back.
        OppenApp_Not_Shown = true;
    });
    // Only the showing flag is released and no load starts here, so a failing ad cannot set off a
    // loop of requests. The next show attempt deals with the slot.
    ad->onFailedToShow.Subscribe([self](const engine::NetworkA::AdError& error) {
        Ads_Manager* ads = self.Get();
        if (!ads) return;
        ads->inter_.admob.showing = false;
        Info("QV >> Admob:Interstitial Ad failed to show with error: " + error.message);
    });
    ad->onPaid.Subscribe([self](const engine::NetworkA::AdValue& value) {
        if (self) Info(PaidLine("Interstitial ad received a paid event.", value));
    });
}

void Ads_Manager::WatchRewardedAd(const std::shared_ptr<engine::NetworkA::RewardedAd>& ad) {
    engine::Ref<Ads_Manager> self(this);
    ad->onOpened.Subscribe([self] {
        if (!self) return;
        rAdStatus = Status::NotLoaded;
        Info("QV >> Admob: Rewarded Ad opening.");
    });
    ad->onClosed.Subscribe([self] {
        Ads_Manager* ads = self.Get();
        if (!ads) return;
        // As with the interstitial, the flag must be down before LoadAdmobRewardedVideo runs or
        // the reload would be refused.
        ads->rewarded_.admob.showing = false;
        rAdStatus = Status::NotLoaded;
        OppenApp_Not_Shown = true;
        Info("QV >> Admob: Rewarded Ad closed.");
        ads->LoadAdmobRewardedVideo();
        ads->ShowAppOpenInterAdmobClose();
    });
    ad->onImpression.Subscribe([self] {
        if (!self) return;
        // Opening and impression both mark the ad as used, so it does not matter which of them
        // arrives first.
        rAdStatus = Status::NotLoaded;
        Info("QV >> Admob: Rewarded Ad recorded an impression.");
    });
    ad->onClicked.Subscribe([self] {
        if (!self) return;
        Info("QV >> Admob: Rewarded Ad recorded a click.");
        OppenApp_Not_Shown = true;
    });
    ad->onFailedToShow.Subscribe([self](const engine::NetworkA::AdError& error) {
        Ads_Manager* ads = self.Get();
        if (!ads) return;
        ads->rewarded_.admob.showing = false;
        Info("QV >> Admob: Rewarded Ad failed to show with error: " + error.message);
    });
    ad->onPaid.Subscribe([self](const engine::NetworkA::AdValue& value) {
        if (self) Info(PaidLine("Rewarded ad received a paid event.", value));
    });
}

// showing

void Ads_Manager::ShowAdmobInterstitial() {
    // The step stays in scope until the function returns, so it also spans the hand-over to
    // ShowMaxInterstitial below. A step that is not allowed ends the call with no load and no
    // fallback.
    ChainStep step(inter_.chain, &RequestChain::triedA);
    if (!step.allowed()) return;
    if (!isAdmobInitialized || adsStatus == AdType::NoAds || !Switch(&Holder::AdmobIntertital)) return;
    if (!Online()) {
        Info("QV >> Admob:iad:ShowCall:Offline");
        return;
    }
    Info("QV >> Admob:iad:ShowCall");
    if (IsInterstitialAdAvailable()) {
        OppenApp_Not_Shown = true;
        Info("QV >> Admob:iad:WillDisplay");
        // Set before Show, so a failure event raised during that call can still clear it.
        inter_.admob.showing = true;
        interstitialAd->Show();
        return;
    }
    Info("QV >> Admob:Interstitial Ad No Inventory.");
    // The load serves a later attempt. The current one is passed to network M in the same call if
    // the switch permits, and is not shown late when the load arrives.
    LoadAdmobInterstitial();
    if (Switch(&Holder::InterAdmobMissMax)) ShowMaxInterstitial();
}

void Ads_Manager::ShowAdmobRewardedVideo(RewardUserDelegate _delegate) {
    ChainStep step(rewarded_.chain, &RequestChain::triedA);
    if (!step.allowed()) return;
    if (!isAdmobInitialized || adsStatus == AdType::NoAds) return;
    if (!Online()) {
        EnableNoAdLoaded();
        return;
    }
    Info("QV >> Admob:rad:ShowCall");
    // Stored before BindPayout, which is given no delegate of its own. It is passed without a move
    // because the fallback at the end still needs it.
    StoreNotifyReward(_delegate);
    if (IsRewardedAdAvailable()) {
        Info("QV >> Admob: Rewarded Ad WillDisplay.");
        OppenApp_Not_Shown = true;
        rewarded_.admob.showing = true;
        // Bound to this ad: a reward the network reports twice, or late, pays this request once.
        auto payout = std::make_shared<Payout>(BindPayout());
        engine::Ref<Ads_Manager> self(this);
        // The payout is held through a shared pointer so that copies of this callback refer to one
        // Payout. Captured by value, each copy would carry its own state and could pay separately.
        rewardedAd->Show([self, payout](const engine::NetworkA::Reward&) {
            Ads_Manager* ads = self.Get();
            if (!ads) return;
            Info("QV >> give reward to user after watching Rewarded Ad");
            ads->Pay(*payout);
        });
        return;
    }
    Info("QV >> Admob: Rewarded Ad No Inventory.");
    EnableNoAdLoaded();
    LoadAdmobRewardedVideo();
    if (Switch(&Holder::RewardedAdmobMissMax)) ShowRewardedVideo(std::move(_delegate));
}

}  // namespace game
