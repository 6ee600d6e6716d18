#include "game/monetisation/Ads_Manager.h"

#include "engine/core/Log.h"

namespace game {

// Until the networks are wired, requests are logged and pay nothing.
void Ads_Manager::ShowMaxInterstitial() { engine::Log::Info("Ads_Manager: ShowMaxInterstitial"); }

void Ads_Manager::ShowRewardedVideo(RewardUserDelegate) { engine::Log::Info("Ads_Manager: ShowRewardedVideo"); }

void Ads_Manager::Reflect(engine::TypeBuilder<Ads_Manager>& t) { t.Op("ShowMaxInterstitial", &Ads_Manager::ShowMaxInterstitial); }

}  // namespace game
