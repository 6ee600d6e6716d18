/*
 * Makes the layer's components known to the engine and then adds the scenario commands that drive
 * them, all from a single call.
 */
#include "game/monetisation/MonetisationRegistry.h"

#include "engine/core/TypeInfo.h"
#include "game/monetisation/AdButtons.h"
#include "game/monetisation/AdsConsentFirstController.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/monetisation/GDPRS.h"
#include "game/monetisation/RemoteConfigurationSetting.h"
#include "game/monetisation/VideoReward.h"

namespace game {

void RegisterMonetisationComponents() {
    engine::RegisterComponent<Ads_Manager>();
    engine::RegisterComponent<RemoteConfigurationSetting>();
    engine::RegisterComponent<Show_InterstitialAd>();
    engine::RegisterComponent<Show_Admob_first_InterstitialAd>();
    engine::RegisterComponent<Show_Admob_InterstitialAd>();
    engine::RegisterComponent<AdButtonController>();
    engine::RegisterComponent<VideoReward>();
    engine::RegisterComponent<GDPRS>();
    engine::RegisterComponent<AdsConsentFirstController>();
    // Every run that can load the ad manager can also script it and the consent SDK.
    RegisterAdScenarioCommands();
    // The consent commands sit behind a one-time static, so running this whole function again does
    // not add them twice.
    RegisterConsentScenarioCommands();
}

}  // namespace game
