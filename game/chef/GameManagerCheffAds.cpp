// GameManagerCheff, ads: the in-game ad notice and its pacing (armed by the first pickup, shown for
// 3 s, then a promotional panel), the interstitials the flow asks for and the scratch card, whose
// claim pays once and reloads the scene.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/chef/GameManagerCheff.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/monetisation/RemoteConfigurationSetting.h"
#include "game/shell/InGameNotice.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/QuestLevels.h"
#include "game/shell/Required.h"

namespace ChefMouse {

using game::SetShown;
namespace prefkey = game::prefkey;

constexpr int kCloseInterstitialCoins = 22;

game::InGameNotice GameManagerCheff::Notice() {
    return game::InGameNotice({*this, "GameManagerCheff", mediation, remoteConfig, intyerMsg,
                               PromotionalPanels, PromotionalIndex, AdInterval});
}

void GameManagerCheff::InvokeCalling() {
    Notice().Arm();
}

void GameManagerCheff::ShowInterMsg() {
    Notice().Show();
}

void GameManagerCheff::ShowInterstitialMsg() {
    Notice().ShowPanel();
}

void GameManagerCheff::showinteronclose() {
    // The 22 coins are paid whenever an ad manager is there, whether or not an ad shows.
    if (Notice().CloseInterstitial()) AddCoins(kCloseInterstitialCoins);
}

void GameManagerCheff::ShowCompleteInterstitial() {
    Notice().CompleteInterstitial();
}

void GameManagerCheff::Showinter() {
    if (game::Ads_Manager* ads = game::Ads_Manager::instance.Get())
        ads->ShowMaxInterstitial();
    else
        engine::Log::WarnOnce("GameManagerCheff.NoAds.Inter",
                              "GameManagerCheff: no ad manager; interstitial skipped");
}

void GameManagerCheff::ShowAdmobInter() {
    if (game::Ads_Manager* ads = game::Ads_Manager::instance.Get())
        ads->ShowAdmobInterstitial();
    else
        engine::Log::WarnOnce("GameManagerCheff.NoAds.Inter",
                              "GameManagerCheff: no ad manager; interstitial skipped");
}

void GameManagerCheff::Scratch_Card_MiniGame() {
    for (const auto& part : Scratch_Card_Components)
        if (part) part->SetActive(true);
    SetShown(PlayerControlls, *this, "PlayerControlls", false);
    SetShown(Player_camera, *this, "Player_camera", false);
}

// A card pays once: its claim buttons go and a second press before the reload pays nothing.
void GameManagerCheff::PayScratch(int amount) {
    if (scratchPaid_) return;
    scratchPaid_ = true;
    for (const auto& button : ScratchClaimButtons)
        if (button) button->SetActive(false);
    ResumeTime();
    AddCoins(amount);
    Invoke("RetryGame", kScratchReloadSeconds);
}

void GameManagerCheff::ScratchWinPanelClaim() {
    PayScratch(kScratchCoins);
}

void GameManagerCheff::ScratchWinPanelClaim2X() {
    if (scratchPaid_) return;
    AskMediationVideo(&GameManagerCheff::Claim2XReward);
}

void GameManagerCheff::Claim2XReward() {
    PayScratch(kScratchDoubleCoins);
}

void GameManagerCheff::ReflectAds(engine::TypeBuilder<GameManagerCheff>& t) {
    using G = GameManagerCheff;
    t.Field("intyerMsg", &G::intyerMsg)
        .Field("PromotionalPanels", &G::PromotionalPanels)
        .Field("PromotionalIndex", &G::PromotionalIndex)
        .Field("Scratch_Card_Components", &G::Scratch_Card_Components)
        .Field("ScratchClaimButtons", &G::ScratchClaimButtons);
    t.Op("InvokeCalling", &G::InvokeCalling)
        .Op("ShowInterMsg", &G::ShowInterMsg)
        .Op("ShowInterstitialMsg", &G::ShowInterstitialMsg)
        .Op("showinteronclose", &G::showinteronclose)
        .Op("ShowCompleteInterstitial", &G::ShowCompleteInterstitial)
        .Op("Showinter", &G::Showinter)
        .Op("ShowAdmobInter", &G::ShowAdmobInter)
        .Op("Scratch_Card_MiniGame", &G::Scratch_Card_MiniGame)
        .Op("ScratchWinPanelClaim", &G::ScratchWinPanelClaim)
        .Op("ScratchWinPanelClaim2X", &G::ScratchWinPanelClaim2X)
        .Op("Claim2XReward", &G::Claim2XReward);
}

}  // namespace ChefMouse
