// Ads_Manager: creation and the memory gate, start-up of the networks, rewards, the no-ad notice,
// interstitial pacing, the placements and the scene fields.
#include "game/monetisation/Ads_Manager.h"

#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/monetisation/AdServices.h"
#include "game/monetisation/RemoteConfigurationSetting.h"

namespace game {

using engine::Log::Info;

namespace {
// Indexed by the banner position number from the scene, so the order of the entries matters: 0 is
// Top, 3 is Bottom and 5 is BottomRight.
constexpr std::array<engine::NetworkA::AdPosition, 6> kAnchorOfBannerPos = {
    engine::NetworkA::AdPosition::Top,        engine::NetworkA::AdPosition::TopLeft,
    engine::NetworkA::AdPosition::TopRight,   engine::NetworkA::AdPosition::Bottom,
    engine::NetworkA::AdPosition::BottomLeft, engine::NetworkA::AdPosition::BottomRight,
};

// The switch has no default. A number from the scene that matches no enumerator falls through to
// the plain banner at the end.
engine::NetworkA::AdSize SizeOf(Ads_Manager::BannerSize size) {
    switch (size) {
        case Ads_Manager::BannerSize::Small:
            return engine::NetworkA::AdSize::Banner();
        case Ads_Manager::BannerSize::Smart:
            return engine::NetworkA::AdSize::SmartBanner();
        case Ads_Manager::BannerSize::LeaderBoard:
            return engine::NetworkA::AdSize::Leaderboard();
        case Ads_Manager::BannerSize::Adaptive:
            return engine::NetworkA::AdSize::AnchoredAdaptive(Ads_Manager::kAdaptiveBannerWidthDp);
    }
    return engine::NetworkA::AdSize::Banner();
}
}  // namespace

// Checks the range before indexing: 3 gives Bottom, while -1 and 6 give nullopt, which tells the
// caller to keep the position it has.
std::optional<engine::NetworkA::AdPosition> Ads_Manager::AnchorFor(int bannerPos) {
    if (bannerPos < 0 || bannerPos >= int(kAnchorOfBannerPos.size())) return std::nullopt;
    return kAnchorOfBannerPos[size_t(bannerPos)];
}

// One copy for the whole class, not one for each manager; it is reset when the live manager is
// destroyed.
Ads_Manager::RunState Ads_Manager::runState_;

// creation

void Ads_Manager::Awake() {
    world().device().screenSleepAllowed = false;
    // A manager that wakes while another is alive is a copy, as when the start-up scene is loaded
    // again. It returns before `isLiveInstance_` is set, and Start, Update and OnDestroy use that
    // flag to leave a copy out.
    if (instance && instance.Get() != this) {
        // Inactive at once, so that none of the copy's components wakes or starts. The loader is
        // still walking the object, so it goes at the end of a frame (the next one when the load
        // itself ran outside a frame, where a plain destroy would free it under the loader).
        gameObject().SetActive(false);
        if (world().InFrame())
            world().Destroy(&gameObject());
        else
            world().Destroy(&gameObject(), kCopyDestroyDelay);
        return;
    }
    instance.Reset(this);
    isLiveInstance_ = true;
    // Keeps the object alive across scene loads, so that components in later scenes find the same
    // manager.
    world().DontDestroyOnLoad(&gameObject());

    // The comparison is strict: a device that reports exactly the gate value gets no ads.
    if (world().device().systemMemoryMB > kMemoryGateMB) {
        Info("QV >> System Memory is greater than 1024, Showing Ads");
        adsStatus = AdType::Ads;
    } else {
        Info("QV >> System Memory is less than or equal to 1024, Not Showing Ads");
        adsStatus = AdType::NoAds;
    }
    bannerSize = SizeOf(_AdmobBannerSize);
    banner2Size = SizeOf(_AdmobBanner2Size);
    // A number outside the table leaves AdmobBannerPos as it was; one inside it replaces whatever
    // the scene gave that field directly.
    if (auto anchor = AnchorFor(int(_AdmobBannerPos))) AdmobBannerPos = *anchor;
    if (auto anchor = AnchorFor(int(_AdmobBanner2Pos))) AdmobBanner2Pos = *anchor;
    Services();  // the networks exist from the manager's first frame on
}

void Ads_Manager::Start() {
    if (!isLiveInstance_) return;
    OppenApp_Not_Shown = false;
    interReward = false;
}

// Polls once a frame for loads that have run out of time and for rewards that arrive late. A copy
// waiting to be destroyed must not do this for the live manager.
void Ads_Manager::Update() {
    if (isLiveInstance_) {
        CheckAdmobLoadTimeouts();
        CheckLateReward();
    }
}

void Ads_Manager::OnDestroy() {
    // A copy must leave without touching anything: the run state below is shared, and resetting it
    // would wipe the live manager's rewards and counters.
    if (!isLiveInstance_) return;
    isLiveInstance_ = false;
    // The networks belong to the world and outlive the manager: nothing of theirs may call it again.
    if (world().FindSystem<AdServices>())
        for (auto& unsubscribe : unsubscribe_) unsubscribe();
    unsubscribe_.clear();
    DestroyInterstitialAd();
    DestroyRewardedlAd();
    ResetRunState();
}

// The shared state belongs to one run of the app, which ends with its manager.
void Ads_Manager::ResetRunState() {
    // The reward request count starts over too, so a payout bound before the reset must not be
    // matched against requests made after it.
    runState_ = RunState{};
}

AdServices& Ads_Manager::Services() {
    return world().GetSystem<AdServices>();
}
engine::NetworkA& Ads_Manager::NetworkA() {
    return Services().networkA();
}
engine::NetworkM& Ads_Manager::NetworkM() {
    return Services().networkM();
}
bool Ads_Manager::Online() const {
    return world().device().IsOnline();
}

// The holder set in the scene wins over the live instance. With no holder at all each switch reads
// as off, so callers need no null check, and a feature behind a switch stays off until a
// configuration holder exists.
bool Ads_Manager::Switch(bool RemoteConfigurationSetting::*flag) const {
    const RemoteConfigurationSetting* holder =
        remoteSetting ? remoteSetting.Get() : RemoteConfigurationSetting::instance.Get();
    return holder && holder->*flag;
}

// start-up

void Ads_Manager::InitializeAdmob() {
    // The callback can run after this manager is gone, so it holds a reference that turns empty
    // then, instead of a bare `this`.
    engine::Ref<Ads_Manager> self(this);
    NetworkA().Initialize([self](const engine::NetworkA::InitializationStatus& status) {
        if (!self) return;
        Info("QV >> Admob:Initialized");
        for (const engine::NetworkA::AdapterStatus& adapter : status.adapters) {
            // Fetched again for every adapter because the call at the end of the loop starts
            // loads, and code run from there could destroy the manager between two rounds.
            Ads_Manager* ads = self.Get();
            if (!ads) return;
            if (adapter.state == engine::NetworkA::AdapterState::NotReady) {
                Info("QV >> Adapter: " + adapter.description + " not ready.Name=" + adapter.className);
            } else {
                // Only adapters that are ready are passed on, so one NotReady adapter does not
                // hold back the others.
                Info("QV >> Adapter: " + adapter.className + " is initialized.");
                ads->MediationAdapterConsent(adapter.className);
            }
        }
    });
}

// Starts the first loads for network A. It is called for each ready adapter but acts only on class
// names that contain "MobileAds", with that spelling and case; the others return at once, so they
// do not set off the loads again.
void Ads_Manager::MediationAdapterConsent(std::string AdapterClassname) {
    if (AdapterClassname.find("MobileAds") == std::string::npos) return;
    Info("QV >> Admob consent is send");
    // The three flags are set before the first load call, so code reached from the loads already
    // sees the network as initialised.
    isAdmobInitialized = true;
    isAdmobBannerInitialized = true;
    isAdmobBanner2Initialized = true;
    Info("......Load calls");
    if (isAdmobBanner) {
        LoadAdmobSmallBanner();
        // The second banner needs both flags: isDoubleBannerBanner has no effect here while
        // isAdmobBanner is off.
        if (isDoubleBannerBanner) LoadAdmobSmallBanner2();
    }
    if (isAdmobAppOpen) {
        LoadAdmobAppOpenAd();
        // The switch is read at this moment. If the remote configuration has not turned it on by
        // now, the second app-open ad is not loaded here.
        if (Switch(&RemoteConfigurationSetting::AdAppopen2)) LoadAdmobAppOpenAd2();
    }
    if (isAdmobMedium) LoadAdmobMediumBanner();
    if (isAdmobInter) LoadAdmobInterstitial();
    if (isAdmobRewarded) LoadAdmobRewardedVideo();
}

// rewards

void Ads_Manager::StoreNotifyReward(RewardUserDelegate callback) {
    // Each stored callback gets a number of its own, which Pay later uses to tell whether a newer
    // request has taken its place.
    NotifyReward = std::move(callback);
    ++runState_.notifyRewardRequest;
}

// Copies the callback together with its request number, so an ad already under way keeps its own
// reward even when another request is stored in the meantime.
Ads_Manager::Payout Ads_Manager::BindPayout() const {
    return Payout{NotifyReward, runState_.notifyRewardRequest};
}

void Ads_Manager::Pay(Payout& payout) {
    // Emptied before the callback runs, so a second reward event for the same ad, or one raised
    // from inside the callback, finds nothing to pay.
    Payout taken = std::exchange(payout, Payout{});
    if (!taken.callback) return;  // already paid, or nothing was asked for
    // Clears the stored callback only if it is still the one being paid. If payout 4 is paid after
    // request 5 was stored, the callback of request 5 stays. This comes before Invoke so that a
    // request stored by the callback itself is not wiped.
    if (taken.request == runState_.notifyRewardRequest) NotifyReward = {};
    taken.callback.Invoke();
}

// the no-ad notice

void Ads_Manager::EnableNoAdLoaded() {
    if (!NoAdLoaded) {
        engine::Log::WarnOnce("Ads_Manager.NoAdLoaded",
                              "Ads_Manager: no NoAdLoaded notice object is set; nothing shown");
        return;
    }
    // A notice that is already up is switched off and on again and its old timer is dropped, so it
    // starts afresh and stays for the full time instead of vanishing when the first timer ends.
    if (NoAdLoaded->activeSelf()) {
        CancelInvoke("DisanleNoAd");
        NoAdLoaded->SetActive(false);
    }
    NoAdLoaded->SetActive(true);
    // The timer finds its method by this string, which must match the name registered in Reflect,
    // odd spelling included.
    Invoke("DisanleNoAd", kNoAdNoticeSeconds);
}

void Ads_Manager::DisanleNoAd() {
    if (NoAdLoaded) NoAdLoaded->SetActive(false);
    // When the notice is closed before its time, the timer still pending would otherwise hide the
    // next notice too early.
    CancelInvoke("DisanleNoAd");
}

// interstitial pacing

bool Ads_Manager::isDealayCompleteForInterAds() {
    // With this preference at 1 there is no pacing: the answer is true at once and the time stamp
    // is left alone.
    if (world().prefs().GetInt(kInterIntervalPref, 0) == 1) return true;
    Info("In Interval");
    const TimePoint now = world().clock().UtcNow();
    // Compared this way round so that the earliest time stamp cannot overflow.
    const auto interval =
        std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(kInterInterval));
    // Strictly later: with an interval of 30 s and a stamp of 12:00:00, a call at 12:00:30 is
    // refused and one at 12:00:31 passes. Passing also stamps the present time, so a call made
    // only to ask uses up the turn.
    if (now > TimeForInterAds + interval) {
        setTime1ForInterAds();
        return true;
    }
    return false;
}

