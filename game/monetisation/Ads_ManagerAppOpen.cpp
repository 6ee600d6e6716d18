// Ads_Manager: app-open ads. Network M has one app-open unit; network A has three slots, each an ad
// object that expires 4 hours (local clock) after its load. They appear at the first load of the run
// (the first-open show, once consent is answered), when the app regains focus (paced by a 10-second
// interval on the UTC clock, and skipped once after a full-screen ad) and after a full-screen ad
// closes.
#include <chrono>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/monetisation/AdServices.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/monetisation/RemoteConfigurationSetting.h"

namespace game {

using engine::Log::Info;
using AdInfo = engine::NetworkM::AdInfo;
using ErrorInfo = engine::NetworkM::ErrorInfo;
using Holder = RemoteConfigurationSetting;

// One network A app-open slot: its fields, unit, switches and log lines.
struct Ads_Manager::AppOpenSlotDef {
    // Fields are named by pointers to members, not references, so one static table works for
    // whichever manager is alive: this->*def.ad picks the slot's ad out of that object.
    std::shared_ptr<engine::NetworkA::AppOpenAd> Ads_Manager::*ad;
    std::chrono::hours Ads_Manager::*timeout;
    TimePoint Ads_Manager::*expireTime;
    std::string AdmobId::*unit;
    bool Holder::*loadSwitch;
    // This flag belongs to the static run state, not to a manager object, which is why the load
    // callback reads it without going through the manager.
    bool RunState::*firstOpen;
    bool Holder::*firstOpenSwitch;
    bool Holder::*inGameSwitch;
    const char* loadRequest;
    // The error's message is appended to loadError, while failed is printed alone when the answer
    // holds neither an ad nor an error.
    const char* loadError;
    const char* failed;
    const char* loaded;
    const char* opened;
    const char* closed;
    const char* impression;
    const char* click;
    const char* showError;
    const char* paidText;
    const char* firstOpenLine;
    const char* showCall;
    const char* willDisplay;
    const char* noAd;
};

// k must be 0, 1 or 2 and is not checked. The -1 that ShowFirstOpen accepts for network M must
// never reach this function. The table is a function-local static, so the returned reference stays
// valid for the ad handlers that keep it.
const Ads_Manager::AppOpenSlotDef& Ads_Manager::AppOpenDef(int k) {
    // Entries are matched to fields by position. Two log lines or two switches in the wrong order
    // would still compile, so a new field has to be added at the same place in the struct and in
    // all three entries.
    static const AppOpenSlotDef kSlots[] = {
        {&Ads_Manager::appOpenAd,
         &Ads_Manager::APPOPEN_TIMEOUT,
         &Ads_Manager::appOpenExpireTime,
         &AdmobId::ADMOB_AppOpen_AD_ID,
         &Holder::AdAppopen,
         &RunState::firstOpen,
         &Holder::FirstAppOpen,
         &Holder::InGameAppOpen,
         "QV >> Admob: AppOpen Ad : LoadRequest",
         "QV >> Admob: AppOpen Ad : failed to load with error: ",
         "QV >> Admob: AppOpen Ad : failed to load : ",
         "QV >> Admob: AppOpen Ad : loaded. Please background the app and return.",
         "QV >> Admob: AppOpen Ad : opened : ",
         "QV >> Admob: AppOpen Ad : closed : ",
         "QV >> Admob: App open ad recorded an impression : ",
         "QV >> Admob: App open ad recorded a click : ",
         "QV >> Admob: App open ad failed to show with error: ",
         "App open ad received a paid event.",
         "FirstOpen AppOpen Ad",
         "QV >> Admob: AppOpen Ad:ShowCall",
         "QV >> Admob: AppOpen Ad:WillDisplay",
         "QV >> Admob: AppOpen Ad: No Ad Loaded"},
        {&Ads_Manager::appOpenAd2,
         &Ads_Manager::APPOPEN_TIMEOUT2,
         &Ads_Manager::appOpenExpireTime2,
         &AdmobId::ADMOB_AppOpen_AD_ID_2,
         &Holder::AdAppopen2,
         &RunState::firstOpen2,
         &Holder::FirstAppOpen2,
         &Holder::InGameAppOpen2,
         "QV >> Admob: AppOpen Ad2 : LoadRequest",
         "QV >> Admob: AppOpen Ad2 : failed to load with error: ",
         "QV >> Admob: AppOpen Ad2 : failed to load : ",
         "QV >> Admob: AppOpen Ad2 : loaded. Please background the app and return.",
         "QV >> Admob: AppOpen Ad2 : opened : ",
         "QV >> Admob: AppOpen Ad2 : closed : ",
         "QV >> Admob: App open ad2 recorded an impression : ",
         "QV >> Admob: App open ad2 recorded a click : ",
         "QV >> Admob: App open ad2 failed to show with error: ",
         "App open ad2 received a paid event.",
         "FirstOpen AppOpen Ad2",
         "QV >> Admob: AppOpen Ad2:ShowCall",
         "QV >> Admob: AppOpen Ad2:WillDisplay",
         "QV >> Admob: AppOpen Ad2: No Ad Loaded"},
        {&Ads_Manager::appOpenAd3,
         &Ads_Manager::APPOPEN_TIMEOUT3,
         &Ads_Manager::appOpenExpireTime3,
         &AdmobId::ADMOB_AppOpen_AD_ID_3,
         &Holder::AdAppopen3,
         &RunState::firstOpen3,
         &Holder::FirstAppOpen3,
         &Holder::InGameAppOpen3,
         "QV >> Admob: AppOpen Ad3 : LoadRequest",
         "QV >> Admob: AppOpen Ad3 : failed to load with error: ",
         "QV >> Admob: AppOpen Ad3 : failed to load : ",
         "QV >> Admob: AppOpen Ad3 : loaded. Please background the app and return.",
         "QV >> Admob: AppOpen Ad3 : opened : ",
         "QV >> Admob: AppOpen Ad3 : closed : ",
         "QV >> Admob: App open ad3 recorded an impression : ",
         "QV >> Admob: App open ad3 recorded a click : ",
         "QV >> Admob: App open ad3 failed to show with error: ",
         "App open ad3 received a paid event.",
         "FirstOpen AppOpen Ad3",
         "QV >> Admob: AppOpen Ad3:ShowCall",
         "QV >> Admob: AppOpen Ad3:WillDisplay",
         "QV >> Admob: AppOpen Ad3: No Ad Loaded"},
    };
    return kSlots[k];
}

// network M

void Ads_Manager::InitializeAppOppen() {
    Info("Initial AppOpen AppLovin");
    // The events belong to the network, not to a single ad, so subscribing twice would run each
    // handler twice. A repeated call therefore only asks for another load.
    if (!maxAppOpen_.subscribed) {
        maxAppOpen_.subscribed = true;
        engine::NetworkM::FullScreenAdEvents& events = NetworkM().appOpen;
        Listen(events.onHidden, &Ads_Manager::OnAppOpenDismissedEvent);
        Listen(events.onClicked, &Ads_Manager::OnAppOpenClickedEvent);
        Listen(events.onRevenuePaid, &Ads_Manager::OnAdRevenuePaidEvent);
        Listen(events.onLoaded, &Ads_Manager::OnAppOpenLoadedEvent);
        Listen(events.onDisplayFailed, &Ads_Manager::OnAppOpenFailedToDisplayEvent);
    }
    LoadAppOpen();
}

// With the switch off or no connection the request is simply dropped. No retry is scheduled, so
// the next ShowAppOpen or dismissal has to ask again.
void Ads_Manager::LoadAppOpen() {
    if (!Switch(&Holder::AdAppopen) || !Online()) return;
    Info("Load AppOpen AppLovin");
    NetworkM().LoadAppOpenAd(MAX_ID.LovinAppOpen);
}

void Ads_Manager::ShowAppOpen() {
    if (!Online() || !Switch(&Holder::AdAppopen)) return;
    Info("AppOpen AppLovin Show Call");
    // One app-open at a time: its events name the unit, not the ad.
    if (!maxAppOpen_.showing && NetworkM().IsAppOpenAdReady(MAX_ID.LovinAppOpen)) {
        Info("Ready To Show AppOpen AppLovin");
        // Raised before the show call. Either the dismissed or the failed-to-display event lowers
        // it again, and until then further shows are refused.
        maxAppOpen_.showing = true;
        NetworkM().ShowAppOpenAd(MAX_ID.LovinAppOpen);
        return;
    }
    // A request that cannot show an ad now turns into a load, so a later one may find the ad
    // ready.
    LoadAppOpen();
}

void Ads_Manager::OnAppOpenLoadedEvent(const std::string&, const AdInfo&) {
    if (!firstOpen) return;
    // The flag is used up by the first load even when FirstAppOpen is off, so turning the switch
    // on later brings no delayed first show. Clearing it also lets OnApplicationFocus get past its
    // firstOpen check.
    firstOpen = false;
    Info("FirstOpen AppOpen Ad");
    // -1 stands for the network M unit, while 0 to 2 are the network A slots.
    if (Switch(&Holder::FirstAppOpen)) ShowFirstOpen(-1);
}

void Ads_Manager::OnAppOpenDismissedEvent(const std::string&, const AdInfo&) {
    maxAppOpen_.showing = false;
    LoadAppOpen();
}

void Ads_Manager::OnAppOpenClickedEvent(const std::string&, const AdInfo&) {
    Info("AppOpen AD is Clicked");
}

void Ads_Manager::OnAppOpenFailedToDisplayEvent(const std::string&, const ErrorInfo& errorInfo,
                                                const AdInfo&) {
    Info(std::string("AppOpen AppLovin failed to display with error code: ") + errorInfo.CodeName());
    // Nothing is reloaded here. The next ShowAppOpen either finds an ad ready or loads one.
    maxAppOpen_.showing = false;
}

// network A slots

bool Ads_Manager::IsAppOpenSlotAvailable(int k) const {
    const AppOpenSlotDef& def = AppOpenDef(k);
    const std::shared_ptr<engine::NetworkA::AppOpenAd>& ad = this->*def.ad;
    // The comparison is strict: with a 4-hour timeout, an ad loaded at 09:00 is usable up to, but
    // not at, 13:00. The expiry was computed from LocalNow, so it has to be compared with the same
    // clock.
    return ad && ad->CanShowAd() && world().clock().LocalNow() < this->*def.expireTime;
}

void Ads_Manager::LoadAdmobAppOpenAd() {
    LoadAppOpenSlot(0);
}
void Ads_Manager::LoadAdmobAppOpenAd2() {
    LoadAppOpenSlot(1);
}
void Ads_Manager::LoadAdmobAppOpenAd3() {
    LoadAppOpenSlot(2);
}

// An expired ad counts as unavailable, so it passes these checks and is replaced. There is no
// loading status for these slots: a second call before the answer starts another request, and the
// load number decides which answer is kept.
void Ads_Manager::LoadAppOpenSlot(int k) {
    const AppOpenSlotDef& def = AppOpenDef(k);
    if (!isAdmobInitialized || IsAppOpenSlotAvailable(k) || adsStatus == AdType::NoAds) return;
    // The ad on screen is not destroyed under the player; its close asks again.
    if (admobAppOpen_[size_t(k)].showing) return;
    if (!Online() || !Switch(def.loadSwitch)) return;
    Info(def.loadRequest);
    LoadAppOpenSlotAd(k, ADMOB_ID.*def.unit);
}

// The variants that take an ID go straight to the request, skipping the initialisation, no-ads,
// connection, switch and showing checks of LoadAppOpenSlot. Their callers must have made those
// checks.
void Ads_Manager::LoadAdmobOpenAd(std::string ID) {
    LoadAppOpenSlotAd(0, ID);
}
void Ads_Manager::LoadAdmobOpenAd2(std::string ID) {
    LoadAppOpenSlotAd(1, ID);
}
void Ads_Manager::LoadAdmobOpenAd3(std::string ID) {
    LoadAppOpenSlotAd(2, ID);
}

void Ads_Manager::LoadAppOpenSlotAd(int k, const std::string& ID) {
    // The old ad goes before the request is sent, so the slot stays empty until an answer arrives,
    // and remains empty if the load fails.
    DestroyAppOpenSlot(k);
    AdSlot& slot = admobAppOpen_[size_t(k)];
    // If two requests go out as loads 3 and 4, answer 3 finds the counter at 4 and its ad is
    // destroyed, whichever answer comes first. Only the newest request can fill the slot.
    const uint64_t load = ++slot.load;
    engine::Ref<Ads_Manager> self(this);
    NetworkA().LoadAppOpen(ID, CreateAdRequest(),
                           [self, k, load](std::shared_ptr<engine::NetworkA::AppOpenAd> ad,
                                           const std::optional<engine::NetworkA::LoadAdError>& error) {
                               Ads_Manager* ads = self.Get();
                               // The manager is gone, or a newer load replaced this one.
                               if (!ads || load != ads->admobAppOpen_[size_t(k)].load) {
                                   if (ad) ad->Destroy();
                                   return;
                               }
                               const AppOpenSlotDef& def = AppOpenDef(k);
                               if (error) {
                                   // A failed load leaves the slot empty and starts no retry. The
                                   // next show attempt finds no ad and asks again.
                                   Info(def.loadError + error->message);
                                   return;
                               }
                               if (!ad) {
                                   Info(def.failed);
                                   return;
                               }
                               Info(def.loaded);
                               // The ad, its expiry and its handlers are all in place before the
                               // first-open show below, because that show tests the first two and
                               // its events need the handlers.
                               ads->*def.ad = ad;
                               // The lifetime runs from the arrival of the ad, not from the moment
                               // it was requested.
                               ads->*def.expireTime = ads->world().clock().LocalNow() + ads->*def.timeout;
                               ads->WatchAppOpenAd(k, ad);
                               if (runState_.*def.firstOpen) {
                                   // Each slot has its own flag, cleared on its first successful
                                   // load whether or not the switch then allows a show.
                                   runState_.*def.firstOpen = false;
                                   Info(def.firstOpenLine);
                                   if (ads->Switch(def.firstOpenSwitch)) ads->ShowFirstOpen(k);
                               }
                           });
}

void Ads_Manager::WatchAppOpenAd(int k, const std::shared_ptr<engine::NetworkA::AppOpenAd>& ad) {
    // Handlers hold the manager weakly and never the ad itself, which owns them.
    engine::Ref<Ads_Manager> self(this);
    // The handlers below keep this reference after the function returns, which works because the
    // table entry lives as long as the program.
    const AppOpenSlotDef& def = AppOpenDef(k);
    ad->onOpened.Subscribe([self, &def] {
        if (self) Info(def.opened);
    });
    ad->onClosed.Subscribe([self, k, &def] {
        Ads_Manager* ads = self.Get();
        if (!ads) return;
        // Lowered before the reload, since LoadAppOpenSlot returns early for a slot that is still
        // marked as showing.
        ads->admobAppOpen_[size_t(k)].showing = false;
        Info(def.closed);
        ads->LoadAppOpenSlot(k);
    });
    ad->onImpression.Subscribe([self, &def] {
        if (self) Info(def.impression);
    });
    ad->onClicked.Subscribe([self, &def] {
        if (self) Info(def.click);
    });
    ad->onFailedToShow.Subscribe([self, k, &def](const engine::NetworkA::AdError& error) {
        Ads_Manager* ads = self.Get();
        if (!ads) return;
        // Without this the slot would refuse both shows and loads from then on. Unlike a close, a
        // failed show does not ask for a new ad.
        ads->admobAppOpen_[size_t(k)].showing = false;
        Info(def.showError + error.message);
    });
    ad->onPaid.Subscribe([self, &def](const engine::NetworkA::AdValue& value) {
        if (self) Info(PaidLine(def.paidText, value));
    });
}

void Ads_Manager::ShowAdmobAppOpenAd() {
    ShowAppOpenSlot(0);
}
void Ads_Manager::ShowAdmobAppOpenAd2() {
    ShowAppOpenSlot(1);
}
void Ads_Manager::ShowAdmobAppOpenAd3() {
    ShowAppOpenSlot(2);
}

void Ads_Manager::ShowAppOpenSlot(int k) {
    const AppOpenSlotDef& def = AppOpenDef(k);
    if (!isAdmobInitialized || adsStatus == AdType::NoAds) return;
    // The load switch governs showing as well, so turning it off also holds back an ad that is
    // already loaded.
    if (!Online() || !Switch(def.loadSwitch)) return;
    Info(def.showCall);
    // Not again while its last show has not answered (another ad on screen fails it later).
    if (IsAppOpenSlotAvailable(k) && !admobAppOpen_[size_t(k)].showing) {
        Info(def.willDisplay);
        admobAppOpen_[size_t(k)].showing = true;
        (this->*def.ad)->Show();
        return;
    }
    Info(def.noAd);
    // This point is also reached when the slot's ad is still showing. LoadAppOpenSlot then returns
    // without touching it, so the ad on screen survives.
    LoadAppOpenSlot(k);
}

void Ads_Manager::DestroyAppOpenAd() {
    DestroyAppOpenSlot(0);
}
void Ads_Manager::DestroyAppOpenAd2() {
    DestroyAppOpenSlot(1);
}
void Ads_Manager::DestroyAppOpenAd3() {
    DestroyAppOpenSlot(2);
}

// Only the ad already held is dropped. The load number is left alone, so a request still in flight
// can fill the slot afterwards.
void Ads_Manager::DestroyAppOpenSlot(int k) {
    // A reference to the manager's own field, so the reset below empties the slot and not just a
    // local copy.
    std::shared_ptr<engine::NetworkA::AppOpenAd>& ad = this->*AppOpenDef(k).ad;
    if (!ad) return;
    ad->Destroy();
    ad.reset();
    admobAppOpen_[size_t(k)].showing = false;
}

// the first-open show waits for the consent answer

bool Ads_Manager::ConsentAnswered() {
    // A missing preference reads as 0, meaning not answered yet. Any other stored value counts as
    // an answer, whatever the player chose.
    return world().prefs().GetInt(kConsentAdPref, 0) != 0;
}

void Ads_Manager::ShowFirstOpen(int k) {
    AdSlot& slot = k < 0 ? maxAppOpen_ : admobAppOpen_[size_t(k)];
    if (!ConsentAnswered()) {
        // The request is remembered, not dropped. ShowWaitingFirstOpens picks it up once an answer
        // is stored.
        slot.firstShowWaiting = true;
        return;
    }
    // Cleared before the attempt, so a waiting first show is tried once, even if the ad has
    // expired or the connection is gone by then.
    slot.firstShowWaiting = false;
    if (k < 0)
        ShowAppOpen();
    else
        ShowAppOpenSlot(k);
}

void Ads_Manager::ShowWaitingFirstOpens() {
    // The flags are tested first so that the preference is read only when some slot is really
    // waiting.
    if (!maxAppOpen_.firstShowWaiting && !admobAppOpen_[0].firstShowWaiting &&
        !admobAppOpen_[1].firstShowWaiting && !admobAppOpen_[2].firstShowWaiting)
        return;
    if (!ConsentAnswered()) return;
    // Network M goes first, then the slots in order. Every waiting slot gets its attempt, even if
    // an earlier one has already put an ad up.
    if (maxAppOpen_.firstShowWaiting) ShowFirstOpen(-1);
    for (int k = 0; k < 3; ++k)
        if (admobAppOpen_[size_t(k)].firstShowWaiting) ShowFirstOpen(k);
}

// pacing and focus

bool Ads_Manager::isDealayCompleteForAppOpenAds() {
    // This is not a plain query: a true result also restarts the interval, so asking twice in a
    // row gives true and then false.
    const TimePoint now = world().clock().UtcNow();
    // Compared this way round so that the earliest time stamp cannot overflow.
    const auto interval =
        std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(kAppOpenInterval));
    // The comparison is strict. With the 10-second interval and a stamp of 12:00:00, a check at
    // 12:00:10 gives 12:00:00 > 12:00:00 and is refused, while one at 12:00:11 passes.
    if (now - interval > TimeForAppOpenAds) {
        setTime1ForAds();
        return true;
    }
    return false;
}

