/*
 * Chains the notice steps through named timers on the owner: Arm schedules the notice, and Show
 * schedules the panel. ShowPanel schedules nothing, so the cycle rests until CloseInterstitial or
 * CompleteInterstitial starts the delay again. The owner must route both timer names back to Show
 * and ShowPanel.
 */
#include "game/shell/InGameNotice.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/monetisation/RemoteConfigurationSetting.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/QuestLevels.h"
#include "game/shell/Required.h"

namespace game {

namespace {
constexpr const char* kShowOp = "ShowInterMsg";
constexpr const char* kPanelOp = "ShowInterstitialMsg";
}  // namespace

void InGameNotice::Arm() {
    f_.owner.world().prefs().SetInt(prefkey::kStartCut, 1);
    // Without a configuration the interval keeps the value the manager already had.
    if (const RemoteConfigurationSetting* config = f_.remoteConfig.Get()) f_.interval = config->InGameADTime;
    // The first notice always waits the fixed time; the remote interval paces only the re-arming.
    f_.owner.Invoke(kShowOp, kFirstSeconds);
}

void InGameNotice::Show() {
    const RemoteConfigurationSetting* config = f_.remoteConfig.Get();
    if (!config) {
        engine::Log::WarnOnce(f_.who + ".NoConfig.Notice",
                              f_.who + ": no remote configuration; the in-game ad notice stays off");
        return;
    }
    if (!config->InGameAds || !f_.owner.world().device().IsOnline()) return;
    // Show can also be called directly while its timer is pending; cancelling stops that timer
    // from raising the notice again.
    f_.owner.CancelInvoke(kShowOp);
    SetShown(f_.message, f_.owner, "intyerMsg", true);
    f_.owner.Invoke(kPanelOp, kShowSeconds);
}

void InGameNotice::ShowPanel() {
    f_.owner.CancelInvoke(kPanelOp);
    SetShown(f_.message, f_.owner, "intyerMsg", false);
    ShowNextPromotional(f_.panels, f_.panelIndex, f_.who);
}

bool InGameNotice::CloseInterstitial() {
    Ads_Manager* ads = f_.mediation.Get();
    if (ads) ads->ShowMaxInterstitial();
    // Re-arming does not depend on the ad manager; only the return value does.
    f_.owner.Invoke(kShowOp, f_.interval);
    return ads != nullptr;
}

void InGameNotice::CompleteInterstitial() {
    // Both steps are dropped first, so an old timer cannot fire during the new delay.
    f_.owner.CancelInvoke(kShowOp);
    f_.owner.CancelInvoke(kPanelOp);
    f_.owner.Invoke(kShowOp, f_.interval);
    if (Ads_Manager* ads = f_.mediation.Get()) ads->ShowMaxInterstitial();
}

}  // namespace game