void Ads_Manager::setTime1ForInterAds() {
    TimeForInterAds = world().clock().UtcNow();
}

// placements

using Holder = RemoteConfigurationSetting;

// Common path of the placements. Nothing happens offline or when the `show` switch is off; then
// `onAdmob` decides which network's interstitial is asked for. A null `show` means that the
// placement has no switch of its own, whereas `onAdmob` must never be null.
void Ads_Manager::ShowPlacement(bool Holder::*show, bool Holder::*onAdmob) {
    if (!Online()) return;
    if (show && !Switch(show)) return;
    if (Switch(onAdmob))
        ShowAdmobInterstitial();
    else
        ShowMaxInterstitial();
}

// The placements differ only in their pair of switches. Here IsShowFirstIntertital on and
// AdmobIntertitalFirst off leads to ShowMaxInterstitial; without a configuration holder both read
// as off and nothing shows.
void Ads_Manager::FirstMenuAd() {
    ShowPlacement(&Holder::IsShowFirstIntertital, &Holder::AdmobIntertitalFirst);
}
void Ads_Manager::SecondMenuAd() {
    ShowPlacement(&Holder::IsShowSecondIntertital, &Holder::AdmobIntertitalSecond);
}
void Ads_Manager::ThirdMenuAd() {
    ShowPlacement(&Holder::IsShowThirdIntertital, &Holder::AdmobIntertitalThird);
}
void Ads_Manager::FirstSplashAd() {
    ShowPlacement(&Holder::IsShowFirstSplashIntertital, &Holder::AdmobIntertitalFirstSplash);
}
void Ads_Manager::SecondSplashAd() {
    ShowPlacement(&Holder::IsShowSecSplashIntertital, &Holder::AdmobIntertitalSecSplash);
}
void Ads_Manager::ProfileAd() {
    ShowPlacement(&Holder::IsShowProfileIntertital, &Holder::AdmobIntertitalProfile);
}
void Ads_Manager::DailyRewardAd() {
    ShowPlacement(&Holder::IsShowDailyRewardIntertital, &Holder::AdmobIntertitalDailyReward);
}
void Ads_Manager::RoyalPassAd() {
    ShowPlacement(&Holder::IsShowRoyalPassIntertital, &Holder::AdmobIntertitalRoyalPass);
}
void Ads_Manager::ShowTimerInterstitial() {
    ShowPlacement(&Holder::IsShowTimerIntertital, &Holder::AdmobTimerIntertital);
}
// Has no show switch, so it goes ahead whenever the device is online. Without a configuration
// holder it falls to ShowMaxInterstitial, because the network switch then reads as off.
void Ads_Manager::ShowGenericInterstitial() {
    ShowPlacement(nullptr, &Holder::AdmobGenericIntertital);
}

