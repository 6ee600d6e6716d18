#include "game/monetisation/MonetisationRegistry.h"

#include "engine/core/TypeInfo.h"
#include "game/monetisation/AdsConsentFirstController.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/monetisation/GDPRS.h"
#include "game/monetisation/RemoteConfigurationSetting.h"

namespace game {

void RegisterMonetisationComponents() {
    engine::RegisterComponent<Ads_Manager>();
    engine::RegisterComponent<RemoteConfigurationSetting>();
    engine::RegisterComponent<GDPRS>();
    engine::RegisterComponent<AdsConsentFirstController>();
    // Every run that can load the ad manager can also script it and the consent SDK.
    RegisterAdScenarioCommands();
    RegisterConsentScenarioCommands();
}

}  // namespace game