void Ads_Manager::setTime1ForAds() {
    // Kept in UTC, so a time zone or daylight-saving change neither stretches nor shortens the
    // interval.
    TimeForAppOpenAds = world().clock().UtcNow();
}

void Ads_Manager::ShowInGameAppOpen() {
    if (!isAdmobAppOpen) {
        ShowAppOpen();
        return;
    }
    // The first slot has no in-game check here because the callers below have already tested
    // InGameAppOpen. That switch therefore gates the other two slots as well, on top of their own.
    ShowAdmobAppOpenAd();
    if (Switch(&Holder::InGameAppOpen2)) ShowAdmobAppOpenAd2();
    if (Switch(&Holder::InGameAppOpen3)) ShowAdmobAppOpenAd3();
}

void Ads_Manager::OnApplicationFocus(bool focused) {
    if (!isLiveInstance_ || !focused) return;
    // Sound resumes on every regained focus, before the ad checks, so none of the early returns
    // below can leave the game muted.
    if (auto* audio = world().FindSystem<engine::AudioSystem>()) audio->SetPaused(false);
    if (firstOpen) return;  // no app-open ad has loaded yet in this run
    // The flag works once. A click on an interstitial sets it, the return to the app clears it and
    // shows nothing, and the focus after that may show an ad again. This return leaves the
    // interval untouched.
    if (OppenApp_Not_Shown) {
        OppenApp_Not_Shown = false;
        return;
    }
    // The interval restarts even while in-game app-open ads are switched off.
    if (isDealayCompleteForAppOpenAds() && Switch(&Holder::InGameAppOpen)) ShowInGameAppOpen();
}

// Shows after a closed ad skip the pacing: they neither wait for the interval nor restart it.
void Ads_Manager::ShowAoopenInterClose() {
    if (Switch(&Holder::InGameAppOpen) && Switch(&Holder::InterMaxCloseAppOpen)) ShowInGameAppOpen();
}

// The close handlers of both the network A interstitial and the rewarded ad come through here, so
// InterAdmobCloseAppOpen controls the app-open ad after either of them.
void Ads_Manager::ShowAppOpenInterAdmobClose() {
    if (Switch(&Holder::InGameAppOpen) && Switch(&Holder::InterAdmobCloseAppOpen)) ShowInGameAppOpen();
}

}  // namespace game