// scene fields and operations

void Ads_Manager::Reflect(engine::TypeBuilder<Ads_Manager>& t) {
    using A = Ads_Manager;
    // Scenes store their values under these strings, so a member can be renamed freely but its
    // string cannot. AdmobBannerPos and _AdmobBannerPos are both listed, and Awake overwrites the
    // first from the second when the number is in range.
    t.Field("remoteSetting", &A::remoteSetting)
        .Field("MAX_ID", &A::MAX_ID)
        .Field("ADMOB_ID", &A::ADMOB_ID)
        .Field("isShowBanner", &A::isShowBanner)
        .Field("isDoubleBannerBanner", &A::isDoubleBannerBanner)
        .Field("_BannerPosition", &A::_BannerPosition)
        .Field("_BannerPosition2", &A::_BannerPosition2)
        .Field("_MRecPosition", &A::_MRecPosition)
        .Field("isBannerShowing", &A::isBannerShowing)
        .Field("isBanner2Showing", &A::isBanner2Showing)
        .Field("isMRecShowing", &A::isMRecShowing)
        .Field("interstitialRetryAttempt", &A::interstitialRetryAttempt)
        .Field("rewardedRetryAttempt", &A::rewardedRetryAttempt)
        .Field("NoAdLoaded", &A::NoAdLoaded)
        .Field("isAdmobBanner", &A::isAdmobBanner)
        .Field("isAdmobMedium", &A::isAdmobMedium)
        .Field("isAdmobInter", &A::isAdmobInter)
        .Field("isAdmobRewarded", &A::isAdmobRewarded)
        .Field("isAdmobAppOpen", &A::isAdmobAppOpen)
        .Field("AdmobBannerPos", &A::AdmobBannerPos)
        .Field("AdmobBanner2Pos", &A::AdmobBanner2Pos)
        .Field("_AdmobBannerPos", &A::_AdmobBannerPos)
        .Field("_AdmobBanner2Pos", &A::_AdmobBanner2Pos)
        .Field("_AdmobBannerSize", &A::_AdmobBannerSize)
        .Field("_AdmobBanner2Size", &A::_AdmobBanner2Size)
        .Field("_AdmobMediumBannerPos", &A::_AdmobMediumBannerPos)
        .Field("isAdmobInitialized", &A::isAdmobInitialized)
        .Field("isAdmobBannerInitialized", &A::isAdmobBannerInitialized)
        .Field("isAdmobBanner2Initialized", &A::isAdmobBanner2Initialized);
    // Operations that scenes and named timers call by string; DisanleNoAd has to be here for the
    // timer started by EnableNoAdLoaded.
    t.Op("ShowMaxInterstitial", &A::ShowMaxInterstitial)
        .Op("ShowAdmobInterstitial", &A::ShowAdmobInterstitial)
        .Op("FirstMenuAd", &A::FirstMenuAd)
        .Op("SecondMenuAd", &A::SecondMenuAd)
        .Op("ThirdMenuAd", &A::ThirdMenuAd)
        .Op("FirstSplashAd", &A::FirstSplashAd)
        .Op("SecondSplashAd", &A::SecondSplashAd)
        .Op("ProfileAd", &A::ProfileAd)
        .Op("DailyRewardAd", &A::DailyRewardAd)
        .Op("RoyalPassAd", &A::RoyalPassAd)
        .Op("ShowTimerInterstitial", &A::ShowTimerInterstitial)
        .Op("ShowGenericInterstitial", &A::ShowGenericInterstitial)
        .Op("EnableNoAdLoaded", &A::EnableNoAdLoaded)
        .Op("DisanleNoAd", &A::DisanleNoAd)
        .Op("isDealayCompleteForInterAds", &A::isDealayCompleteForInterAds)
        .Op("setTime1ForInterAds", &A::setTime1ForInterAds)
        .Op("InitializeMaxlovin", &A::InitializeMaxlovin)
        .Op("InitializeAdmob", &A::InitializeAdmob)
        .Op("MediationAdapterConsent", &A::MediationAdapterConsent)
        .Op("InitializeInterstitialAds", &A::InitializeInterstitialAds)
        .Op("InitializeRewardedAds", &A::InitializeRewardedAds)
        .Op("LoadMaxInterstitial", &A::LoadMaxInterstitial)
        .Op("LoadRewardedVideo", &A::LoadRewardedVideo)
        .Op("LoadAdmobInterstitial", &A::LoadAdmobInterstitial)
        .Op("LoadAdmobRewardedVideo", &A::LoadAdmobRewardedVideo)
        .Op("DestroyInterstitialAd", &A::DestroyInterstitialAd)
        .Op("DestroyRewardedlAd", &A::DestroyRewardedlAd);
}

}  // namespace game

