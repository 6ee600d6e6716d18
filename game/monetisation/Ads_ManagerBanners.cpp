// Ads_Manager: banners and medium rectangles on both networks. Network M addresses its views by unit
// id and raises their events per format (both banner handlers hear every banner unit); network A hands
// back one banner view object per load, with its own events. Network A's two banners and its medium
// rectangle share one load path and one event table, told apart by their AdmobViewDef.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/monetisation/AdServices.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/monetisation/RemoteConfigurationSetting.h"

#include <exception>

namespace game {

using engine::Log::Info;
using AdInfo = engine::NetworkM::AdInfo;
using ErrorInfo = engine::NetworkM::ErrorInfo;
using Holder = RemoteConfigurationSetting;
using Status = Ads_Manager::AdLoadingStatus;

// What tells network A's three banner views apart.
struct Ads_Manager::AdmobViewDef {
    const char* name;  // in the event lines: "QV >> Admob:" + name + ":Loaded."
    // Stored as pointers to members, so one static table serves whichever manager is at hand: the
    // field is picked only when a method applies this->* to it.
    std::shared_ptr<engine::NetworkA::BannerView> Ads_Manager::*view;
    // Status and the loaded flag are separate on purpose: a view still loading has status Loading
    // with the flag false, and HasAdmobAd accepts either state.
    AdLoadingStatus RunState::*status;
    bool RunState::*loaded;
    // Resolved against ADMOB_ID when a load starts, not when the table is built, so the table
    // never holds a stale copy of a unit id.
    std::string AdmobId::*unit;
    const char* loadRequestLine;
    const char* destroyedLine;
    const char* paidText;
    const char* timedOutLine;
};

// Gives the shared load, show, destroy and event code the row for one view. The returned reference
// stays valid for the whole run because the table is a function static.
const Ads_Manager::AdmobViewDef& Ads_Manager::ViewDef(AdmobView which) {
    // Rows are found by position, so they must stand in the order of the AdmobView values: Banner,
    // Banner2, Medium. A new view needs its row at the matching place, or it would drive another
    // view's fields and unit id.
    static const AdmobViewDef kViews[] = {
        {"smallBanner", &Ads_Manager::banner, &RunState::smallBannerStatus, &RunState::isSmallBannerLoaded,
         &AdmobId::ADMOB_BANNER_AD_ID, "QV >> Admob:smallBanner:LoadRequest",
         "QV >> Admob:smallBanner : Destroyed", "Banner ad received a paid event.",
         "QV >> Admob:smallBanner: load timed out."},
        {"smallBanner2", &Ads_Manager::banner2, &RunState::smallBanner2Status,
         &RunState::isSmallBanner2Loaded, &AdmobId::ADMOB_BANNER_AD_ID_2,
         "QV >> Admob:smallBanner2:LoadRequest", "QV >> Admob:smallBanner2 : Destroyed",
         "Banner2 ad received a paid event.", "QV >> Admob:smallBanner2: load timed out."},
        {"mediumBanner", &Ads_Manager::mediumbanner, &RunState::mediumBannerStatus,
         &RunState::isMediumBannerLoaded, &AdmobId::ADMOB_MEDIUM_BANNER_AD_ID,
         "QV >> Admob:mediumBanner:LoadRequest", "QV >> Admob: Medium Banner Ad Destroyed.",
         "mediumBanner received a paid event.", "QV >> Admob:mediumBanner: load timed out."},
    };
    return kViews[size_t(which)];
}

// the scenes' operations

void Ads_Manager::ShowSmallBanner() {
    // Offline the request is dropped rather than remembered.
    if (!Online()) return;
    // One switch picks the network for both banners together. Each show method then checks its own
    // switches, so the second banner may stay away while the first appears.
    if (Switch(&Holder::AdmobBanner)) {
        ShowAdmobSmallBanner();
        ShowAdmobSmallBanner2();
    } else {
        ShowMaxSmallBanner();
        ShowMaxSmallBanner2();
    }
}

// Picks the network as ShowSmallBanner does, but from the medium rectangle's own switch, so
// banners and rectangle can come from different networks at the same time.
void Ads_Manager::ShowMediumBanner() {
    if (!Online()) return;
    if (Switch(&Holder::AdmobMediumBanner))
        ShowAdmobMediumBanner();
    else
        ShowMaxMediumBanner();
}

// Hidden whatever the connection: offline a medium rectangle on screen would otherwise stay there.
void Ads_Manager::HideMediumBanner() {
    // Must read the same switch as ShowMediumBanner: the two calls pair up only while both pick
    // the same network.
    if (Switch(&Holder::AdmobMediumBanner))
        HideAdmobMediumBanner();
    else
        HideMaxMediumBanner();
}

// Hides the second banner alone and on both networks, without asking which one is in use; each
// call does nothing to a view that was not created. The first banner is left as it is.
void Ads_Manager::HideSmallBannerGameplay() {
    HideMaxSmallBanner2();
    HideAdmobSmallBanner2();
}

// Only stores the anchor. It reaches the screen when CreateAdmobView builds the next view or
// ShowAdmobBannerView repositions the current one. A number AnchorFor has no anchor for leaves the
// old value in place.
void Ads_Manager::SetBannerPos(int Pos) {
    if (auto anchor = AnchorFor(Pos)) AdmobBannerPos = *anchor;
}

void Ads_Manager::SetBanner2Pos(int Pos) {
    if (auto anchor = AnchorFor(Pos)) AdmobBanner2Pos = *anchor;
}

// network M banners

bool Ads_Manager::MaxViewExists(const std::string& unitId) {
    // Network M is asked each time instead of keeping a flag here, so the hide and move methods
    // can be called before a view was created, or when its switch kept it from loading.
    return NetworkM().View(unitId) != nullptr;
}

void Ads_Manager::InitializeSmallBanner() {
    // Initialization can run again with each SDK start-up, while the handlers must be added once:
    // a second set would handle each event twice. Loading below is repeated on purpose.
    if (!maxBanner_.subscribed) {
        maxBanner_.subscribed = true;
        engine::NetworkM::AdViewEvents& events = NetworkM().banner;
        Listen(events.onLoaded, &Ads_Manager::OnBannerAdLoadedEvent);
        Listen(events.onLoadFailed, &Ads_Manager::OnBannerAdFailedEvent);
        Listen(events.onClicked, &Ads_Manager::OnBannerAdClickedEvent);
        // Hears the revenue of both banner units, since events come per format.
        // InitializeSmallBanner2 therefore leaves this event out; subscribing there too would
        // report each payment twice.
        Listen(events.onRevenuePaid, &Ads_Manager::OnAdRevenuePaidEvent);
    }
    // Comes after the subscription, so the loaded or failed event of this request finds its
    // handler in place.
    LoadMaxSmallBanner();
}

// Creates the view and sets its shape. Nothing is shown from here: OnBannerAdLoadedEvent does that
// once an ad is in and isShowBanner is set.
void Ads_Manager::LoadMaxSmallBanner() {
    if (!Switch(&Holder::AdBanner)) return;
    Info("Initialized Banner");
    engine::NetworkM& m = NetworkM();
    const std::string& unit = MAX_ID.LovinBanner;
    m.CreateBanner(unit, _BannerPosition);
    // An adaptive banner gets a background and no fixed width, while a plain one is held to
    // kMaxBannerWidthDp. The parameter is written in both cases, so a changed switch overrides the
    // value of an earlier load.
    if (Switch(&Holder::AdBannerAdaptive)) {
        m.SetBannerExtraParameter(unit, "adaptive_banner", "true");
        m.SetBannerBackgroundColor(unit, engine::NetworkM::kOpaqueBlack);
    } else {
        m.SetBannerExtraParameter(unit, "adaptive_banner", "false");
        m.SetBannerWidth(unit, kMaxBannerWidthDp);
    }
}

void Ads_Manager::InitializeSmallBanner2() {
    // Has its own flag, apart from the first banner's, because the second banner is initialized
    // only when isDoubleBannerBanner is set.
    if (!maxBanner2_.subscribed) {
        maxBanner2_.subscribed = true;
        engine::NetworkM::AdViewEvents& events = NetworkM().banner;
        Listen(events.onLoaded, &Ads_Manager::OnBannerAdLoadedEvent2);
        Listen(events.onLoadFailed, &Ads_Manager::OnBannerAdFailedEvent2);
        Listen(events.onClicked, &Ads_Manager::OnBannerAdClickedEvent2);
    }
    LoadMaxSmallBanner2();
}

void Ads_Manager::LoadMaxSmallBanner2() {
    // The second banner exists only beside a plain first one. With AdBannerAdaptive on it is
    // neither created here nor shown by ShowMaxSmallBanner2, and the two checks have to agree.
    if (!Switch(&Holder::AdBanner2) || Switch(&Holder::AdBannerAdaptive)) return;
    Info("Initialized Banner2");
    engine::NetworkM& m = NetworkM();
    m.CreateBanner(MAX_ID.LovinBanner2, _BannerPosition2);
    m.SetBannerExtraParameter(MAX_ID.LovinBanner2, "adaptive_banner", "false");
    m.SetBannerWidth(MAX_ID.LovinBanner2, kMaxBannerWidthDp);
}

// Network M raises banner events per format: these handlers hear both banner units alike.
void Ads_Manager::OnBannerAdLoadedEvent(const std::string&, const AdInfo&) {
    Info("Banner ad loaded");
    // Means that an ad has loaded, not that one is on screen. It must be set before the call
    // below, because ShowMaxSmallBanner returns while it is false.
    isBannerShowing = true;
    if (isShowBanner) ShowMaxSmallBanner();
}

void Ads_Manager::OnBannerAdFailedEvent(const std::string&, const ErrorInfo& errorInfo) {
    Info(std::string("Banner ad failed to load with error code: ") + errorInfo.CodeName());
    // Keeps ShowMaxSmallBanner from showing a view without an ad. No reload is scheduled here,
    // unlike for interstitials and rewarded videos, which go through the back-off.
    isBannerShowing = false;
}

void Ads_Manager::OnBannerAdClickedEvent(const std::string&, const AdInfo&) {
    Info("Banner ad clicked");
    // Set by the click handlers of network M's banners and medium rectangle alike; a click on a
    // network A banner does not touch it.
    OppenApp_Not_Shown = true;
}

void Ads_Manager::OnBannerAdLoadedEvent2(const std::string&, const AdInfo&) {
    Info("Banner ad loaded");
    isBanner2Showing = true;
    // Goes through the full show method, not straight to the network, so a second banner that is
    // switched off stays hidden even when the event was raised for the first unit.
    if (isShowBanner) ShowMaxSmallBanner2();
}

void Ads_Manager::OnBannerAdFailedEvent2(const std::string&, const ErrorInfo& errorInfo) {
    Info(std::string("Banner ad failed to load with error code: ") + errorInfo.CodeName());
    isBanner2Showing = false;
}

void Ads_Manager::OnBannerAdClickedEvent2(const std::string&, const AdInfo&) {
    Info("Banner ad clicked");
    OppenApp_Not_Shown = true;
}

void Ads_Manager::ShowMaxSmallBanner() {
    // Asks again for the connection and switch although loading did so: both may have changed
    // between the load and this call.
    if (!Online() || !Switch(&Holder::AdBanner) || !isBannerShowing) return;
    NetworkM().ShowBanner(MAX_ID.LovinBanner);
    Info("Show Banner");
}

void Ads_Manager::ShowMaxSmallBanner2() {
    if (!Online() || !isBanner2Showing || !Switch(&Holder::AdBanner2) || Switch(&Holder::AdBannerAdaptive))
        return;
    NetworkM().ShowBanner(MAX_ID.LovinBanner2);
    Info("Show Banner2");
}

void Ads_Manager::HideMaxSmallBanner() {
    // Guarded because scenes may hide a banner whose switch kept it from being created.
    if (MaxViewExists(MAX_ID.LovinBanner)) NetworkM().HideBanner(MAX_ID.LovinBanner);
    Info("Hide Banner");
}

// Also reached from HideSmallBannerGameplay, which calls it even when network A serves the
// banners; then no view exists here and only the log line is written.
void Ads_Manager::HideMaxSmallBanner2() {
    if (MaxViewExists(MAX_ID.LovinBanner2)) NetworkM().HideBanner(MAX_ID.LovinBanner2);
    Info("Hide Banner2");
}

// Moves the first banner and leaves it visible, even if it was hidden before. An adaptive banner
// keeps its place.
void Ads_Manager::ResetMaxBannerPos(int pos) {
    if (Switch(&Holder::AdBannerAdaptive)) return;
    // Checked before the cast to AdViewPosition below, since the number comes from the caller.
    // Valid values run from 0 to kAdViewPositionCount - 1; -1 and kAdViewPositionCount itself are
    // both refused with a warning.
    if (pos < 0 || pos >= engine::NetworkM::kAdViewPositionCount) {
        engine::Log::Warning("Ads_Manager.ResetMaxBannerPos: no position " + std::to_string(pos));
        return;
    }
    Info("Show Banner on New Position");
    if (!MaxViewExists(MAX_ID.LovinBanner)) return;
    engine::NetworkM& m = NetworkM();
    // Hidden first, so the banner is not on screen while its position changes.
    m.HideBanner(MAX_ID.LovinBanner);
    m.UpdateBannerPosition(MAX_ID.LovinBanner, engine::NetworkM::AdViewPosition(pos));
    m.ShowBanner(MAX_ID.LovinBanner);
}

void Ads_Manager::ResetMaxBanner2Pos(int pos) {
    // The same conditions as ShowMaxSmallBanner2, because the move ends by showing the banner and
    // must not bring up one that method would refuse.
    if (!Online() || !isBanner2Showing || !Switch(&Holder::AdBanner2) || Switch(&Holder::AdBannerAdaptive))
        return;
    if (pos < 0 || pos >= engine::NetworkM::kAdViewPositionCount) {
        engine::Log::Warning("Ads_Manager.ResetMaxBanner2Pos: no position " + std::to_string(pos));
        return;
    }
    if (!MaxViewExists(MAX_ID.LovinBanner2)) return;
    engine::NetworkM& m = NetworkM();
    m.HideBanner(MAX_ID.LovinBanner2);
    m.UpdateBannerPosition(MAX_ID.LovinBanner2, engine::NetworkM::AdViewPosition(pos));
    m.ShowBanner(MAX_ID.LovinBanner2);
    Info("Show Banner2 on New Position");
}

// network M medium rectangle

void Ads_Manager::InitializeMediumBanner() {
    // Medium rectangles have an event set of their own in network M, so revenue is subscribed here
    // as well without doubling the banners' reports.
    if (!maxMRec_.subscribed) {
        maxMRec_.subscribed = true;
        engine::NetworkM::AdViewEvents& events = NetworkM().mrec;
        Listen(events.onLoaded, &Ads_Manager::OnMRecAdLoadedEvent);
        Listen(events.onLoadFailed, &Ads_Manager::OnMRecAdFailedEvent);
        Listen(events.onClicked, &Ads_Manager::OnMRecAdClickedEvent);
        Listen(events.onRevenuePaid, &Ads_Manager::OnAdRevenuePaidEvent);
    }
    LoadMaxMediumBanner();
}

void Ads_Manager::LoadMaxMediumBanner() {
    // With the switch off no view is created, and ShowMaxMediumBanner stops at the same switch.
    if (!Switch(&Holder::AdMrec)) return;
    Info("Initial MRec AppLovin");
    NetworkM().CreateMRec(MAX_ID.LovinMRec, _MRecPosition);
}

void Ads_Manager::OnMRecAdLoadedEvent(const std::string&, const AdInfo&) {
    Info("MRec ad loaded");
    isMRecShowing = true;  // loaded, not shown: its panel shows it
}

void Ads_Manager::OnMRecAdFailedEvent(const std::string&, const ErrorInfo& errorInfo) {
    Info(std::string("MRec ad failed to load with error code: ") + errorInfo.CodeName());
    // After a failure ShowMaxMediumBanner does nothing until a later loaded event sets the flag
    // again.
    isMRecShowing = false;
}

void Ads_Manager::OnMRecAdClickedEvent(const std::string&, const AdInfo&) {
    Info("MRec ad clicked");
    OppenApp_Not_Shown = true;
}

void Ads_Manager::ShowMaxMediumBanner() {
    if (!Online() || !Switch(&Holder::AdMrec) || !isMRecShowing) return;
    Info("Show MRec AppLovin");
    // Shows by way of the move method, whose hide, place and show steps put the rectangle back at
    // its configured position even if an earlier call had moved it.
    ResetMaxMediumBannerPos(int(_MRecPosition));
}

// Like the banner versions, refuses a number outside 0 to kAdViewPositionCount - 1 before casting
// it. It checks neither switch nor connection; ShowMaxMediumBanner does that before calling.
void Ads_Manager::ResetMaxMediumBannerPos(int pos) {
    if (pos < 0 || pos >= engine::NetworkM::kAdViewPositionCount) {
        engine::Log::Warning("Ads_Manager.ResetMaxMediumBannerPos: no position " + std::to_string(pos));
        return;
    }
    if (MaxViewExists(MAX_ID.LovinMRec)) {
        engine::NetworkM& m = NetworkM();
        m.HideMRec(MAX_ID.LovinMRec);
        m.UpdateMRecPosition(MAX_ID.LovinMRec, engine::NetworkM::AdViewPosition(pos));
        m.ShowMRec(MAX_ID.LovinMRec);
    }
    Info("Show MRec on New Position");
}

void Ads_Manager::HideMaxMediumBanner() {
    Info("Hide MRec AppLovin");
    if (MaxViewExists(MAX_ID.LovinMRec)) NetworkM().HideMRec(MAX_ID.LovinMRec);
}

// network A banners and medium rectangle: loading

void Ads_Manager::LoadAdmobSmallBanner() {
    LoadAdmobView(AdmobView::Banner);
}
void Ads_Manager::LoadAdmobSmallBanner2() {
    LoadAdmobView(AdmobView::Banner2);
}
void Ads_Manager::LoadAdmobMediumBanner() {
    LoadAdmobView(AdmobView::Medium);
}

// The gated way to a new network A view. It refuses while an ad is held or on its way, and after a
// failure it lets a request through again: NoInventory with the loaded flag false passes the
// check.
void Ads_Manager::LoadAdmobView(AdmobView which) {
    const AdmobViewDef& def = ViewDef(which);
    const bool ready = isAdmobInitialized && !(runState_.*def.loaded) &&
                       runState_.*def.status != Status::Loading && adsStatus == AdType::Ads;
    if (!ready) {
        // The medium rectangle returns quietly; the banners say why nothing was asked.
        if (which == AdmobView::Banner) Info("QV >> Admob:smallBanner: No Request Generated");
        if (which == AdmobView::Banner2) Info("QV >> Admob:smallBanner2: No Request Generated");
        return;
    }
    // Returns before the status changes, so a request refused for lack of a connection does not
    // block the next one.
    if (!Online()) return;
    // Uses the same switches as the show methods, so no ad is requested that could not be shown.
    // The second banner again gives way to an adaptive first one.
    const bool wanted = which == AdmobView::Banner ? Switch(&Holder::AdBanner)
                        : which == AdmobView::Banner2
                            ? Switch(&Holder::AdBanner2) && !Switch(&Holder::AdBannerAdaptive)
                            : Switch(&Holder::AdMrec);
    if (!wanted) return;
    Info(def.loadRequestLine);
    // Set before the view is created: a repeated call then finds the load in progress, and a
    // result raised during CreateAdmobView is not overwritten by Loading afterwards.
    runState_.*def.status = Status::Loading;
    CreateAdmobView(which, ADMOB_ID.*def.unit);
}

// Goes straight to creation with the caller's unit id, past the switches, the connection test and
// the status check of LoadAdmobView.
void Ads_Manager::LoadAdmobBannerAd(std::string ID) {
    CreateAdmobView(AdmobView::Banner, ID);
}
void Ads_Manager::LoadAdmobBanner2Ad(std::string ID) {
    CreateAdmobView(AdmobView::Banner2, ID);
}
void Ads_Manager::LoadMediumBannerAd(std::string ID) {
    CreateAdmobView(AdmobView::Medium, ID);
}

// Replaces the view of one kind. Order matters: the old view goes first, the load gets its number,
// the handlers are attached with that number, and only then is the ad requested.
void Ads_Manager::CreateAdmobView(AdmobView which, const std::string& ID) {
    const AdmobViewDef& def = ViewDef(which);
    DestroyAdmobView(which);
    const engine::NetworkA::AdSize size = which == AdmobView::Banner ? bannerSize
                                          : which == AdmobView::Banner2
                                              ? banner2Size
                                              : engine::NetworkA::AdSize::MediumRectangle();
    const engine::NetworkA::AdPosition position = which == AdmobView::Banner    ? AdmobBannerPos
                                                  : which == AdmobView::Banner2 ? AdmobBanner2Pos
                                                                                : _AdmobMediumBannerPos;
    // Position and size are fixed from the manager's fields at this moment. A later SetBannerPos
    // reaches this view only through SetPosition in ShowAdmobBannerView.
    std::shared_ptr<engine::NetworkA::BannerView> view = NetworkA().CreateBannerView(ID, size, position);
    this->*def.view = view;
    AdSlot& slot = ViewSlot(which);
    // Gives each load its own number. If load 4 replaces load 3, a late event from the view of
    // load 3 compares 3 with 4 and is ignored.
    const uint64_t load = ++slot.load;
    // Unscaled time, so the timeout keeps running while the game is paused through timeScale.
    slot.loadStart = world().time().unscaledTime;
    // Attached before LoadAd, so even an immediate answer is heard.
    WatchBannerView(which, *view, load);
    view->LoadAd(CreateAdRequest());
    // The medium rectangle waits for its panel; banners wait only when the scene says so.
    if (which == AdmobView::Medium || !isShowBanner) view->Hide();
}

void Ads_Manager::DestroyBannerAd() {
    DestroyAdmobView(AdmobView::Banner);
}
void Ads_Manager::DestroyBanner2Ad() {
    DestroyAdmobView(AdmobView::Banner2);
}
void Ads_Manager::DestroyMediumBannerAd() {
    DestroyAdmobView(AdmobView::Medium);
}

// Does nothing when there is no view, so CreateAdmobView can call it before the very first load as
// well as before a reload.
void Ads_Manager::DestroyAdmobView(AdmobView which) {
    const AdmobViewDef& def = ViewDef(which);
    // A reference to the member itself, not a copy of the pointer, so the reset below empties the
    // manager's field.
    std::shared_ptr<engine::NetworkA::BannerView>& view = this->*def.view;
    if (!view) return;
    Info(def.destroyedLine);
    // Destroy comes before the reset, while the pointer is still held: dropping the pointer is not
    // relied on to take the ad down.
    view->Destroy();
    view.reset();
}

// network A banners and medium rectangle: events

void Ads_Manager::WatchBannerView(AdmobView which, engine::NetworkA::BannerView& view, uint64_t load) {
    // Handlers hold the manager weakly and never the view, which owns them. An answer for a load that
    // timed out (or was replaced) is dropped.
    engine::Ref<Ads_Manager> self(this);
    // Run at the start of each handler. It yields null when the manager is gone or the slot has
    // moved on to another load number, and the handler then changes and logs nothing.
    auto current = [self, which, load]() -> Ads_Manager* {
        Ads_Manager* ads = self.Get();
        return ads && ads->ViewSlot(which).load == load ? ads : nullptr;
    };
    // Built once and copied into the handlers, which run long after this method has returned.
    const std::string name = std::string("QV >> Admob:") + ViewDef(which).name;
    view.onLoaded.Subscribe([current, which, name] {
        if (!current()) return;
        runState_.*ViewDef(which).status = Status::Loaded;
        runState_.*ViewDef(which).loaded = true;
        Info(name + ":Loaded.");
    });
    view.onLoadFailed.Subscribe([current, which, name](const engine::NetworkA::LoadAdError& error) {
        if (!current()) return;
        // With the loaded flag cleared as well, HasAdmobAd turns false, so the next show call
        // requests a new ad.
        runState_.*ViewDef(which).status = Status::NoInventory;
        runState_.*ViewDef(which).loaded = false;
        Info(name + ":NoInventory :: " + error.message);
    });
    view.onImpression.Subscribe([current, name] {
        if (!current()) return;
        Info(name + ":Displayed");
        Info(name + ":Displayed recorded an impression");
    });
    // A network A banner click leaves the next app-open alone.
    view.onClicked.Subscribe([current, name] {
        if (current()) Info(name + " : Click.");
    });
    view.onFullScreenOpened.Subscribe([current, name] {
        if (current()) Info(name + " : Opening.");
    });
    view.onFullScreenClosed.Subscribe([current, name] {
        if (current()) Info(name + " : Closed.");
    });
    view.onPaid.Subscribe([current, which](const engine::NetworkA::AdValue& value) {
        if (current()) Info(PaidLine(ViewDef(which).paidText, value));
    });
}

// Passes each view's slot and status to the shared timeout check. The start time it needs was
// recorded in CreateAdmobView.
void Ads_Manager::CheckAdmobViewTimeouts() {
    for (AdmobView which : {AdmobView::Banner, AdmobView::Banner2, AdmobView::Medium}) {
        const AdmobViewDef& def = ViewDef(which);
        CheckLoadTimeout(ViewSlot(which), runState_.*def.status, def.timedOutLine);
    }
}

// network A banners and medium rectangle: showing

// A view whose load failed or was given up holds no ad: the next show asks for a new one instead of
// showing it empty.
bool Ads_Manager::HasAdmobAd(AdmobView which) const {
    const AdmobViewDef& def = ViewDef(which);
    // Loading counts as having an ad: a show call then acts on the pending view instead of
    // destroying it and starting over.
    return this->*def.view && (runState_.*def.loaded || runState_.*def.status == Status::Loading);
}

void Ads_Manager::ShowAdmobSmallBanner(int position) {
    ShowAdmobBannerView(AdmobView::Banner, position);
}
void Ads_Manager::ShowAdmobSmallBanner() {
    ShowAdmobBannerView(AdmobView::Banner, std::nullopt);
}
void Ads_Manager::ShowAdmobSmallBanner2(int position) {
    ShowAdmobBannerView(AdmobView::Banner2, position);
}
void Ads_Manager::ShowAdmobSmallBanner2() {
    ShowAdmobBannerView(AdmobView::Banner2, std::nullopt);
}

// Shared by both banners. A given position is stored first and applies to this show and later
// ones; without one the stored anchor is used. With no usable ad it starts a load instead.
void Ads_Manager::ShowAdmobBannerView(AdmobView which, std::optional<int> position) {
    const bool second = which == AdmobView::Banner2;
    const bool initialized = second ? isAdmobBanner2Initialized : isAdmobBannerInitialized;
    if (!initialized || !isAdmobInitialized || adsStatus != AdType::Ads || !Online()) return;
    // Repeats the switch test of LoadAdmobView, since a banner loaded earlier may have been
    // switched off since.
    if (second ? !Switch(&Holder::AdBanner2) || Switch(&Holder::AdBannerAdaptive)
               : !Switch(&Holder::AdBanner))
        return;
    // Stored before the view is examined, so it also counts when no ad is held: the load started
    // below creates the view at the new anchor.
    if (position) {
        if (second)
            SetBanner2Pos(*position);
        else
            SetBannerPos(*position);
    }
    const std::string name = std::string("QV >> Admob:") + ViewDef(which).name;
    Info(name + ":ShowCall");
    const std::shared_ptr<engine::NetworkA::BannerView>& view = this->*ViewDef(which).view;
    if (HasAdmobAd(which)) {
        Info(name + ":Hide Previous");
        view->Hide();
        Info(name + ":WillDisplay");
        view->Show();
        // Applied on every show, because the anchor may have changed since the view was created.
        view->SetPosition(second ? AdmobBanner2Pos : AdmobBannerPos);
        return;
    }
    Info(name + ": No Ad Loaded");
    // Does not wait for the ad. The new view comes up by itself if isShowBanner is set; otherwise
    // CreateAdmobView hides it and another show call is needed.
    LoadAdmobView(which);
}

void Ads_Manager::ShowAdmobMediumBanner() {
    // Tests the first banner's initialization flag; the rectangle has none of its own here.
    if (!isAdmobBannerInitialized || !isAdmobInitialized || adsStatus != AdType::Ads) return;
    // An exception from showing or loading ends as a log line and does not reach the scene that
    // asked.
    try {
        if (!Online() || !Switch(&Holder::AdMrec)) return;
        Info("QV >> Admob:MediumBanner:ShowCall");
        if (HasAdmobAd(AdmobView::Medium)) {
            Info("QV >> Admob:MediumBanner:WillDisplay");
            mediumbanner->Show();
            mediumbanner->SetPosition(_AdmobMediumBannerPos);
        } else {
            Info("QV >> Admob: MediumBanner: No Ad Loaded");
            // The new rectangle is created hidden, so the caller has to ask again to see it once
            // it has loaded.
            LoadAdmobMediumBanner();
        }
    } catch (const std::exception& e) {
        Info(std::string("Medium Banner Error: ") + e.what());
    }
}

// Hides without destroying: the view keeps its ad, and the next show call can bring it back
// without a new request.
void Ads_Manager::HideAdmobSmallBanner() {
    if (!banner) return;
    Info("QV >> Admob:smallBanner:Hide");
    banner->Hide();
}

void Ads_Manager::HideAdmobSmallBanner2() {
    if (!banner2) return;
    Info("QV >> Admob:smallBanner2:Hide");
    banner2->Hide();
}

void Ads_Manager::HideAdmobMediumBanner() {
    if (!mediumbanner) return;
    Info("QV >> Admob:mediumbanner:Hide");
    mediumbanner->Hide();
}

}  // namespace game