namespace engine {

namespace {
// Pairs the key used in scene data with the string member it fills, so that one table serves both
// reading and writing.
template <class Record>
struct IdField {
    const char* name;
    std::string Record::*member;
};

// A member added to the record needs an entry here too. Without one, its key is rejected as
// unknown on reading and the member is left out on writing.
constexpr IdField<game::AdmobId> kAdmobIdFields[] = {
    {"ADMOB_APP_ID", &game::AdmobId::ADMOB_APP_ID},
    {"ADMOB_BANNER_AD_ID", &game::AdmobId::ADMOB_BANNER_AD_ID},
    {"ADMOB_BANNER_AD_ID_2", &game::AdmobId::ADMOB_BANNER_AD_ID_2},
    {"ADMOB_MEDIUM_BANNER_AD_ID", &game::AdmobId::ADMOB_MEDIUM_BANNER_AD_ID},
    {"ADMOB_INTERTITIAL_AD_ID", &game::AdmobId::ADMOB_INTERTITIAL_AD_ID},
    {"ADMOB_REWARDED_AD_ID", &game::AdmobId::ADMOB_REWARDED_AD_ID},
    {"ADMOB_AppOpen_AD_ID", &game::AdmobId::ADMOB_AppOpen_AD_ID},
    {"ADMOB_AppOpen_AD_ID_2", &game::AdmobId::ADMOB_AppOpen_AD_ID_2},
    {"ADMOB_AppOpen_AD_ID_3", &game::AdmobId::ADMOB_AppOpen_AD_ID_3},
};
constexpr IdField<game::MaxId> kMaxIdFields[] = {
    {"MaxSdkKey", &game::MaxId::MaxSdkKey},
    {"LovinBanner", &game::MaxId::LovinBanner},
    {"LovinBanner2", &game::MaxId::LovinBanner2},
    {"LovinMRec", &game::MaxId::LovinMRec},
    {"LovinInterstitial", &game::MaxId::LovinInterstitial},
    {"LovinRewarded", &game::MaxId::LovinRewarded},
    {"LovinAppOpen", &game::MaxId::LovinAppOpen},
};

// Every member named must be one of the record's and a string; members left out keep their value.
template <class Record, size_t N>
bool IdsFromValue(const Value& v, Record& out, const IdField<Record> (&fields)[N], std::string& error) {
    if (!v.IsObject()) return detail::FailType(v, "an object of id strings", error);
    // Works on a copy, so a failure part-way changes nothing: with a valid LovinBanner followed by
    // a numeric LovinMRec, `out` keeps its old LovinBanner as well.
    Record result = out;
    for (const auto& [key, value] : v.AsObject()) {
        const IdField<Record>* field = nullptr;
        for (const IdField<Record>& f : fields)
            if (key == f.name) field = &f;
        // An unknown key is an error rather than being skipped, so a misspelt id shows up at load
        // time and not as an ad that never arrives.
        if (!field) {
            error = "unknown id \"" + key + "\"";
            return false;
        }
        if (!value.IsString()) {
            error = "id \"" + key + "\": " + value.ToString() + " is not a string";
            return false;
        }
        result.*(field->member) = value.AsString();
    }
    out = std::move(result);
    return true;
}

template <class Record, size_t N>
Value IdsToValue(const Record& ids, const IdField<Record> (&fields)[N]) {
    // Writes every id in the table, empty ones included, so reading the result back restores all
    // the listed members whatever the target held before.
    Value::Object object;
    for (const IdField<Record>& f : fields) object[f.name] = Value(ids.*(f.member));
    return Value(std::move(object));
}
}  // namespace

// The load context stays unnamed because ids are plain strings and need nothing looked up while
// loading.
bool FieldTraits<game::AdmobId>::FromValue(const Value& v, game::AdmobId& out, LoadContext&,
                                           std::string& error) {
    return IdsFromValue(v, out, kAdmobIdFields, error);
}
Value FieldTraits<game::AdmobId>::ToValue(const game::AdmobId& ids) {
    return IdsToValue(ids, kAdmobIdFields);
}
// Same rules as for AdmobId; only the table differs, and its length is deduced from the array.
bool FieldTraits<game::MaxId>::FromValue(const Value& v, game::MaxId& out, LoadContext&, std::string& error) {
    return IdsFromValue(v, out, kMaxIdFields, error);
}
Value FieldTraits<game::MaxId>::ToValue(const game::MaxId& ids) {
    return IdsToValue(ids, kMaxIdFields);
}

}  // namespace engine
